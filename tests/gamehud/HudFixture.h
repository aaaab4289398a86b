/*
 * Gives each HUD test a small running game to work on. SetUp writes the assets, sets the scales,
 * starts the engine and puts the game's counters at known values, but builds no HUD: a test calls
 * InitHud or InitScenery once its own changes are in place. It then alters globals such as
 * g_nHealthLeft, calls the HUD's update methods and moves engine actions on with Step. Names put
 * into missing before SetUp are not written, which lets a test make the build fail.
 */
#pragma once
// A running engine scene with the game scene's two play layers, a HUD and the
// chapter scenery over real image, font and atlas files in a temp resource root,
// recorded sound, a seeded random source and a 576 x 768 screen (every layout
// factor 0.75, so a missing scale shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "play/CGameHud.h"
#include "play/CGameScenery.h"
#include "globals/Globals.h"
#include "play/RewardInfo.h"
#include "sound/SoundTable.h"
#include "engine/AudioEngine.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/RecordingAudio.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace hudtest {

// The screen sizes agree with this factor: 768 x 0.75 = 576 and 1024 x 0.75 = 768.
constexpr float kScale = 0.75f;
constexpr int kWidth = 576;
constexpr int kHeight = 768;
constexpr float kDt = 1.0f / 30;

// S(c) on either axis of this screen.
inline float S(float c) { return static_cast<float>(MobScaleCoord(c, kScale)); }
// Engine y of the design y.
inline float Y(float design) { return kHeight - S(design); }

