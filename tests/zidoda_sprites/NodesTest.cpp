/*
 * Tests four display helpers: a label with a shadow, a clipping node, a scrolling ticker and a
 * debug line drawer. What a node draws is checked on the frame returned by draw(), which records
 * quads, scissor changes, lines and points in order. The ticker is different: it moves a label
 * over time, so its test runs a scene and steps the director frame by frame.
 */
#include <array>
#include <cmath>
#include <iomanip>
#include <string>

#include "SpritesTest.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/CMobDebugDraw.h"
#include "zidoda/CMobShadowLabelBMFont.h"
#include "zidoda/CMobTickerTape.h"

namespace {

class Nodes : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    testsupport::writeFont(dir, "assets/fonts/plain.fnt");
  }
  static constexpr const char* kFont = "assets/fonts/plain.fnt";
};

TEST_F(Nodes, ShadowSitsBelowLeftOfTheTextByTheScale) {
  const struct {
    float scale;
    engine::Vec2 offset;
  } cases[] = {{1.0f, {-1, -1}}, {1.5f, {-2, -2}}, {3.0f, {-5, -5}}};
  for (const auto& c : cases) {
    // The scale is set before create(), because the offset is checked right after it with no
    // further call that could update the label. The offset does not grow in proportion: scale 3
    // gives -5, not -3.
    ZidOda::g_fPosScaleX = ZidOda::g_fPosScaleY = c.scale;
    CMobShadowLabelBMFont* label = CMobShadowLabelBMFont::create("Hi", kFont);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getShadowLabel()->getPosition(), c.offset) << c.scale;
    EXPECT_EQ(label->getLabel()->getPosition(), engine::Vec2(0, 0));
  }
}

TEST_F(Nodes, ShadowLabelKeepsBothLabelsInStep) {
  CMobShadowLabelBMFont* label = CMobShadowLabelBMFont::create("Score", kFont);
  ASSERT_TRUE(label);
  engine::LabelBMFont* text = label->getLabel();
  engine::LabelBMFont* shadow = label->getShadowLabel();
  // The higher z order puts the text above its shadow.
  EXPECT_EQ(text->getZOrder(), 2);
  EXPECT_EQ(shadow->getZOrder(), 1);
  EXPECT_EQ(text->getColor(), engine::Rgb(255, 255, 255));
  EXPECT_EQ(shadow->getColor(), engine::Rgb(0, 0, 0));

  label->setString("Coins 12");
  EXPECT_EQ(text->getString(), "Coins 12");
  EXPECT_EQ(shadow->getString(), "Coins 12");
  // Colour is the exception among the shared setters: text and alignment reach both labels, while
  // setColor leaves the shadow alone and setShadowColor changes it.
  label->setColor(engine::Rgb(255, 200, 0));
  EXPECT_EQ(text->getColor(), engine::Rgb(255, 200, 0));
  EXPECT_EQ(shadow->getColor(), engine::Rgb(0, 0, 0));
  label->setShadowColor(engine::Rgb(40, 0, 0));
  EXPECT_EQ(shadow->getColor(), engine::Rgb(40, 0, 0));
  label->setShadowOffset(engine::Vec2(3, -4));
  EXPECT_EQ(shadow->getPosition(), engine::Vec2(3, -4));
  label->setAlignment(engine::TextAlignment::Right);
  EXPECT_EQ(text->getAlignment(), engine::TextAlignment::Right);
  EXPECT_EQ(shadow->getAlignment(), engine::TextAlignment::Right);

  // The shadow's glyphs are drawn first, under the text's.
  label->setPosition(100, 100);
  const auto& frame = draw(label);
  ASSERT_FALSE(frame.quads.empty());
  EXPECT_EQ(frame.quads.front().node, shadow);
  EXPECT_EQ(frame.quads.back().node, text);

  EXPECT_EQ(CMobShadowLabelBMFont::create(nullptr, kFont), nullptr);
  EXPECT_EQ(CMobShadowLabelBMFont::create("x", nullptr), nullptr);
  EXPECT_EQ(CMobShadowLabelBMFont::create("x", "assets/fonts/none.fnt"), nullptr);
  // Keeps the font file up to and including "page ", so the page entry has no fields and the rest
  // is missing. create() must then return null, as it does for a file that does not exist.
  const std::string fnt = testsupport::TempDir::read(dir.file(kFont));
  dir.write("assets/fonts/cut.fnt", fnt.substr(0, fnt.find("page ") + 5));
  EXPECT_EQ(CMobShadowLabelBMFont::create("x", "assets/fonts/cut.fnt"), nullptr);
}

