/*
 * Judges names, paths and URLs by their text alone, without touching the disk. Reserved names come
 * from two fixed lists and one filled at run time, all compared without regard to case; the path
 * check applies the same test to each segment. The run-time list has no lock, so registering and
 * clearing must not overlap with checks on other threads.
 */
#include "zidoda/MobLocalName.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxReserved = 16;

const char* const kFrameworkFiles[] = {"autotest.txt"};
// Matched as bare beginnings, so "mob_log5" is reserved, whereas "autotest.txt5" is not.
const char* const kFrameworkPrefixes[] = {"mob_log"};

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
  // Equal first n characters prove that name has at least n, so name[n] is readable. For
  // "save.dat", "SAVE.DAT.part" matches and "save.dat2" does not.
  return strncasecmp(name, file, n) == 0 && (name[n] == '\0' || name[n] == '.');
}

// `name` is "reset_<anything>_" followed by `file` or a copy of it.
bool isKeptCopy(const char* name, const char* file) {
  if (!hasPrefix(name, kMobKeptCopyPrefix)) return false;
  // The middle part may itself contain underscores, so the text after each one is tried:
  // "reset_1_2_save.dat" fails at "2_save.dat" and matches at "save.dat".
  for (const char* p = std::strchr(name + std::strlen(kMobKeptCopyPrefix), '_'); p; p = std::strchr(p + 1, '_'))
    if (isFileOrCopy(p + 1, file)) return true;
  return false;
}

// Takes unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as control
// characters.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool hasScheme(const char* url, const char* const* schemes, std::size_t count) {
  if (!url) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (hasPrefix(url, schemes[i])) return true;
  return false;
}

}  // namespace

// Refuses ".." anywhere, so "a..b" fails here although it passes as a path segment.
bool MobIsPlainFileName(const char* name) {
  if (!name || !*name || std::strcmp(name, ".") == 0 || std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p)
    if (isControl(static_cast<unsigned char>(*p)) || *p == '/' || *p == '\\') return false;
  return true;
}

// out is cleared before path is read, so path must not point into out's own buffer.
bool MobNormaliseRelativePath(const char* path, std::string& out) {
  out.clear();
  if (!path || path[0] == '/') return false;
  for (const char* p = path; *p; ++p)
    if (isControl(static_cast<unsigned char>(*p)) || *p == '\\' || *p == ':') return false;
  for (const char* segment = path; *segment;) {
    const char* end = std::strchr(segment, '/');
    const std::size_t length = end ? static_cast<std::size_t>(end - segment) : std::strlen(segment);
    const std::string part(segment, length);
    if (part == "..") {
      // Drops the segments gathered so far: "a/../b" leaves out empty, not "a".
      out.clear();
      return false;
    }
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    segment += length + (end ? 1 : 0);
  }
  return true;
}

// Only the raw text must be non-empty; "./" passes although it normalises to nothing.
bool MobIsSafeRelativePath(const char* path) {
  std::string normalised;
  return path && *path && MobNormaliseRelativePath(path, normalised);
}

bool MobIsReservedLocalName(const char* name) {
  if (!name) return false;
  for (const char* file : kFrameworkFiles)
    if (isFileOrCopy(name, file)) return true;
  for (const char* prefix : kFrameworkPrefixes)
    if (hasPrefix(name, prefix)) return true;
  for (const std::string& file : reserved())
    if (isFileOrCopy(name, file.c_str()) || isKeptCopy(name, file.c_str())) return true;
  return false;
}

bool MobHasReservedSegment(const char* path) {
  if (!path) return false;
  std::string segment;
  for (const char* p = path;; ++p) {
    // The terminator ends a segment just as a slash does, so the last one is tested before the
    // loop returns.
    if (*p != '/' && *p != '\0') {
      segment += *p;
      continue;
    }
    if (MobIsReservedLocalName(segment.c_str())) return true;
    if (*p == '\0') return false;
    segment.clear();
  }
}

bool MobIsSafeLocalName(const char* name) { return MobIsPlainFileName(name) && !MobIsReservedLocalName(name); }

// A name already covered takes no slot: after "save.dat", adding "save.dat.bak" does nothing.
// Names beyond the limit are dropped silently.
void MobReserveLocalName(const char* name) {
  if (!name || !*name || MobIsReservedLocalName(name) || reserved().size() >= kMaxReserved) return;
  reserved().emplace_back(name);
}

// The fixed framework names stay reserved.
void MobClearReservedLocalNames() { reserved().clear(); }

bool MobIsWebUrl(const char* url) {
  static const char* const kWeb[] = {"http://", "https://"};
  return hasScheme(url, kWeb, 2);
}

bool MobIsOpenableUrl(const char* url) {
  static const char* const kOpenable[] = {"http://", "https://", "market:"};
  return hasScheme(url, kOpenable, 3);
}
