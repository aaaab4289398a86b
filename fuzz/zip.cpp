// Content packages: ZIP archives unpacked into a folder of the download directory,
// and into the download directory itself, where the game keeps its save and the
// copies of it. After each run nothing may exist outside the folder unpacked into,
// inside it only plain files and directories (no links, no devices, no pipes) and
// none named like one of the game's files at any depth, and the game's files must
// hold their bytes.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "KeptFiles.h"
#include "engine/FileUtils.h"
#include "zidoda/CMobZipFile.h"
#include "zidoda/MobLocalName.h"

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

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Everything below the work folder after unpacking `zip` into `target` (a folder
// of the download directory, ending with '/').
void requireContained(const std::string& zip, const std::string& target) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fuzz::workDir())) {
    const std::string path = entry.path().string();
    if (entry.path().parent_path().string() + "/" == box() && fuzz::isKeptFile(entry.path().filename().string())) {
      continue;  // compared below
    }
    if (startsWith(path + "/", target) && path + "/" != target) {
      const fs::file_type type = entry.symlink_status().type();
      fuzz::require(type == fs::file_type::regular || type == fs::file_type::directory, "a link or special file");
      fuzz::require(!MobHasReservedSegment(path.substr(box().size()).c_str()), "a file named like the game's own");
    } else {
      // Only the input and the folders down to the target.
      fuzz::require(path == zip || startsWith(target, path + "/"), "a file outside the target folder");
    }
  }
  fuzz::requireKeptFilesUnchanged(box());
}

// Empties the download directory but for the game's files.
void clearBox() {
  for (const fs::directory_entry& entry : fs::directory_iterator(box()))
    if (!fuzz::isKeptFile(entry.path().filename().string())) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(box());
  engine::FileUtils::instance().setWritablePath(box());
  fuzz::plantKeptFiles(box());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string zip = fuzz::writeFile("in.zip", data, size);
  CMobZipFile::Extract(zip.c_str(), "out");
  requireContained(zip, box() + "out/");
  clearBox();
  CMobZipFile::Extract(zip.c_str(), "");
  requireContained(zip, box());
  clearBox();
  return 0;
}
