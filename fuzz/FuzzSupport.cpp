#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fuzz {

namespace {

// A memory-backed folder when there is one: the save commits with fsync and the
// ZIP target rewrites its input each run, which on a disk file system costs a
// flush per execution and cut those targets to a third of their speed.
std::string baseDir() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/') return tmp;
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return "/tmp";
}

std::string makeWorkDir() {
  std::string pattern = baseDir() + "/pogwump-fuzz-XXXXXX";
  require(mkdtemp(pattern.data()) != nullptr, "cannot make the work folder");
  return pattern + "/";
}

void removeWorkDir() {
  std::error_code ignored;
  std::filesystem::remove_all(workDir(), ignored);
}

}  // namespace

const std::string& workDir() {
  static const std::string dir = makeWorkDir();
  static const int registered = std::atexit(removeWorkDir);
  (void)registered;
  return dir;
}

std::string writeFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = workDir() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  require(bool(out.flush()), "cannot write an input file");
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void clearDir(const std::string& path) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  // abort() skips the exit handlers; libFuzzer keeps the input that led here.
  removeWorkDir();
  std::abort();
}

}  // namespace fuzz
