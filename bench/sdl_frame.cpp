// One frame of a busy play screen drawn by SDL's software renderer (no GPU) at the
// default window size, 576 x 768, where art made for the 768 x 1024 design space
// is drawn at scale 0.75 as the game's layout factors do: a full-screen opaque
// background, 60 creature sprites from an atlas (a third of them rotated, some
// half transparent, half of the frames stored rotated in the atlas), and three
// HUD labels. A second case adds the
// full-screen quad of a scene fade. Reported per frame and as a fraction of the
// 16.7 ms budget of 60 frames a second ("budget" counter; below 1 keeps 60 fps).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/LabelBMFont.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "platform/desktop/SdlRenderer.h"

namespace {

constexpr int kWidth = 576, kHeight = 768;
constexpr int kCreatures = 60;
constexpr int kFrameSide = 96;
constexpr int kDesignWidth = 768, kDesignHeight = 1024;
constexpr float kLayoutScale = float(kWidth) / kDesignWidth;
constexpr double kBudgetSeconds = 1.0 / 60;

// Straight-alpha pixels: a filled disc of `rgb` on transparency.
std::vector<uint8_t> disc(int side, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(size_t(side) * size_t(side) * 4, 0);
  const float c = (side - 1) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (std::hypot(x - c, y - c) > c) continue;
      uint8_t* p = &px[(size_t(y) * size_t(side) + size_t(x)) * 4];
      p[0] = r; p[1] = uint8_t(g + x); p[2] = b; p[3] = 255;
    }
  return px;
}

// A bitmap font of 14 x 20 glyphs with soft (half-transparent) edges, in a
// temporary folder.
std::string writeFont(const std::string& dir) {
  const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 :";
  const int gw = 14, gh = 20;
  const int pageWidth = int(chars.size()) * gw;
  std::vector<uint8_t> page(size_t(pageWidth) * gh * 4, 255);
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < pageWidth; ++x)
      if (y == 0 || y == gh - 1 || x % gw == 0 || x % gw == gw - 1) page[(size_t(y) * pageWidth + size_t(x)) * 4 + 3] = 128;
  engine::ImageCodec::writePng(dir + "/hud.png", pageWidth, gh, page.data());
  std::string fnt = "info face=\"Bench\" size=20\ncommon lineHeight=24 base=20 scaleW=" +
                    std::to_string(chars.size() * gw) + " scaleH=20 pages=1\npage id=0 file=\"hud.png\"\n";
  char line[160];
  for (size_t i = 0; i < chars.size(); ++i) {
    std::snprintf(line, sizeof line, "char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=2 xadvance=15 page=0\n",
                  int(chars[i]), int(i) * gw, gw, gh);
    fnt += line;
  }
  const std::string path = dir + "/hud.fnt";
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs(fnt.c_str(), f);
    std::fclose(f);
  }
  return path;
}

// The full-screen quad the director draws over a fading scene.
class FadeQuad : public engine::Node {
 public:
  void draw(engine::RenderContext& ctx) override {
    ctx.quad(engine::kNoTexture, engine::Rect(0, 0, kWidth, kHeight), engine::Rect(0, 0, 1, 1),
             engine::Rgba(0, 0, 0, 128), this);
  }
};

class SdlFrame {
 public:
  SdlFrame() {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SdlRenderer::kPixelFormat);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = new SdlRenderer(sdl_, false);
    char dir[] = "/tmp/pogwump_bench_XXXXXX";
    dir_ = mkdtemp(dir) ? dir : "/tmp";
    engine::FileUtils::instance().setResourceRoots({dir_});

