#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where the game's files come from. Resource names ("assets/images/hi/x.png") are
// looked up in an ordered list of roots, first match wins, so real content in the
// first root hides generated placeholder content in a later one. Absolute paths
// (the writable directory, downloads) are used as they are. Main thread only.
class FileUtils {
 public:
  static FileUtils& instance();

  // Each root is kept with a trailing '/'. Replacing the roots forgets look-ups.
  void setResourceRoots(const std::vector<std::string>& roots);
  void addResourceRoot(const std::string& root);
  const std::vector<std::string>& resourceRoots() const { return roots_; }

  // The first root that holds `name`, joined with it; absolute names unchanged;
  // a name found nowhere comes back unchanged, so the load that follows fails.
  // Every relative name asked for is recorded (see requestedNames).
  std::string fullPath(const std::string& name);
  bool exists(const std::string& fullPath) const;

  // Whole-file reads of a name or full path; false (and empty output) when the
  // file cannot be read.
  bool readText(const std::string& nameOrPath, std::string& out);
  bool readBytes(const std::string& nameOrPath, std::vector<uint8_t>& out);

  // Writable directory, always ending with '/'.
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const { return writable_; }

  // The "tell the user about missing files" switch; stored, never acted on.
  void setPopupNotify(bool on) { popupNotify_ = on; }
  bool popupNotify() const { return popupNotify_; }

  // Forgets remembered look-ups (part of the engine's purge).
  void purgeCaches() { lookups_.clear(); }

  // Relative resource names asked for since start (or the last clear), found or not.
  const std::set<std::string>& requestedNames() const { return requested_; }
  void clearRequestedNames() { requested_.clear(); }

  // Back to the start-up state: no roots, no writable path, nothing recorded.
  void reset();

 private:
  FileUtils() = default;
  static bool isAbsolute(const std::string& name) { return !name.empty() && name[0] == '/'; }

  std::vector<std::string> roots_;
  std::string writable_;
  bool popupNotify_ = true;
  std::unordered_map<std::string, std::string> lookups_;  // name -> full path, hits only
  std::set<std::string> requested_;
};

}  // namespace engine
