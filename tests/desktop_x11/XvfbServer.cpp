/*
 * Xvfb runs as a child process that reports its display number through a pipe, after which the
 * constructor connects a client to it. A failure on the way leaves display() empty, and the
 * destructor copes with such a half-built object because it checks the connection and stopChild()
 * ignores pids that are not positive.
 */
#include "desktop_x11/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace x11test {

namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads the display number Xvfb writes on the pipe once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 100 ms lets the deadline be checked; a timeout or an interrupted poll
    // simply tries again.
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    // End of file means that the server exited without reporting, so the wait ends early.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return "";
}

// Starts program with args as a child that dies with the test.
pid_t startChild(const char* program, std::initializer_list<const char*> args) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    execv(program, argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffered output inherited
    // from the test.
    _exit(127);
  }
  return pid;
}

void stopChild(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // 200 tries of 10 ms give the child about two seconds to leave by itself. A successful waitpid
  // also reaps it, so no zombie stays behind.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kWindowManager = "/usr/bin/evilwm";

}  // namespace

bool XvfbInstalled() { return access(kXvfb, X_OK) == 0; }
bool WindowManagerInstalled() { return access(kWindowManager, X_OK) == 0; }

XvfbServer::XvfbServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fdText = std::to_string(fds[1]);
  pid_ = startChild(kXvfb, {"-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp"});
  // The parent must close its copy of the write end, or the read would never see end of file when
  // the child dies.
  close(fds[1]);
  const std::string number = pid_ > 0 ? readDisplayNumber(fds[0]) : "";
  close(fds[0]);
  if (number.empty()) return;
  display_ = ":" + number;
  client_ = XOpenDisplay(display_.c_str());
  if (!client_) display_.clear();
}

XvfbServer::~XvfbServer() {
  // Clients go before the server they are connected to.
  stopChild(windowManager_);
  if (client_) XCloseDisplay(client_);
  stopChild(pid_);
}

bool XvfbServer::startWindowManager() {
  if (!client_ || !WindowManagerInstalled()) return false;
  windowManager_ = startChild(kWindowManager, {"-display", display_.c_str(), "-fn", "fixed"});
  // A window manager announces itself with this property on the root window.
  const Atom check = XInternAtom(client_, "_NET_SUPPORTING_WM_CHECK", False);
  // Waits up to about five seconds; items stays 0 while the property is absent.
  for (int i = 0; i < 500; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(client_, DefaultRootWindow(client_), check, 0, 1, False, AnyPropertyType, &type, &format,
                       &items, &after, &data);
    if (data) XFree(data);
    if (items > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace x11test
