#pragma once

#include <chrono>
#include <string>
#include <vector>

// When each frame was presented, for measuring the pacing of the program's own
// loop: written at the end of the run, one line per present, the seconds since
// the first present (bench/present_intervals.py reads it).
class PresentLog {
 public:
  // Room for `expected` presents is made now, so logging does not allocate
  // during play.
  PresentLog(std::string path, size_t expected);

  void presented();
  // False, with the reason on stderr, when the file cannot be written.
  bool write() const;

 private:
  std::string path_;
  std::vector<std::chrono::steady_clock::time_point> times_;
};
