/*
 * Shows the loading screen, walks through the start-up steps and then hands over to the main menu.
 * Status texts are set in Enter states, one frame before the matching work state starts. Assets
 * load one per frame so that the bar can move, and their textures are retained in a static list
 * that outlives the scene until ReleasePreloadedAssets() is called. The asset count, fixed on
 * entering the loading step, bounds the index and scales the bar.
 */
#include "scenes/CSceneBasePreload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "online/CAppceleratorWrapper.h"
#include "scenes/CSceneMenu.h"
#include "globals/Globals.h"
#include "ads/MenuAdCadence.h"
#include "popups/PopupNodes.h"
#include "sound/SoundVolumes.h"
#include "scenes/VersionLine.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StartValues.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAds.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

sPreloadAssetFile g_pPreloadAssetFiles[kMaxPreloadAssetFiles] = {};
int32_t g_nMusicLoopID = 0;
// Takes the two objects above at static initialisation; definitions in one file initialise in
// order, so it has to stay below them.
const engine::StartValues kStartValues(g_pPreloadAssetFiles, g_nMusicLoopID);

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kTextZ = 2;
constexpr int kBarBkgdZ = 4;
constexpr int kBarZ = 5;
// The bar's caps and fill appear once a little progress has been made.
constexpr float kShowBarProgress = 0.01f;
constexpr float kRightCapScale = 1.01f;

const char kStatusFont[] = "showcard_white_32_stroke_2_black.fnt";
const char kVersionFont[] = "impact_22_white_stroke_black.fnt";

constexpr int kPathSize = ZidOda::kMobAssetDirSize * 2;

engine::Sprite* imageAt(const char* name, int x, int y, float anchorX, float anchorY) {
  char path[kPathSize];
  if (!FormatPopupAssetPath(path, kPathSize, ZidOda::g_szAppImageResDir, name)) return nullptr;
  engine::Sprite* sprite = CMobSprite::create(path);
  MobSetNodePosAnchorScaleContent(sprite, x, y, anchorX, anchorY, 1.0f, 1.0f);
  return sprite;
}

engine::LabelBMFont* labelAt(const char* text, const char* font, engine::TextAlignment alignment, int x, int y,
                             float anchorX, float anchorY) {
  char path[kPathSize];
  if (!FormatPopupAssetPath(path, kPathSize, ZidOda::g_szAppFontDir, font)) return nullptr;
  engine::LabelBMFont* label = engine::LabelBMFont::create(text, path, alignment);
  MobSetNodePosAnchorScaleCommon(label, x, y, anchorX, anchorY, 1.0f, 1.0f);
  return label;
}

int countPreloadList() {
  // The first entry without a name ends the list, so a gap hides whatever follows it; a full table
  // needs no end entry.
  int count = 0;
  while (count < kMaxPreloadAssetFiles && g_pPreloadAssetFiles[count].szFileName) ++count;
  return count;
}

// The textures loaded here, kept for the whole run so the menu and the game find
// them warm.
engine::Texture* s_pPreloaded[kMaxPreloadAssetFiles] = {};
int s_nPreloaded = 0;

// Loads one listed asset into its cache; the texture it made (atlas page or image),
// or null for sounds and failures.
engine::Texture* preloadAsset(const sPreloadAssetFile& entry) {
  const char* dir = GetAssetPath(static_cast<int>(entry.nAssetType));
  if (!dir) return nullptr;
  char path[kPathSize];
  if (!FormatPopupAssetPath(path, kPathSize, dir, entry.szFileName)) return nullptr;
  if (char* plist = std::strstr(path, ".plist")) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path);
    // ".png" is one letter shorter than ".plist": the rest of the name moves left.
    std::memcpy(plist, ".png", 4);
    // The tail moves two places left, and the length includes the closing zero: "hud.plist" is
    // "hud.pngst" after the copy above and "hud.png" after this. Source and target may overlap,
    // hence memmove.
    std::memmove(plist + 4, plist + 6, std::strlen(plist + 6) + 1);
    return engine::TextureCache::instance().addImage(path);
  }
  if (std::strstr(path, ".ogg")) {
    engine::AudioEngine::instance().preloadEffect(path);
    return nullptr;
  }
  return engine::TextureCache::instance().addImage(path);
}

}  // namespace

engine::Scene* CSceneBasePreload::scene() { return CreateScene<CSceneBasePreload>(); }

