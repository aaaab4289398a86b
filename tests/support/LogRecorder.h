#pragma once
// Records the engine log's lines while it lives (one recorder at a time), then
// gives the log back to stderr.
#include <string>
#include <vector>

namespace testsupport {

class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // The lines written since the recorder was made.
  const std::vector<std::string>& lines() const;
};

}  // namespace testsupport
