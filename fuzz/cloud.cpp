// The cloud service's downloaded text files: status, update, support and package
// lists. The first byte picks the kind, the rest is the file. Downloads the files
// ask for are never started (no client is set up); only the reading is fuzzed.
#include <cstdint>

#include "CAppceleratorWrapper.h"
#include "FuzzSupport.h"
#include "engine/FileUtils.h"

namespace {

class ParsingWrapper : public CAppceleratorWrapper {
 public:
  using CAppceleratorWrapper::ParsePackageFile;
  using CAppceleratorWrapper::ParseStatusFile;
  using CAppceleratorWrapper::ParseSupportFile;
  using CAppceleratorWrapper::ParseUpdateFile;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::FileUtils::instance().setWritablePath(fuzz::workDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string path = fuzz::writeFile("cloud.txt", data + 1, size - 1);
  static ParsingWrapper wrapper;
  switch (data[0] & 3) {
    case 0: wrapper.ParseStatusFile(path.c_str()); break;
    case 1: wrapper.ParseUpdateFile(path.c_str()); break;
    case 2: wrapper.ParseSupportFile(path.c_str()); break;
    default: wrapper.ParsePackageFile(path.c_str()); break;
  }
  return 0;
}
