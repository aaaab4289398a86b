/*
 * Draws through the render context and checks what the null renderer recorded: quads, lines,
 * points and scissor changes of a frame, captures, and the history of frames. One test sends a
 * node through the host's whole frame, while others drive a context or the renderer by hand. A
 * context built by hand does not open a frame itself, so the capture test begins and ends both
 * frame and capture around its drawing.
 */
#include "CoreFixture.h"
#include "engine/RenderContext.h"
#include "engine/headless/NullRenderer.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class RenderContextTest : public CoreTest {};

// A node that draws through every primitive, like the clipping and debug-draw nodes.
class Primitives : public Node {
 public:
  // Clipping encloses the base visit, so the node's own drawing falls between the two scissor
  // changes.
  void visit(RenderContext& ctx) override {
    ctx.scissorOn(10, 20, 30, 40);
    Node::visit(ctx);
    ctx.scissorOff();
  }
  void draw(RenderContext& ctx) override {
    // A 100 x 50 rect over a 1 x 1 texture with coordinates beyond it: stretched, not tiled.
    ctx.quad(tex, Rect(0, 0, 100, 50), Rect(0, 0, 100, 50), Rgba(1, 2, 3, 4), this);
    ctx.line(Vec2(0, 0), Vec2(10, 0), Rgba(255, 0, 0, 255));
    ctx.point(Vec2(5, 5), Rgba(0, 255, 0, 255));
  }
  TextureId tex = kNoTexture;
};

TEST_F(RenderContextTest, PrimitivesAreTransformedClampedAndRecorded) {
  Scene* s = runScene();
  auto* p = makeAutoreleased<Primitives>();
  p->tex = renderer.upload("white", 1, 1, nullptr);
  p->setPosition(Vec2(100, 200));
  p->setScale(2);
  s->addChild(p);
  host->step();

  const auto& f = lastFrame();
  EXPECT_EQ(f.width, 768);
  EXPECT_EQ(f.height, 1024);
  ASSERT_EQ(f.quads.size(), 1u);
  const auto& q = f.quads[0];
  EXPECT_EQ(q.texture, "white");
  EXPECT_EQ(q.node, p);
  EXPECT_EQ(q.color(), Rgba(1, 2, 3, 4));
  // Scaling by 2 and moving by (100, 200) turns the 100 x 50 rect into 200 x 100. The line's end
  // at 10 lands at 120 and the point (5, 5) at (110, 210) in the same way.
  EXPECT_EQ(q.bounds(), Rect(100, 200, 200, 100));
  for (const Vertex& v : q.corners) {
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  // Bottom-left corner samples the bottom of the image (uv y = 1), top-left the top.
  EXPECT_EQ(q.corners[0].uv, Vec2(0, 1));
  // The top right corner asked for texel (100, 50) of a 1 x 1 image and is held to its edge.
  EXPECT_EQ(q.corners[2].uv, Vec2(1, 0));

  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].a, Vec2(100, 200));
  EXPECT_EQ(f.lines[0].b, Vec2(120, 200));
  ASSERT_EQ(f.points.size(), 1u);
  EXPECT_EQ(f.points[0].p, Vec2(110, 210));

  ASSERT_EQ(f.scissors.size(), 2u);
  EXPECT_TRUE(f.scissors[0].on);
  // The scissor box keeps the numbers it was given; the node's scale and position do not apply to
  // it.
  EXPECT_EQ(f.scissors[0].x, 10);
  EXPECT_EQ(f.scissors[0].h, 40);
  // beforeQuad is the number of quads recorded before the change: 0 when clipping starts, 1 when
  // it ends after the node's quad.
  EXPECT_EQ(f.scissors[0].beforeQuad, 0u);
  EXPECT_FALSE(f.scissors[1].on);
  EXPECT_EQ(f.scissors[1].beforeQuad, 1u);
}

// Transforms compose the same at any depth, past the levels kept inline too.
TEST(RenderContextDepth, TransformsComposeAtAnyDepth) {
  NullRenderer backend;
  RenderContext ctx(backend);
  const int depth = 70;
  for (int level = 1; level <= depth; ++level) {
    // Each level moves by (1, 2), so level 70 puts the origin at (70, 140), and every pop must
    // step back exactly one level.
    ctx.pushTransform(Affine{1, 0, 0, 1, 1, 2});
    ASSERT_EQ(ctx.transform().apply(Vec2(0, 0)), Vec2(level, 2.0f * level)) << level;
  }
  for (int level = depth - 1; level >= 0; --level) {
    ctx.popTransform();
    ASSERT_EQ(ctx.transform().apply(Vec2(0, 0)), Vec2(level, 2.0f * level)) << level;
  }
  ctx.popTransform();  // never below the window's own transform
  EXPECT_EQ(ctx.transform().apply(Vec2(3, 4)), Vec2(3, 4));
}

TEST_F(RenderContextTest, CapturesAreKeptApartFromFrames) {
  renderer.beginFrame(768, 1024);
  renderer.beginCapture(4, 2);
  RenderContext ctx(renderer);
  ctx.point(Vec2(1, 1), Rgba());
  std::vector<uint8_t> px;
  EXPECT_TRUE(renderer.endCapture(px));
  renderer.endFrame();
  // Four bytes for each of the 4 x 2 pixels, 32 in all.
  EXPECT_EQ(px.size(), 4u * 2 * 4);
  ASSERT_EQ(renderer.captures().size(), 1u);
  EXPECT_EQ(renderer.captures()[0].points.size(), 1u);
  EXPECT_TRUE(renderer.lastFrame()->points.empty());
}

TEST_F(RenderContextTest, HistoryLimitKeepsTheNewestFrames) {
  renderer.setHistoryLimit(2);
  runScene();
  for (int i = 0; i < 5; ++i) host->step();
  EXPECT_EQ(renderer.frames().size(), 2u);
  // The total goes on counting frames that the history has dropped.
  EXPECT_EQ(renderer.frameCount(), 5u);
}

}  // namespace
