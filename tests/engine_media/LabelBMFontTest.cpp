/*
 * Checks how a bitmap-font label turns text into positioned glyph quads and draws them. The
 * fixture writes a three-glyph font with one kerning pair, small enough for positions to be worked
 * out by hand. Tests compare the label's own quads first, then the corners that reach the
 * recording renderer, and finally the cases where no label can be made.
 */
#include "MediaTest.h"
#include "engine/LabelBMFont.h"

using engine::LabelBMFont;
using engine::TextAlignment;

namespace {

class LabelBMFontTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    testsupport::FontSpec spec;
    spec.chars = "ABV";
    spec.kernings = {{'A', 'V', -2}};
    testsupport::writeFont(dir, "assets/fonts/f.fnt", spec);  // glyphs 10 x 12, advance 10, line 16
  }

  // Left edges in text order. Line breaks and characters absent from the font make no quad, so
  // they have no entry.
  static std::vector<float> xs(const LabelBMFont* label) {
    std::vector<float> out;
    for (const auto& q : label->getGlyphQuads()) out.push_back(q.rect.origin.x);
    return out;
  }
};

TEST_F(LabelBMFontTest, LaysOutLinesWithKerningAndAlignment) {
  // A starts at 0, V at 10 - 2 = 8 and B at 18. The second line is 10 wide in a label of 28, which
  // leaves 18 to share out: 0 before it for left, 9 for centre, 18 for right.
  const struct { TextAlignment align; std::vector<float> xs; } cases[] = {
      {TextAlignment::Left, {0, 8, 18, 0}},
      {TextAlignment::Center, {0, 8, 18, 9}},
      {TextAlignment::Right, {0, 8, 18, 18}},
  };
  for (const auto& c : cases) {
    // "AVB" is 10 - 2 + 10 + 10 = 28 wide; "B" is 10; "?" is not in the font.
    LabelBMFont* label = LabelBMFont::create("AVB\n?B", "assets/fonts/f.fnt", c.align);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), engine::Size(28, 32));
    EXPECT_EQ(xs(label), c.xs);
    const auto& quads = label->getGlyphQuads();
    EXPECT_EQ(quads[0].rect, engine::Rect(0, 16, 10, 12));  // first line: top at 32, yoffset 4
    // The second line's top is at 16, and 16 - 4 - 12 = 0.
    EXPECT_EQ(quads[3].rect.origin.y, 0);
  }
}

TEST_F(LabelBMFontTest, SetStringRebuildsAndEmptyTextHasNoSize) {
  LabelBMFont* label = LabelBMFont::create("", "assets/fonts/f.fnt");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
  EXPECT_TRUE(label->getGlyphQuads().empty());
  label->setString("AB", true);
  EXPECT_EQ(label->getString(), "AB");
  EXPECT_EQ(label->getContentSize(), engine::Size(20, 16));
  label->setAlignment(TextAlignment::Right);
  // The new alignment holds for the new text: the lines are 10 and 20 wide, so the single A moves
  // right by 10.
  label->setString("A\nAB");
  EXPECT_EQ(xs(label), (std::vector<float>{10, 0, 10}));
}

TEST_F(LabelBMFontTest, DrawsEveryGlyphFromItsPageInTheLabelColour) {
  LabelBMFont* label = LabelBMFont::create("AB", "assets/fonts/f.fnt");
  // The label's lower left corner is therefore at (90, 92), and B, 10 further right, starts at x =
  // 100.
  label->setPosition(100, 100);  // anchor (0.5, 0.5) of a 20 x 16 label
  label->setColor(engine::Rgb(166, 166, 166));
  const auto& frame = draw(label);
  ASSERT_EQ(frame.quads.size(), 2u);
  EXPECT_EQ(frame.quads[1].texture, dir.file("assets/fonts/f.png"));
  EXPECT_EQ(frame.quads[1].color(), engine::Rgba(166, 166, 166, 255));
  // B is the second of three glyphs on a 30 x 12 page.
  expectCorner(frame.quads[1].corners[0], 100, 92, 10.f / 30, 1);
  // The opposite corner is 10 right and 12 up. Texture v runs downwards, so the glyph's top has 0
  // and its bottom 1.
  expectCorner(frame.quads[1].corners[2], 110, 104, 20.f / 30, 0);
}

TEST_F(LabelBMFontTest, MissingFontOrPageGivesNull) {
  EXPECT_EQ(LabelBMFont::create("A", "assets/fonts/none.fnt"), nullptr);
  // This font text names a page image that was never written.
  dir.write("assets/fonts/nopage.fnt", testsupport::fntText("nopage.png"));
  EXPECT_EQ(LabelBMFont::create("A", "assets/fonts/nopage.fnt"), nullptr);
  dir.write("assets/fonts/cut.fnt", testsupport::fntText("f.png").substr(0, 300));
  EXPECT_EQ(LabelBMFont::create("A", "assets/fonts/cut.fnt"), nullptr);
}

}  // namespace
