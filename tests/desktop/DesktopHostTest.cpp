/*
 * Runs the desktop host against SDL's headless drivers and checks what reaches the engine and what
 * ends up in picture files. Some tests feed made-up SDL events straight to handleEvent, while
 * others hand over a module whose nativeInit builds the scene and let the host run its frames. In
 * either case the view is created before a scene is run, and the host is opened before events or
 * frames, except where play does it all. The director, texture cache, autorelease pool and file
 * utilities are shared by the whole process, so they are cleared after each test.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "desktop/SdlFixture.h"
#include "engine/Application.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "platform/desktop/DesktopHost.h"

namespace {

using desktoptest::Image;
using desktoptest::Pixel;

// Counts the moves to and from the background, and stops or restarts the animation with them. The
// tests just construct it and never pass it to the host, so its callbacks arrive through
// engine::Application.
class TestApp : public engine::Application {
 public:
  bool onLaunch() override { return true; }
  void onBackground() override {
    ++backgrounds;
    engine::Director::get().stopAnimation();
  }
  void onForeground() override {
    ++foregrounds;
    engine::Director::get().startAnimation();
  }
  int backgrounds = 0, foregrounds = 0;
};

// Writes down every touch phase with its engine coordinates, and back keys.
class Recorder : public engine::Layer {
 public:
  // The comma runs note first and then returns true, which claims the touch so that its later
  // phases are delivered here.
  bool onTouchBegan(engine::Touch* t) override { return note("began", t), true; }
  void onTouchMoved(engine::Touch* t) override { note("moved", t); }
  void onTouchEnded(engine::Touch* t) override { note("ended", t); }
  void onTouchCancelled(engine::Touch* t) override { note("cancelled", t); }
  void onBackKey() override { log.push_back("back"); }
  std::vector<std::string> log;

 private:
  // An entry reads like "began 0 10,236": phase, touch id, then x and y cut to whole numbers, so
  // whole logs can be compared as plain text.
  void note(const char* phase, engine::Touch* t) {
    log.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                  std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
  }
};

// Builds options through the real command-line parser. The program name goes in front because the
// parser takes an argv-style list. EXPECT is used since ASSERT cannot appear in a function that
// returns a value.
DesktopOptions optionsFor(std::vector<const char*> args) {
  args.insert(args.begin(), "pogwump");
  DesktopOptions options;
  std::string error;
  EXPECT_TRUE(DesktopOptions::parse(int(args.size()), args.data(), options, error)) << error;
  return options;
}

// Motion and button data share storage in the SDL_Event union, so only the member that fits the
// type is filled. For a motion event the button argument is ignored.
SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A held key sends further key-down events with repeat set; the flag lets a test imitate those.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class DesktopHostTest : public ::testing::Test {
 protected:
  // The drivers have to be chosen before a test opens its host, so that no real display is needed.
  void SetUp() override { desktoptest::useHeadlessDrivers(); }
  void TearDown() override {
    // Anything left in these shared objects, such as a running scene, cached textures or resource
    // roots, would otherwise carry over into the next test.
    engine::Director::reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::AutoreleasePool::get().drain();
    engine::FileUtils::instance().reset();
  }
  testsupport::TempDir dir;
};

// No frame loop runs here: each event goes directly to handleEvent, so the log shows exactly what
// the host makes of it.
TEST_F(DesktopHostTest, SdlEventsBecomeTouchesBackKeysAndLifecycle) {
  DesktopHost host(optionsFor({"--window", "192x256"}));
  std::string error;
  ASSERT_TRUE(host.open(error)) << error;
  TestApp app;
  engine::Director::get().createView(host.surfaceWidth(), host.surfaceHeight());
  engine::Scene* scene = engine::Scene::create();
  auto* recorder = engine::makeAutoreleased<Recorder>();
  recorder->init();
  // Touches and back keys are switched on separately, and the log needs both.
  recorder->setTouchEnabled(true);
  recorder->setBackKeyEnabled(true);
  scene->addChild(recorder);
  engine::Director::get().runWithScene(scene);

  const SDL_Event script[] = {
      mouse(SDL_MOUSEMOTION, 0, 5, 5),                    // hover: no touch
      mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),  // other buttons: no touch
      mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
      mouse(SDL_MOUSEMOTION, 0, 15, 30),
      mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16, 31),
      key(SDLK_ESCAPE),
      key(SDLK_ESCAPE, true),  // auto-repeat is one press
      key(SDLK_BACKSPACE),
      key(SDLK_a),
      mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200),
      windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),  // cancels the touch, goes to the background
      mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200),
  };
  for (const SDL_Event& e : script) host.handleEvent(e);

  // SDL counts y from the top and the engine from the bottom, so in a window 256 high y 20 becomes
  // 236 and y 200 becomes 56. Escape and Backspace give the two back entries. The last button
  // release adds nothing, because losing focus had already cancelled that touch.
  const std::vector<std::string> want = {"began 0 10,236", "moved 0 15,226", "ended 0 16,225", "back", "back",
                                         "began 0 100,56", "cancelled 0 100,56"};
  EXPECT_EQ(recorder->log, want);
  EXPECT_TRUE(host.inBackground());
  EXPECT_EQ(app.backgrounds, 1);

  // Minimised while already away: still one background; back only when both
  // focus and the window return.
  host.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  // Focus is back but the window is still minimised, so the app must stay in the background.
  host.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(app.foregrounds, 0);
  host.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(app.foregrounds, 1);
  EXPECT_FALSE(host.inBackground());

  // None of the events so far asks to quit, not even Escape, which is only a back key.
  EXPECT_FALSE(host.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  host.handleEvent(quit);
  EXPECT_TRUE(host.quitRequested());
}

// Time spent in the background must not reach the game as one huge step, so the first frame after
// it gets a step of zero.
TEST_F(DesktopHostTest, WindowLoopRestartsTheClockAfterTheBackground) {
  std::vector<float> dts;
  int shutdowns = 0;
  TestApp* app = nullptr;
  // The callbacks capture local variables by reference. Those and the module are declared before
  // the host, so they outlive it.
  DesktopHost::Module module;
  module.nativeInit = [&](int w, int h) {
    engine::Director::get().createView(w, h);
    // The app is created once the view exists and deleted in shutdown, so it lives as long as the
    // module runs.
    app = new TestApp;
    engine::Scene* scene = engine::Scene::create();
    scene->schedule("clock", [&](float dt) {
      dts.push_back(dt);
      // Both events are queued during the second frame, so the host handles them before the third,
      // whose step is then expected to be zero.
      if (dts.size() == 2) {  // the user switches to another window and back
        SDL_Event away = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), back = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        SDL_PushEvent(&away);
        SDL_PushEvent(&back);
      }
    });
    engine::Director::get().runWithScene(scene);
  };
  module.shutdown = [&] {
    ++shutdowns;
    delete app;
  };

  DesktopHost host(optionsFor({"--window", "96x128", "--frames", "4"}));
  std::string error;
  ASSERT_TRUE(host.open(error)) << error;
  // The frame limit of 4 ends the loop without a quit event, and a normal end returns 0.
  EXPECT_EQ(host.run(module), 0);

  ASSERT_EQ(dts.size(), 4u);
  EXPECT_EQ(dts[0], 0.0f);  // first frame
  // Its exact length depends on the real clock, so only a positive step can be expected.
  EXPECT_GT(dts[1], 0.0f);
  EXPECT_EQ(dts[2], 0.0f);  // first frame back from the background
  // Shutdown deletes the app, so a second call would delete it twice.
  EXPECT_EQ(shutdowns, 1);
  EXPECT_EQ(engine::Director::get().getRenderBackend(), nullptr);  // detached on close
}

// Both renderers must give the same picture and the same time steps from one scene.
TEST_F(DesktopHostTest, ScreenshotRunWritesTheLastFrameAsPngWithEitherRenderer) {
  Image(96, 128, Pixel{200, 100, 50, 255}).write(dir, "bg.png");
  Image(16, 16, Pixel{0, 255, 0, 255}).write(dir, "dot.png");
  for (const char* renderer : {"sdl", "gles"}) {
    SCOPED_TRACE(renderer);
    // Each pass starts afresh, so textures loaded under the first renderer are not used by the
    // second.
    engine::Director::reset();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    std::vector<float> dts;
    DesktopHost::Module module;
    module.nativeInit = [&](int w, int h) {
      engine::Director::get().createView(w, h);
      engine::Scene* scene = engine::Scene::create();
      engine::Sprite* bg = engine::Sprite::create("bg.png");
      // Placed by its centre, the 96 x 128 background covers the whole window.
      bg->setPosition(48, 64);
      scene->addChild(bg);
      engine::Sprite* dot = engine::Sprite::create("dot.png");
      dot->setPosition(8, 120);  // top-left corner of the picture
      scene->addChild(dot);
      scene->schedule("clock", [&](float dt) { dts.push_back(dt); });
      engine::Director::get().runWithScene(scene);
    };

    const std::string shot = dir.file(std::string("shot_") + renderer + ".png");
    DesktopOptions options =
        optionsFor({"--screenshot", shot.c_str(), "--frames", "3", "--window", "96x128", "--renderer", renderer});
    // Unlike the tests that open a host and run it, play does everything in one call, from opening
    // the host to writing the picture.
    EXPECT_EQ(DesktopHost::play(options, module), 0);

    // Fixed steps at the animation interval, whatever the wall clock did.
    EXPECT_EQ(dts, std::vector<float>(3, 1.0f / 60));
    const std::string png = testsupport::TempDir::read(shot);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Decoding the file again checks that it is a valid PNG and gives its size and pixels.
    ASSERT_TRUE(engine::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), rgba, w, h));
    ASSERT_EQ(w, 96);
    ASSERT_EQ(h, 128);
    auto pixel = [&](int x, int y) {
      // Pixels are stored row by row from the top, four bytes each, so (4, 4) starts at byte (4 x
      // 96 + 4) x 4 = 1552.
      const uint8_t* p = &rgba[(size_t(y) * 96 + size_t(x)) * 4];
      return Pixel{p[0], p[1], p[2], p[3]};
    };
    // The dot covers the top-left 16 x 16 pixels. In a picture written upside down it would be at
    // the bottom, and this point would show the background colour.
    EXPECT_TRUE(desktoptest::near(pixel(4, 4), Pixel{0, 255, 0, 255})) << desktoptest::describe(pixel(4, 4));
    EXPECT_TRUE(desktoptest::near(pixel(60, 100), Pixel{200, 100, 50, 255})) << desktoptest::describe(pixel(60, 100));
  }
}

}  // namespace

namespace {

TEST_F(DesktopHostTest, F12DrawsTheGameIntoTheDataFolderAtTheSurfaceSize) {
  Image(96, 128, Pixel{200, 100, 50, 255}).write(dir, "bg.png");
  engine::FileUtils::instance().setResourceRoots({dir.path()});
  engine::FileUtils::instance().setWritablePath(dir.file("data"));
  // The folder must exist before F12 is pressed, as the picture is written into it.
  ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
  DesktopHost::Module module;
  module.nativeInit = [&](int w, int h) {
    engine::Director::get().createView(w, h);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* bg = engine::Sprite::create("bg.png");
    bg->setPosition(48, 64);
    scene->addChild(bg);
    engine::Director::get().runWithScene(scene);
  };
  DesktopHost host(optionsFor({"--window", "96x128"}));
  std::string error;
  ASSERT_TRUE(host.open(error)) << error;
  // Start and a single frame replace run here, so the test can resize the window and press the key
  // between frames.
  host.start(module);
  host.frame(1.0f / 60);
  SDL_SetWindowSize(host.window(), 300, 200);  // the window's size does not matter
  host.handleEvent(key(SDLK_F12));

  DIR* folder = opendir(dir.file("data").c_str());
  ASSERT_NE(folder, nullptr);
  std::vector<std::string> shots;
  // Only names that begin with "screenshot_" count, which also leaves out the "." and ".."
  // entries.
  while (dirent* entry = readdir(folder))
    if (std::string(entry->d_name).find("screenshot_") == 0) shots.push_back(entry->d_name);
  closedir(folder);
  // One key press gives exactly one file; its name is taken from the folder because the test does
  // not know it beforehand.
  ASSERT_EQ(shots.size(), 1u);
  const std::string png = testsupport::TempDir::read(dir.file("data/" + shots[0]));
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), rgba, w, h));
  // The picture keeps the 96 x 128 of the surface, not the 300 x 200 of the resized window.
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 128);
  // The first four bytes are the top-left pixel, and the background reaches into that corner.
  const Pixel corner{rgba[0], rgba[1], rgba[2], rgba[3]};
  EXPECT_TRUE(desktoptest::near(corner, Pixel{200, 100, 50, 255})) << desktoptest::describe(corner);
}

}  // namespace
