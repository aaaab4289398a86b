#pragma once
#include <gtest/gtest.h>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"
#include "engine/headless/RecordingRenderer.h"
#include "support/Fixtures.h"

// Resource root in a temp dir, a recording renderer on the director, and a way to
// draw one node tree into a frame of its own.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    engine::Director::get().setRenderBackend(&renderer);
  }
  void TearDown() override {
    engine::Director::reset();
    engine::FileUtils::instance().reset();
  }

  const engine::RecordingRenderer::Frame& draw(engine::Node* root) {
    renderer.beginFrame(768, 1024);
    engine::RenderContext ctx(renderer);
    root->visit(ctx);
    renderer.endFrame();
    return *renderer.lastFrame();
  }

  static void drain() { engine::AutoreleasePool::get().drain(); }

  testsupport::TempDir dir;
  engine::RecordingRenderer renderer;
};

inline void expectCorner(const engine::Vertex& v, float x, float y, float u, float w) {
  EXPECT_NEAR(v.pos.x, x, 1e-3);
  EXPECT_NEAR(v.pos.y, y, 1e-3);
  EXPECT_NEAR(v.uv.x, u, 1e-4);
  EXPECT_NEAR(v.uv.y, w, 1e-4);
}