TEST_F(Nodes, ClippingNodeScissorFollowsItsScaleAndPosition) {
  // The strip is larger than the 200 x 80 region and draws a single quad, which is what the
  // beforeQuad values below count against.
  testsupport::writePng(dir, "assets/images/hi/strip.png", 600, 100);
  CMobClippingNode* clip = CMobClippingNode::create();
  ASSERT_TRUE(clip);
  engine::Sprite* strip = engine::Sprite::create("assets/images/hi/strip.png");
  clip->addChild(strip);
  clip->setPosition(100, 50);
  clip->SetClippingRegion(engine::Rect(10, 20, 200, 80));
  EXPECT_EQ(clip->getContentSize(), engine::Size(200, 80));

  const auto& plain = draw(clip);
  ASSERT_EQ(plain.scissors.size(), 2u);
  EXPECT_TRUE(plain.scissors[0].on);
  EXPECT_EQ(plain.scissors[0].beforeQuad, 0u);
  // The region's corner is added to the node's position: 100 + 10 = 110 and 50 + 20 = 70. At scale
  // 1 the size is unchanged.
  EXPECT_EQ((std::array<int, 4>{plain.scissors[0].x, plain.scissors[0].y, plain.scissors[0].w, plain.scissors[0].h}),
            (std::array<int, 4>{110, 70, 200, 80}));
  // The scissor has to be switched off after the children, or it would also cut whatever is drawn
  // next.
  EXPECT_FALSE(plain.scissors[1].on);
  EXPECT_EQ(plain.scissors[1].beforeQuad, 1u);  // the child drew in between

  // Scaling leaves the stored region as it was and applies when drawing: 100 + 10 x 2 = 120, 50 +
  // 20 x 2 = 90, and the size doubles to 400 x 160.
  clip->SetScale(2);
  EXPECT_EQ(clip->getScale(), 2);
  EXPECT_EQ(clip->GetClippingRegion(), engine::Rect(10, 20, 200, 80));
  const auto& scaled = draw(clip).scissors.at(0);
  EXPECT_EQ((std::array<int, 4>{scaled.x, scaled.y, scaled.w, scaled.h}), (std::array<int, 4>{120, 90, 400, 160}));
}

