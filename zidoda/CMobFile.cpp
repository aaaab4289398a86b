/*
 * Forms full paths in the writable directories, copies and compares files, creates folders and
 * decodes stored numbers. The directories sit in static buffers that stay empty until a usable
 * value is known; the path builders fetch them through the getters and join the name on. A path
 * that cannot be formed comes out as "", which callers can test or simply fail to open. Writing
 * below the document directory goes through CMobSafeFolder, while the number readers just walk a
 * pointer through memory and leave bounds to the caller.
 */
#include "zidoda/CMobFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StartValues.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/CMobSafeFolder.h"

namespace {

char s_szCachePath[CMobFile::kMaxPath];
char s_szDocPath[CMobFile::kMaxPath];
char s_szDownloadContentPath[CMobFile::kMaxPath];
const engine::StartValues kStartValues(s_szCachePath, s_szDocPath, s_szDownloadContentPath);

constexpr std::size_t kCopyBufferSize = 8192;

// dst := a + b when it fits in size bytes, else "". Returns dst.
const char* join(char* dst, std::size_t size, const char* a, const char* b) {
  // snprintf returns the length the whole text would need, so a result of `size` or more means it
  // was cut. With 256 bytes, 255 characters fit and 256 give "". A null part counts as empty.
  if (!dst || size == 0) return dst;
  const int n = std::snprintf(dst, size, "%s%s", a ? a : "", b ? b : "");
  if (n < 0 || static_cast<std::size_t>(n) >= size) dst[0] = '\0';
  return dst;
}

// dst := dir + name when dir is an absolute directory and the result fits, else
// "": a directory that could not be formed never turns names into relative paths.
const char* joinInDir(char* dst, std::size_t size, const char* dir, const char* name) {
  if (!dir || dir[0] != '/') {
    if (dst && size > 0) dst[0] = '\0';
    return dst;
  }
  return join(dst, size, dir, name);
}

// Fills a cached directory once a non-empty value is known.
char* fillOnce(char* cache, const char* value) {
  // An empty or overlong value leaves the cache empty, so the next call tries again. Once filled,
  // later values are ignored and the returned pointer keeps its text.
  if (cache[0] == '\0') join(cache, CMobFile::kMaxPath, value, "");
  return cache;
}

// memcpy allows any alignment, and the shifts give the same value on any byte order: 01 02 00 00
// reads as 513. Widening before the shift keeps the top byte out of the sign bit of an int.
std::uint32_t readLE32(const unsigned char* p) {
  unsigned char b[4];
  std::memcpy(b, p, 4);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The caller must go on from the returned pointer, as the width depends on the version. From 13 on
// the low word comes first: the words 1 and 1 give 4294967297 and take 8 bytes.
unsigned char* readAmount(int version, unsigned char* p, unsigned long long* out) {
  if (version >= 13) {
    *out = static_cast<unsigned long long>(readLE32(p)) |
           static_cast<unsigned long long>(readLE32(p + 4)) << 32;
    return p + 8;
  }
  *out = readLE32(p);
  return p + CMobFile::g_nSizeOfLong;
}

// Leaves the position at the start, so the caller can read the file straight away.
long fileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return length;
}

}  // namespace

char* CMobFile::CreateCachePath() {
  const char* platformPath = CMobPlatformServices::Current().CachePath();
  // The built-in path stands in for a null answer, not for an empty one.
  return fillOnce(s_szCachePath, platformPath ? platformPath : POGWUMP_CACHE_PATH);
}

char* CMobFile::GetCachePath() { return CreateCachePath(); }

char* CMobFile::GetDocPath() {
  return fillOnce(s_szDocPath, engine::FileUtils::instance().writablePath().c_str());
}

// Downloaded content shares the document directory; while that is unknown, this one stays empty
// too.
char* CMobFile::GetDownloadContentPath() { return fillOnce(s_szDownloadContentPath, GetDocPath()); }

