/*
 * Turns an atlas property list into frame records. `read` checks the outer dictionaries, then
 * picks a reader for each record by the keys it holds: brace strings go through `parseRect` and
 * `parsePoint`, plain numbers through `numberField`. The first bad record stops the whole read
 * with a reason.
 */
#include "engine/internal/AtlasFormat.h"

#include <cstdlib>

#include "engine/Plist.h"

namespace engine {

namespace {

// Numbers of a brace string in order; false on anything but braces, commas,
// spaces and numbers, or when there are not exactly `count` of them.
bool parseNumbers(const std::string& text, float* out, int count) {
  int found = 0;
  const char* p = text.c_str();
  while (*p) {
    const char c = *p;
    if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // `end == p` means no number starts here. Testing `found` before the store keeps `out` within
    // bounds: "{1,2,3}" with a count of 2 fails at the third number.
    if (end == p || found == count) return false;
    out[found++] = float(v);
    p = end;
  }
  return found == count;
}

// Returns false so that callers can report and leave in one statement; `error` may be null.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Leaves `out` unchanged on failure, which lets callers preset a default and ignore the result. A
// number stored as a string is refused.
bool numberField(const Plist& dict, const char* key, float& out) {
  const Plist* v = dict.find(key);
  if (!v || (v->kind() != Plist::Kind::Integer && v->kind() != Plist::Kind::Real)) return false;
  out = float(v->number());
  return true;
}

bool readClassicNumbers(const Plist& d, AtlasFrame& f) {
  float x, y, w, h;
  if (!numberField(d, "x", x) || !numberField(d, "y", y) || !numberField(d, "width", w) ||
      !numberField(d, "height", h)) {
    return false;
  }
  f.rect = Rect(x, y, w, h);
  // These four fields are optional. When absent, the frame counts as untrimmed: zero offset and an
  // original size equal to the rectangle's.
  float ox = 0, oy = 0, sw = w, sh = h;
  numberField(d, "offsetX", ox);
  numberField(d, "offsetY", oy);
  numberField(d, "originalWidth", sw);
  numberField(d, "originalHeight", sh);
  f.offset = Vec2(ox, oy);
  // Old files store the original size as negative numbers now and then.
  f.sourceSize = Size(std::abs(sw), std::abs(sh));
  return true;
}

bool readBraceStrings(const Plist& d, const char* rectKey, const char* offsetKey, const char* sizeKey,
                      const char* rotatedKey, AtlasFrame& f) {
  if (!AtlasFormat::parseRect(d.stringFor(rectKey), f.rect)) return false;
  // An empty string counts as a missing offset and keeps the zero default, but text that is
  // present and malformed rejects the record. The size below follows the same rule.
  const std::string offset = d.stringFor(offsetKey);
  if (!offset.empty() && !AtlasFormat::parsePoint(offset, f.offset)) return false;
  // Must follow the rectangle parse, whose size is the fallback when no source size is given.
  f.sourceSize = f.rect.size;
  const std::string size = d.stringFor(sizeKey);
  if (!size.empty()) {
    Vec2 s;
    if (!AtlasFormat::parsePoint(size, s)) return false;
    f.sourceSize = Size(s.x, s.y);
  }
  f.rotated = d.boolFor(rotatedKey, false);
  return true;
}

}  // namespace

bool AtlasFormat::parsePoint(const std::string& text, Vec2& out) {
  float v[2];
  if (!parseNumbers(text, v, 2)) return false;
  out = Vec2(v[0], v[1]);
  return true;
}

bool AtlasFormat::parseRect(const std::string& text, Rect& out) {
  float v[4];
  if (!parseNumbers(text, v, 4)) return false;
  out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

bool AtlasFormat::read(const Plist& root, Sheet& out, std::string* error) {
  // Clears results of an earlier read. After a failure, `out` may still hold the frames read
  // before the bad one.
  out = Sheet{};
  if (!root.isDict()) return fail(error, "atlas is not a dictionary");
  const Plist* frames = root.find("frames");
  if (!frames || !frames->isDict()) return fail(error, "atlas has no \"frames\" dictionary");
  if (const Plist* meta = root.find("metadata"); meta && meta->isDict()) {
    out.textureFileName = meta->stringFor("textureFileName");
    if (out.textureFileName.empty()) out.textureFileName = meta->stringFor("realTextureFileName");
  }
  out.frames.reserve(frames->size());
  for (size_t i = 0; i < frames->size(); ++i) {
    // Keys and values share an index, so `keys()[i]` names the record `at(i)`.
    const std::string& name = frames->keys()[i];
    const Plist* record = frames->at(i);
    if (!record->isDict()) return fail(error, "frame \"" + name + "\" is not a dictionary");
    AtlasFrame f;
    f.name = name;
    bool ok;
    // The newer key is tested first, so a record holding both "textureRect" and "frame" is read by
    // the newer set.
    if (record->find("textureRect")) {
      ok = readBraceStrings(*record, "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", f);
    } else if (record->find("frame")) {
      ok = readBraceStrings(*record, "frame", "offset", "sourceSize", "rotated", f);
    } else {
      ok = readClassicNumbers(*record, f);
    }
    if (!ok) return fail(error, "frame \"" + name + "\" has no readable rectangle");
    // Only the rectangle is checked for negative values; an offset may be negative, as it is
    // measured from the centre.
    if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.rect.origin.x < 0 || f.rect.origin.y < 0) {
      return fail(error, "frame \"" + name + "\" has a negative rectangle");
    }
    out.frames.push_back(std::move(f));
  }
  return true;
}

}  // namespace engine
