/*
 * Checks the parser for text bitmap fonts and the cache in front of it. One sample font is parsed
 * and read back field by field, then a table of damaged texts must each give null and a reason.
 * The last test goes through the file lookup and shows that the cache shares a loaded font, tries
 * a failed one again and lets go on purge.
 */
#include <gtest/gtest.h>

#include "engine/BMFont.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "support/Fixtures.h"

using engine::BMFont;

namespace {

// The sample holds values that splitting on spaces or quotes would misread: a face name with a
// space, an empty charset, and the glyph for the quote character (id 34), whose letter value is
// itself a quote between quotes.
const char* kFont =
    "info face=\"Show Card\" size=32 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=40 base=31 scaleW=256 scaleH=128 pages=2 packed=0\n"
    "page id=0 file=\"card_0.png\"\n"
    "page id=1 file=\"card_1.png\"\n"
    "chars count=3\n"
    "char id=65   x=2 y=3 width=20 height=25 xoffset=-1 yoffset=6 xadvance=19 page=0 chnl=15 letter=\"A\"\n"
    "char id=86   x=30 y=3 width=18 height=25 xoffset=0 yoffset=6 xadvance=17 page=1 chnl=15 letter=\"V\"\n"
    "char id=34   x=60 y=3 width=6 height=8 xoffset=0 yoffset=6 xadvance=8 page=0 letter=\"\"\"\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

TEST(BMFontTest, ReadsPagesGlyphsAndKerning) {
  std::string error;
  std::unique_ptr<BMFont> font = BMFont::parse(kFont, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->lineHeight(), 40);
  EXPECT_EQ(font->base(), 31);
  EXPECT_EQ(font->pages(), (std::vector<std::string>{"card_0.png", "card_1.png"}));
  const engine::BMGlyph* a = font->glyph('A');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->x, 2);
  EXPECT_EQ(a->y, 3);
  EXPECT_EQ(a->width, 20);
  EXPECT_EQ(a->height, 25);
  EXPECT_EQ(a->xoffset, -1);
  EXPECT_EQ(a->yoffset, 6);
  EXPECT_EQ(a->xadvance, 19);
  EXPECT_EQ(font->glyph('V')->page, 1);
  EXPECT_TRUE(font->glyph('"'));
  EXPECT_EQ(font->glyph('Z'), nullptr);
  EXPECT_EQ(font->kerning('A', 'V'), -3);
  // Pairs are ordered: 65 then 86 gives -3, while the reverse was never declared and gives 0.
  EXPECT_EQ(font->kerning('V', 'A'), 0);
}

TEST(BMFontTest, BrokenFontsFailWithAReason) {
  const std::string full = kFont;
  const std::string common = "common lineHeight=40 base=31 pages=1\npage id=0 file=\"p.png\"\n";
  // Declared counts are binding: the text cut before id=86 has one of its three glyphs, and the
  // cut kernings have one of two. Numbers must be numeric to the end, so "4a" is refused instead
  // of being read as 4.
  const struct { const char* what; std::string text; } cases[] = {
      {"empty", ""},
      {"no common line", "page id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n"},
      {"no page", "common lineHeight=40 base=31\n"},
      {"zero line height", "common lineHeight=0\npage id=0 file=\"p.png\"\n"},
      {"cut inside the chars", full.substr(0, full.find("char id=86"))},
      {"char missing a field", common + "char id=65 x=0 y=0 width=4 xadvance=4\n"},
      {"char with a bad number", common + "char id=65 x=0 y=0 width=4a height=4 xadvance=4\n"},
      {"char on an undeclared page", common + "char id=65 x=0 y=0 width=4 height=4 xadvance=4 page=3\n"},
      {"kernings cut off", common + "kernings count=2\nkerning first=65 second=66 amount=1\n"},
      {"page id out of range", "common lineHeight=4\npage id=9999 file=\"p.png\"\n"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(BMFont::parse(c.text, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(BMFontTest, CacheSharesParsedFontsAndRetriesFailures) {
  testsupport::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({dir.path()});
  engine::FontCache& cache = engine::FontCache::instance();
  // Asked for before the file exists. Had the cache kept this failure, the lookup after writeFont
  // would still give null.
  EXPECT_EQ(cache.font("assets/fonts/late.fnt"), nullptr);
  testsupport::writeFont(dir, "assets/fonts/late.fnt");
  auto font = cache.font("assets/fonts/late.fnt");
  ASSERT_TRUE(font);
  EXPECT_EQ(cache.font("assets/fonts/late.fnt"), font);
  cache.purge();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(font->lineHeight(), 16);  // a held font outlives the purge
  // There is no fixture here, so the shared lookup is reset by hand before later tests use it.
  files.reset();
}

}  // namespace
