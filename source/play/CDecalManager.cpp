/*
 * Shows short-lived decal sprites on the play layer and takes them off again. AddToQueue only
 * records a request; update turns requests into live sprites through ShowRequest and then ages
 * them through AgeDecal. Sprites move between a free pool and the live list, and each carries one
 * reference along, so the two together hold kMaxLive sprites once the pool exists. Init must have
 * loaded the looks and set a layer before anything appears. RemoveAll drops the layer but keeps
 * images and pool for the next Init.
 */
#include "play/CDecalManager.h"

#include <cstdio>

#include "engine/Node.h"
#include "engine/ProcessSingleton.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace {

// How a decal's rotation is chosen: none, a random one in a full or a quarter turn, or the angle
// given in the request.
enum class eTurn { None, Random360, Random90, Requested };

// The fixed look of one decal type. Times are in the unit of update's dt; the fade begins once the
// hold has run out.
struct SDecalLook {
  const char* m_szFile;
  float m_fHold;
  float m_fFade;
  eTurn m_eTurn;
  bool m_bTint;
  engine::Rgb m_Tint;
  int m_nZ;
  bool m_bOnLayerParent;  // drawn over the whole play field, not inside it
};

// Indexed by eDecalType, so the rows must keep the order of the enumerators.
const SDecalLook kLooks[CDecalManager::kNumTypes] = {
    {"decal_ground_splat.png", 1.2f, 0.8f, eTurn::Random360, true, {140, 150, 50}, 100, false},
    {"decal_blood_splat.png", 0.12f, 0.02f, eTurn::Random90, false, {}, 1999, false},
    {"decal_screen_splat.png", 1.2f, 0.8f, eTurn::Random360, true, {195, 250, 20}, 3100, true},
    {"decal_knife_slash.png", 0.8f, 0.6f, eTurn::Requested, false, {}, 3001, false},
    {"decal_saucer_zip_trail.png", 0.4f, 0.4f, eTurn::Requested, false, {}, 100, false},
    {"items/decal_mallet.png", 0.6f, 0.8f, eTurn::None, false, {}, 100, false},
    {"items/decal_shoe.png", 0.6f, 0.8f, eTurn::None, false, {}, 100, false},
    {"decal_bug_spray.png", 1.2f, 0.4f, eTurn::Random360, false, {}, 3001, false},
};

// Every type fades against the same full length, so shorter fades start part-transparent.
constexpr float kFullFade = 0.8f;

float Rotation(eTurn turn, float requested) {
  switch (turn) {
    case eTurn::Random360: return static_cast<float>(MobRand() % 360);
    // Gives -45 to 44 degrees. The cast comes before the subtraction so the result can go
    // negative.
    case eTurn::Random90: return static_cast<float>(static_cast<int>(MobRand() % 90) - 45);
    case eTurn::Requested: return requested;
    case eTurn::None: break;
  }
  return 0.0f;
}

// Where a splat on the glass lands: a random spot in the lower middle of the screen.
engine::Vec2 ScreenSplatPoint() {
  // In design units x falls in 257 to 512 and y in 769 to 832. That y counts down from the top, so
  // it is taken from the screen height below.
  const int x = 512 - static_cast<int>(MobRand() & 255);
  const int y = 832 - static_cast<int>(MobRand() & 63);
  return engine::Vec2(static_cast<float>(MobScaleCoord(static_cast<float>(x), ZidOda::g_fPosScaleX)),
                      static_cast<float>(ZidOda::g_nHeight -
                                         MobScaleCoord(static_cast<float>(y), ZidOda::g_fPosScaleY)));
}

}  // namespace

// Created on first use; its objects reach it from their destructors.
CDecalManager* CDecalManager::GetManager() { return engine::ProcessSingleton<CDecalManager>::get(); }

void CDecalManager::DestroyManager() { engine::ProcessSingleton<CDecalManager>::destroy(); }

CDecalManager::CDecalManager() = default;

