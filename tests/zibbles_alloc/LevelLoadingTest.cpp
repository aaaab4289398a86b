// The last story level loaded as a drawing backend sees it: its images are
// decoded and uploaded a bounded share a frame, all of them before play, so
// neither a loading frame nor the first frames of play stall on decoding.
#include <gtest/gtest.h>

#include <algorithm>

#include "CSceneGame.h"
#include "Globals.h"
#include "support/DecodingRenderer.h"
#include "support/GameRun.h"

namespace zibbletest {
namespace {

bool IsLoading(int state) {
  return state == CSceneGame::kStateLoadLevelEnter || state == CSceneGame::kStateLoadLevel;
}

TEST(LevelLoading, ImagesGoUpAShareAFrameAndAllBeforePlay) {
  bench::DecodingRenderer renderer;
  bench::GameRun run(eGameModeStory, CSceneGame::kBossLevelIndex, &renderer);
  int loadingFrames = 0;
  for (; IsLoading(run.state()) && loadingFrames < 600; ++loadingFrames) {
    const int uploadsBefore = renderer.uploads();
    const long pixelsBefore = renderer.pixels();
    run.step();
    const long pixels = renderer.pixels() - pixelsBefore;
    const int uploads = renderer.uploads() - uploadsBefore;
    EXPECT_TRUE(pixels <= CSceneGame::kLoadingPixelsPerFrame || uploads == 1)
        << "loading frame " << loadingFrames << ": " << uploads << " images, " << pixels << " pixels";
  }
  ASSERT_FALSE(IsLoading(run.state()));
  EXPECT_GT(loadingFrames, 3) << "the images were spread over frames";

  const int uploadsAtPlay = renderer.uploads();
  run.play(bench::SlowPlayer());
  ASSERT_TRUE(run.runToState(CSceneGame::kStateIdle, 30.0f));
  for (int frame = 0; frame < 300; ++frame) run.step();
  EXPECT_EQ(renderer.uploads(), uploadsAtPlay) << "play drew an image the loading had not uploaded";
}

}  // namespace
}  // namespace zibbletest
