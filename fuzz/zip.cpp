// Content packages: ZIP archives unpacked into a folder of the download directory.
// After each run nothing may exist outside that folder, and inside it only plain
// files and directories: no links, no devices, no pipes.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "zidoda/CMobZipFile.h"

namespace fs = std::filesystem;

namespace {

const std::string& box() {
  static const std::string dir = fuzz::workDir() + "box/";
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directory(box());
  engine::FileUtils::instance().setWritablePath(box());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string zip = fuzz::writeFile("in.zip", data, size);
  CMobZipFile::Extract(zip.c_str(), "out");
  for (const fs::directory_entry& top : fs::directory_iterator(fuzz::workDir()))
    fuzz::require(top.path() == zip || top.path() == fs::path(box()).parent_path(), "a file beside the target");
  for (const fs::directory_entry& top : fs::directory_iterator(box()))
    fuzz::require(top.path().filename() == "out", "a file outside the target folder");
  if (fs::exists(box() + "out")) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(box() + "out")) {
      const fs::file_type type = entry.symlink_status().type();
      fuzz::require(type == fs::file_type::regular || type == fs::file_type::directory, "a link or special file");
    }
  }
  fuzz::clearDir(box());
  return 0;
}
