// The desktop house ad in a real window: after a won level the summary's next
// button leads into the interstitial, the house network puts one of the maker's
// other games over the whole window, and a real click on its close button ends
// the ad and the next level starts.
#include <gtest/gtest.h>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "app/NativeEntry.h"
#include "desktop_x11/X11HostFixture.h"
#include "devtools/CAutoPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "platform/desktop/DesktopHouseAdLayer.h"
#include "platform/desktop/DesktopHouseAds.h"
#include "platform/desktop/DesktopStart.h"
#include "support/FakeAdPlatform.h"

namespace x11test {
namespace {

constexpr int kWindowW = 384, kWindowH = 512;  // half the design space

class HouseAdWindowTest : public X11HostFixture {
 protected:
  void TearDown() override {
    player.reset();
    if (started) PogwumpNativeShutdown();
    CMobAdNetworks::Install(nullptr);
    X11HostFixture::TearDown();
  }

  static DesktopHouseAdLayer* houseAd() {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    return scene ? dynamic_cast<DesktopHouseAdLayer*>(scene->getChildByTag(DesktopHouseAdLayer::kTag)) : nullptr;
  }
  // The screen pixel under a design point of the window.
  Rgb designPixel(int x, int y) {
    const SDL_Rect r = windowRect();
    return ScreenPixel(server->client(), r.x + x * kWindowW / 768, r.y + y * kWindowH / 1024);
  }

  std::unique_ptr<desktop::DesktopStart> start;
  std::unique_ptr<CAutoPlayer> player;
  DesktopHouseAds house;
  bool started = false;
};

TEST_F(HouseAdWindowTest, AfterAWonLevelTheHouseAdCoversTheWindowUntilItsCloseButtonIsClicked) {
  open({"--window", "384x512", "--level", "6"});
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  engine::FileUtils::instance().setWritablePath(dir.path());
  CMobAdNetworks::Install(&house);
  adstest::FakeServices services;  // a network is reachable
  DesktopHost::Module module;
  module.nativeInit = [this](int w, int h) {
    PogwumpNativeInit(w, h);
    started = true;
    start = std::make_unique<desktop::DesktopStart>(host->options());
    start->AfterLaunch();
  };
  host->start(module);
  player = std::make_unique<CAutoPlayer>();
  player->Start();
  for (int i = 0; i < 30 * 300 && !houseAd(); ++i) host->frame(1.0f / 30);
  player->Stop();
  ASSERT_NE(houseAd(), nullptr);
  const CSceneGame* game = CAutoPlayer::FindGameScene();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetState(), CSceneGame::kStateShowInterstitial);
  pump(200);
  // Black all round the picture, the picture in the middle.
  EXPECT_TRUE(near(designPixel(60, 940), Rgb{0, 0, 0})) << describe(designPixel(60, 940));
  EXPECT_FALSE(near(designPixel(384, 512), Rgb{0, 0, 0}, 20)) << describe(designPixel(384, 512));

  const SDL_Rect r = windowRect();
  Click(server->client(), r.x + 700 * kWindowW / 768, r.y + 68 * kWindowH / 1024);
  pump(300);
  EXPECT_EQ(houseAd(), nullptr);
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_NE(game->GetState(), CSceneGame::kStateShowInterstitial);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], 6);
}

}  // namespace
}  // namespace x11test
