#pragma once
#include <string>

namespace testsupport {

// A fresh directory under the system temp dir, removed with everything in it
// when the object goes away. path() ends with '/'.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

  // Writes bytes to path() + name, creating parent folders; returns the full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  static std::string read(const std::string& fullPath);

 private:
  std::string path_;
};

// Folder of the test sources (tests/), for fixtures kept in the repo.
std::string testSourceDir();

}  // namespace testsupport
