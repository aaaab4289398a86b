/*
 * Writes a shell script that appends its first argument to a file, then polls that file until
 * enough lines have come or about two seconds have passed.
 */
#include "desktop_services/RecordingOpener.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace desktoptest {

RecordingOpener::RecordingOpener(const testsupport::TempDir& dir) : record_(dir.file("opened.txt")) {
  program_ = dir.write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record_ + "'\n");
  chmod(program_.c_str(), 0755);
}

std::vector<std::string> RecordingOpener::opened(size_t count) const {
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    lines.clear();
    const std::string text = testsupport::TempDir::read(record_);
    // Text after the last newline is still being written, so it is left out.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return lines;
}

}  // namespace desktoptest
