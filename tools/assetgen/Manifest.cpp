/*
 * Reads the asset list into entries and makes them searchable by file and by frame name.
 * loadFile() passes the text to parse(), which joins continued lines and gives each result to
 * addLine(); that splits it into tokens, expands the path pattern into one entry per path and
 * checks what the kind requires. index() runs last, once all entries are in place, and refuses
 * duplicates. Errors gain context on the way out: the line number in parse() or index(), the file
 * path in loadFile().
 */
#include "Manifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PatternExpander.h"

namespace assetgen {

namespace {

struct Token {
  std::string key;  // empty for a bare word
  std::string value;
};

// Splits a line into words and key=value pairs; values may be double-quoted
// with \" \\ and \n escapes. Returns false on an unterminated quote.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Token token;
    std::string* target = &token.value;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      // A quote may open in the middle of a word and only switches the mode, so fit="300:BIG GAME"
      // is one token with its blank kept.
      if (c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (quoted && c == '\\' && i + 1 < line.size()) {
        const char next = line[i + 1];
        *target += next == 'n' ? '\n' : next;
        i += 2;
        continue;
      }
      // Only the first unquoted = splits: a=b=c has key a and value b=c.
      if (!quoted && c == '=' && target == &token.value && token.key.empty()) {
        token.key = token.value;
        token.value.clear();
        ++i;
        continue;
      }
      *target += c;
      ++i;
    }
    if (quoted) {
      error = "unterminated quote";
      return false;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// The outputs stay untouched on failure. In "64x32" the first number must stop at the x and the
// second at the end of the text; "64x" reads a height of 0 and is refused. The limit of 4096 a
// side keeps one Image at 64 MiB or less.
bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool kindFromWord(const std::string& word, AssetKind& kind) {
  static const std::map<std::string, AssetKind> kinds = {
      {"image", AssetKind::Image}, {"atlas", AssetKind::Atlas}, {"font", AssetKind::Font},
      {"sound", AssetKind::Sound}, {"copy", AssetKind::Copy},   {"authored", AssetKind::Authored}};
  const auto found = kinds.find(word);
  if (found == kinds.end()) return false;
  kind = found->second;
  return true;
}

// Strips leading "./" and "/" in any mix, so ".//./a/b.png" becomes "a/b.png". A path left
// absolute would replace the output directory when the generator joins the two, and two spellings
// of one file would pass the duplicate check.
std::string normalise(const std::string& path) {
  size_t start = 0;
  while (true) {
    if (path.compare(start, 2, "./") == 0) {
      start += 2;
    } else if (path.compare(start, 1, "/") == 0) {
      start += 1;
    } else {
      break;
    }
  }
  return path.substr(start);
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The keys each kind requires besides the path.
bool checkRequired(const AssetEntry& entry, std::string& error) {
  // Only presence is tested: a key with an empty value passes.
  const auto need = [&](const char* key) {
    if (entry.params.count(key)) return true;
    error = std::string(kindName(entry.kind)) + " " + entry.path + " needs " + key + "=";
    return false;
  };
  switch (entry.kind) {
    case AssetKind::Image:
      if (!endsWith(entry.path, ".png")) {
        error = "image " + entry.path + " must be a .png";
        return false;
      }
      return need("size") && need("paint");
    case AssetKind::Atlas:
      if (!endsWith(entry.path, ".plist")) {
        error = "atlas " + entry.path + " must be a .plist";
        return false;
      }
      if (entry.frames.empty()) {
        error = "atlas " + entry.path + " needs frames=";
        return false;
      }
      // No size= is demanded, since each group may bring its own @WxH; addFrames() has already
      // refused groups that end up without one.
      return need("paint");
    case AssetKind::Font:
      if (!endsWith(entry.path, ".fnt")) {
        error = "font " + entry.path + " must be a .fnt";
        return false;
      }
      return need("size") && need("fill");
    case AssetKind::Sound:
      return need("synth");
    case AssetKind::Copy:
      return need("from");
    case AssetKind::Authored:
      return true;
  }
  return true;
}

// frames=PATTERN[@WxH]: adds one group of frames to an atlas entry.
bool addFrames(AssetEntry& entry, const std::string& spec, std::string& error) {
  std::string pattern = spec;
  int width = entry.width;
  int height = entry.height;
  const size_t at = spec.rfind('@');
  if (at != std::string::npos) {
    pattern = spec.substr(0, at);
    if (!parseSize(spec.substr(at + 1), width, height)) {
      error = "bad frame size in \"" + spec + "\"";
      return false;
    }
  }
  if (width <= 0 || height <= 0) {
    error = "frames \"" + spec + "\" have no size (give size=WxH or @WxH)";
    return false;
  }
  std::vector<Expansion> names;
  if (!PatternExpander::expand(pattern, names, error)) return false;
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    // Index and count restart with each group: groups of 4 and 6 are numbered 0..3 of 4 and 0..5
    // of 6 within the same atlas.
    entry.frames.push_back(FrameSpec{names[static_cast<size_t>(i)].text, width, height, i, count});
  }
  return true;
}

}  // namespace

const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Image: return "image";
    case AssetKind::Atlas: return "atlas";
    case AssetKind::Font: return "font";
    case AssetKind::Sound: return "sound";
    case AssetKind::Copy: return "copy";
    case AssetKind::Authored: return "authored";
  }
  return "?";
}

// Swaps the extension: "fonts/big.fnt" gives "fonts/big.png".
std::string companionImage(const std::string& path) {
  const size_t dot = path.rfind('.');
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
}

std::string AssetEntry::param(const std::string& key, const std::string& fallback) const {
  const auto found = params.find(key);
  return found == params.end() ? fallback : found->second;
}

