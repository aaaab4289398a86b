// The window as the X server shows it: full screen with the letterbox and the
// touch mapping, and the last frame repainted while the game is in the background.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desktop_x11/X11HostFixture.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace x11test {
namespace {

constexpr Rgb kPicture{40, 160, 90};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};

class TestApp : public engine::Application {
 public:
  bool onLaunch() override { return true; }
  void onBackground() override { engine::Director::get().stopAnimation(); }
  void onForeground() override { engine::Director::get().startAnimation(); }
};

class TouchLog : public engine::Layer {
 public:
  bool onTouchBegan(engine::Touch* t) override {
    began.push_back(std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
    return true;
  }
  std::vector<std::string> began;
};

class HostWindowTest : public X11HostFixture {
 protected:
  // The game's whole surface one colour, and a layer that notes touches.
  void startPicture() {
    std::vector<uint8_t> rgba(size_t(host->surfaceWidth()) * size_t(host->surfaceHeight()) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = uint8_t(kPicture.r), rgba[i + 1] = uint8_t(kPicture.g), rgba[i + 2] = uint8_t(kPicture.b);
      rgba[i + 3] = 255;
    }
    ASSERT_TRUE(engine::ImageCodec::writePng(dir.file("picture.png"), host->surfaceWidth(), host->surfaceHeight(),
                                             rgba.data()));
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    DesktopHost::Module module;
    module.nativeInit = [this](int w, int h) {
      engine::Director::get().createView(w, h);
      engine::Scene* scene = engine::Scene::create();
      engine::Sprite* picture = engine::Sprite::create("picture.png");
      picture->setPosition(float(w) / 2, float(h) / 2);
      scene->addChild(picture);
      touches = engine::makeAutoreleased<TouchLog>();
      touches->init();
      touches->setTouchEnabled(true);
      scene->addChild(touches);
      engine::Director::get().runWithScene(scene);
    };
    host->start(module);
    pump(300);
  }

