// The loading scene: its layout, the volumes it applies, its timed states and the
// hand-over to the main menu, with and without a preload list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scenes/CSceneBasePreload.h"
#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "app/ProcessState.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/ContentMirror.h"
#include "support/TempDir.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

using frontendtest::FrontendSession;

namespace {

// At 1/60 s a frame stays below the 1/15 s limit that the stalled-frame test shows, so the harness
// clock and the scene's own waits advance together in the timed tests.
constexpr float kLoadFrame = 1.0f / 60;

// The size check has to come first: the subtraction is unsigned, so a text shorter than the tail
// would wrap to a huge offset and compare would throw. An empty tail matches any text.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Matches on the end of the texture's key, so a test can name an image without its directory. Only
// direct children are searched and the first match wins; null means that no such sprite hangs on
// the layer.
engine::Sprite* spriteShowing(engine::Node* layer, const char* image) {
  for (engine::Node* child : layer->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->getTexture() && endsWith(sprite->getTexture()->getKey(), image)) return sprite;
  }
  return nullptr;
}

engine::LabelBMFont* labelInFont(engine::Node* layer, const char* font) {
  for (engine::Node* child : layer->getChildren()) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(child);
    if (label && endsWith(label->getFntFile(), font)) return label;
  }
  return nullptr;
}

// Turns a design point, measured down from the top left, into an engine position, measured up from
// the bottom. With a vertical scale of 1 on a screen 1024 high, design y 650 becomes 1024 - 650 =
// 374.
engine::Vec2 designPoint(int x, int y) {
  using namespace ZidOda;
  return engine::Vec2(static_cast<float>(MobScaleCoord(x, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(y, g_fPosScaleY)));
}

// Asks the session for the loading scene on every call and dereferences it unchecked, so it may be
// used only while that scene exists.
std::string status(const FrontendSession& s) { return s.preload()->GetStatusLabel()->getString(); }

}  // namespace

// No frame is stepped here, so the checks see the scene just as it was built: the background
// showing, the bar pieces in place but hidden.
TEST(PreloadLayout, NodesSitWhereTheDesignPutsThemOnANarrowScreen) {
  // 600 x 1024: x shrinks, y does not, so a swapped axis or scale shows.
  FrontendSession s(600, 1024);
  CSceneBasePreload* preload = s.preload();
  ASSERT_NE(preload, nullptr);
  EXPECT_EQ(status(s), "Please wait...");
  EXPECT_EQ(preload->GetStatusLabel()->getAlignment(), engine::TextAlignment::Left);

  // Positions are in design units and name the picture's top left corner, which is why an anchor
  // of (0, 1) is expected for each of them.
  struct Expected {
    const char* image;
    int x, y, z;
    bool visible;
  } pictures[] = {
      {"load_background.png", 0, 0, 0, true},     {"ui_load_bar_bkgd.png", 56, 634, 4, false},
      {"ui_load-left.png", 76, 650, 5, false},    {"ui_load-bar.png", 102, 650, 5, false},
      {"ui_load-right.png", 666, 650, 5, false},
  };
  for (const Expected& e : pictures) {
    SCOPED_TRACE(e.image);
    engine::Sprite* sprite = spriteShowing(preload, e.image);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), designPoint(e.x, e.y));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), ZidOda::g_fContentScaleX);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), ZidOda::g_fContentScaleY);
    EXPECT_EQ(sprite->getZOrder(), e.z);
    EXPECT_EQ(sprite->isVisible(), e.visible);
  }

  engine::LabelBMFont* version = labelInFont(preload, "impact_22_white_stroke_black.fnt");
  ASSERT_NE(version, nullptr);
  const std::string firstLine = std::string(g_szGameName) + " v" + g_szVersion + " Build " + g_szBuildVersion + "\n";
  // A search with rfind from position 0 can match only at the very start, so a result of 0 means
  // that the label begins with this line. The text after it is left open apart from being present.
  EXPECT_EQ(version->getString().rfind(firstLine, 0), 0u) << version->getString();
  EXPECT_GT(version->getString().size(), firstLine.size());  // the legal notice follows
  EXPECT_EQ(version->getPosition(), designPoint(384, 992));
  EXPECT_EQ(version->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // The label follows the common scale, whereas the pictures above follow the two content scales.
  EXPECT_FLOAT_EQ(version->getScaleX(), ZidOda::g_fCommonScaleX);
  engine::LabelBMFont* label = preload->GetStatusLabel();
  EXPECT_EQ(label->getPosition(), designPoint(384, 16));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 1));
  EXPECT_EQ(label->getZOrder(), 2);
}