// Falls back when the key is missing or its value does not start with a number. Text after the
// digits is ignored, so "12px" reads as 12.
int AssetEntry::intParam(const std::string& key, int fallback) const {
  const auto found = params.find(key);
  if (found == params.end()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(found->second.c_str(), &end, 10);
  return end == found->second.c_str() ? fallback : static_cast<int>(value);
}

float AssetEntry::floatParam(const std::string& key, float fallback) const {
  const auto found = params.find(key);
  if (found == params.end()) return fallback;
  char* end = nullptr;
  const float value = std::strtof(found->second.c_str(), &end);
  return end == found->second.c_str() ? fallback : value;
}

// Atlases and fonts write a page image besides their own file. Both the duplicate check and the
// generator's up-to-date test rely on this list.
std::vector<std::string> AssetEntry::files() const {
  if (kind == AssetKind::Atlas || kind == AssetKind::Font) return {path, companionImage(path)};
  return {path};
}

bool Manifest::loadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!parse(text.str(), error)) {
    error = path + ":" + error;
    return false;
  }
  return true;
}

bool Manifest::parse(const std::string& text, std::string& error) {
  entries_.clear();
  byFile_.clear();
  byFrame_.clear();
  std::istringstream in(text);
  std::string raw;
  std::string pending;
  int lineNumber = 0;
  int startLine = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // Must come before the backslash test, or a continued line with a CRLF ending would not be
    // recognised.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    // Blank and # lines are skipped only between entries; within a continued line they are joined
    // on as text.
    if (pending.empty() && (first == std::string::npos || raw[first] == '#')) continue;
    if (pending.empty()) startLine = lineNumber;
    if (!raw.empty() && raw.back() == '\\') {
      raw.pop_back();
      // The added blank keeps words apart and leaves pending non-empty even after a line holding
      // just a backslash; a non-empty pending is what marks a continuation.
      pending += raw + " ";
      continue;
    }
    pending += raw;
    if (!addLine(pending, startLine, error)) {
      error = std::to_string(startLine) + ": " + error;
      return false;
    }
    pending.clear();
  }
  if (!pending.empty()) {
    error = std::to_string(startLine) + ": line continues past the end of the file";
    return false;
  }
  return index(error);
}

bool Manifest::addLine(const std::string& line, int lineNumber, std::string& error) {
  std::vector<Token> tokens;
  if (!tokenize(line, tokens, error)) return false;
  // Kind and path must be bare words; an unquoted = in the path would turn it into a key and be
  // refused here.
  if (tokens.size() < 2 || !tokens[0].key.empty() || !tokens[1].key.empty()) {
    error = "expected: KIND PATH key=value...";
    return false;
  }
  AssetKind kind;
  if (!kindFromWord(tokens[0].value, kind)) {
    error = "unknown kind \"" + tokens[0].value + "\"";
    return false;
  }
  std::vector<Expansion> paths;
  if (!PatternExpander::expand(tokens[1].value, paths, error)) return false;
  // Each expanded path becomes its own entry with the same line number, and what the pattern
  // captured is put into every value.
  for (const Expansion& expansion : paths) {
    AssetEntry entry;
    entry.kind = kind;
    entry.path = normalise(expansion.text);
    entry.line = lineNumber;
    // Held back until all keys are read: a group without @WxH takes the entry's size, which may
    // stand later on the line.
    std::vector<std::string> frameSpecs;
    for (size_t i = 2; i < tokens.size(); ++i) {
      const Token& token = tokens[i];
      if (token.key.empty()) {
        error = "expected key=value, got \"" + token.value + "\"";
        return false;
      }
      const std::string value = PatternExpander::substitute(token.value, expansion.captures);
      if (token.key == "frames") {
        frameSpecs.push_back(value);
        continue;
      }
      // emplace() does not replace an existing key, so a repeat shows up as an error. Only frames=
      // may be given several times.
      if (!entry.params.emplace(token.key, value).second) {
        error = "key " + token.key + " given twice";
        return false;
      }
    }
    const auto size = entry.params.find("size");
    // A font's size is a single number, not WxH, so it is left for the font writer to read.
    if (size != entry.params.end() && kind != AssetKind::Font && !parseSize(size->second, entry.width, entry.height)) {
      error = "bad size \"" + size->second + "\" (want WxH)";
      return false;
    }
    for (const std::string& spec : frameSpecs) {
      if (!addFrames(entry, spec, error)) return false;
    }
    if (!checkRequired(entry, error)) return false;
    entries_.push_back(std::move(entry));
  }
  return true;
}

// The maps store positions in entries_. Companion images count too, so ui.fnt and ui.plist clash
// over ui.png, and a frame name must be unique across all atlases.
bool Manifest::index(std::string& error) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const AssetEntry& entry = entries_[i];
    for (const std::string& file : entry.files()) {
      if (!byFile_.emplace(file, i).second) {
        error = std::to_string(entry.line) + ": " + file + " is listed twice";
        return false;
      }
    }
    for (const FrameSpec& frame : entry.frames) {
      if (!byFrame_.emplace(frame.name, i).second) {
        error = std::to_string(entry.line) + ": frame " + frame.name + " is listed twice";
        return false;
      }
    }
  }
  return true;
}

// Accepts the same leading "./" or "/" as the manifest and returns null when nothing matches. The
// pointer leads into entries_, so the next parse() makes it invalid.
const AssetEntry* Manifest::findFile(const std::string& path) const {
  const auto found = byFile_.find(normalise(path));
  return found == byFile_.end() ? nullptr : &entries_[found->second];
}

const AssetEntry* Manifest::findFrame(const std::string& frameName) const {
  const auto found = byFrame_.find(frameName);
  return found == byFrame_.end() ? nullptr : &entries_[found->second];
}

}  // namespace assetgen
