/*
 * Saves and restores two switches as tagged words, built byte by byte so that the file does not
 * depend on the machine's byte order. Loading applies each value as soon as it is read, so
 * switches set before a truncated end stay changed although the result is false.
 */
#include "zidoda/MobGlobalData.h"

#include <cstdint>
#include <cstdio>

#include "engine/StartValues.h"
#include "zidoda/CMobFile.h"

namespace ZidOda {
bool g_bDisableKeychain = false;
bool g_bDisableAnalytics = false;
const engine::StartValues kStartValues(g_bDisableKeychain, g_bDisableAnalytics);
}  // namespace ZidOda

namespace {

enum GlobalDataTag : std::int32_t { kTagVersion = 0, kTagKeychain = 1, kTagAnalytics = 2 };

bool writeLE32(std::FILE* f, std::int32_t value) {
  // Shifting an unsigned copy gives the low byte first: 258 is written as 02 01 00 00.
  const auto v = static_cast<std::uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  return std::fwrite(b, 1, 4, f) == 4;
}

bool readLE32(std::FILE* f, std::int32_t* value) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  CMobFile::ReadInt(b, value);
  return true;
}

}  // namespace

void MobSaveGlobalData(const char* name) {
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, name);
  std::FILE* f = path[0] ? std::fopen(path, "w+b") : nullptr;
  if (!f) return;
  // With only the keychain off, the words are 0, 1, 1, 1, 2, 0.
  const std::int32_t words[6] = {kTagVersion,   1, kTagKeychain, ZidOda::g_bDisableKeychain,
                                 kTagAnalytics, ZidOda::g_bDisableAnalytics};
  for (const std::int32_t w : words)
    if (!writeLE32(f, w)) break;
  std::fclose(f);
}

bool MobLoadGlobalData(const char* name) {
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, name);
  if (!path[0]) return false;
  std::FILE* f = std::fopen(path, "rb");
  // Any failed open counts as a missing file.
  if (!f) return true;
  bool ok = true;
  std::int32_t tag;
  // A tail shorter than four bytes where a tag is expected ends the loop as a normal end of file.
  while (readLE32(f, &tag)) {
    if (tag != kTagVersion && tag != kTagKeychain && tag != kTagAnalytics) continue;
    std::int32_t value;
    if (!readLE32(f, &value)) {
      ok = false;
      break;
    }
    // Any non-zero value switches on. The version's value is read only to step past it.
    if (tag == kTagKeychain) ZidOda::g_bDisableKeychain = value != 0;
    if (tag == kTagAnalytics) ZidOda::g_bDisableAnalytics = value != 0;
  }
  std::fclose(f);
  return ok;
}
