#pragma once
// A stand-in for the desktop's opener: a script that writes each address it is
// given, one a line, into a file of the test's temp folder.
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace desktoptest {

class RecordingOpener {
 public:
  explicit RecordingOpener(const testsupport::TempDir& dir);

  // The script, to hand to DesktopPlatformServices.
  const std::string& program() const { return program_; }
  // The addresses opened so far, once `count` have arrived (bounded wait; the
  // openers run side by side, so their order is not fixed).
  std::vector<std::string> opened(size_t count) const;

 private:
  std::string program_;
  std::string record_;
};

}  // namespace desktoptest
