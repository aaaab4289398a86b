/*
 * Judges names, paths and URLs by their text alone, without touching the file system. A local name
 * passes two layers: MobIsPlainFileName looks at its characters, and MobIsReservedLocalName
 * compares it with the fixed lists and the registered names. Comparisons with reserved names and
 * URL schemes ignore letter case.
 */
#include "zidoda/MobLocalName.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxReserved = 16;

const char* const kFrameworkFiles[] = {"autotest.txt"};
const char* const kFrameworkPrefixes[] = {"mob_log"};

// Built on first use, so a registration works whatever the order of static initialisation.
std::vector<std::string>& reserved() {
  static std::vector<std::string> names;
  return names;
}

bool hasPrefix(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// `name` is `file` itself or a copy of it named "<file>.<suffix>".
bool isFileOrCopy(const char* name, const char* file) {
  const std::size_t n = std::strlen(file);
  // name[n] is read only after n characters have matched, so it lies within the string.
  // "autotest.txt.tmp" matches, "autotest.txt2" does not.
  return strncasecmp(name, file, n) == 0 && (name[n] == '\0' || name[n] == '.');
}

bool hasScheme(const char* url, const char* const* schemes, std::size_t count) {
  if (!url) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (hasPrefix(url, schemes[i])) return true;
  return false;
}

}  // namespace

bool MobIsPlainFileName(const char* name) {
  // Two dots in a row are refused anywhere, even in "a..b".
  if (!name || !*name || std::strcmp(name, ".") == 0 || std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p) {
    // As a signed char, a UTF-8 byte of 0x80 or more could be negative and pass for a control
    // character.
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

bool MobIsSafeRelativePath(const char* path) {
  if (!path || !*path || path[0] == '/') return false;
  for (const char* p = path; *p; ++p) {
    const auto u = static_cast<unsigned char>(*p);
    if (u < 0x20 || u == 0x7f || *p == '\\' || *p == ':') return false;
  }
  for (const char* segment = path; segment; segment = std::strchr(segment, '/')) {
    // After the first round the pointer stands on a slash and must step over it, or strchr would
    // find the same one again.
    if (*segment == '/') ++segment;
    // Only a whole ".." segment is refused: "a/../b" fails, while "a..b/c" passes.
    if (segment[0] == '.' && segment[1] == '.' && (segment[2] == '/' || segment[2] == '\0')) return false;
  }
  return true;
}

bool MobIsReservedLocalName(const char* name) {
  if (!name) return false;
  for (const char* file : kFrameworkFiles)
    if (isFileOrCopy(name, file)) return true;
  for (const char* prefix : kFrameworkPrefixes)
    if (hasPrefix(name, prefix)) return true;
  for (const std::string& file : reserved())
    if (isFileOrCopy(name, file.c_str())) return true;
  return false;
}

bool MobIsSafeLocalName(const char* name) { return MobIsPlainFileName(name) && !MobIsReservedLocalName(name); }

void MobReserveLocalName(const char* name) {
  // A name that is already covered, also by a prefix or as a copy, takes none of the 16 places.
  // Once they are full, further names are ignored without notice.
  if (!name || !*name || MobIsReservedLocalName(name) || reserved().size() >= kMaxReserved) return;
  reserved().emplace_back(name);
}

void MobClearReservedLocalNames() { reserved().clear(); }

bool MobIsWebUrl(const char* url) {
  static const char* const kWeb[] = {"http://", "https://"};
  return hasScheme(url, kWeb, 2);
}

bool MobIsOpenableUrl(const char* url) {
  static const char* const kOpenable[] = {"http://", "https://", "market:"};
  return hasScheme(url, kOpenable, 3);
}