CSceneBasePreload* CSceneBasePreload::create() { return CreateLayer<CSceneBasePreload>(); }

CSceneBasePreload::CSceneBasePreload() { m_nState = kStateConstructed; }

void CSceneBasePreload::ReleasePreloadedAssets() {
  // Gives back the one reference LoadNextAsset took per slot; a texture held in two slots is
  // released twice. With the count reset, a second call does nothing.
  for (int i = 0; i < s_nPreloaded; ++i) {
    s_pPreloaded[i]->release();
    s_pPreloaded[i] = nullptr;
  }
  s_nPreloaded = 0;
}

bool CSceneBasePreload::init() {
  if (!CSceneBase::init()) return false;
  // A stall of half a second counts as only 0.06666667 s, so the timed steps still span frames in
  // which their text can be drawn.
  SetFrameTimeClamp(kFrameClampLoading);
  // A number inside the range needs an entry or a place in the left-out list; the null entry marks
  // kStateConstructed as deliberately idle.
  const bool bTableSound = SetStateHandlers<CSceneBasePreload>(
      "CSceneBasePreload", {kStateReadDataEnter, kStateExitWait},
      {{kStateReadDataEnter, &CSceneBasePreload::OnStateReadDataEnter},
       {kStateReadData, &CSceneBasePreload::OnStateReadData},
       {kStateInitAdsEnter, &CSceneBasePreload::OnStateInitAdsEnter},
       {kStateInitAds, &CSceneBasePreload::OnStateInitAds},
       {kStateConstructed, nullptr},
       {kStateLoadAssetsEnter, &CSceneBasePreload::OnStateLoadAssetsEnter},
       {kStateLoadAssets, &CSceneBasePreload::OnStateLoadAssets},
       {kStateExitEnter, &CSceneBasePreload::OnStateExitEnter},
       {kStateExitWait, &CSceneBasePreload::OnStateExitWait}},
      {{2, 3}});  // numbers the loading scene leaves out
  if (!bTableSound) return false;

  engine::Sprite* background = imageAt("load_background.png", 0, 0, 0.0f, 1.0f);
  if (!background) return false;
  addChild(background, kBackgroundZ);

  m_pStatusLabel = labelAt("Please wait...", kStatusFont, engine::TextAlignment::Left, 384, 16, 0.5f, 1.0f);
  if (!m_pStatusLabel) return false;
  addChild(m_pStatusLabel, kTextZ);

  // Each entry refers to a member pointer, so the loop below fills the scene's own fields.
  struct BarPiece {
    engine::Sprite*& sprite;
    const char* image;
    int x, y, z;
  } pieces[] = {
      {m_pLoadBarBkgd, "ui_load_bar_bkgd.png", 56, 634, kBarBkgdZ},
      {m_pLoadBarLeft, "ui_load-left.png", 76, 650, kBarZ},
      {m_pLoadBar, "ui_load-bar.png", 102, 650, kBarZ},
      {m_pLoadBarRight, "ui_load-right.png", 666, 650, kBarZ},
  };
  for (BarPiece& piece : pieces) {
    piece.sprite = imageAt(piece.image, piece.x, piece.y, 0.0f, 1.0f);
    if (!piece.sprite) return false;
    piece.sprite->setVisible(false);
    addChild(piece.sprite, piece.z);
  }

  char version[kVersionLineSize];
  FormatVersionLine(version, sizeof version);
  engine::LabelBMFont* versionLine =
      labelAt(version, kVersionFont, engine::TextAlignment::Center, 384, 992, 0.5f, 0.5f);
  if (!versionLine) return false;
  addChild(versionLine, kTextZ);

  // Set last, because the handlers use the labels and bar pieces without checking them.
  m_nState = kStateReadDataEnter;
  return true;
}

void CSceneBasePreload::OnStateReadDataEnter(float /*dt*/) {
  m_pStatusLabel->setString("Reading Data...");
  m_fStateTime = 0;
  m_nState = kStateReadData;
}

