// The last story level loaded as a drawing backend sees it: its images are
// decoded and uploaded a bounded share a frame, all of them before play, so
// neither a loading frame nor the first frames of play stall on decoding.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "support/DecodingRenderer.h"
#include "engine/TextureCache.h"
#include "support/GameRun.h"

namespace zibbletest {
namespace {

bool IsLoading(int state) {
  return state == CSceneGame::kStateLoadLevelEnter || state == CSceneGame::kStateLoadLevel;
}

// Decoding and uploading an image takes a time in proportion to its pixels, on a
// clock of the test's own: a loading frame's share is then exact.
class TimedDecodingRenderer : public bench::DecodingRenderer {
 public:
  static constexpr double kSecondsPerPixel = 20e-9;  // a 768 x 1024 picture: 16 ms
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override {
    now += static_cast<double>(w) * h * kSecondsPerPixel;
    return DecodingRenderer::upload(key, w, h, rgba);
  }
  double now = 0;
};

TEST(LevelLoading, ImagesGoUpAShareAFrameAndAllBeforePlay) {
  TimedDecodingRenderer renderer;
  bench::GameRun run(eGameModeStory, CSceneGame::kBossLevelIndex, &renderer);
  engine::TextureCache::instance().setUploadClock([&renderer] { return renderer.now; });
  int loadingFrames = 0;
  for (; IsLoading(run.state()) && loadingFrames < 600; ++loadingFrames) {
    const int uploadsBefore = renderer.uploads();
    const double before = renderer.now;
    run.step();
    const double spent = renderer.now - before;
    const int uploads = renderer.uploads() - uploadsBefore;
    EXPECT_TRUE(spent <= CSceneGame::kLoadingSecondsPerFrame + 1e-12 || uploads == 1)
        << "loading frame " << loadingFrames << ": " << uploads << " images, " << spent * 1000 << " ms";
  }
  engine::TextureCache::instance().setUploadClock({});
  ASSERT_FALSE(IsLoading(run.state()));
  EXPECT_GT(loadingFrames, 3) << "the images were spread over frames";
  // Each frame but the last filled its share: no more frames than the work needs
  // (one more for an image that went alone, and the two states' own frames).
  const double work = static_cast<double>(renderer.pixels()) * TimedDecodingRenderer::kSecondsPerPixel;
  EXPECT_LE(loadingFrames, static_cast<int>(work / CSceneGame::kLoadingSecondsPerFrame * 1.5) + 4);

  const int uploadsAtPlay = renderer.uploads();
  run.play(bench::SlowPlayer());
  ASSERT_TRUE(run.runToState(CSceneGame::kStateIdle, 30.0f));
  for (int frame = 0; frame < 300; ++frame) run.step();
  EXPECT_EQ(renderer.uploads(), uploadsAtPlay) << "play drew an image the loading had not uploaded";
}

}  // namespace
}  // namespace zibbletest
