// Whole runs of the game headless, the player tapping all through (taps go
// through the touch dispatcher, crushes play sounds): once play has run for a
// second, no frame of the last story level and none of Survival allocates.
#include <gtest/gtest.h>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "engine/headless/NullRenderer.h"
#include "support/GameRun.h"
#include "zibbles_alloc/SteadyFrames.h"

namespace zibbletest {
namespace {

struct SteadyCase {
  const char* name;
  int mode;
  int levelIndex;
  float seconds;
};

class SteadyPlay : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyPlay, AllocatesNothingAfterTheFirstSecond) {
  const SteadyCase& c = GetParam();
  engine::NullRenderer renderer;
  bench::GameRun run(c.mode, c.levelIndex, &renderer);
  SAutoPlayerConfig player;
  player.fReactionDelay = 0.5f;
  run.play(player);
  const bench::FrameLog log = bench::PlayWholeLevel(run, c.seconds, [&run] { run.step(); });

  EXPECT_GT(ExpectSteadyFramesAllocateNothing(log), 600u) << "ten seconds of play at least";
  EXPECT_GT(run.soundsPlayed(), 20u) << "crushes and zibbles were heard";
}

INSTANTIATE_TEST_SUITE_P(Modes, SteadyPlay,
                         ::testing::Values(SteadyCase{"LastStoryLevel", eGameModeStory, 49, 600.0f},
                                           SteadyCase{"Survival", eGameModeSurvival, 0, 60.0f}),
                         [](const ::testing::TestParamInfo<SteadyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbletest
