/*
 * Turns UTF-8 text into positioned glyph quads and draws them from the font's page textures. A
 * change of text or alignment goes through layout, which decodes the text, places each line from x
 * 0 and then shifts the lines to align them; draw only reads the finished quads. The font and its
 * retained pages must be loaded before the first layout, because glyphs refer to pages by index.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/BMFont.h"
#include "engine/FontCache.h"
#include "engine/RenderContext.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Keeps the trailing slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Code points of UTF-8 text into `out`; a byte that starts no valid sequence stands for itself.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC0 && b < 0xE0 ? 1 : 0;
    if (i + size_t(extra) >= text.size()) extra = 0;  // cut-off sequence at the end
    // The mask strips the length marker from the lead byte. For C3 A9, C3 & 1F is 3, and (3 << 6)
    // | 29 gives E9.
    uint32_t cp = extra ? b & (0x3F >> extra) : b;
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) { valid = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only the lead byte is consumed here, so the bytes after it are decoded afresh and none are
    // lost.
    if (!valid) { cp = b; extra = 0; }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
  auto* label = new LabelBMFont();
  if (!label->initWithString(text, fntFile, alignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

LabelBMFont::LabelBMFont() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

LabelBMFont::~LabelBMFont() {
  // Also runs when create deletes a label whose init failed, releasing just the pages retained up
  // to then.
  for (Texture* page : pages_) page->release();
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
  if (!Node::init()) return false;
  font_ = FontCache::instance().font(fntFile);
  if (!font_) return false;
  const std::string dir = directoryOf(fntFile);
  for (const std::string& page : font_->pages()) {
    Texture* tex = TextureCache::instance().addImage(dir + page);
    if (!tex) return false;
    tex->retain();
    // Pushed in the font's page order, since layout and draw index this list with the glyph's page
    // number.
    pages_.push_back(tex);
  }
  fntFile_ = fntFile;
  alignment_ = alignment;
  text_ = text;
  layout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void LabelBMFont::setString(const std::string& text, bool) { setString(text); }

void LabelBMFont::reserve(size_t characters) {
  text_.reserve(characters * 4);
  quads_.reserve(characters);
  codepoints_.reserve(characters);
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layout();
}

void LabelBMFont::layout() {
  quads_.clear();
  // Without a font the text is still stored, but no quads are built and the content size stays as
  // it was.
  if (!font_) return;
  // Room for a counter's digits from the start: one that grows a digit in the
  // middle of play keeps its storage.
  constexpr size_t kGlyphsReserved = 16;
  if (quads_.capacity() < kGlyphsReserved) {
    quads_.reserve(kGlyphsReserved);
    codepoints_.reserve(kGlyphsReserved);
    lines_.reserve(2);
  }
  std::vector<LineSpan>& lines = lines_;
  lines.clear();
  decodeUtf8(text_, codepoints_);
  const std::vector<uint32_t>& chars = codepoints_;
  const float lineHeight = float(font_->lineHeight());
  // A trailing newline counts as a further, empty line: "a\n" has two lines, while empty text has
  // none and so gets height 0.
  const size_t lineCount = text_.empty() ? 0 : size_t(std::count(chars.begin(), chars.end(), uint32_t('\n'))) + 1;
  const float height = lineHeight * float(lineCount);

  float pen = 0;
  uint32_t previous = 0;
  size_t lineStart = 0;
  auto endLine = [&] {
    lines.push_back(LineSpan{lineStart, quads_.size(), pen});
    lineStart = quads_.size();
    pen = 0;
    // Clearing the previous character keeps kerning from reaching across a line break.
    previous = 0;
  };
  for (uint32_t c : chars) {
    if (c == '\n') {
      endLine();
      continue;
    }
    const BMGlyph* g = font_->glyph(c);
    // A skipped character leaves `previous` alone, so the glyphs on either side of it are kerned
    // as neighbours.
    if (!g) continue;
    if (previous) pen += float(font_->kerning(previous, c));
    // The y axis points up, so lines are measured down from the full height. With lineHeight 20,
    // two lines and yoffset 3, tops are at 37 and 17; a glyph 10 high on the first line has its
    // rect origin at y 27.
    const float top = height - lineHeight * float(lines.size()) - float(g->yoffset);
    const Texture* page = pages_[size_t(g->page)];
    const float pw = float(page->getPixelsWide()), ph = float(page->getPixelsHigh());
    quads_.push_back(GlyphQuad{c, g->page,
                               Rect(pen + float(g->xoffset), top - float(g->height), float(g->width), float(g->height)),
                               Rect(float(g->x) / pw, float(g->y) / ph, float(g->width) / pw, float(g->height) / ph)});
    pen += float(g->xadvance);
    previous = c;
  }
  // The last line has no newline to close it.
  if (lineCount > 0) endLine();

  float width = 0;
  for (const LineSpan& line : lines) width = std::max(width, line.width);
  for (const LineSpan& line : lines) {
    // Alignment needs the widest line, hence this second pass. For width 100 and a line of 60, the
    // shift is 0 for left, 40 for right and 20 for centre.
    const float shift = alignment_ == TextAlignment::Left     ? 0
                        : alignment_ == TextAlignment::Right ? width - line.width
                                                             : (width - line.width) / 2;
    for (size_t i = line.first; i < line.last; ++i) quads_[i].rect.origin.x += shift;
  }
  setContentSize(Size(width, height));
}

void LabelBMFont::draw(RenderContext& ctx) {
  const Rgba color(getColor(), getOpacity());
  for (const GlyphQuad& q : quads_) {
    // The texture id is requested from the page for the current backend at every draw rather than
    // stored in the quad; quads whose page yields none are skipped.
    const TextureId id = pages_[size_t(q.page)]->idFor(ctx.backend());
    if (id != kNoTexture) ctx.quad(id, q.rect, q.uv, color, this);
  }
}

}  // namespace engine
