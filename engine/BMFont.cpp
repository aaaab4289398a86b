/*
 * Parses the text of a bitmap font into page names, glyphs and kerning pairs. Each line is split
 * into a tag and its fields, and the reader passes the fields to the handler for that tag, which
 * writes straight into the font. The first bad line ends the reading with a reason; checks that
 * need the whole text come after the last line. A font that fails is dropped, so callers never see
 * a half-filled one.
 */
#include "engine/BMFont.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

namespace {

// More pages than this is no font of ours; the bound keeps a hostile count small.
constexpr int kMaxPages = 64;

// The first id fills the upper 32 bits, so (1, 2) and (2, 1) give different keys.
uint64_t pairKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }

// The key=value fields of one line; values may be quoted and contain spaces.
using Fields = std::map<std::string, std::string>;

// Tokens without '=' (and odd quoting such as letter=""") are skipped rather than
// failing the whole font; the fields a line needs are checked by its reader.
void splitLine(const std::string& line, std::string& tag, Fields& fields) {
  // For "page id=0 file=\"a b.png\"" the tag is page and the fields are id 0 and file "a b.png".
  size_t pos = 0;
  auto isSpace = [&](size_t i) { return line[i] == ' ' || line[i] == '\t' || line[i] == '\r'; };
  auto skipSpace = [&] { while (pos < line.size() && isSpace(pos)) ++pos; };
  auto skipToken = [&] { while (pos < line.size() && !isSpace(pos)) ++pos; };
  skipSpace();
  const size_t tagStart = pos;
  skipToken();
  tag = line.substr(tagStart, pos - tagStart);
  while (true) {
    skipSpace();
    if (pos >= line.size()) return;
    const size_t keyStart = pos;
    while (pos < line.size() && line[pos] != '=' && !isSpace(pos)) ++pos;
    // The word ended without '=', so it is dropped. With letter=""" the first two quotes give an
    // empty value and the third is dropped here.
    if (pos >= line.size() || line[pos] != '=') continue;
    std::string key = line.substr(keyStart, pos - keyStart);
    ++pos;
    std::string value;
    if (pos < line.size() && line[pos] == '"') {
      size_t close = line.find('"', pos + 1);
      // An unclosed quote takes the rest of the line. pos then ends up one past the line's size,
      // which the bounds tests above allow for.
      if (close == std::string::npos) close = line.size();
      value = line.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      const size_t valueStart = pos;
      skipToken();
      value = line.substr(valueStart, pos - valueStart);
    }
    // A key repeated on the line keeps its last value.
    fields[key] = value;
  }
}

// Accepts a whole decimal number only: "12a" fails because strtol stops at the a. errno is cleared
// first since strtol sets it on overflow but does not reset it. The range test matters where long
// is wider than 32 bits, as callers narrow the result to int.
bool toInt(const std::string& text, long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && out >= INT32_MIN && out <= INT32_MAX;
}

}  // namespace

// Fills the font it is given, for one read call. After a false result the font may be partly
// filled and error holds the reason.
class BMFontReader {
 public:
  explicit BMFontReader(BMFont& font) : font_(font) {}

