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

}  // namespace programtest
