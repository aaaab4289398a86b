// The game's desktop keys pressed on a real keyboard (XTest) while a level plays
// in the window: M flips the mute setting, P opens the item popup as the pause
// button does, and Space does nothing while no pause button is shown.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "scenes/CSceneGame.h"
#include "scenes/CSceneSettings.h"
#include "globals/Globals.h"
#include "app/NativeEntry.h"
#include "desktop_x11/X11HostFixture.h"
#include "devtools/CAutoPlayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "platform/desktop/DesktopGameKeys.h"
#include "platform/desktop/DesktopStart.h"
#include "zidoda/CMobButton.h"

namespace x11test {
namespace {

template <typename T>
T* findBelow(engine::Node* node, int tag = -1) {
  if (!node) return nullptr;
  if (auto* found = dynamic_cast<T*>(node); found && (tag < 0 || node->getTag() == tag)) return found;
  for (engine::Node* child : node->getChildren())
    if (T* found = findBelow<T>(child, tag)) return found;
  return nullptr;
}

class GameKeysTest : public X11HostFixture {
 protected:
  void TearDown() override {
    player.reset();
    if (started) PogwumpNativeShutdown();
    X11HostFixture::TearDown();
  }

  // Story level 2 in the window, played until the zibbles come and the pause
  // button can be pressed; a stand-in player taps hints and intro popups away.
  void startLevel() {
    open({"--window", "384x512", "--level", "2"});
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    engine::FileUtils::instance().setWritablePath(dir.path());
    DesktopHost::Module module;
    module.nativeInit = [this](int w, int h) {
      PogwumpNativeInit(w, h);
      started = true;
      start = std::make_unique<desktop::DesktopStart>(host->options());
      start->AfterLaunch();
    };
    module.gameKey = [](HostKey key) {
      if (key == HostKey::kMute) desktop::PressMuteKey();
      if (key == HostKey::kPause) desktop::PressPauseKey();
    };
    host->start(module);
    SAutoPlayerConfig config;
    config.fReactionDelay = 1e9f;  // never taps a zibble
    player = std::make_unique<CAutoPlayer>(config);
    player->Start();
    for (int i = 0; i < 60 * 60 && !playing(); ++i) host->frame(1.0f / 60);
    player->Stop();
    ASSERT_TRUE(playing()) << "state " << (game() ? game()->GetState() : -1);
    XSetInputFocus(server->client(), XWindowOf(host->window()), RevertToParent, CurrentTime);
    pump(100);
  }

  static CSceneGame* game() { return CAutoPlayer::FindGameScene(); }
  static bool playing() {
    CSceneGame* g = game();
    if (!g || g->GetState() != CSceneGame::kStateIdle) return false;
    CMobButton* pause = g->GetHud().GetPauseButton();
    return pause && pause->isEnabled() && pause->isVisibleInTree();
  }

  std::unique_ptr<desktop::DesktopStart> start;
  std::unique_ptr<CAutoPlayer> player;
  bool started = false;
};

TEST_F(GameKeysTest, MFlipsTheMuteSettingAndTheVolumesFollow) {
  startLevel();
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  ASSERT_FALSE(g_bMute);
  const float effects = audio.effectsVolume();
  ASSERT_GT(effects, 0.0f);

  PressKey(server->client(), XK_m);
  pump(200);
  EXPECT_TRUE(g_bMute);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);

  PressKey(server->client(), XK_m);
  pump(200);
  EXPECT_FALSE(g_bMute);
  EXPECT_EQ(audio.effectsVolume(), effects);

  // With the settings window open over the game the window's own switch flips
  // and shows it.
  game()->SetState(CSceneGame::kStateSettingsEnter);
  pump(200);
  CSceneSettings* settings = findBelow<CSceneSettings>(engine::Director::get().getRunningScene());
  ASSERT_NE(settings, nullptr);
  PressKey(server->client(), XK_m);
  pump(200);
  EXPECT_TRUE(g_bMute);
  const auto* on = findBelow<engine::MenuItem>(settings, CSceneSettings::kTagMuteOn);
  ASSERT_NE(on, nullptr);
  EXPECT_TRUE(on->isVisible());
}

TEST_F(GameKeysTest, POpensTheItemPopupAndSpaceDoesNothingWhileThePauseButtonIsHidden) {
  startLevel();
  PressKey(server->client(), XK_p);
  pump(400);
  ASSERT_NE(game(), nullptr);
  EXPECT_TRUE(game()->GetItemPopup().IsShown());
  EXPECT_NE(game()->GetState(), CSceneGame::kStateIdle);  // paused (the items hint may be up first)

  EXPECT_FALSE(game()->GetHud().GetPauseButton()->isVisible());
  EXPECT_FALSE(desktop::PressPauseKey());
  PressKey(server->client(), XK_space);
  pump(200);
  EXPECT_TRUE(game()->GetItemPopup().IsShown());
}

}  // namespace
}  // namespace x11test
