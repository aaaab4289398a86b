#pragma once
// Runs a program to its end as a child process, with its own working folder and
// extra environment, and collects its exit status and what it wrote to stderr.
#include <string>
#include <vector>

namespace programtest {

struct ChildResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string errors;
};

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workingDir,
                     const std::vector<std::string>& extraEnv = {});

// A child left running: started by StartChild, ended (SIGKILL) and reaped when
// the object goes away.
class RunningChild {
 public:
  RunningChild(const std::vector<std::string>& argv, const std::string& workingDir,
               const std::vector<std::string>& extraEnv = {});
  ~RunningChild();
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

  bool running() const;
  // Ends it with SIGKILL, as a crash would, and waits for it.
  void kill();

 private:
  int pid_ = -1;
};

}  // namespace programtest