// RemoveAll comes first: it moves the live sprites into the pool, so the release loop reaches
// every sprite. Types whose image failed to load have null entries.
CDecalManager::~CDecalManager() {
  RemoveAll();
  for (int type = 0; type < kNumTypes; ++type) {
    if (m_pFrames[type]) m_pFrames[type]->release();
    if (m_pTextures[type]) m_pTextures[type]->release();
    m_pFrames[type] = nullptr;
    m_pTextures[type] = nullptr;
  }
  for (int i = 0; i < m_nFree; ++i) m_pFree[i]->release();
  m_nFree = 0;
}

// Images and pool are made once; later calls only change the layer. Requests already queued stay
// and appear on the new one.
void CDecalManager::Init(engine::Node* layer) {
  if (!m_bInit) {
    LoadLooks();
    m_bInit = true;
  }
  SetLayer(layer);
}

// Loads one texture and frame per type and fills the sprite pool. A type whose image is missing
// keeps a null frame, and ShowRequest skips it. Pool sprites start with whichever frame loaded
// last, as the real one is set on showing. With no image at all the pool stays empty and no decal
// is shown.
void CDecalManager::LoadLooks() {
  engine::SpriteFrame* any = nullptr;
  for (int type = 0; type < kNumTypes; ++type) {
    char path[512];
    std::snprintf(path, sizeof(path), "%s/%s", ZidOda::g_szAppImageResDir, kLooks[type].m_szFile);
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) continue;
    texture->retain();
    m_pTextures[type] = texture;
    m_pFrames[type] = engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
    m_pFrames[type]->retain();
    any = m_pFrames[type];
  }
  if (!any) return;
  for (m_nFree = 0; m_nFree < kMaxLive; ++m_nFree) {
    m_pFree[m_nFree] = engine::Sprite::createWithSpriteFrame(any);
    m_pFree[m_nFree]->retain();
  }
}

// The sprite survives leaving its parent because the live list still holds a reference. The caller
// must clear or overwrite its live entry afterwards, or the sprite would be listed twice.
void CDecalManager::DropSprite(engine::Sprite* sprite) {
  sprite->removeFromParent();
  m_pFree[m_nFree++] = sprite;  // the live list's reference moves to the pool
}

void CDecalManager::SetLayer(engine::Node* layer) {
  // Retained before the old one is released, so setting the same layer again cannot free it in
  // between.
  if (layer) layer->retain();
  if (m_pLayer) m_pLayer->release();
  m_pLayer = layer;
}

bool CDecalManager::AddToQueue(eDecalType type, const engine::Vec2& position,
                               const engine::Vec2& second, float size, float angle) {
  if (m_nQueued >= kMaxQueued) return false;
  // The type may come from a cast of a bad number.
  const int nType = static_cast<int>(type);
  // The type later indexes the looks and frames, so a bad one is refused here.
  if (nType < 0 || nType >= kNumTypes) return false;
  SDecalRequest& request = m_Queue[m_nQueued++];
  request.m_nType = type;
  request.m_ptPosition = position;
  request.m_ptSecond = second;
  request.m_fSize = size;
  request.m_fAngle = angle;
  return true;
}

// Without a layer the requests stay queued. New decals are shown before ageing, so they already
// lose this dt from their hold.
void CDecalManager::update(float dt) {
  if (!m_pLayer) return;

  for (int i = 0; i < m_nQueued; ++i) {
    ShowRequest(m_Queue[i]);
    m_Queue[i] = SDecalRequest();
  }
  m_nQueued = 0;

  // From the back, so removing an entry never skips the one moved into its place.
  for (int i = m_nLive - 1; i >= 0; --i) AgeDecal(i, dt);
}

