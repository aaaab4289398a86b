// GlesRenderer's own rules: batching by texture, primitive and scissor, opaque
// batches unblended, captures read top row first, an empty scissor hides all.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gles/GlesFixture.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/CMobDebugDraw.h"

namespace {

using desktoptest::describe;
using desktoptest::Image;
using desktoptest::near;
using desktoptest::Pixel;

const engine::Rgba kRedColor(255, 0, 0, 255);

engine::Vertex corner(float x, float y, float u, float v, engine::Rgba c) { return {{x, y}, {u, v}, c}; }

// A rectangle in window pixels as the core hands it over.
void rect(engine::RenderBackend& backend, engine::TextureId tex, float x0, float y0, float x1, float y1, engine::Rgba c) {
  const engine::Vertex v[4] = {corner(x0, y0, 0, 1, c), corner(x1, y0, 1, 1, c), corner(x1, y1, 1, 0, c),
                               corner(x0, y1, 0, 0, c)};
  backend.quad(tex, v, nullptr);
}

class GlesRendererTest : public glestest::GlesFixture {
 protected:
  Pixel windowAt(int x, int yFromTop) { return readGles().at(x, yFromTop); }
};

TEST_F(GlesRendererTest, BatchesBreakOnlyWhereTexturePrimitiveOrScissorChange) {
  Image art(8, 8, Pixel{200, 100, 50, 255});
  art.set(0, 0, Pixel{0, 0, 0, 128});
  art.write(dir, "art.png");
  Image opaque(8, 8, Pixel{10, 200, 10, 255});
  opaque.set(0, 0, Pixel{10, 190, 10, 255});  // not one colour, which would make it a flat fill
  opaque.write(dir, "opaque.png");

  start(*gles, [](engine::Scene* scene) {
    engine::Sprite* back = engine::Sprite::create("opaque.png");  // 1: opaque, own texture
    back->setPosition(128, 128);
    back->setScale(32);
    scene->addChild(back);
    for (int i = 0; i < 40; ++i) {  // 2: one atlas, turned, faded or not
      engine::Sprite* s = engine::Sprite::create("art.png");
      s->setPosition(float(8 + (i % 10) * 24), float(40 + (i / 10) * 24));
      s->setRotation(float(i * 17));
      if (i % 3 == 0) s->setOpacity(100);
      scene->addChild(s);
    }
    CMobClippingNode* clip = CMobClippingNode::create();  // 3: the same atlas under a scissor
    clip->SetClippingRegion(engine::Rect(0, 0, 40, 40));
    clip->setPosition(180, 180);
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* s = engine::Sprite::create("art.png");
      s->setPosition(float(10 * i), 10);
      clip->addChild(s);
    }
    scene->addChild(clip);
    CMobDebugDraw* lines = CMobDebugDraw::create();  // 4: lines, 5: points
    for (int i = 0; i < 5; ++i) lines->appendLine({0, float(i)}, {50, float(i)}, engine::Rgba(255, 255, 255, 255));
    lines->appendPoint(3, 3, engine::Rgba(255, 255, 255, 255));
    lines->appendPoint(5, 5, engine::Rgba(255, 255, 255, 128));
    scene->addChild(lines);
  });
  steps(1);

  const GlesRenderer::FrameStats& stats = gles->lastFrame();
  EXPECT_EQ(stats.quads, 44);
  EXPECT_EQ(stats.lines, 5);
  EXPECT_EQ(stats.points, 2);
  EXPECT_EQ(stats.drawCalls, 5);
  EXPECT_EQ(stats.textureBinds, 2);
  // Off for the opaque background, on for the atlas, off for the opaque lines, on
  // for the points (one is translucent).
  EXPECT_EQ(stats.blendSwitches, 3);
  EXPECT_EQ(stats.scissorSwitches, 2);  // on for the clip, off after it

  // Drawn as the tree says: the background, the scissored sprites inside the clip only.
  EXPECT_TRUE(near(windowAt(128, 250), Pixel{10, 200, 10, 255})) << describe(windowAt(128, 250));
  EXPECT_TRUE(near(windowAt(182, 66), Pixel{200, 100, 50, 255})) << describe(windowAt(182, 66));
  EXPECT_TRUE(near(windowAt(178, 66), Pixel{10, 200, 10, 255})) << describe(windowAt(178, 66));
}