  bool read(const std::string& text) {
    std::istringstream in(text);
    std::string line, tag;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      Fields fields;
      splitLine(line, tag, fields);
      line_ = lineNo;
      bool ok = true;
      // Order matters: a char line is checked against the pages known so far, so common or page
      // lines must come before it. Other tags leave ok true and are passed over.
      if (tag == "common") ok = readCommon(fields);
      else if (tag == "page") ok = readPage(fields);
      else if (tag == "chars") ok = number(fields, "count", declaredChars_);
      else if (tag == "char") ok = readChar(fields);
      else if (tag == "kernings") ok = number(fields, "count", declaredKernings_);
      else if (tag == "kerning") ok = readKerning(fields);
      if (!ok) return false;
    }
    if (font_.lineHeight_ <= 0) return fail(0, "no common line with a lineHeight");
    if (font_.pages_.empty()) return fail(0, "no page line");
    for (const std::string& page : font_.pages_) {
      // A common line with pages=2 makes two empty slots; if only page 0 is then named, slot 1 is
      // caught here.
      if (page.empty()) return fail(0, "a declared page has no file");
    }
    // Glyphs are counted by distinct id, so ids 65, 65, 66 make two, while kernings are counted by
    // line. More than announced is accepted.
    if (long(font_.glyphs_.size()) < declaredChars_) return fail(0, "fewer chars than announced (cut off?)");
    if (kerningsRead_ < declaredKernings_) return fail(0, "fewer kernings than announced (cut off?)");
    return true;
  }

  std::string error;

 private:
  bool fail(int lineNo, const std::string& why) {
    error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + why : why;
    return false;
  }

  // A missing optional field succeeds and leaves out as the caller set it, so defaults go in
  // before the call. A field that is present but malformed fails even when optional.
  bool number(const Fields& fields, const char* key, long& out, bool required = true) {
    auto it = fields.find(key);
    if (it == fields.end()) return !required || fail(line_, std::string("missing ") + key);
    if (!toInt(it->second, out)) return fail(line_, std::string("bad number for ") + key);
    return true;
  }

  bool readCommon(const Fields& fields) {
    long lineHeight = 0, base = 0, pages = 1;
    if (!number(fields, "lineHeight", lineHeight) || !number(fields, "base", base, false) ||
        !number(fields, "pages", pages, false)) {
      return false;
    }
    if (lineHeight <= 0) return fail(line_, "lineHeight must be positive");
    if (pages < 1 || pages > kMaxPages) return fail(line_, "page count out of range");
    font_.lineHeight_ = int(lineHeight);
    font_.base_ = int(base);
    // Only ever grows the list, so names from page lines that came earlier are kept.
    if (font_.pages_.size() < size_t(pages)) font_.pages_.resize(size_t(pages));
    return true;
  }

  bool readPage(const Fields& fields) {
    long id = 0;
    if (!number(fields, "id", id)) return false;
    auto file = fields.find("file");
    if (file == fields.end() || file->second.empty()) return fail(line_, "page without file");
    if (id < 0 || id >= kMaxPages) return fail(line_, "page id out of range");
    // A page id may go past the announced count: id 2 after pages=1 makes three slots, and slot 1
    // must be named later or read fails.
    if (font_.pages_.size() <= size_t(id)) font_.pages_.resize(size_t(id) + 1);
    font_.pages_[size_t(id)] = file->second;
    return true;
  }

  bool readChar(const Fields& fields) {
    // The variables without a default are required fields; number either fills them or ends the
    // function.
    long id, x, y, w, h, xo = 0, yo = 0, adv, page = 0;
    if (!number(fields, "id", id) || !number(fields, "x", x) || !number(fields, "y", y) ||
        !number(fields, "width", w) || !number(fields, "height", h) ||
        !number(fields, "xoffset", xo, false) || !number(fields, "yoffset", yo, false) ||
        !number(fields, "xadvance", adv) || !number(fields, "page", page, false)) {
      return false;
    }
    // Offsets and xadvance are left out of this test, so they may be negative.
    if (id < 0 || x < 0 || y < 0 || w < 0 || h < 0) return fail(line_, "negative glyph field");
    if (page < 0 || size_t(page) >= font_.pages_.size()) return fail(line_, "glyph on an undeclared page");
    BMGlyph g;
    g.id = uint32_t(id);
    g.x = int(x); g.y = int(y); g.width = int(w); g.height = int(h);
    g.xoffset = int(xo); g.yoffset = int(yo); g.xadvance = int(adv); g.page = int(page);
    // A repeated id replaces the earlier glyph.
    font_.glyphs_[g.id] = g;
    return true;
  }

  bool readKerning(const Fields& fields) {
    long first, second, amount;
    if (!number(fields, "first", first) || !number(fields, "second", second) || !number(fields, "amount", amount)) {
      return false;
    }
    if (first < 0 || second < 0) return fail(line_, "negative kerning id");
    font_.kernings_[pairKey(uint32_t(first), uint32_t(second))] = int(amount);
    ++kerningsRead_;
    return true;
  }

  BMFont& font_;
  int line_ = 0;
  long declaredChars_ = 0;
  long declaredKernings_ = 0;
  long kerningsRead_ = 0;
};

// error is written only on failure; on success the caller's string keeps its old content.
std::unique_ptr<BMFont> BMFont::parse(const std::string& text, std::string* error) {
  auto font = std::unique_ptr<BMFont>(new BMFont());
  BMFontReader reader(*font);
  if (!reader.read(text)) {
    if (error) *error = reader.error;
    return nullptr;
  }
  return font;
}

// The result points into the font's own table, so it must not be used after the font is gone.
const BMGlyph* BMFont::glyph(uint32_t id) const {
  auto it = glyphs_.find(id);
  return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFont::kerning(uint32_t first, uint32_t second) const {
  auto it = kernings_.find(pairKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
