/*
 * Turns a list of ZipEntry into an archive file, one addEntry call each, and stops adding at the
 * first failure but still closes the archive.
 */
#include "ZipWriter.h"

#include <sys/stat.h>
#include <zlib.h>

#include <minizip/zip.h>

namespace {

constexpr unsigned long kMadeOnUnix = (3ul << 8) | 20;

bool addEntry(zipFile zip, const ZipEntry& entry) {
  zip_fileinfo info{};
  const bool directory = !entry.name.empty() && entry.name.back() == '/';
  const unsigned long mode = entry.symlink ? (S_IFLNK | 0777) : directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
  // The upper 16 bits hold the Unix mode: a regular file, octal 100644, gives 0x81A40000.
  info.external_fa = mode << 16;
  const int method = entry.stored || directory ? 0 : Z_DEFLATED;
  if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, Z_BEST_SPEED, 0,
                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0) != ZIP_OK)
    return false;
  const bool wrote = entry.data.empty() ||
                     zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK;
  // Closing comes first in the condition so that the entry is closed even after a failed write.
  return zipCloseFileInZip(zip) == ZIP_OK && wrote;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) ok = ok && addEntry(zip, entry);
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}
