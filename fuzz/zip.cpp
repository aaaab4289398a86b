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

// The download directory sits this many folders below the work folder, so that a
// name climbing out of the target by up to as many levels still lands where the
// check below looks.
constexpr int kDepth = 8;

const std::string& box() {
  static const std::string dir = [] {
    std::string path = fuzz::workDir();
    for (int i = 0; i < kDepth; ++i) path += "up/";
    return path;
  }();
  return dir;
}

const std::string& target() {
  static const std::string dir = box() + "out/";
  return dir;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(box());
  engine::FileUtils::instance().setWritablePath(box());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string zip = fuzz::writeFile("in.zip", data, size);
  CMobZipFile::Extract(zip.c_str(), "out");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fuzz::workDir())) {
    const std::string path = entry.path().string();
    if (startsWith(path + "/", target())) {
      const fs::file_type type = entry.symlink_status().type();
      fuzz::require(type == fs::file_type::regular || type == fs::file_type::directory, "a link or special file");
    } else {
      // Only the input and the folders down to the target.
      fuzz::require(path == zip || startsWith(box(), path + "/"),
                    "a file outside the target folder");
    }
  }
  fuzz::clearDir(box());
  return 0;
}
