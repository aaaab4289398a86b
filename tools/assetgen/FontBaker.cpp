/*
 * Turns a TrueType font into a bitmap font: one PNG page of glyphs and a text descriptor saying
 * where each glyph lies and how it is spaced. Glyphs are rasterised first, with an outline if the
 * style asks for one, then their sizes are packed and the images pasted at the places found.
 * Glyphs, sizes and places share one index, so their order must not change between these steps.
 * The descriptor is written last, after the page has been saved.
 */
#include "FontBaker.h"

#include "FileOutput.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "Image.h"
#include "Manifest.h"
#include "PngWriter.h"
#include "ShelfPacker.h"
#include "TrueTypeFont.h"

namespace assetgen {

namespace {

struct BakedGlyph {
  int codepoint = 0;
  Image image;
  int xOffset = 0;
  int yOffset = 0;
  int advance = 0;
};

std::vector<int> codepoints() {
  std::vector<int> result;
  for (int c = 32; c <= 126; ++c) result.push_back(c);
  result.push_back(169);
  result.push_back(174);
  return result;
}

BakedGlyph bakeGlyph(const TrueTypeFont& font, int codepoint, const FontStyle& style, int ascent) {
  const TrueTypeFont::Glyph g = font.glyph(codepoint, static_cast<float>(style.size), style.widthScale);
  BakedGlyph baked;
  baked.codepoint = codepoint;
  // Set before the early return below, so a glyph without pixels, such as a space, still moves the
  // pen.
  baked.advance = font.advance(codepoint, static_cast<float>(style.size), style.widthScale) + style.stroke;
  if (g.width == 0 || g.height == 0) return baked;
  const int pad = style.stroke;
  const int w = g.width + 2 * pad;
  const int h = g.height + 2 * pad;
  // The glyph is copied into a buffer with a border as wide as the stroke, leaving the outline
  // room to grow; a 10 by 12 glyph with stroke 2 becomes 14 by 16.
  std::vector<uint8_t> fill(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      fill[static_cast<size_t>(y + pad) * static_cast<size_t>(w) + static_cast<size_t>(x + pad)] =
          g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)];
    }
  }
  const std::vector<uint8_t> outline = pad > 0 ? TrueTypeFont::dilate(fill, w, h, pad) : std::vector<uint8_t>();
  baked.image = Image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      // The outline goes down first and the fill is blended over it, so soft glyph edges mix with
      // the stroke colour and not with the transparent background.
      if (!outline.empty() && outline[i]) baked.image.blend(x, y, style.strokeColour, outline[i] / 255.0f);
      if (fill[i]) baked.image.blend(x, y, style.fill, fill[i] / 255.0f);
    }
  }
  baked.xOffset = g.xOffset;
  // The ascent passed in already includes the stroke; with ascent 20 and a glyph offset of -15,
  // the image starts 5 pixels below the top of the line.
  baked.yOffset = ascent + g.yOffset;
  return baked;
}

}  // namespace

bool FontBaker::bake(const TrueTypeFont& font, const std::string& fntPath, const FontStyle& style, std::string& error) {
  constexpr int kSpacing = 1;
  const TrueTypeFont::Metrics metrics = font.metrics(static_cast<float>(style.size));
  const int ascent = metrics.ascent + style.stroke;
  std::vector<BakedGlyph> glyphs;
  std::vector<std::pair<int, int>> sizes;
  for (int c : codepoints()) {
    glyphs.push_back(bakeGlyph(font, c, style, ascent));
    // Empty glyphs are listed as well, so that the indexes stay aligned.
    sizes.emplace_back(glyphs.back().image.width(), glyphs.back().image.height());
  }
  const int width = ShelfPacker::suggestWidth(sizes, kSpacing);
  std::vector<PackedRect> places;
  int height = 0;
  if (!ShelfPacker::pack(sizes, width, kSpacing, places, height)) {
    error = "glyphs do not fit a page for " + fntPath;
    return false;
  }
  Image page(width, height);
  for (size_t i = 0; i < glyphs.size(); ++i) page.paste(glyphs[i].image, places[i].x, places[i].y);
  // A failure here returns before the descriptor is touched, so no new descriptor is written for a
  // page that could not be saved.
  const std::string pagePath = companionImage(fntPath);
  if (!PngWriter::write(pagePath, page, error)) return false;

  std::ostringstream fnt;
  fnt << "info face=\"" << font.familyName() << "\" size=" << style.size
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing << ","
      << kSpacing << " outline=" << style.stroke << "\n";
  // The line grows by the stroke above and below: a line height of 30 with stroke 2 is written as
  // 34.
  fnt << "common lineHeight=" << metrics.lineHeight + 2 * style.stroke << " base=" << ascent << " scaleW=" << width
      << " scaleH=" << height << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
  fnt << "page id=0 file=\"" << fileName(pagePath) << "\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const BakedGlyph& g = glyphs[i];
    // A glyph without an image gets position 0, 0 rather than whatever the packer returned for it.
    const bool empty = g.image.width() == 0;
    fnt << "char id=" << g.codepoint << " x=" << (empty ? 0 : places[i].x) << " y=" << (empty ? 0 : places[i].y)
        << " width=" << g.image.width() << " height=" << g.image.height() << " xoffset=" << g.xOffset
        << " yoffset=" << g.yOffset << " xadvance=" << g.advance << " page=0 chnl=15\n";
  }
  // The count has to come before the pairs in the descriptor, but is known only once all of them
  // have been tried, so the pair lines are collected separately.
  std::ostringstream pairs;
  int pairCount = 0;
  const std::vector<int> chars = codepoints();
  for (int first : chars) {
    for (int second : chars) {
      // Order matters in kerning, so both directions of each pair are asked for, 97 * 97 = 9409
      // lookups; pairs with no adjustment are left out.
      const int amount = font.kerning(first, second, static_cast<float>(style.size), style.widthScale);
      if (amount == 0) continue;
      pairs << "kerning first=" << first << " second=" << second << " amount=" << amount << "\n";
      ++pairCount;
    }
  }
  fnt << "kernings count=" << pairCount << "\n" << pairs.str();
  std::ofstream out(fntPath, std::ios::binary | std::ios::trunc);
  out << fnt.str();
  if (!out) {
    error = "cannot write " + fntPath;
    return false;
  }
  return true;
}

}  // namespace assetgen