bool CMobFile::CheckDocPath() {
  const std::string& wanted = engine::FileUtils::instance().writablePath();
  const char* dir = GetDocPath();
  const char* problem = nullptr;
  // `dir` is what paths are built from, while `wanted` serves to explain why it is unusable: it is
  // non-empty but `dir` is not absolute when it was too long or relative.
  if (dir[0] != '/') {
    problem = wanted.empty() ? "no document directory is known" : "the path is too long or not absolute";
  } else if (!CreatePath(dir)) {
    problem = std::strerror(errno);
  } else if (access(dir, W_OK) != 0) {
    problem = std::strerror(errno);
  }
  if (problem) engine::Log::write("cannot use the data folder \"%s\" (%s): nothing will be saved", wanted.c_str(), problem);
  return problem == nullptr;
}

const char* CMobFile::GetFileWithCachePath(char* dst, const char* name) {
  return joinInDir(dst, kMaxPath, GetCachePath(), name);
}

const char* CMobFile::GetFileWithDocPath(char* dst, const char* name) {
  return joinInDir(dst, kMaxPath, GetDocPath(), name);
}

const char* CMobFile::GetFileWithDocPath(char* dst, std::size_t size, const char* name) {
  return joinInDir(dst, size, GetDocPath(), name);
}

const char* CMobFile::GetFileWithDownloadContentPath(char* dst, const char* name) {
  return joinInDir(dst, kMaxPath, GetDownloadContentPath(), name);
}

const char* CMobFile::GetFileWithResPath(char* dst, const char* name) {
  const std::string full = engine::FileUtils::instance().fullPath(name ? name : "");
  return join(dst, kMaxPath, full.c_str(), "");
}

const char* CMobFile::MakeFullPathFromRelative(char* dst, const char* name) {
  return GetFileWithResPath(dst, name);
}

bool CMobFile::CopyFile(const char* from, const char* to) {
  // The source is opened first, so one that cannot be read leaves an existing destination as it
  // was.
  std::FILE* in = std::fopen(from, "rb");
  if (!in) return false;
  // The destination is opened without following a link, on it or on the way.
  CMobSafeFolder folder;
  const char* name = folder.OpenParentOf(to, false);
  const int fd = name ? folder.OpenFile(name, O_CREAT | O_TRUNC) : -1;
  std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!out) {
    // fdopen takes over the descriptor only when it succeeds; otherwise it has to be closed here.
    if (fd >= 0) close(fd);
    std::fclose(in);
    return false;
  }
  auto* buffer = static_cast<unsigned char*>(std::malloc(kCopyBufferSize));
  bool ok = buffer != nullptr;
  while (ok && !std::feof(in)) {
    const std::size_t got = std::fread(buffer, 1, kCopyBufferSize, in);
    // A short read is normal at the end of the file and fails the copy only with an error set. A
    // file of exactly 8192 bytes takes a second, empty round before feof() holds.
    if (got < kCopyBufferSize && std::ferror(in)) ok = false;
    else if (std::fwrite(buffer, 1, got, out) < got) ok = false;
  }
  std::free(buffer);
  std::fclose(in);
  // A close that fails lost buffered bytes: the copy is incomplete.
  if (std::fclose(out) != 0) ok = false;
  if (!ok) folder.Remove(name);
  return ok;
}

int CMobFile::CompareFiles(const char* a, const char* b, unsigned long* firstDiff) {
  // The offset is 0 for every result but -4, so it means something only together with that one.
  if (firstDiff) *firstDiff = 0;
  std::FILE* fa = std::fopen(a, "rb");
  if (!fa) return -1;
  std::FILE* fb = std::fopen(b, "rb");
  if (!fb) {
    std::fclose(fa);
    return -2;
  }
  const long length = fileLength(fa);
  int result = 0;
  if (length < 0) {
    result = -1;
  } else if (fileLength(fb) != length) {
    // Equal lengths let one size serve both buffers. Two empty files skip the reading and count as
    // the same.
    result = -3;
  } else if (length > 0) {
    const auto size = static_cast<std::size_t>(length);
    auto* imageA = static_cast<unsigned char*>(std::malloc(size));
    auto* imageB = static_cast<unsigned char*>(std::malloc(size));
    if (!imageA || !imageB) {
      result = -5;
    } else if (std::fread(imageA, 1, size, fa) != size) {
      result = -1;
    } else if (std::fread(imageB, 1, size, fb) != size) {
      result = -2;
    } else if (std::memcmp(imageA, imageB, size) != 0) {
      // The loop needs no bound because memcmp has found a difference: "abcd" against "abXd" stops
      // at offset 2.
      std::size_t i = 0;
      while (imageA[i] == imageB[i]) ++i;
      if (firstDiff) *firstDiff = i;
      result = -4;
    }
    std::free(imageA);
    std::free(imageB);
  }
  std::fclose(fa);
  std::fclose(fb);
  return result;
}