// A texture of one colour (a panel, a fill) is drawn by the flat program as
// texel x vertex colour: it joins the flat quads around it in one draw call and
// gives the pixels the textured program would.
TEST_F(GlesRendererTest, AOneColourTextureIsDrawnAsAFlatFill) {
  const std::vector<uint8_t> panel(2 * 2 * 4, 0);
  std::vector<uint8_t> ochre(panel);
  for (size_t i = 0; i < ochre.size(); i += 4) {
    ochre[i] = 200, ochre[i + 1] = 100, ochre[i + 2] = 50, ochre[i + 3] = 255;
  }
  std::vector<uint8_t> twoTone(ochre);
  twoTone[0] = 0;  // one texel differs: a real texture
  const engine::TextureId fill = gles->upload("fill", 2, 2, ochre.data());
  const engine::TextureId textured = gles->upload("two tone", 2, 2, twoTone.data());
  const engine::Rgba tint(128, 255, 255, 128);

  gles->beginFrame(kWidth, kHeight);
  rect(*gles, engine::kNoTexture, 0, 0, 10, 10, kRedColor);
  rect(*gles, fill, 20, 0, 40, 20, tint);
  rect(*gles, engine::kNoTexture, 50, 0, 60, 10, kRedColor);
  rect(*gles, textured, 100, 0, 140, 40, tint);  // its right half: the ochre texels
  gles->endFrame();

  EXPECT_EQ(gles->lastFrame().drawCalls, 2);
  // (200, 100, 50) x (128, 255, 255) at alpha 128/255 over black.
  const Pixel expected{50, 50, 25, 255};
  EXPECT_TRUE(near(windowAt(30, kHeight - 10), expected)) << describe(windowAt(30, kHeight - 10));
  EXPECT_TRUE(near(windowAt(135, kHeight - 30), expected)) << describe(windowAt(135, kHeight - 30));
  gles->free(fill);
  gles->free(textured);
}

TEST_F(GlesRendererTest, CaptureReadsItsOwnTargetTopRowFirstAndLeavesTheWindowAlone) {
  const engine::Rgba translucent(0, 0, 255, 128);
  gles->beginFrame(kWidth, kHeight);
  rect(*gles, engine::kNoTexture, 0, 0, 40, 40, translucent);
  gles->beginCapture(8, 8);
  rect(*gles, engine::kNoTexture, 0, 0, 8, 4, kRedColor);  // the bottom half
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(gles->endCapture(rgba));
  rect(*gles, engine::kNoTexture, 100, 100, 110, 110, kRedColor);  // the window again
  gles->endFrame();

  ASSERT_EQ(rgba.size(), 8u * 8u * 4u);
  auto captured = [&](int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * 8 + size_t(x)) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(captured(3, 1), Pixel{0, 0, 0, 0})) << describe(captured(3, 1));
  EXPECT_TRUE(near(captured(3, 6), Pixel{255, 0, 0, 255})) << describe(captured(3, 6));
  EXPECT_TRUE(near(windowAt(3, kHeight - 2), Pixel{0, 0, 128, 255})) << describe(windowAt(3, kHeight - 2));
  EXPECT_TRUE(near(windowAt(105, kHeight - 105), Pixel{255, 0, 0, 255}));
  EXPECT_TRUE(near(windowAt(60, kHeight - 60), Pixel{0, 0, 0, 255}));
  EXPECT_EQ(gles->lastFrame().drawCalls, 3);
}

TEST_F(GlesRendererTest, EmptyScissorHidesEverythingAndAFailedTextureDrawsNothing) {
  // As many pixels as the upload is told of: GL refuses the size, but only after
  // the renderer has looked at them.
  const std::vector<uint8_t> white(size_t(4) << 20, 255);
  const engine::TextureId refused = gles->upload("too big", 1 << 20, 1, white.data());
  EXPECT_NE(refused, engine::kNoTexture);
  gles->beginFrame(kWidth, kHeight);
  rect(*gles, refused, 0, 0, kWidth, kHeight, kRedColor);
  gles->scissorOn(10, 10, 0, 20);
  rect(*gles, engine::kNoTexture, 0, 0, kWidth, kHeight, kRedColor);
  gles->scissorOff();
  gles->endFrame();
  EXPECT_TRUE(near(windowAt(10, kHeight - 15), Pixel{0, 0, 0, 255}));
  EXPECT_EQ(gles->lastFrame().drawCalls, 0);
  gles->free(refused);
  EXPECT_EQ(gles->textureCount(), 0u);
}

TEST_F(GlesRendererTest, AWindowViewportLetterboxesTheFrameAndItsClipRectangles) {
  // A 256 x 256 window showing a 128 x 256 frame: bars of 64 on either side.
  gles->setWindowViewport(64, 0, 128, 256);
  gles->beginFrame(128, 256);
  rect(*gles, engine::kNoTexture, 0, 0, 128, 256, kRedColor);
  gles->scissorOn(0, 0, 10, 10);  // the frame's bottom-left corner
  rect(*gles, engine::kNoTexture, 0, 0, 128, 256, engine::Rgba(0, 255, 0, 255));
  gles->scissorOff();
  gles->endFrame();
  const Pixel black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  EXPECT_TRUE(near(windowAt(30, 128), black)) << describe(windowAt(30, 128));
  EXPECT_TRUE(near(windowAt(128, 128), red)) << describe(windowAt(128, 128));
  EXPECT_TRUE(near(windowAt(220, 128), black)) << describe(windowAt(220, 128));
  EXPECT_TRUE(near(windowAt(68, 252), green)) << describe(windowAt(68, 252));
  EXPECT_TRUE(near(windowAt(78, 252), red)) << describe(windowAt(78, 252));
  EXPECT_TRUE(near(windowAt(60, 252), black)) << describe(windowAt(60, 252));
}

}  // namespace
