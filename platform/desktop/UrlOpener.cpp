#include "platform/desktop/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace desktop {

namespace {

// What the line names: scheme and address, not the share text or mail body.
std::string withoutQuery(const std::string& url) {
  std::string shown = url.substr(0, url.find('?'));
  for (char& c : shown)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return shown;
}

std::string failedPrefix(const std::string& program, const std::string& url) {
  return "pogwump: could not open " + withoutQuery(url) + ": " + program +
         " found nothing to open it with (exit status ";
}

void writeAll(const char* text, size_t size) {
  if (write(STDERR_FILENO, text, size) < 0) _exit(1);
}

// In the watcher process, a fork of a threaded program: only fork, exec, wait
// and write from here on, with the texts prepared before the fork.
[[noreturn]] void watchOpener(char* const argv[], const std::string& notStarted, const std::string& failed) {
  const pid_t opener = fork();
  if (opener == 0) {
    execvp(argv[0], argv);
    _exit(kOpenerNotStarted);
  }
  int status = 0;
  if (opener < 0 || waitpid(opener, &status, 0) != opener) _exit(0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  if (code == kOpenerNotStarted) {
    writeAll(notStarted.data(), notStarted.size());
  } else if (code != 0) {
    char line[1024];
    size_t n = failed.size() < sizeof(line) - 8 ? failed.size() : sizeof(line) - 8;
    for (size_t i = 0; i < n; ++i) line[i] = failed[i];
    if (code >= 100) line[n++] = char('0' + code / 100);
    if (code >= 10) line[n++] = char('0' + code / 10 % 10);
    line[n++] = char('0' + code % 10);
    line[n++] = ')';
    line[n++] = '\n';
    writeAll(line, n);
  }
  _exit(0);
}

}  // namespace

std::string OpenFailureLine(const std::string& program, const std::string& url, int exitStatus) {
  if (exitStatus != kOpenerNotStarted) return failedPrefix(program, url) + std::to_string(exitStatus) + ")";
  std::string line = "pogwump: could not open " + withoutQuery(url) + ": " + program + " is not installed";
  if (program == "xdg-open") line += " (Debian's xdg-utils package provides it)";
  return line;
}

// The game forks a short-lived child and reaps it at once; the child's own child,
// left to init, watches the opener, so neither a zombie nor a wait stays behind.
void OpenInBackground(const std::string& program, const std::string& url) {
  const std::string notStarted = OpenFailureLine(program, url, kOpenerNotStarted) + "\n";
  const std::string failed = failedPrefix(program, url);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};

  const pid_t child = fork();
  if (child < 0) {
    std::fputs(notStarted.c_str(), stderr);
    return;
  }
  if (child == 0) {
    // The watcher may outlive the game: it must not keep the game's files open
    // (the data folder's lock above all). The opener still gets stdin, stdout, stderr.
    close_range(3, ~0U, 0);
    if (fork() == 0) watchOpener(argv, notStarted, failed);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace desktop
