/*
 * A test steps `host`, which draws through `renderer`, and then inspects the recorded quads. The
 * director and the autorelease pool are shared by the whole process, so SetUp() resets the
 * director before creating the view and TearDown() clears both. Box and Tracked nodes come
 * autoreleased: add them to a parent or retain them before the pool is next drained.
 */
#pragma once
// Fresh director per test, a recording backend, a headless host, and a tiny node
// that draws one white quad over its content so drawing order and transforms show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/RecordingRenderer.h"

namespace coretest {

class Box : public engine::Node {
 public:
  static Box* make(float w, float h, const std::string& name = "") {
    Box* b = engine::makeAutoreleased<Box>();
    b->setContentSize(engine::Size(w, h));
    b->name = name;
    return b;
  }
  void draw(engine::RenderContext& ctx) override {
    const engine::Size s = getContentSize();
    // The quad carries the box as its node, which lets drawnNames() get back to the name.
    ctx.quad(engine::kNoTexture, engine::Rect(0, 0, s.width, s.height), engine::Rect(0, 0, 1, 1),
             engine::Rgba(getColor(), getOpacity()), this);
  }
  std::string name;
};

// Counts its own destruction.
class Tracked : public engine::Node {
 public:
  explicit Tracked(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Tracked() override {
    if (destroyed_) ++*destroyed_;
  }
  static Tracked* make(int* destroyed) {
    auto* t = new Tracked(destroyed);
    t->init();
    t->autorelease();
    return t;
  }

 private:
  // Not owned and may be null. The counter must outlive the node, which may die as late as
  // TearDown().
  int* destroyed_;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::Director::get().createView(768, 1024);
    host = std::make_unique<engine::HeadlessHost>(&renderer);
  }
  void TearDown() override {
    // Resetting first lets go of the scenes; the drain then frees objects that only the pool still
    // holds.
    engine::Director::reset();
    engine::AutoreleasePool::get().drain();
  }

  // A running scene to hang nodes under.
  engine::Scene* runScene() {
    engine::Scene* s = engine::Scene::create();
    engine::Director::get().runWithScene(s);
    return s;
  }
  const engine::RecordingRenderer::Frame& lastFrame() {
    // Needs at least one drawn frame.
    EXPECT_NE(renderer.lastFrame(), nullptr);
    return *renderer.lastFrame();
  }
  std::vector<std::string> drawnNames() {
    std::vector<std::string> out;
    // Names come out in drawing order. Quads of other nodes, or with no node at all, fail the cast
    // and are left out.
    for (const auto& q : lastFrame().quads)
      if (auto* b = dynamic_cast<const Box*>(q.node)) out.push_back(b->name);
    return out;
  }

  // Declared before the host that points to it, so it is destroyed after the host.
  engine::RecordingRenderer renderer;
  std::unique_ptr<engine::HeadlessHost> host;
};

constexpr float kFrame = 1.0f / 60;

}  // namespace coretest