// The time windows at 0.55, 1.05 and 1.65 s are all read from one running clock, so a delay in an
// early state also moves the later checks.
TEST(PreloadFlow, StatusTextsThenTheMenuAboutOnePointSixSecondsLater) {
  FrontendSession s;
  // The odd non-zero values make the zeros expected further down meaningful: they can only come
  // from the frames run in between.
  g_dwCheckForUpdateTime = 12345;
  g_dwShowInterstitialAdTimer = 678;
  s.harness().step(kLoadFrame);
  EXPECT_EQ(status(s), "Reading Data...");
  EXPECT_TRUE(s.harness().runUntil([&] { return status(s) == "Initializing..."; }, 1.0f, kLoadFrame));
  EXPECT_NEAR(s.harness().elapsed(), 0.55, 0.05);  // each Enter state adds a frame
  // Every launch's first menu checks for updates, and the ad timer starts afresh.
  EXPECT_EQ(g_dwCheckForUpdateTime, 0u);
  EXPECT_EQ(g_dwShowInterstitialAdTimer, 0u);
  EXPECT_TRUE(s.harness().runUntil([&] { return status(s) == "Preparing Game..."; }, 1.0f, kLoadFrame));
  EXPECT_NEAR(s.harness().elapsed(), 1.05, 0.05);
  CSceneBasePreload* preload = s.preload();
  EXPECT_EQ(preload->GetAssetCount(), 0);
  // With no assets listed, the scene has already left the preparing step by the frame in which its
  // text is first seen, so the asset loading state is never waited on.
  EXPECT_EQ(preload->GetState(), CSceneBasePreload::kStateExitEnter);  // straight past the bar

  // An assertion rather than an expectation, because the menu pointer is handed to spriteShowing
  // below, which would dereference null.
  ASSERT_TRUE(s.harness().runUntil([&] { return s.menu() != nullptr; }, 1.0f, kLoadFrame));
  EXPECT_NEAR(s.harness().elapsed(), 1.65, 0.05);
  EXPECT_EQ(g_nMusicLoopID, 1);
  EXPECT_FALSE(spriteShowing(s.menu(), "ui_load_bar_bkgd.png"));
}

// The content is swapped only after the session has built its loading scene. That scene therefore
// comes up normally, and the missing picture is first needed when the menu is made.
TEST(PreloadFlow, AMenuThatCannotBeBuiltEndsTheGameInsteadOfWaitingOnTheLoadingScreen) {
  FrontendSession s;
  testsupport::TempDir content;
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_main_menu_background.");
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, content.path()});
  // Three seconds is well past the usual hand-over at about 1.65 s, so a scene that kept waiting
  // would fail here instead of hanging the test.
  ASSERT_TRUE(s.harness().runUntil([] { return engine::Director::get().isEnded(); }, 3.0f, kLoadFrame));
  EXPECT_EQ(s.menu(), nullptr);
  EXPECT_NE(engine::Director::get().failure().find("main menu could not be built"), std::string::npos);
}

// Each 1 s step should count as 0.067 s. The exact step counts pin the limit from both sides: at
// 1/10 s the wait would be over on the sixth step (0.6 s), and at 1/20 s it would still be running
// after the eighth (0.4 s).
TEST(PreloadFlow, AStalledFrameAdvancesTheWaitByOnlyAFifteenth) {
  FrontendSession s;
  s.harness().step(1.0f);  // state 0
  for (int i = 0; i < 7; ++i) s.harness().step(1.0f);  // 7/15 s: still reading
  EXPECT_EQ(s.preload()->GetState(), CSceneBasePreload::kStateReadData);
  s.harness().step(1.0f);  // 8/15 s > 0.5 s
  EXPECT_EQ(s.preload()->GetState(), CSceneBasePreload::kStateInitAdsEnter);
}

// Stored volumes are percentages from 0 to 100, while the audio engine is expected to receive
// fractions from 0 to 1.
struct VolumeCase {
  bool mute, otherAudio;
  int sfx, music;
  float expectedSfx, expectedMusic;
};

class PreloadVolumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(PreloadVolumes, StoredVolumesOrSilence) {
  const VolumeCase c = GetParam();
  FrontendSession s;
  // These globals are set after the session is made but before its first frame, so they are in
  // place when the reading state ends and the volumes are checked.
  g_bMute = c.mute;
  g_bExternalAudioPlaying = c.otherAudio;
  g_nVolumeSfx = c.sfx;
  g_nVolumeMusic = c.music;
  ASSERT_TRUE(s.harness().runUntil(
      [&] { return s.preload()->GetState() == CSceneBasePreload::kStateInitAdsEnter; }, 1.0f, kLoadFrame));
  EXPECT_FLOAT_EQ(s.harness().audio().effectsVolume(), c.expectedSfx);
  EXPECT_FLOAT_EQ(s.harness().audio().musicVolume(), c.expectedMusic);
}

