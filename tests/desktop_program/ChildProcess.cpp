/*
 * Starts programs by fork and exec. Both ways in share execChild, which sets up the child and
 * replaces it with the program. RunChild blocks until the program is done and collects its stderr
 * through a pipe, while RunningChild keeps only the process id and ends the child on kill or
 * destruction.
 */
#include "desktop_program/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/ProgramCommand.h"

namespace programtest {

namespace {

// In the forked child: stderr to `errFd` (or left alone when -1), then the program.
[[noreturn]] void execChild(const std::vector<std::string>& argv, const std::string& workingDir,
                            const std::vector<std::string>& extraEnv, int errFd) {
  if (errFd >= 0) dup2(errFd, STDERR_FILENO);
  if (chdir(workingDir.c_str()) != 0) _exit(126);
  // putenv keeps the pointer rather than a copy; extraEnv outlives the exec, so the strings stay
  // valid.
  for (const std::string& entry : extraEnv) putenv(const_cast<char*>(entry.c_str()));
  // The program (argv[0]) is one of this build's: under the emulator, if any.
  std::vector<std::string> words = testsupport::programCommand(argv[0]);
  words.insert(words.end(), argv.begin() + 1, argv.end());
  std::vector<char*> args;
  // Pointers are taken only once words is complete, as growing it could move the strings.
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  execv(args[0], args.data());
  // _exit skips the exit handlers and stdio buffers copied from the test process.
  _exit(127);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workingDir,
                     const std::vector<std::string>& extraEnv) {
  ChildResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    execChild(argv, workingDir, extraEnv, pipeFds[1]);
  }
  // While the parent holds a write end, read would never report the end.
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.errors.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after draining the pipe, since a child blocked on a full pipe would never exit.
  // A failed fork or a death by signal leaves status at -1.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

RunningChild::RunningChild(const std::vector<std::string>& argv, const std::string& workingDir,
                           const std::vector<std::string>& extraEnv) {
  pid_ = fork();
  if (pid_ == 0) execChild(argv, workingDir, extraEnv, -1);
}

RunningChild::~RunningChild() { kill(); }

bool RunningChild::running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

void RunningChild::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // Makes a second call, such as the destructor's after an explicit kill, return at the check
  // above.
  pid_ = -1;
}

}  // namespace programtest
