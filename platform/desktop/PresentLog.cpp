/*
 * Collects one steady-clock time per presented frame in memory and touches the file only in write,
 * which turns the times into seconds since the first.
 */
#include "platform/desktop/PresentLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

PresentLog::PresentLog(std::string path, size_t expected) : path_(std::move(path)) { times_.reserve(expected); }

void PresentLog::presented() { times_.push_back(std::chrono::steady_clock::now()); }

bool PresentLog::write() const {
  std::FILE* file = std::fopen(path_.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "pogwump: cannot write the frame log %s: %s\n", path_.c_str(), std::strerror(errno));
    return false;
  }
  for (const auto& t : times_) {
    std::fprintf(file, "%.6f\n", std::chrono::duration<double>(t - times_.front()).count());
  }
  // Buffered output may reach the disk only at fclose, so a full disk can first show up here.
  const bool ok = std::fclose(file) == 0;
  if (!ok) std::fprintf(stderr, "pogwump: cannot write the frame log %s\n", path_.c_str());
  return ok;
}
