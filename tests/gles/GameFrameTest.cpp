// The whole game drawn by GlesRenderer on Mesa: no frame of the last story level
// takes more draw calls than it has changes of texture, primitive or scissor, and a lost context is rebuilt by the module's second native init
// (shaders, buffers, every texture) to the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "platform/gles/EglOffscreen.h"
#include "platform/gles/GlesRenderer.h"
#include "support/Harness.h"
#include "zidoda/MobRandom.h"

namespace {

constexpr int kWidth = 576, kHeight = 768;  // the desktop's default window
constexpr int kLastLevel = 49;

// Passes every call on and counts the runs of quads, lines and points that share
// texture, primitive and scissor: the least number of draw calls a frame can take
// without merging textures.
class RunCounter : public engine::RenderBackend {
 public:
  explicit RunCounter(engine::RenderBackend& inner) : inner_(inner) {}
  int lastRuns() const { return lastRuns_; }

  bool wantsPixels() const override { return inner_.wantsPixels(); }
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override {
    return inner_.upload(key, w, h, rgba);
  }
  void free(engine::TextureId id) override { inner_.free(id); }
  void restore(engine::ContextStep step) override { inner_.restore(step); }
  void beginFrame(int w, int h) override {
    runs_ = 0;
    last_ = Key();
    inner_.beginFrame(w, h);
  }
  void quad(engine::TextureId tex, const engine::Vertex corners[4], const engine::Node* from) override {
    count(Key{1, tex, scissor_});
    inner_.quad(tex, corners, from);
  }
  void line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) override {
    count(Key{2, 0, scissor_});
    inner_.line(a, b, color);
  }
  void point(engine::Vec2 p, engine::Rgba color) override {
    count(Key{3, 0, scissor_});
    inner_.point(p, color);
  }
  void scissorOn(int x, int y, int w, int h) override {
    scissor_ = ++scissors_;
    inner_.scissorOn(x, y, w, h);
  }
  void scissorOff() override {
    scissor_ = 0;
    inner_.scissorOff();
  }
  void endFrame() override {
    inner_.endFrame();
    lastRuns_ = runs_;
  }
  void beginCapture(int w, int h) override {
    last_ = Key();
    inner_.beginCapture(w, h);
  }
  bool endCapture(std::vector<uint8_t>& rgba) override {
    last_ = Key();
    return inner_.endCapture(rgba);
  }

 private:
  struct Key {
    int primitive = 0;
    engine::TextureId texture = 0;
    int scissor = 0;
    bool operator!=(const Key& o) const { return primitive != o.primitive || texture != o.texture || scissor != o.scissor; }
  };
  void count(const Key& key) {
    if (key != last_) ++runs_;
    last_ = key;
  }

  engine::RenderBackend& inner_;
  Key last_;
  int scissor_ = 0, scissors_ = 0;
  int runs_ = 0, lastRuns_ = 0;
};

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(egl.open(kWidth, kHeight, error)) << error;
    testsupport::HarnessConfig config;
    config.winW = kWidth;
    config.winH = kHeight;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    harness = std::make_unique<testsupport::Harness>(config);
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    harness->boot();
    engine::Director::get().setRenderBackend(&counter);
  }
  void TearDown() override {
    player.reset();
    harness.reset();
    engine::Director::get().setRenderBackend(nullptr);
    gles.reset();
    egl.close();
  }
  // Level 50 with a slow player until `seconds` of play have passed.
  void playLastLevel(float seconds, const std::function<void()>& eachFrame = nullptr) {
    srand48(20261223);
    MobRandInit();
    ASSERT_TRUE(CDirectStart::RunLevel(eGameModeStory, kLastLevel));
    SAutoPlayerConfig slow;
    slow.fReactionDelay = 1.5f;
    slow.nSeed = 7;
    player = std::make_unique<CAutoPlayer>(slow);
    player->Start();
    auto state = [] {
      const CSceneGame* game = CAutoPlayer::FindGameScene();
      return game ? game->GetState() : -1;
    };
    ASSERT_TRUE(harness->runUntil([&] { return state() == CSceneGame::kStateIdle; }, 30.0f));
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      g_nHealthLeft = CSceneGame::kFullHealth;
      harness->step();
      if (eachFrame) eachFrame();
    }
  }
  std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(gles->readPixels(kWidth, kHeight, rgba));
    return rgba;
  }

  EglOffscreen egl;
  std::unique_ptr<GlesRenderer> gles = std::make_unique<GlesRenderer>(true);
  RunCounter counter{*gles};
  std::unique_ptr<testsupport::Harness> harness;
  std::unique_ptr<CAutoPlayer> player;
};

TEST_F(GameFrameTest, EveryFrameOfTheLastLevelTakesOneDrawCallPerChange) {
  int frames = 0, over = 0, mostQuads = 0;
  long quads = 0, calls = 0;
  playLastLevel(90.0f, [&] {
    const GlesRenderer::FrameStats& stats = gles->lastFrame();
    ++frames;
    over += stats.drawCalls > counter.lastRuns();
    mostQuads = std::max(mostQuads, stats.quads);
    quads += stats.quads;
    calls += stats.drawCalls;
  });
  EXPECT_EQ(frames, 90 * 60);
  EXPECT_EQ(over, 0) << "frames with more draw calls than changes";
  EXPECT_GT(mostQuads, 40) << "the level never got busy";
  EXPECT_LT(calls, quads) << "no quads shared a draw call";
}

TEST_F(GameFrameTest, ALostContextIsRebuiltToTheSamePicture) {
  playLastLevel(3.0f);
  player.reset();  // nothing may change between the two pictures
  harness->step(0);
  const std::vector<uint8_t> before = picture();
  const size_t textures = gles->textureCount();
  ASSERT_GT(textures, 3u);

  std::string error;
  ASSERT_TRUE(egl.replaceContext(error)) << error;
  harness->loseContext();
  harness->step(0);

  EXPECT_EQ(gles->deviceError(), "");
  // Those the frame draws were uploaded again into the new context.
  EXPECT_GT(gles->textureCount(), 3u);
  EXPECT_LE(gles->textureCount(), textures);
  const std::vector<uint8_t> after = picture();
  ASSERT_EQ(after.size(), before.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
