/*
 * Turns a TrueType face into 8-bit coverage masks for single glyphs and for whole blocks of text.
 * load() must succeed before anything is measured or drawn, since those methods read the font
 * tables it sets up, and font units become pixels through scale(). renderBlock() splits the text,
 * sizes its mask from the measured lines, stamps glyph bitmaps along a whole-pixel pen and derives
 * the outline mask with dilate().
 */
#include "TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace assetgen {

namespace {

// Empty text yields one empty line, so a block is at least one line high. A trailing '\n' adds no
// line: "a\nb\n" gives two, while "a\n\nb" gives three.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

bool TrueTypeFont::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font " + path;
    return false;
  }
  // info_ keeps pointing into this buffer after stbtt_InitFont, so data_ must stay alive and
  // unmodified for as long as glyphs are read.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) {
    error = "not a TrueType font: " + path;
    return false;
  }
  int length = 0;
  // Name 4 is the full font name, and the Macintosh Roman record holds one byte per character, so
  // it can be copied as is. Without that record the font still loads, as "TrueType".
  const char* name = stbtt_GetFontNameString(&info_, &length, STBTT_PLATFORM_ID_MAC, 0, 0, 4);
  family_ = name && length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string("TrueType");
  return true;
}

float TrueTypeFont::scale(float pixelHeight) const { return stbtt_ScaleForMappingEmToPixels(&info_, pixelHeight); }

TrueTypeFont::Metrics TrueTypeFont::metrics(float pixelHeight) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  const float s = scale(pixelHeight);
  Metrics m;
  // stb_truetype reports descent as negative below the baseline, hence the sign changes. Rounding
  // up keeps partly covered rows: with 2048 units per em, ascent 1900, descent -500 and no gap, 48
  // px gives 45, 12 and a line height of 57.
  m.ascent = static_cast<int>(std::ceil(ascent * s));
  m.descent = static_cast<int>(std::ceil(-descent * s));
  m.lineHeight = static_cast<int>(std::ceil((ascent - descent + gap) * s));
  return m;
}

TrueTypeFont::Glyph TrueTypeFont::glyph(int codepoint, float pixelHeight, float widthScale) const {
  Glyph g;
  const float s = scale(pixelHeight);
  const float sx = s * widthScale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&info_, codepoint, sx, s, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.xOffset = x0;
  g.yOffset = y0;
  g.alpha.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
  if (g.width > 0 && g.height > 0) {
    stbtt_MakeCodepointBitmap(&info_, g.alpha.data(), g.width, g.height, g.width, sx, s, codepoint);
  }
  return g;
}

int TrueTypeFont::advance(int codepoint, float pixelHeight, float widthScale) const {
  int advanceWidth = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_, codepoint, &advanceWidth, &bearing);
  return static_cast<int>(std::lround(advanceWidth * scale(pixelHeight) * widthScale));
}

int TrueTypeFont::kerning(int first, int second, float pixelHeight, float widthScale) const {
  return static_cast<int>(
      std::lround(stbtt_GetCodepointKernAdvance(&info_, first, second) * scale(pixelHeight) * widthScale));
}

float TrueTypeFont::measureLongestLine(const std::string& text, float pixelHeight) const {
  float longest = 0;
  for (const std::string& line : splitLines(text)) {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const int c = static_cast<unsigned char>(line[i]);
      // Adds the same whole-pixel steps that renderBlock() moves its pen by. If the two rounded
      // differently, lines would drift off centre.
      width += static_cast<float>(advance(c, pixelHeight));
      if (i + 1 < line.size()) width += static_cast<float>(kerning(c, static_cast<unsigned char>(line[i + 1]), pixelHeight));
    }
    longest = std::max(longest, width);
  }
  return longest;
}

TrueTypeFont::Bitmap TrueTypeFont::renderBlock(const std::string& text, float pixelHeight, int outlineWidth) const {
  const std::vector<std::string> lines = splitLines(text);
  const Metrics m = metrics(pixelHeight);
  const int pad = outlineWidth + 1;
  Bitmap block;
  block.width = static_cast<int>(std::ceil(measureLongestLine(text, pixelHeight))) + 2 * pad;
  block.height = m.lineHeight * static_cast<int>(lines.size()) + 2 * pad;
  block.fill.assign(static_cast<size_t>(block.width) * static_cast<size_t>(block.height), 0);
  for (size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    const float lineWidth = measureLongestLine(line, pixelHeight);
    // With a longest line of 100 px and an outline of 2, pad is 3 and the block 106 wide; a 60 px
    // line then starts at 3 + 20 = 23.
    int penX = pad + static_cast<int>((block.width - 2 * pad - lineWidth) / 2);
    const int baseline = pad + static_cast<int>(row) * m.lineHeight + m.ascent;
    for (size_t i = 0; i < line.size(); ++i) {
      const int c = static_cast<unsigned char>(line[i]);
      const Glyph g = glyph(c, pixelHeight);
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
          const int tx = penX + g.xOffset + x;
          const int ty = baseline + g.yOffset + y;
          if (tx < 0 || ty < 0 || tx >= block.width || ty >= block.height) continue;
          uint8_t& dst = block.fill[static_cast<size_t>(ty) * static_cast<size_t>(block.width) + static_cast<size_t>(tx)];
          // Glyph boxes may overlap after kerning; taking the maximum keeps the empty part of this
          // box from erasing its neighbour.
          dst = std::max(dst, g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)]);
        }
      }
      penX += advance(c, pixelHeight);
      if (i + 1 < line.size()) penX += kerning(c, static_cast<unsigned char>(line[i + 1]), pixelHeight);
    }
  }
  block.outline = outlineWidth > 0 ? dilate(block.fill, block.width, block.height, outlineWidth) : block.fill;
  return block;
}

std::vector<uint8_t> TrueTypeFont::dilate(const std::vector<uint8_t>& alpha, int width, int height, int radius) {
  // Written apart from the source, because growing in place would let already grown pixels grow
  // again.
  std::vector<uint8_t> out(alpha.size(), 0);
  const float reach = radius + 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float best = 0;
      for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= height) continue;
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
          const int sx = x + dx;
          if (sx < 0 || sx >= width) continue;
          const uint8_t a = alpha[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)];
          if (a == 0) continue;
          // Full strength up to radius - 0.5 away, fading to nothing at radius + 0.5, which
          // smooths the edge. With radius 2, a solid pixel 2 away gives 255 * 0.5 + 0.5 = 128.
          const float weight = std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
          best = std::max(best, a * weight);
        }
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::min(255.0f, best + 0.5f));
    }
  }
  return out;
}

}  // namespace assetgen
