/*
 * Takes the application through launch, background, foreground, loss of the graphics context and
 * shutdown, and checks what each step does to frames, music, save files and globals. The harness
 * plays the part of the platform and gives the tests a writable directory, where the save and its
 * backup appear. Saving depends on g_bSafeToSaveData, which is false until the launch has loaded
 * the stored data. A lost context rebuilds graphics and leaves the game's state as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "globals/Globals.h"
#include "app/NativeEntry.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "support/Harness.h"
#include "zidoda/MobLayout.h"

namespace fs = std::filesystem;
using engine::RecordingAudio;

namespace {

bool saved(const testsupport::Harness& h) { return fs::exists(h.writableDir() + "pogwump.dat"); }

// Removing a file that does not exist is no error for fs::remove, so this works whether or not a
// save was written.
void removeSaves(const testsupport::Harness& h) {
  fs::remove(h.writableDir() + "pogwump.dat");
  fs::remove(h.writableDir() + "backup_pogwump.dat");
}

}  // namespace

TEST(Lifecycle, LaunchBringsUpFrameworkGlobalsAndSaveData) {
  testsupport::Harness h;
  h.boot();

  engine::Director& director = engine::Director::get();
  EXPECT_TRUE(director.hasView());
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(engine::FileUtils::instance().popupNotify());
  EXPECT_STREQ(ZidOda::g_szAppSheetResDir, "assets/sheets/hi");
  EXPECT_NE(g_pAnalytics, nullptr);
  EXPECT_TRUE(g_bSafeToSaveData);
  // The save and the flag go together: the flag is set once the start-up load is done, and writing
  // is allowed from then on.
  EXPECT_TRUE(saved(h));  // first start: the defaults are saved at once
  EXPECT_TRUE(engine::Application::getInstance()->isLaunched());
}

TEST(Lifecycle, LaunchOnA1200x1920ScreenLaysOutTheExample) {
  testsupport::HarnessConfig config;
  config.winW = 1200;
  config.winH = 1920;
  testsupport::Harness h(config);
  h.boot();

  EXPECT_FLOAT_EQ(ZidOda::g_fPosScaleX, 1.5625f);
  EXPECT_FLOAT_EQ(ZidOda::g_fPosScaleY, 1.875f);
  engine::Node* node = engine::Node::create();
  MobSetNodePosAnchor(node, 384, 512, 0.5f, 0.5f);
  // 384 x 1.5625 = 600 and 512 x 1.875 = 960, so the design's centre lands on the centre of the
  // screen. The harness must convert points the same way, or its taps would miss what the layout
  // placed.
  EXPECT_EQ(node->getPosition(), engine::Vec2(600, 960));
  EXPECT_EQ(testsupport::Harness::designToEngine(engine::Vec2(384, 512)), engine::Vec2(600, 960));
}

TEST(Lifecycle, BackgroundStopsFramesPausesMusicAndSaves) {
  testsupport::Harness h;
  h.boot();
  engine::AudioEngine::instance().playBackgroundMusic("assets/sounds/pw_menu_loop.ogg");
  // The launch has already written a save, so it is removed here; otherwise the check after
  // toBackground would pass without a new one.
  removeSaves(h);

  h.toBackground();
  EXPECT_FALSE(engine::Director::get().isAnimating());
  EXPECT_TRUE(h.audio().musicPaused());
  EXPECT_TRUE(saved(h));
  EXPECT_TRUE(fs::exists(h.writableDir() + "backup_pogwump.dat"));
  const unsigned long frames = engine::Director::get().getFrameCount();
  // A step while in the background must not count as a frame; the same step after toForeground
  // adds exactly one.
  h.step();
  EXPECT_EQ(engine::Director::get().getFrameCount(), frames);

  h.toForeground();
  EXPECT_TRUE(engine::Director::get().isAnimating());
  EXPECT_TRUE(h.audio().musicPlaying());
  h.step();
  EXPECT_EQ(engine::Director::get().getFrameCount(), frames + 1);
}

TEST(Lifecycle, BackgroundBeforeStartUpFinishedWritesNoSave) {
  testsupport::Harness h;
  // Made by hand because boot is not called here, and onBackground stops the animation of this
  // director.
  engine::Director::get().createView(768, 1024);
  AppDelegate app;  // not launched yet: the start-up load has not run
  ASSERT_FALSE(g_bSafeToSaveData);
  // Saving now would write start values over a player's stored progress, so the file is held back
  // while the frames still stop.
  app.onBackground();
  EXPECT_FALSE(saved(h));
  EXPECT_FALSE(engine::Director::get().isAnimating());
}

TEST(Lifecycle, LostContextRebuildsGraphicsOnlyAndAnnouncesItOnce) {
  testsupport::HarnessConfig config;
  // Needed for restoreSteps below, which reads the recorded steps.
  config.recordFrames = true;
  testsupport::Harness h(config);
  h.boot();
  engine::Application* app = engine::Application::getInstance();
  int posted = 0;
  engine::Director::get().getNotificationCenter().addObserver("event_come_to_foreground",
                                                             [&](engine::Object*) { ++posted; });
  // Changed in memory after the launch, so a second launch or load in place of a graphics rebuild
  // would lose the 42.
  g_nCoins = 42;
  const float posScale = ZidOda::g_fPosScaleY;

  h.loseContext();

  EXPECT_EQ(posted, 1);
  EXPECT_EQ(engine::Application::getInstance(), app);
  using Step = engine::ContextStep;
  const std::vector<Step> order = {Step::Primitives, Step::StateCache, Step::DefaultShaders, Step::Textures,
                                   Step::Defaults};
  // The whole list is compared, so a step that is missing, repeated or out of order fails.
  EXPECT_EQ(h.frames().restoreSteps(), order);
  EXPECT_EQ(g_nCoins, 42);
  EXPECT_EQ(ZidOda::g_fPosScaleY, posScale);
}

TEST(Lifecycle, ShutdownEndsAudioAndDeletesTheServices) {
  testsupport::Harness h;
  h.boot();
  // Both services must exist first, or the null checks after the shutdown would prove nothing.
  ASSERT_NE(g_pAnalytics, nullptr);
  ASSERT_NE(g_pAppcelerator, nullptr);
  PogwumpNativeShutdown();
  EXPECT_EQ(g_pAnalytics, nullptr);
  EXPECT_EQ(g_pAppcelerator, nullptr);
  // The application object is gone as well, so getInstance must not be used without a check after
  // a shutdown.
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  EXPECT_EQ(h.audio().count(RecordingAudio::Op::Shutdown), 1u);
}
