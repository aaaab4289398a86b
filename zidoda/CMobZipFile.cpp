#include "zidoda/CMobZipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <minizip/unzip.h>

#include "zidoda/CMobFile.h"

namespace {

constexpr std::size_t kMaxNameBytes = 512;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr unsigned long kUnixHost = 3;  // "version made by" high byte

struct Entry {
  std::string name;
  bool directory = false;
  unsigned long long size = 0;
};

// A relative path that cannot leave the directory it is joined to.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// Symbolic links, devices and the like, as recorded by a Unix archiver.
bool isSpecialFile(const unz_file_info64& info) {
  if ((info.version >> 8) != kUnixHost) return false;
  const unsigned long type = (info.external_fa >> 16) & S_IFMT;
  return type != 0 && type != S_IFREG && type != S_IFDIR;
}

bool isDirectory(const unz_file_info64& info, const std::string& name) {
  if (name.back() == '/') return true;
  return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & S_IFMT) == S_IFDIR;
}

// The current entry's record, refused when its name or kind is unsafe or it is too big.
bool readEntry(unzFile zip, Entry& entry) {
  unz_file_info64 info{};
  char name[kMaxNameBytes];
  if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // Too long for the buffer, or a NUL inside the stored name.
  if (info.size_filename >= sizeof name || std::strlen(name) != info.size_filename) return false;
  entry.name = name;
  if (!isSafeRelativePath(entry.name) || isSpecialFile(info)) return false;
  entry.directory = isDirectory(info, entry.name);
  entry.size = info.uncompressed_size;
  return entry.directory || entry.size <= CMobZipFile::kMaxEntryBytes;
}

// Calls visit(entry) for every entry in archive order; false at the first entry
// that cannot be read or is refused, or that visit refuses.
template <class Visit>
bool forEachEntry(unzFile zip, Visit visit) {
  int status = unzGoToFirstFile(zip);
  for (unsigned long seen = 0; status == UNZ_OK; status = unzGoToNextFile(zip)) {
    Entry entry;
    if (++seen > CMobZipFile::kMaxEntries || !readEntry(zip, entry) || !visit(entry)) return false;
  }
  return status == UNZ_END_OF_LIST_OF_FILE;
}

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Refuses to write through a symbolic link already at the destination.
std::FILE* openForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

// Unpacks the current entry to path; a failed or damaged entry leaves no file.
bool extractCurrent(unzFile zip, const Entry& entry, const std::string& path, std::vector<char>& buffer) {
  if (!CMobFile::CreatePath(parentOf(path).c_str())) return false;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::FILE* out = openForWriting(path);
  bool ok = out != nullptr;
  unsigned long long written = 0;
  while (ok) {
    const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    written += static_cast<unsigned long long>(got);
    ok = written <= entry.size && std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out) ==
                                      static_cast<std::size_t>(got);
  }
  // Closing checks the CRC of what was read.
  ok = unzCloseCurrentFile(zip) == UNZ_OK && ok && written == entry.size;
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok && out) std::remove(path.c_str());
  return ok;
}

}  // namespace

bool CMobZipFile::Extract(const char* zipPath, const char* folder) {
  if (!zipPath || !folder) return false;
  std::string base = *folder ? folder : "./";
  if (!isSafeRelativePath(base)) return false;
  if (base.back() != '/') base += '/';
  unzFile zip = unzOpen64(zipPath);
  if (!zip) return false;
  const std::string root = std::string(CMobFile::GetDownloadContentPath()) + base;

  // Pass 1: every entry checked before anything is written.
  std::vector<std::string> directories;
  unsigned long long total = 0;
  bool ok = forEachEntry(zip, [&](const Entry& entry) {
    if (entry.directory) directories.push_back(root + entry.name);
    else total += entry.size;
    return total <= kMaxTotalBytes;
  });
  for (std::size_t i = 0; ok && i < directories.size(); ++i) ok = CMobFile::CreatePath(directories[i].c_str());
  // Pass 2: the files, their parent directories made on demand.
  std::vector<char> buffer(kReadChunk);
  ok = ok && forEachEntry(zip, [&](const Entry& entry) {
         return entry.directory || extractCurrent(zip, entry, root + entry.name, buffer);
       });
  unzClose(zip);
  return ok;
}
