/*
 * Resolves relative resource names against an ordered list of roots and reads whole files into
 * strings or byte vectors. Both readers go through fullPath, which remembers hits in lookups_ and
 * notes relative names in requested_. Changing the roots drops the remembered hits, since a name
 * may now lead to a different file.
 */
#include "engine/FileUtils.h"

#include <fstream>
#include <sys/stat.h>

namespace engine {

namespace {

std::string withSlash(const std::string& dir) {
  // An empty dir stays empty; adding a slash would turn it into the filesystem root.
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + '/';
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

template <typename Container>
bool readWhole(const std::string& path, Container& out) {
  out.clear();
  // A directory can be opened as a stream on some platforms, so it is ruled out before the size is
  // measured.
  if (!isRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  // An empty file skips the read, as there is no first element to point at, and still counts as
  // success.
  if (size > 0 && !in.read(reinterpret_cast<char*>(&out[0]), size)) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils files;
  return files;
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
  roots_.clear();
  for (const std::string& root : roots) roots_.push_back(withSlash(root));
  lookups_.clear();
}

void FileUtils::addResourceRoot(const std::string& root) {
  roots_.push_back(withSlash(root));
  lookups_.clear();
}

std::string FileUtils::fullPath(const std::string& name) {
  if (name.empty() || isAbsolute(name)) return name;
  // Recorded before the look-up, so a remembered name is listed again after clearRequestedNames.
  requested_.insert(name);
  auto hit = lookups_.find(name);
  if (hit != lookups_.end()) return hit->second;
  for (const std::string& root : roots_) {
    std::string candidate = root + name;
    if (isRegularFile(candidate)) {
      lookups_.emplace(name, candidate);
      return candidate;
    }
  }
  // Misses are not remembered: a file that appears later is found by the next call.
  return name;
}

bool FileUtils::exists(const std::string& fullPath) const { return isRegularFile(fullPath); }

bool FileUtils::readText(const std::string& nameOrPath, std::string& out) {
  return readWhole(fullPath(nameOrPath), out);
}

bool FileUtils::readBytes(const std::string& nameOrPath, std::vector<uint8_t>& out) {
  return readWhole(fullPath(nameOrPath), out);
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = withSlash(dir); }

void FileUtils::reset() {
  roots_.clear();
  writable_.clear();
  popupNotify_ = true;
  lookups_.clear();
  requested_.clear();
}

}  // namespace engine
