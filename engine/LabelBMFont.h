#pragma once
// Text drawn with a bitmap font (.fnt). Lines split at '\n' are aligned inside the
// label's width, the width of its widest line. Content size: widest line (sum of
// advances and kerning) x lineHeight per line; characters the font lacks are
// skipped. Defaults: anchor (0.5, 0.5), centred lines. Colour and opacity tint
// the glyphs of this label only.

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class BMFont;
class Texture;

enum class TextAlignment { Left, Center, Right };

class LabelBMFont : public Node {
 public:
  // One glyph as laid out: `rect` in the label's node space, `uv` the 0..1 area of
  // its page texture (origin at the top-left of the area).
  struct GlyphQuad {
    uint32_t id;
    int page;
    Rect rect;
    Rect uv;
  };

  // Autoreleased; null when the font or one of its page images cannot be loaded.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                             TextAlignment alignment = TextAlignment::Center);
  LabelBMFont();
  ~LabelBMFont() override;
  virtual bool initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment);

  // Rebuilds the glyphs only when the text differs.
  virtual void setString(const std::string& text);
  // The flag of the framework's text update is accepted and has no effect here.
  virtual void setString(const std::string& text, bool needUpdate);
  const std::string& getString() const { return text_; }
  // Room for a text of up to `characters` characters (UTF-8 up to 4 bytes each),
  // so that setting one later allocates nothing.
  void reserve(size_t characters);
  void setAlignment(TextAlignment alignment);
  TextAlignment getAlignment() const { return alignment_; }
  const std::string& getFntFile() const { return fntFile_; }

  const std::vector<GlyphQuad>& getGlyphQuads() const { return quads_; }
  void draw(RenderContext& ctx) override;

 private:
  void layout();

  std::string text_;
  std::string fntFile_;
  TextAlignment alignment_ = TextAlignment::Center;
  std::shared_ptr<const BMFont> font_;
  std::vector<Texture*> pages_;  // retained, by page id
  // Rebuilding for a new text reuses these lists, so a changed number allocates nothing.
  struct LineSpan {
    size_t first, last;  // quads [first, last)
    float width;
  };
  std::vector<GlyphQuad> quads_;
  std::vector<uint32_t> codepoints_;
  std::vector<LineSpan> lines_;
};

}  // namespace engine