    engine::Director::reset();
    engine::Director& director = engine::Director::get();
    director.createView(kWidth, kHeight);
    director.setRenderBackend(renderer_);
    scene_ = engine::Scene::create();
    director.runWithScene(scene_);
    build();
    engine::AutoreleasePool::get().drain();
  }
  ~SdlFrame() {
    engine::Director::reset();
    engine::AutoreleasePool::get().drain();
    delete renderer_;
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    SDL_Quit();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void addFade() { scene_->addChild(engine::makeAutoreleased<FadeQuad>(), 100); }
  void step() { engine::Director::get().step(1.0f / 60); }
  int drawCalls() const { return renderer_->lastFrame().drawCalls; }

 private:
  void build() {
    std::vector<uint8_t> bg(size_t(kDesignWidth) * kDesignHeight * 4);
    for (size_t i = 0; i < bg.size(); i += 4) {
      bg[i] = 40; bg[i + 1] = uint8_t(90 + (i / 4 / kDesignWidth) % 64); bg[i + 2] = 60; bg[i + 3] = 255;
    }
    engine::Sprite* back = engine::Sprite::createWithTexture(
        engine::Texture::createWithPixels(bg.data(), kDesignWidth, kDesignHeight, "bg"));
    back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    back->setScale(kLayoutScale);
    scene_->addChild(back, -10);

    // A 4 x 4 atlas of 96-pixel creatures; the second half of the frames is
    // stored rotated, as packers do.
    const int atlasSide = kFrameSide * 4;
    std::vector<uint8_t> atlas(size_t(atlasSide) * atlasSide * 4, 0);
    for (int f = 0; f < 16; ++f) {
      const std::vector<uint8_t> d = disc(kFrameSide, uint8_t(60 + f * 12), 80, uint8_t(200 - f * 10));
      const int ox = (f % 4) * kFrameSide, oy = (f / 4) * kFrameSide;
      for (int y = 0; y < kFrameSide; ++y)
        std::copy(&d[size_t(y) * kFrameSide * 4], &d[size_t(y + 1) * kFrameSide * 4],
                  &atlas[(size_t(oy + y) * atlasSide + size_t(ox)) * 4]);
    }
    engine::Texture* sheet = engine::Texture::createWithPixels(atlas.data(), atlasSide, atlasSide, "creatures");
    for (int i = 0; i < kCreatures; ++i) {
      const int f = i % 16;
      const engine::Rect rect(float((f % 4) * kFrameSide), float((f / 4) * kFrameSide), kFrameSide, kFrameSide);
      engine::SpriteFrame* frame =
          engine::SpriteFrame::create(sheet, rect, f >= 8, engine::Vec2(0, 0), engine::Size(kFrameSide, kFrameSide));
      engine::Sprite* s = engine::Sprite::createWithSpriteFrame(frame);
      s->setPosition(float(40 + (i % 8) * 70), float(120 + (i / 8) * 80));
      s->setScale(kLayoutScale);
      if (i % 3 == 0) s->setRotation(float(i * 13 % 360));
      if (i % 5 == 0) s->setOpacity(160);
      scene_->addChild(s, i);
    }

    const std::string font = writeFont(dir_);
    const char* texts[] = {"LEVEL 12", "COINS: 1234", "SURVIVAL 03:27"};
    for (int i = 0; i < 3; ++i) {
      engine::LabelBMFont* label = engine::LabelBMFont::create(texts[i], font);
      if (!label) continue;
      label->setPosition(float(100 + i * 180), float(kHeight - 30));
      label->setScale(kLayoutScale);
      scene_->addChild(label, 50);
    }
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SdlRenderer* renderer_ = nullptr;
  std::string dir_;
  engine::Scene* scene_ = nullptr;
};

void runFrames(benchmark::State& state, SdlFrame& frame) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame.step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["draw_calls"] = frame.drawCalls();
  state.counters["budget"] = seconds / double(state.iterations()) / kBudgetSeconds;
}

void BM_SdlPlayFrame(benchmark::State& state) {
  SdlFrame frame;
  runFrames(state, frame);
}
BENCHMARK(BM_SdlPlayFrame)->Unit(benchmark::kMillisecond);

void BM_SdlPlayFrameFading(benchmark::State& state) {
  SdlFrame frame;
  frame.addFade();
  runFrames(state, frame);
}
BENCHMARK(BM_SdlPlayFrameFading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
