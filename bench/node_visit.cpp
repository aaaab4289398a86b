// Visiting and drawing a scene of ~500 sprite-like nodes (a quad each, some nested,
// mixed z, a few z changes per frame as zibbles walk) through the NullRenderer.
// Reported per frame.

#include <benchmark/benchmark.h>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/headless/NullRenderer.h"

namespace {

class Quad : public engine::Node {
 public:
  void draw(engine::RenderContext& ctx) override {
    const engine::Size s = getContentSize();
    ctx.quad(1, engine::Rect(0, 0, s.width, s.height), engine::Rect(0, 0, 1, 1),
             engine::Rgba(getColor(), getOpacity()), this);
  }
};

Quad* makeQuad(float x, float y) {
  Quad* q = engine::makeAutoreleased<Quad>();
  q->setContentSize(engine::Size(64, 64));
  q->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  q->setPosition(engine::Vec2(x, y));
  return q;
}

void BM_VisitSpriteTree(benchmark::State& state) {
  engine::Director::reset();
  engine::Director& director = engine::Director::get();
  director.createView(768, 1024);
  engine::NullRenderer renderer;
  director.setRenderBackend(&renderer);
  engine::Scene* scene = engine::Scene::create();
  director.runWithScene(scene);

  // 100 creatures of a body and four parts each: 500 drawing nodes.
  std::vector<Quad*> bodies;
  for (int i = 0; i < 100; ++i) {
    Quad* body = makeQuad(static_cast<float>(i % 10) * 70 + 40, static_cast<float>(i / 10) * 90 + 60);
    for (int k = 0; k < 4; ++k) body->addChild(makeQuad(k * 8.0f, 10), k - 2);
    body->setRotation(static_cast<float>(i % 7) * 5);
    scene->addChild(body, static_cast<int>(body->getPositionY()));
    bodies.push_back(body);
  }
  engine::AutoreleasePool::get().drain();

  int frame = 0;
  for (auto _ : state) {
    // A few creatures move and change z every frame, as in play.
    for (int i = 0; i < 10; ++i) {
      Quad* b = bodies[static_cast<size_t>((frame * 10 + i) % 100)];
      b->setPositionY(b->getPositionY() + 0.5f);
      b->setZOrder(static_cast<int>(b->getPositionY()));
    }
    director.step(1.0f / 60);
    ++frame;
  }
  state.counters["quads/frame"] =
      benchmark::Counter(static_cast<double>(renderer.quadCount()) / static_cast<double>(renderer.frameCount()));
  engine::Director::reset();
}
BENCHMARK(BM_VisitSpriteTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