bool CMobFile::Exists(const char* fullPath) {
  return fullPath && engine::FileUtils::instance().exists(fullPath);
}

bool CMobFile::PathExists(const char* path) {
  return CMobPlatformServices::Current().PathExists(path).value_or(true);
}

bool CMobFile::CreateDir(const char* path) {
  struct stat st {};
  if (stat(path, &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  // EEXIST counts as success, so a folder made by someone else between stat and mkdir is no
  // failure.
  return mkdir(path, 0777) == 0 || errno == EEXIST;
}

bool CMobFile::CreatePath(const char* path) {
  if (!path) return false;
  char work[kMaxPath];
  if (std::strlen(path) >= sizeof work) {
    errno = ENAMETOOLONG;
    return false;
  }
  // Below the document directory no folder on the way may be a link.
  if (CMobSafeFolder::LiesBelowDocPath(path)) return CMobSafeFolder().Open(path, true);
  std::strcpy(work, path);
  // Cuts the copy at each slash in turn to create the parents first. For "/a//b/" it makes "/a",
  // skips the empty segment, makes "/a//b", and the last call finds that folder there.
  for (char* slash = std::strchr(work, '/'); slash; slash = std::strchr(slash + 1, '/')) {
    if (slash == work || slash[-1] == '/') continue;  // empty segment
    *slash = '\0';
    const bool ok = CreateDir(work);
    *slash = '/';
    if (!ok) return false;
  }
  return CreateDir(work);
}

bool CMobFile::RemoveDir(const char* path) {
  return CMobPlatformServices::Current().RemoveDir(path).value_or(false);
}

bool CMobFile::ExcludeFileFromBackup(const char*) { return true; }

bool CMobFile::ExcludePathFromBackup(const char*) { return true; }

// Expects a bare file name, since a dot in a folder's name would count too. "a.tar.gz" gives "gz".
const char* CMobFile::GetExt(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot ? dot + 1 : "";
}

// A path that ends in a separator gives "".
const char* CMobFile::StripPath(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

unsigned char* CMobFile::ReadBool(unsigned char* p, bool* out) {
  *out = *p != 0;
  return p + 1;
}

unsigned char* CMobFile::ReadInt(unsigned char* p, int* out) {
  *out = static_cast<int>(readLE32(p));
  return p + 4;
}

// Goes through a signed 32-bit value so that the sign survives where long has 64 bits: FF FF FF FF
// gives -1, but 4294967295 in ReadUnsignedLong.
unsigned char* CMobFile::ReadLong(unsigned char* p, long* out) {
  *out = static_cast<std::int32_t>(readLE32(p));
  return p + g_nSizeOfLong;
}

unsigned char* CMobFile::ReadUnsignedLong(unsigned char* p, unsigned long* out) {
  *out = readLE32(p);
  return p + g_nSizeOfLong;
}

unsigned char* CMobFile::ReadDWord(unsigned char* p, unsigned long* out) {
  return ReadUnsignedLong(p, out);
}

unsigned char* CMobFile::ConvertDWordToCredit(int version, unsigned char* p,
                                              unsigned long long* out) {
  return readAmount(version, p, out);
}

unsigned char* CMobFile::ConvertDWordToExperience(int version, unsigned char* p,
                                                  unsigned long long* out) {
  return readAmount(version, p, out);
}
