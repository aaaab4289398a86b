#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in page-texture pixels (y down from the page top).
struct BMGlyph {
  uint32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

// A bitmap font read from the text ".fnt" format: info, common, page, chars,
// char, kernings, kerning lines of key=value pairs. Unknown lines are skipped.
class BMFont {
 public:
  // Null with a reason when a required line or field is missing, a number does
  // not parse, a glyph names an undeclared page, or fewer chars/kernings follow
  // than their count line announced (a cut-off file).
  static std::unique_ptr<BMFont> parse(const std::string& text, std::string* error = nullptr);

  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }
  // Page image file names by page id, as written (relative to the .fnt file).
  const std::vector<std::string>& pages() const { return pages_; }
  const BMGlyph* glyph(uint32_t id) const;
  int kerning(uint32_t first, uint32_t second) const;
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  friend class BMFontReader;
  int lineHeight_ = 0;
  int base_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<uint32_t, BMGlyph> glyphs_;
  std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace engine