  TestApp app;
  TouchLog* touches = nullptr;
};

TEST_F(HostWindowTest, FullScreenFillsTheScreenWithTheLetterboxAndKeepsTheTouchMapping) {
  if (!server->startWindowManager()) GTEST_SKIP() << "no window manager to make windows full screen";
  open({"--window", "576x768", "--fullscreen"});
  startPicture();
  Display* x = server->client();

  // 576 x 768 on a 1024 x 768 screen: scale 1, black bars of 224 pixels each side.
  const SDL_Rect r = windowRect();
  EXPECT_EQ(r.w, kScreenWidth);
  EXPECT_EQ(r.h, kScreenHeight);
  const struct {
    int x, y;
    Rgb want;
  } probes[] = {{2, 2, kBlack},        {221, 384, kBlack},   {226, 2, kPicture},  {512, 384, kPicture},
                {797, 765, kPicture},  {802, 384, kBlack},   {1021, 765, kBlack}};
  for (const auto& p : probes)
    EXPECT_TRUE(near(ScreenPixel(x, p.x, p.y), p.want)) << p.x << "," << p.y << " " << describe(ScreenPixel(x, p.x, p.y));

  // A click on the screen lands where it shows on the game's surface (y up).
  Click(x, 224 + 100, 50);
  pump(200);
  EXPECT_EQ(touches->began, std::vector<std::string>{"100,718"});

  // F11 leaves full screen, Alt+Enter comes back.
  PressKey(x, XK_F11);
  pump(400);
  EXPECT_FALSE(host->fullscreen());
  EXPECT_EQ(windowRect().w, 576);
  EXPECT_EQ(windowRect().h, 768);
  PressKey(x, XK_Return, true);
  pump(400);
  EXPECT_TRUE(host->fullscreen());
  EXPECT_EQ(windowRect().w, kScreenWidth);
  EXPECT_TRUE(near(ScreenPixel(x, 512, 384), kPicture)) << describe(ScreenPixel(x, 512, 384));
  EXPECT_TRUE(near(ScreenPixel(x, 100, 384), kBlack)) << describe(ScreenPixel(x, 100, 384));
}

TEST_F(HostWindowTest, WithoutAWindowManagerF11KeepsTheWholePictureInTheWindow) {
  open({"--window", "192x256"});
  startPicture();
  Display* x = server->client();
  PressKey(x, XK_F11);
  pump(400);
  // However the server placed the window, its whole picture shows: every corner
  // of the game's surface and its centre, nothing cut off.
  const SDL_Rect r = windowRect();
  int shownW = 0, shownH = 0;
  SDL_GetWindowSize(host->window(), &shownW, &shownH);
  XWindowAttributes real{};
  XGetWindowAttributes(x, XWindowOf(host->window()), &real);
  EXPECT_EQ(real.width, shownW);
  EXPECT_EQ(real.height, shownH);
  const int scale = std::min(real.width * 1000 / 192, real.height * 1000 / 256);
  const int w = 192 * scale / 1000, h = 256 * scale / 1000;
  const int left = r.x + (real.width - w) / 2, top = r.y + (real.height - h) / 2;
  for (const auto& [px, py] : {std::pair{left + 3, top + 3}, {left + w - 4, top + 3}, {left + 3, top + h - 4},
                               {left + w - 4, top + h - 4}, {left + w / 2, top + h / 2}})
    EXPECT_TRUE(near(ScreenPixel(x, px, py), kPicture)) << px << "," << py << " " << describe(ScreenPixel(x, px, py));
  EXPECT_EQ(real.width, kScreenWidth);  // and it covers the screen

  PressKey(x, XK_F11);
  pump(400);
  EXPECT_FALSE(host->fullscreen());
  XGetWindowAttributes(x, XWindowOf(host->window()), &real);
  EXPECT_EQ(real.width, 192);
  EXPECT_EQ(real.height, 256);
}

TEST_F(HostWindowTest, InTheBackgroundTheWindowIsRepaintedAfterCoveringAndHiding) {
  open({"--window", "192x256"});
  startPicture();
  Display* x = server->client();
  const SDL_Rect r = windowRect();
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  ASSERT_TRUE(near(ScreenPixel(x, cx, cy), kPicture)) << describe(ScreenPixel(x, cx, cy));

  // Another window takes the focus and covers ours: the game goes to the background.
  XSetInputFocus(x, XWindowOf(host->window()), RevertToParent, CurrentTime);
  pump(100);
  const Window cover = CoverWith(x, r.x - 10, r.y - 10, r.w + 20, r.h + 20, kMagenta);
  XSetInputFocus(x, cover, RevertToParent, CurrentTime);
  pump(200);
  ASSERT_TRUE(host->inBackground());
  EXPECT_TRUE(near(ScreenPixel(x, cx, cy), kMagenta));
  const unsigned long framesBefore = host->framesRun();

  XDestroyWindow(x, cover);
  pump(300);
  EXPECT_TRUE(near(ScreenPixel(x, cx, cy), kPicture)) << "after uncovering " << describe(ScreenPixel(x, cx, cy));
  EXPECT_TRUE(near(ScreenPixel(x, r.x + 2, r.y + 2), kPicture)) << describe(ScreenPixel(x, r.x + 2, r.y + 2));

  // Hidden and shown again by someone else (SDL's own show would take the focus).
  XUnmapWindow(x, XWindowOf(host->window()));
  pump(200);
  XMapWindow(x, XWindowOf(host->window()));
  pump(300);
  EXPECT_TRUE(host->inBackground());
  EXPECT_TRUE(near(ScreenPixel(x, cx, cy), kPicture)) << "after showing " << describe(ScreenPixel(x, cx, cy));
  EXPECT_EQ(host->framesRun(), framesBefore);  // repainted, not run
}

}  // namespace
}  // namespace x11test