void CDecalManager::ShowRequest(const SDecalRequest& request) {
  // With the live list full the request is dropped, although AddToQueue returned true for it.
  if (m_nLive >= kMaxLive) return;
  engine::SpriteFrame* frame = m_pFrames[request.m_nType];
  if (!frame || m_nFree == 0) return;
  engine::Sprite* sprite = m_pFree[--m_nFree];

  // A pooled sprite carries the last decal's look: every property is set again.
  const SDecalLook& look = kLooks[request.m_nType];
  sprite->setDisplayFrame(frame);
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  sprite->setScale(ZidOda::g_fContentScaleX * request.m_fSize);
  sprite->setPosition(request.m_nType == eDecalScreenSplat ? ScreenSplatPoint() : request.m_ptPosition);
  sprite->setRotation(Rotation(look.m_eTurn, request.m_fAngle));
  sprite->setColor(look.m_bTint ? look.m_Tint : engine::Rgb(255, 255, 255));
  sprite->setOpacity(255);
  sprite->setVisible(true);

  // A layer that was never put into a scene keeps its glass splats itself.
  engine::Node* parent = m_pLayer;
  if (look.m_bOnLayerParent && m_pLayer->getParent()) parent = m_pLayer->getParent();
  parent->addChild(sprite, look.m_nZ);

  SDecal& decal = m_Live[m_nLive++];
  decal.m_nType = request.m_nType;
  decal.m_pSprite = sprite;
  decal.m_ptSecond = request.m_ptSecond;
  decal.m_fHold = look.m_fHold;
  decal.m_fFade = look.m_fFade;
  if (request.m_nType == eDecalBugSpray) ++m_nSprayClouds;
}

// Runs down the hold, then the fade. Time left over when the hold ends is not carried into the
// fade. A blood splat (0.12, 0.02) at dt 0.05 holds for three updates, 0.07, 0.02, 0, and is
// removed in the fourth.
void CDecalManager::AgeDecal(int index, float dt) {
  SDecal& decal = m_Live[index];
  if (decal.m_fHold > 0) {
    decal.m_fHold -= dt;
    if (decal.m_fHold < 0) decal.m_fHold = 0;
    return;
  }
  decal.m_fFade -= dt;
  if (decal.m_fFade <= 0) {
    RemoveDecal(index);
    return;
  }
  // A remaining fade of 0.4 gives 0.4 / 0.8 * 255 = 127. No look may fade longer than kFullFade,
  // or the value would not fit in a byte.
  decal.m_pSprite->setOpacity(static_cast<uint8_t>(static_cast<int>(decal.m_fFade / kFullFade * 255.0f)));
}

void CDecalManager::RemoveDecal(int index) {
  SDecal& decal = m_Live[index];
  DropSprite(decal.m_pSprite);
  // Must come before the shift below, which overwrites the slot that decal refers to.
  if (decal.m_nType == eDecalBugSpray) --m_nSprayClouds;
  // Moves the later entries down instead of swapping in the last one, which keeps the list in
  // order of showing.
  for (int i = index + 1; i < m_nLive; ++i) m_Live[i - 1] = m_Live[i];
  m_Live[--m_nLive] = SDecal();
}

// Finds the next held cloud from an index on and remembers it in m_nSprayIter. The cloud count
// includes fading clouds, so it only saves the walk when there are none. Removal shifts the
// indexes, so a walk must not go on across an update.
bool CDecalManager::FindBugSpray(int from, engine::Vec2& position, engine::Vec2& second) {
  const int end = m_nSprayClouds > 0 ? m_nLive : 0;
  for (int i = from; i < end; ++i) {
    const SDecal& decal = m_Live[i];
    // A cloud stops being a hit area as soon as its fade begins, while still visible.
    if (decal.m_nType != eDecalBugSpray || decal.m_fHold <= 0) continue;
    position = decal.m_pSprite->getPosition();
    second = decal.m_ptSecond;
    m_nSprayIter = i;
    return true;
  }
  m_nSprayIter = m_nLive;  // the walk is over; a further GetNextBugSpray finds nothing
  return false;
}

bool CDecalManager::GetFirstBugSpray(engine::Vec2& position, engine::Vec2& second) {
  return FindBugSpray(0, position, second);
}

bool CDecalManager::GetNextBugSpray(engine::Vec2& position, engine::Vec2& second) {
  return FindBugSpray(m_nSprayIter + 1, position, second);
}

// Sprites go back to the pool, not away, so the next level can reuse them.
void CDecalManager::RemoveAll() {
  for (int i = 0; i < m_nQueued; ++i) m_Queue[i] = SDecalRequest();
  m_nQueued = 0;
  for (int i = 0; i < m_nLive; ++i) {
    DropSprite(m_Live[i].m_pSprite);
    m_Live[i] = SDecal();
  }
  m_nLive = 0;
  m_nSprayClouds = 0;
  m_nSprayIter = 0;
  SetLayer(nullptr);
}
