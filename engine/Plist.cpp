/*
 * Parses an XML property list into a tree of Plist values. readFile fetches the text and passes it
 * to parse, which lets pugixml build the document, steps inside a <plist> wrapper and gives the
 * root element to PlistReader. Its read picks a reader by element name and recurses through
 * readDict and readArray, which own what they build until they return it. One bad value makes the
 * whole parse return null with the first reason recorded. The lookups at the end use a fallback or
 * null instead of failing.
 */
#include "engine/Plist.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Deeper nesting than this is not a real property list; refusing it keeps the
// recursive reader's stack bounded.
constexpr int kMaxDepth = 64;

// -1 marks a character outside the alphabet; the caller deals with padding and white space first.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Collects six bits per character and emits a byte whenever eight are waiting. For "TWFu", T (19)
// and W (22) give 12 bits; the top eight are 77, 'M', and four stay for the next byte. Bits left
// over at the end are dropped.
bool decodeBase64(const char* in, std::string& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (const char* p = in; *p; ++p) {
    const char c = *p;
    if (c == '=') break;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    const int v = base64Value(c);
    if (v < 0) return false;
    // Old bits fall off the top of the unsigned accumulator; at most the low 12 are still needed.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

}  // namespace

// Turns pugixml elements into Plist values.
class PlistReader {
 public:
  std::string error;

  // The root has depth 0. A null result means that fail() has recorded a reason.
  std::unique_ptr<Plist> read(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) return readDict(node, depth);
    if (!std::strcmp(name, "array")) return readArray(node, depth);
    if (!std::strcmp(name, "string")) return scalar(Plist::Kind::String, node.child_value());
    if (!std::strcmp(name, "date")) return scalar(Plist::Kind::Date, node.child_value());
    if (!std::strcmp(name, "integer")) return readInteger(node.child_value());
    if (!std::strcmp(name, "real")) return readReal(node.child_value());
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
      auto value = std::make_unique<Plist>(Plist::Kind::Bool);
      value->boolean_ = name[0] == 't';
      return value;
    }
    if (!std::strcmp(name, "data")) {
      auto value = std::make_unique<Plist>(Plist::Kind::Data);
      if (!decodeBase64(node.child_value(), value->text_)) return fail("bad base64 in <data>");
      return value;
    }
    return fail(std::string("unknown element <") + name + ">");
  }

 private:
  std::unique_ptr<Plist> fail(const std::string& why) {
    if (error.empty()) error = why;
    return nullptr;
  }

  static std::unique_ptr<Plist> scalar(Plist::Kind kind, const char* text) {
    auto value = std::make_unique<Plist>(kind);
    value->text_ = text;
    return value;
  }

  // Each pass consumes a <key> and the element after it, skipping nodes that are not elements. Two
  // keys in a row, or a key at the end, is an error.
  std::unique_ptr<Plist> readDict(const pugi::xml_node& node, int depth) {
    auto dict = std::make_unique<Plist>(Plist::Kind::Dict);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "key") != 0) return fail("dictionary value without a <key>");
      std::string key = child.child_value();
      pugi::xml_node valueNode = child.next_sibling();
      while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
      if (!valueNode || !std::strcmp(valueNode.name(), "key")) return fail("key \"" + key + "\" has no value");
      std::unique_ptr<Plist> value = read(valueNode, depth + 1);
      if (!value) return nullptr;
      auto existing = dict->index_.find(key);
      // The key keeps its first position: for a, b, a the order stays a, b, and a holds the third
      // value.
      if (existing != dict->index_.end()) {
        dict->items_[existing->second] = std::move(value);  // a repeated key: the last one counts
      } else {
        // The position is taken before the push, and keys_ and items_ grow together, so one index
        // serves both.
        dict->index_.emplace(key, dict->items_.size());
        dict->keys_.push_back(std::move(key));
        dict->items_.push_back(std::move(value));
      }
      // The loop's own step then moves past the value to the next key.
      child = valueNode;
    }
    return dict;
  }

  std::unique_ptr<Plist> readArray(const pugi::xml_node& node, int depth) {
    auto array = std::make_unique<Plist>(Plist::Kind::Array);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      std::unique_ptr<Plist> value = read(child, depth + 1);
      if (!value) return nullptr;
      array->items_.push_back(std::move(value));
    }
    return array;
  }

  std::unique_ptr<Plist> readInteger(const char* text) {
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // White space around the number is accepted, as in " 42 ", but "42px" and an empty element are
    // refused.
    if (end == text || errno == ERANGE || !onlySpace(end)) return fail(std::string("bad integer \"") + text + "\"");
    auto value = std::make_unique<Plist>(Plist::Kind::Integer);
    value->integer_ = v;
    return value;
  }

  std::unique_ptr<Plist> readReal(const char* text) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || !onlySpace(end)) return fail(std::string("bad real \"") + text + "\"");
    auto value = std::make_unique<Plist>(Plist::Kind::Real);
    value->real_ = v;
    return value;
  }

  static bool onlySpace(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    return *p == '\0';
  }
};

std::unique_ptr<Plist> Plist::parse(const std::string& xml, std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    if (error) *error = std::string("not well-formed XML: ") + parsed.description();
    return nullptr;
  }
  pugi::xml_node root = doc.document_element();
  if (!std::strcmp(root.name(), "plist")) {
    // Only the first element inside <plist> is read.
    root = root.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) {
      if (error) *error = "empty <plist>";
      return nullptr;
    }
  }
  PlistReader reader;
  std::unique_ptr<Plist> value = reader.read(root, 0);
  if (!value && error) *error = reader.error;
  return value;
}

std::unique_ptr<Plist> Plist::readFile(const std::string& name, std::string* error) {
  std::string xml;
  if (!FileUtils::instance().readText(name, xml)) {
    if (error) *error = "cannot read " + name;
    return nullptr;
  }
  std::string why;
  std::unique_ptr<Plist> value = parse(xml, &why);
  if (!value && error) *error = name + ": " + why;
  return value;
}

// Null for an array or a scalar too, since their index_ stays empty.
const Plist* Plist::find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : items_[it->second].get();
}

const Plist* Plist::at(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }

std::string Plist::stringFor(const std::string& key, const std::string& fallback) const {
  const Plist* v = find(key);
  return v && (v->kind_ == Kind::String || v->kind_ == Kind::Date) ? v->text_ : fallback;
}

double Plist::numberFor(const std::string& key, double fallback) const {
  const Plist* v = find(key);
  if (!v) return fallback;
  if (v->kind_ == Kind::Integer || v->kind_ == Kind::Real) return v->number();
  // A string counts if it starts with a number: "12px" gives 12, "px" the fallback.
  if (v->kind_ == Kind::String) {
    char* end = nullptr;
    const double d = std::strtod(v->text_.c_str(), &end);
    if (end != v->text_.c_str()) return d;
  }
  return fallback;
}

bool Plist::boolFor(const std::string& key, bool fallback) const {
  const Plist* v = find(key);
  if (!v) return fallback;
  if (v->kind_ == Kind::Bool) return v->boolean_;
  // A non-zero integer is true; a string such as "true" gets the fallback.
  if (v->kind_ == Kind::Integer) return v->integer_ != 0;
  return fallback;
}

}  // namespace engine
