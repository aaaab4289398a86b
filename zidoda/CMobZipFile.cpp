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
#include "zidoda/MobLocalName.h"

namespace {

constexpr std::size_t kMaxNameBytes = 512;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr unsigned long kUnixHost = 3;  // "version made by" high byte

struct Entry {
  std::string name;
  bool directory = false;
  unsigned long long size = 0;
};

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
  if (!MobIsSafeRelativePath(entry.name.c_str()) || isSpecialFile(info)) return false;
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

// An entry that lands directly in the download content directory may not be one
// of the game's own files there (the save, its backup, the logs).
bool replacesReservedFile(const std::string& base, const std::string& name) {
  std::string relative = base == "./" ? name : base + name;
  while (relative.compare(0, 2, "./") == 0) relative.erase(0, 2);
  return relative.find('/') == std::string::npos && MobIsReservedLocalName(relative.c_str());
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
  if (!MobIsSafeRelativePath(base.c_str())) return false;
  if (base.back() != '/') base += '/';
  unzFile zip = unzOpen64(zipPath);
  if (!zip) return false;
  const std::string root = std::string(CMobFile::GetDownloadContentPath()) + base;

  // Pass 1: every entry checked before anything is written.
  std::vector<std::string> directories;
  unsigned long long total = 0;
  bool ok = forEachEntry(zip, [&](const Entry& entry) {
    if (entry.directory) directories.push_back(root + entry.name);
    else if (replacesReservedFile(base, entry.name)) return false;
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
