// The cloud service's downloaded files, as they arrive in the document folder:
// status, update, support and package lists read, plain files and news pictures
// put in place. The first byte picks the kind (and, for the copies, the folder),
// the rest is the file. Downloads the files ask for are never started (no client
// is set up); only the handling is fuzzed.
//
// The document folder holds the files the game keeps for itself (the save, its
// backup, the error copy, a kept reset save, the analytics log); after every
// input each of them must still be there, byte for byte.
#include <cstdint>
#include <filesystem>
#include <string>

#include "online/CAppceleratorWrapper.h"
#include "FuzzSupport.h"
#include "KeptFiles.h"
#include "engine/FileUtils.h"
#include "zidoda/MobLocalName.h"

namespace fs = std::filesystem;

namespace {

// Where copies may be asked to go: the content folder itself and folders below it.
const char* const kCopyFolders[] = {"", "news", "level_data", "pack/extra"};

const std::string& docs() {
  static const std::string dir = fuzz::workDir() + "docs/";
  return dir;
}

class HandlingWrapper : public CAppceleratorWrapper {
 public:
  using CAppceleratorWrapper::CopyFile;
  using CAppceleratorWrapper::ParsePackageFile;
  using CAppceleratorWrapper::ParseStatusFile;
  using CAppceleratorWrapper::ParseSupportFile;
  using CAppceleratorWrapper::ParseUpdateFile;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(docs());
  engine::FileUtils::instance().setWritablePath(docs());
  fuzz::plantKeptFiles(docs());
  MobReserveLocalName("analytics_log.txt");  // as the desktop's services do
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Named like the files the game fetches; the handlers delete them when done.
  const std::string path = fuzz::writeFile("docs/downloaded.txt", data + 1, size - 1);
  static HandlingWrapper wrapper;
  const char* folder = kCopyFolders[(data[0] >> 3) & 3];
  switch (data[0] & 7) {
    case 0: wrapper.ParseStatusFile(path.c_str()); break;
    case 1: wrapper.ParseUpdateFile(path.c_str()); break;
    case 2: wrapper.ParseSupportFile(path.c_str()); break;
    case 3: wrapper.ParsePackageFile(path.c_str()); break;
    case 4: wrapper.CopyFile(path.c_str(), folder, false); break;
    default: wrapper.CopyFile(path.c_str(), folder, true); break;
  }
  fuzz::requireKeptFilesUnchanged(docs());
  // Everything else the input left goes, so each input starts from the same folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(docs()))
    if (!fuzz::isKeptFile(entry.path().filename().string())) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  return 0;
}