TEST_F(Nodes, TickerTapeCyclesItsTextAcrossTheScreen) {
  engine::Director& director = engine::Director::get();
  engine::Scene* scene = engine::Scene::create();
  director.runWithScene(scene);
  CMobShadowLabelBMFont* label = CMobShadowLabelBMFont::create("", kFont);
  ASSERT_TRUE(label);
  scene->addChild(label);
  // The tape is not a child of the scene; it steers the label from outside. That is why the test
  // calls UpdateTickerTape itself and deletes the tape at the end.
  CMobTickerTape* tape = CMobTickerTape::create(label);

  // Null text is a valid way to stop the ticker: the label is hidden and no action is left on it.
  tape->LoadTickerTape(nullptr);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(tape->GetAction(), nullptr);
  EXPECT_EQ(label->getRunningActionCount(), 0u);

  tape->LoadTickerTape("Breaking news");
  EXPECT_TRUE(label->isVisible());
  EXPECT_STREQ(tape->GetText(), "Breaking news");
  EXPECT_EQ(label->getLabel()->getString(), "Breaking news");
  // The tape's vertical position counts down from the top of a 1024 high screen while the engine's
  // y counts up, so 620 becomes 404.
  EXPECT_EQ(label->getPosition(), engine::Vec2(1536, 1024 - 620));
  // Moves add up their steps, so the end point may be off by a rounding error.
  auto at = [&](float x, float y) {
    const engine::Vec2 p = label->getPosition();
    return std::abs(p.x - x) < 0.01f && std::abs(p.y - y) < 0.01f;
  };
  // Turns seconds into whole frames; the added 0.5 keeps a product just below a whole number, such
  // as 2.6 x 60, from losing a frame. The director steps first, so the tape's update sees an
  // action that ended in that same frame.
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
      director.step(1.0f / 60);
      tape->UpdateTickerTape();
    }
  };
  // The cycle in numbers: by 4 s the label has moved from x 1536 to 512, at 6.6 s it is still
  // resting there, and by 10.6 s it has left on the far side.
  run(4.0f);
  EXPECT_TRUE(at(512, 404)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();
  run(2.6f);
  EXPECT_TRUE(at(512, 404)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();
  run(4.0f);
  // -512 + 0.5 truncates toward zero: the design rounding gives -511 off-screen.
  EXPECT_TRUE(at(-511, 404)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();
  run(0.8f);  // the cycle ends and the next one starts at once
  EXPECT_TRUE(at(1536, 404)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();
  // The finished cycle must be gone when the next begins, or actions would pile up on the label.
  EXPECT_EQ(label->getRunningActionCount(), 1u);

  // New text mid-cycle replaces the running cycle instead of racing it.
  run(2.0f);
  // The new positions are set before the text is loaded, so the cycle started by that load uses
  // them. It rests at x 384 and y 1024 - 100 = 924.
  tape->SetScrollPositions(100, 800, 384, -100);
  tape->LoadTickerTape("Update");
  EXPECT_EQ(label->getRunningActionCount(), 1u);
  run(4.0f);
  EXPECT_TRUE(at(384, 924)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();
  run(2.6f);
  EXPECT_TRUE(at(384, 924)) << std::setprecision(9) << label->getPositionX() << "," << label->getPositionY();

  tape->LoadTickerTape(nullptr);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(label->getRunningActionCount(), 0u);
  tape->LoadTickerTape("Again");
  delete tape;  // stops its cycle
  // The label belongs to the scene and outlives the tape, so the tape's action must not stay
  // running on it.
  EXPECT_EQ(label->getRunningActionCount(), 0u);
}

TEST_F(Nodes, DebugDrawDrawsItsLinesThenItsPoints) {
  CMobDebugDraw* debug = CMobDebugDraw::create();
  ASSERT_TRUE(debug);
  debug->setPosition(10, 20);
  const engine::Rgba red(255, 0, 0, 255), green(0, 255, 0, 128);
  // A rectangle becomes four separate lines, so one rectangle and one line make the five expected
  // below.
  debug->appendRectangle(engine::Vec2(0, 0), engine::Vec2(30, 40), red);
  debug->appendLine(engine::Vec2(1, 2), engine::Vec2(3, 4), green);
  debug->appendPoint(5, 6, green);
  debug->appendPoint(engine::Vec2(7, 8), red);

  const auto& frame = draw(debug);
  // Lines come out in the order they were added, shifted by the node's position (10, 20): the line
  // from (1, 2) to (3, 4) is drawn from (11, 22) to (13, 24).
  const std::pair<engine::Vec2, engine::Vec2> lines[] = {
      {{10, 20}, {40, 20}}, {{10, 20}, {10, 60}}, {{10, 60}, {40, 60}}, {{40, 20}, {40, 60}}, {{11, 22}, {13, 24}}};
  ASSERT_EQ(frame.lines.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frame.lines[i].a, lines[i].first) << i;
    EXPECT_EQ(frame.lines[i].b, lines[i].second) << i;
  }
  EXPECT_EQ(frame.lines[0].color, red);
  EXPECT_EQ(frame.lines[4].color, green);
  ASSERT_EQ(frame.points.size(), 2u);
  EXPECT_EQ(frame.points[0].p, engine::Vec2(15, 26));
  EXPECT_EQ(frame.points[0].color, green);

  // Lines and points are cleared separately: both points are still drawn after the lines are gone.
  debug->clearAllLines();
  EXPECT_TRUE(draw(debug).lines.empty());
  EXPECT_EQ(draw(debug).points.size(), 2u);
  debug->clearAllPoints();
  EXPECT_TRUE(draw(debug).points.empty());
}

}  // namespace