void CSceneBasePreload::OnStateReadData(float dt) {
  m_fStateTime += dt;
  if (m_fStateTime <= kReadDataSeconds) return;
  ApplySoundVolumes();
  // Skipped when there is no wrapper object. atoi reads leading digits only: "12b" gives 12, text
  // with none in front gives 0.
  if (g_pAppcelerator) g_pAppcelerator->Init(POGWUMP_CLOUD_APP_KEY, std::atoi(g_szBuildVersion), g_nDataBuildNum);
  // Every launch checks for updates at its first menu and starts the ad timer afresh.
  g_dwShowInterstitialAdTimer = 0;
  g_dwCheckForUpdateTime = 0;
  StartMenuAdClock();
  m_nState = kStateInitAdsEnter;
}

void CSceneBasePreload::OnStateInitAdsEnter(float /*dt*/) {
  m_pStatusLabel->setString("Initializing...");
  m_fStateTime = 0;
  m_nState = kStateInitAds;
}

void CSceneBasePreload::OnStateInitAds(float dt) {
  m_fStateTime += dt;
  if (m_fStateTime <= kInitAdsSeconds) return;
  CMobAds::Init(kRequestedAdProviders);
  // One ad of each network fetched ahead, so the first interstitial is ready.
  CMobAds::AppLovinInterstitialCache();
  CMobAds::MillennialInterstitialCache();
  m_nState = kStateLoadAssetsEnter;
}

void CSceneBasePreload::OnStateLoadAssetsEnter(float /*dt*/) {
  m_pStatusLabel->setString("Preparing Game...");
  m_fStateTime = 0;
  m_nAssetCount = countPreloadList();
  m_nAssetIndex = 0;
  // With no assets LoadNextAsset would use an empty entry and divide by zero, so the loading step
  // is passed over.
  if (m_nAssetCount == 0) {
    m_nState = kStateExitEnter;
    return;
  }
  m_pLoadBarBkgd->setVisible(true);
  m_nState = kStateLoadAssets;
}

void CSceneBasePreload::OnStateLoadAssets(float /*dt*/) { LoadNextAsset(); }

void CSceneBasePreload::LoadNextAsset() {
  engine::Texture* texture = preloadAsset(g_pPreloadAssetFiles[m_nAssetIndex]);
  // The static count carries over if the scene runs again without a release, so the bound keeps
  // the array from overflowing; a texture beyond it is loaded but not held.
  if (texture && s_nPreloaded < kMaxPreloadAssetFiles) {
    texture->retain();
    s_pPreloaded[s_nPreloaded++] = texture;
  }
  // Advances for sounds and failed files too, which give no texture, so a missing asset cannot
  // stall the bar.
  ++m_nAssetIndex;
  ShowProgress(static_cast<float>(m_nAssetIndex) / static_cast<float>(m_nAssetCount));
  if (m_nAssetIndex == m_nAssetCount) {
    m_fStateTime = 0;
    m_nState = kStateExitEnter;
  }
}

void CSceneBasePreload::ShowProgress(float progress) {
  // The piece is anchored at its left edge, so it grows to the right: 3 of 4 assets done gives
  // 0.75 of the content scale.
  m_pLoadBar->setScaleX(progress * ZidOda::g_fContentScaleX);
  // Strictly greater: of 200 assets the first gives 0.005 and shows nothing, the third gives 0.015
  // and shows both pieces.
  if (progress > kShowBarProgress) {
    m_pLoadBarLeft->setVisible(true);
    m_pLoadBar->setVisible(true);
  }
  if (progress >= 1.0f) {
    // Slightly wider so it overlaps the fill's end; scaled like the other pieces.
    m_pLoadBarRight->setScaleX(kRightCapScale * ZidOda::g_fContentScaleX);
    m_pLoadBarRight->setVisible(true);
  }
}

void CSceneBasePreload::OnStateExitEnter(float dt) {
  m_fStateTime += dt;
  // Only an empty list waits here, with time counted from OnStateLoadAssetsEnter; otherwise the
  // switch happens at once.
  if (m_nAssetCount == 0 && m_fStateTime <= kExitSeconds) return;
  g_nMusicLoopID = 1;
  // Stored before the switch, so a further update finds the idle state and cannot build a second
  // menu.
  m_nState = kStateExitWait;
  if (ReplaceScene(CSceneMenu::scene(), 0)) return;
  // Without a menu there is nowhere to go (a picture it needs is missing or
  // unreadable): end rather than leave the loading screen up for ever.
  engine::Director::get().endWithFailure(
      "the main menu could not be built: a picture it needs is missing or damaged; reinstall the game");
}

void CSceneBasePreload::OnStateExitWait(float /*dt*/) {}
