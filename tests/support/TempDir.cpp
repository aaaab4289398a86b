/*
 * Creates, fills and removes a temporary folder for a test, and locates the test sources.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "pogwump-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor. Symlinks inside are
  // removed without touching their targets.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  const fs::path full = fs::path(path_) / name;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << bytes;
  return full.string();
}

std::string TempDir::read(const std::string& fullPath) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(fullPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string testSourceDir() {
  // The environment variable takes precedence over the folder compiled in.
  const char* dir = std::getenv("POGWUMP_TEST_SOURCE");
  return std::string(dir ? dir : POGWUMP_TESTS_DIR) + "/";
}

}  // namespace testsupport
