// The game scene while the application is in the background.
#include <gtest/gtest.h>

#include <filesystem>

#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "GameSession.h"
#include "engine/Director.h"

using gametest::GameSession;

namespace {

CZibble* aliveZibble() {
  CZibbleManager* manager = CZibbleManager::GetManager();
  for (int i = 0; i < manager->GetZibbleCount(); ++i) {
    CZibble* zibble = manager->GetZibble(i);
    if (zibble && zibble->IsAlive()) return zibble;
  }
  return nullptr;
}

}  // namespace

TEST(Background, MidWaveStopsFramesAndMusicSavesAndComesBackWithoutLostTime) {
  GameSession s(eGameModeSurvival, 0);
  ASSERT_TRUE(s.runUntil([&] { return s.state() == CSceneGame::kStateIdle && aliveZibble(); }, 30.0f));
  s.runUntil([] { return false; }, 2.0f);
  ASSERT_TRUE(s.harness().audio().musicPlaying());
  const std::string save = s.harness().writableDir() + "pogwump.dat";
  std::filesystem::remove(save);

  CZibble* zibble = aliveZibble();
  ASSERT_NE(zibble, nullptr);
  const engine::Vec2 where = zibble->GetPos();
  const float clock = s.game()->GetHud().GetSurvivalTime();
  const int health = g_nHealthLeft;

  s.harness().toBackground();
  EXPECT_FALSE(engine::Director::get().isAnimating());
  EXPECT_TRUE(s.harness().audio().musicPaused());
  EXPECT_TRUE(std::filesystem::exists(save));
  for (int i = 0; i < 100; ++i) s.step(1.0f);  // a host that keeps calling: nothing runs
  EXPECT_EQ(zibble->GetPos(), where);
  EXPECT_EQ(s.game()->GetHud().GetSurvivalTime(), clock);
  EXPECT_EQ(g_nHealthLeft, health);

  s.harness().toForeground();
  EXPECT_TRUE(s.harness().audio().musicPlaying());
  // The first frame back has dt 0, whatever the host measured: time away is not play.
  s.step(120.0f);
  EXPECT_EQ(s.game()->GetHud().GetSurvivalTime(), clock);
  // A later stall handed over as one frame: one clamped step.
  s.step(120.0f);
  EXPECT_NEAR(s.game()->GetHud().GetSurvivalTime() - clock, CSceneBase::kFrameClampPlay, 1e-4);
  EXPECT_EQ(s.state(), CSceneGame::kStateIdle);
}
