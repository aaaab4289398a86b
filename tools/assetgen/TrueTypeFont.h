#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <stb_truetype.h>

namespace assetgen {

// A TrueType face read with stb_truetype: glyph bitmaps, metrics, kerning and
// whole text blocks, all at a pixel size of the em square (a "48 px" font
// has an em 48 pixels tall; its lines are somewhat taller).
class TrueTypeFont {
 public:
  struct Glyph {
    int width = 0;
    int height = 0;
    int xOffset = 0;  // from the pen position to the bitmap's left edge
    int yOffset = 0;  // from the baseline to the bitmap's top edge (negative: above)
    std::vector<uint8_t> alpha;
  };
  struct Metrics {
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    int lineHeight = 0;
  };
  // A rendered block: coverage of the glyphs and of their outline.
  struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> fill;
    std::vector<uint8_t> outline;
  };

  bool load(const std::string& path, std::string& error);
  const std::string& familyName() const { return family_; }

  // widthScale < 1 draws the face condensed: glyphs, advances and kerning are
  // that much narrower, the height stays.
  Metrics metrics(float pixelHeight) const;
  Glyph glyph(int codepoint, float pixelHeight, float widthScale = 1.0f) const;
  int advance(int codepoint, float pixelHeight, float widthScale = 1.0f) const;
  int kerning(int first, int second, float pixelHeight, float widthScale = 1.0f) const;
  float measureLongestLine(const std::string& text, float pixelHeight) const;
  // Lines separated by '\n', each centred; the outline grows every glyph by
  // outlineWidth pixels.
  Bitmap renderBlock(const std::string& text, float pixelHeight, int outlineWidth) const;

  // Grows a coverage mask by radius pixels (a round brush), for outlines.
  static std::vector<uint8_t> dilate(const std::vector<uint8_t>& alpha, int width, int height, int radius);

 private:
  float scale(float pixelHeight) const;

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  std::string family_;
};

}  // namespace assetgen