// The first row is a plain conversion, 80 to 0.8, and the second takes both ends of the range. The
// last two raise one flag each, showing that either alone silences effects and music despite the
// stored values.
INSTANTIATE_TEST_SUITE_P(Cases, PreloadVolumes,
                         ::testing::Values(VolumeCase{false, false, 80, 30, 0.8f, 0.3f},
                                           VolumeCase{false, false, 100, 0, 1.0f, 0.0f},
                                           VolumeCase{true, false, 80, 30, 0.0f, 0.0f},
                                           VolumeCase{false, true, 80, 30, 0.0f, 0.0f}));

// The list is filled before the session is created, and its count of 3 sets the step by which the
// bar grows.
TEST(PreloadAssets, AListLoadsOneEntryPerFrameFillsTheBarAndLeavesAtOnce) {
  // An image, an atlas and a sound; the list ends at the first entry without a name.
  g_pPreloadAssetFiles[0] = {2, "ui_main_menu_background.png"};
  g_pPreloadAssetFiles[1] = {5, "ui_btn_ads_1.plist"};
  g_pPreloadAssetFiles[2] = {3, "pw_game_loop_2.ogg"};  // music, so not warm already
  FrontendSession s(576, 768);
  ASSERT_TRUE(s.harness().runUntil(
      [&] { return s.preload()->GetState() == CSceneBasePreload::kStateLoadAssets; }, 2.0f, kLoadFrame));
  CSceneBasePreload* preload = s.preload();
  EXPECT_EQ(preload->GetAssetCount(), 3);
  EXPECT_TRUE(spriteShowing(preload, "ui_load_bar_bkgd.png")->isVisible());
  engine::Sprite* fill = spriteShowing(preload, "ui_load-bar.png");
  engine::Sprite* left = spriteShowing(preload, "ui_load-left.png");
  engine::Sprite* right = spriteShowing(preload, "ui_load-right.png");
  // At this point no entry has been loaded: the frame of the bar is up, but a fill of zero width
  // stays hidden.
  EXPECT_FALSE(fill->isVisible());

  s.harness().step(kLoadFrame);
  EXPECT_EQ(preload->GetAssetIndex(), 1);
  // One entry of three is done, so the fill has a third of its full horizontal scale. The left cap
  // appears with it, while the right cap waits for the last entry.
  EXPECT_FLOAT_EQ(fill->getScaleX(), ZidOda::g_fContentScaleX / 3);
  EXPECT_TRUE(fill->isVisible());
  EXPECT_TRUE(left->isVisible());
  EXPECT_FALSE(right->isVisible());

  s.harness().step(kLoadFrame);
  s.harness().step(kLoadFrame);
  // The state changes in the same frame that loads the third entry, without a further frame spent
  // on noticing the end of the list.
  EXPECT_EQ(preload->GetState(), CSceneBasePreload::kStateExitEnter);
  EXPECT_TRUE(right->isVisible());
  EXPECT_FLOAT_EQ(right->getScaleX(), 1.01f * ZidOda::g_fContentScaleX);
  EXPECT_FLOAT_EQ(fill->getScaleX(), ZidOda::g_fContentScaleX);

  // The image and the atlas page stay cached for the rest of the run; the sound is warm.
  engine::TextureCache& textures = engine::TextureCache::instance();
  // The purge runs first so that the lookups test what survives it, not merely what was loaded a
  // moment ago.
  textures.removeUnusedTextures();
  EXPECT_NE(textures.find(std::string(ZidOda::g_szAppImageResDir) + "/ui_main_menu_background.png"), nullptr);
  // The list named the atlas by its plist; what must stay cached is the page image belonging to
  // it, in the sheet directory.
  EXPECT_NE(textures.find(std::string(ZidOda::g_szAppSheetResDir) + "/ui_btn_ads_1.png"), nullptr);
  EXPECT_TRUE(s.harness().audio().preloaded("pw_game_loop_2.ogg"));

  // With a list the menu follows on the first frame of the exit state.
  s.harness().step(kLoadFrame);
  // Without a list the same exit state lasts about 0.6 s, from 1.05 to 1.65 s in the flow test.
  EXPECT_NE(s.menu(), nullptr);
}

TEST(PreloadAssets, TheTexturesKeptWarmAreLetGoByTheProcessReset) {
  g_pPreloadAssetFiles[0] = {2, "ui_main_menu_background.png"};
  g_pPreloadAssetFiles[1] = {5, "ui_btn_ads_1.plist"};
  {
    // The inner block destroys the session before the reset, so the textures counted afterwards
    // are those held by something that outlives a session.
    FrontendSession s;
    ASSERT_TRUE(s.harness().runUntil([&] { return s.menu() != nullptr; }, 3.0f, kLoadFrame));
  }
  ResetProcessState();
  EXPECT_EQ(engine::Texture::liveCount(), 0u);
}
