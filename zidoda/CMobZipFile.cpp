#include "zidoda/CMobZipFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <minizip/unzip.h>

#include "zidoda/CMobFile.h"
#include "zidoda/CMobSafeFolder.h"
#include "zidoda/MobLocalName.h"

namespace {

constexpr std::size_t kMaxNameBytes = 512;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr unsigned long kUnixHost = 3;  // "version made by" high byte

constexpr const char* kPartSuffix = ".part";

struct Entry {
  std::string name;  // normalised, relative to the content directory, the folder included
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

// The current entry's record, placed under `folder` (normalised); refused when its
// name or kind is unsafe, when it would replace or shadow one of the game's own
// files, or when it is too big.
bool readEntry(unzFile zip, const std::string& folder, Entry& entry) {
  unz_file_info64 info{};
  char name[kMaxNameBytes];
  if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // Empty, too long for the buffer, or a NUL inside the stored name.
  if (info.size_filename == 0 || info.size_filename >= sizeof name || std::strlen(name) != info.size_filename)
    return false;
  std::string normalised;
  if (!MobNormaliseRelativePath(name, normalised) || isSpecialFile(info)) return false;
  entry.directory = isDirectory(info, name);
  if (normalised.empty() && !entry.directory) return false;  // a file needs a name
  entry.name = folder.empty() || normalised.empty() ? folder + normalised : folder + "/" + normalised;
  if (MobHasReservedSegment(entry.name.c_str())) return false;
  entry.size = info.uncompressed_size;
  return entry.directory || entry.size <= CMobZipFile::kMaxEntryBytes;
}

// Calls visit(entry) for every entry in archive order; false at the first entry
// that cannot be read or is refused, or that visit refuses.
template <class Visit>
bool forEachEntry(unzFile zip, const std::string& folder, Visit visit) {
  int status = unzGoToFirstFile(zip);
  for (unsigned long seen = 0; status == UNZ_OK; status = unzGoToNextFile(zip)) {
    Entry entry;
    if (++seen > CMobZipFile::kMaxEntries || !readEntry(zip, folder, entry) || !visit(entry)) return false;
  }
  return status == UNZ_END_OF_LIST_OF_FILE;
}

// Unpacks the current entry beside its destination and renames it into place only
// when it is whole; a failed or damaged entry removes just its own part file.
bool extractCurrent(unzFile zip, const Entry& entry, const std::string& root, std::vector<char>& buffer) {
  const std::string path = root + entry.name;
  CMobSafeFolder folder;
  const char* name = folder.OpenParentOf(path.c_str(), true);
  if (!name || unzOpenCurrentFile(zip) != UNZ_OK) return false;
  const std::string part = std::string(name) + kPartSuffix;
  const int fd = folder.CreateFile(part.c_str());
  std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!out && fd >= 0) close(fd);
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
  ok = ok && folder.Rename(part.c_str(), name);
  if (!ok && fd >= 0) folder.Remove(part.c_str());
  return ok;
}

}  // namespace

bool CMobZipFile::Extract(const char* zipPath, const char* folder) {
  std::string base;
  if (!zipPath || !folder || !MobNormaliseRelativePath(folder, base)) return false;
  const std::string root = CMobFile::GetDownloadContentPath();
  if (root.empty() || root[0] != '/') return false;
  unzFile zip = unzOpen64(zipPath);
  if (!zip) return false;

  // Pass 1: every entry checked before anything is written.
  std::vector<std::string> directories;
  unsigned long long total = 0;
  bool ok = forEachEntry(zip, base, [&](const Entry& entry) {
    if (entry.directory) directories.push_back(root + entry.name);
    else total += entry.size;
    return total <= kMaxTotalBytes;
  });
  for (std::size_t i = 0; ok && i < directories.size(); ++i) ok = CMobFile::CreatePath(directories[i].c_str());
  // Pass 2: the files, their parent directories made on demand.
  std::vector<char> buffer(kReadChunk);
  ok = ok && forEachEntry(zip, base, [&](const Entry& entry) {
         return entry.directory || extractCurrent(zip, entry, root, buffer);
       });
  unzClose(zip);
  return ok;
}