// Googletest makes a new fixture object for every test, so the members start fresh, but the game's
// globals live on between tests. That is why SetUp assigns them again each time.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAssets();
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    FillAssetDirectories();
    // Sizes and scales have to be set before a HUD is built, because its nodes are placed and
    // scaled from them.
    ZidOda::g_nWidth = ZidOda::g_nContentWidth = kWidth;
    ZidOda::g_nHeight = ZidOda::g_nContentHeight = kHeight;
    ZidOda::g_fContentScaleX = ZidOda::g_fContentScaleY = kScale;
    ZidOda::g_fCommonScaleX = ZidOda::g_fCommonScaleY = kScale;
    ZidOda::g_fPosScaleX = ZidOda::g_fPosScaleY = kScale;
    // A fixed seed, set before MobRandInit, makes the draws repeat from run to run, so the shake
    // test can count on a visible movement.
    srand48(11);
    MobRandInit();

    engine::Director::reset();
    engine::Director::get().createView(kWidth, kHeight);
    host = std::make_unique<engine::HeadlessHost>(nullptr);
    // The engine is given a pointer to a member of this fixture, so TearDown has to detach it
    // before the fixture is destroyed.
    engine::AudioEngine::instance().setBackend(&audio);
    BuildSoundTable();
    // Anything logged while the sound table was built is dropped, so play counts in a test start
    // at zero.
    audio.clearLog();

    scene = engine::Scene::create();
    engine::Director::get().runWithScene(scene);
    playfield = engine::Layer::create();
    scene->addChild(playfield, 0);
    zibbleLayer = engine::Layer::create();
    scene->addChild(zibbleLayer, 101);

    g_eGameMode = eGameModeStory;
    for (int& level : g_nGameLevel) level = 0;
    g_nHealthLeft = 100;
    g_nCoins = 0;
    g_nCrystals = 0;
    g_nBestSurvivalTime = 0;
    g_nTotalZibbles = g_nTotalDeadZibbles = 0;
    g_fScreenShakeTime = 0;
    g_bGameOver = true;
    InitRewardInfo();
  }

  // The scenery was given a pointer to the HUD and therefore goes first. Both go before the
  // director is reset, while the scene they were built on still exists, and the pool is drained
  // after that.
  void TearDown() override {
    scenery.reset();
    hud.reset();
    engine::Director::reset();
    engine::AutoreleasePool::get().drain();
    engine::AudioEngine::instance().setBackend(nullptr);
    engine::FileUtils::instance().reset();
  }

  // Left out of the resource root by a test before SetUp writes it.
  bool Skipped(const std::string& name) const {
    // Entries match anywhere in a file name, so a part of a name is enough; an empty entry would
    // leave out every file.
    for (const std::string& s : missing)
      if (name.find(s) != std::string::npos) return true;
    return false;
  }
  void Image(const std::string& name, int w, int h) {
    if (!Skipped(name)) testsupport::writePng(dir, "assets/images/hi/" + name, w, h);
  }
  void Atlas(const std::string& name, const std::string& prefix, int frames) {
    testsupport::AtlasSpec spec;
    spec.prefix = prefix;
    spec.frames = frames;
    if (!Skipped(name)) testsupport::writeAtlas(dir, "assets/sheets/hi/" + name, spec);
  }

  void WriteAssets() {
    testsupport::FontSpec font;
    // The colon is needed for time texts such as "00:00".
    font.chars += ":";
    for (const char* name : {"impact_21.fnt", "showcard_white_36_stroke_2_black.fnt",
                             "showcard_white_90_stroke_3_black.fnt"})
      if (!Skipped(name)) testsupport::writeFont(dir, std::string("assets/fonts/") + name, font);
    Image("ui_dash_top_back.png", 768, 108);
    Image("ui_dash_top.png", 768, 108);
    // One pixel wide on purpose: the tests can read the bar's width straight from its horizontal
    // scale.
    Image("ui_dash_health_bar_green.png", 1, 60);
    Image("ui_dash_health_bar_red.png", 1, 60);
    for (const char* state : {"up", "down", "disabled"})
      Image(std::string("buttons/ui_btn_pause_") + state + ".png", 72, 72);
    Image("ui_crystal.png", 48, 48);
    Atlas("ui_crystal_win.plist", "ui_crystal_win_", 10);

    for (int chapter = 1; chapter <= 5; ++chapter)
      Image("chapter_" + std::to_string(chapter) + "_background.png", 500, 980);
    Image("mothership_base1.png", 800, 512);
    Image("mothership_base2.png", 800, 512);
    Atlas("mothership_portal.plist", "mothership_portal_", 8);
    Atlas("mothership_door2_portal.plist", "mothership_door2_portal_", 8);
    WriteDoorAtlas();
  }

  // "mothership.plist" with the three closed doors.
  void WriteDoorAtlas() {
    if (Skipped("mothership.plist")) return;
    testsupport::AtlasSpec spec;
    spec.prefix = "door";
    spec.frames = 3;
    spec.frameWidth = 156;
    spec.frameHeight = 86;
    // Starts from a generated plist and gives its three frames the door names the game uses. Each
    // generated name must occur in the text, as replace throws when find comes back with npos.
    std::string text = testsupport::atlasPlist(spec);
    for (int door = 1; door <= 3; ++door) {
      const std::string from = testsupport::atlasFrameName(spec, door);
      const std::string to = "mothership_door" + std::to_string(door) + "_closed.png";
      text.replace(text.find(from), from.size(), to);
    }
    dir.write("assets/sheets/hi/mothership.plist", text);
    // The page is 468 x 86 pixels, room for three frames of 156 side by side.
    testsupport::writePng(dir, "assets/sheets/hi/mothership.png", 3 * 156, 86);
  }

  bool InitHud(bool survival = false) {
    // The new HUD replaces the old one, which is destroyed only after the new object is
    // constructed. It also stays set when Init fails, so the returned value must be checked before
    // use.
    hud = std::make_unique<CGameHud>();
    return hud->Init(scene, playfield, zibbleLayer, nullptr, nullptr, survival);
  }
  // Returns void because ASSERT_TRUE needs that. If the HUD fails to build, it leaves early and
  // scenery stays null.
  void InitScenery() {
    ASSERT_TRUE(InitHud());
    scenery = std::make_unique<CGameScenery>();
    scenery->Init(playfield, hud.get());
  }

  // One engine frame (actions advance).
  void Step(float dt = kDt) { host->step(dt); }

  std::vector<std::string> missing;  // set in a test's constructor
  testsupport::TempDir dir;
  engine::RecordingAudio audio;
  std::unique_ptr<engine::HeadlessHost> host;
  engine::Scene* scene = nullptr;
  engine::Layer* playfield = nullptr;
  engine::Layer* zibbleLayer = nullptr;
  std::unique_ptr<CGameHud> hud;
  std::unique_ptr<CGameScenery> scenery;
};

}  // namespace hudtest
