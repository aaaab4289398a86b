// Opening a link where nothing can open it: the player is told on stderr.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/desktop/UrlOpener.h"
#include "support/TempDir.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// stderr goes to a file for the life of the object.
class StderrToFile {
 public:
  // Works on the descriptor and not on a stream, so text from child processes that inherit stderr
  // is caught too. The duplicate in saved_ is what lets the destructor put the old stderr back.
  explicit StderrToFile(const std::string& path) : saved_(dup(STDERR_FILENO)) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    // Descriptor 2 now refers to the file as well, so this one is no longer needed.
    close(fd);
  }
  ~StderrToFile() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// Waits (bounded) until the file holds `lines` complete lines.
std::string waitForLines(const std::string& path, int lines) {
  std::string text;
  // At most 600 tries 5 ms apart, about three seconds. On timeout the text so far is returned, so
  // a missing line fails an expectation and does not hang the test.
  for (int i = 0; i < 600; ++i) {
    text = testsupport::TempDir::read(path);
    int n = 0;
    for (char c : text) n += c == '\n';
    if (n >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return text;
}

}  // namespace

TEST(UrlOpener, MissingOrFailingOpenerIsOneLineNamingTheAddressNotTheMessage) {
  testsupport::TempDir tmp;
  // Stands for an opener that starts but has no program for the address; its exit status 3 must
  // turn up in the message.
  const std::string failing = tmp.write("no-handler.sh", "#!/bin/sh\nexit 3\n");
  const std::string working = tmp.write("works.sh", "#!/bin/sh\necho \"$1\" > '" + tmp.file("opened") + "'\n");
  chmod(failing.c_str(), 0755);
  chmod(working.c_str(), 0755);
  const std::string log = tmp.file("stderr.txt");
  {
    // The block ends the redirection before the checks, so that their own output goes to the real
    // stderr.
    StderrToFile redirect(log);
    desktop::OpenInBackground(working, "https://pogwump.invalid/ok");
    // Each opening runs in the background, so each is waited for before the next. The count rises
    // from 1 to 2 because both failures add to the same log.
    waitForLines(tmp.file("opened"), 1);
    desktop::OpenInBackground(tmp.file("not-installed"), "mailto:help@pogwump.invalid?body=secret%20text");
    waitForLines(log, 1);
    desktop::OpenInBackground(failing, "https://pogwump.invalid/share?text=hello");
    waitForLines(log, 2);
  }
  const std::string text = testsupport::TempDir::read(log);
  // The address is cut at the question mark, so the text of a mail or a shared message is not
  // printed.
  EXPECT_THAT(text, HasSubstr("pogwump: could not open mailto:help@pogwump.invalid: " + tmp.file("not-installed") +
                              " is not installed\n"));
  EXPECT_THAT(text, HasSubstr("pogwump: could not open https://pogwump.invalid/share: " + failing +
                              " found nothing to open it with (exit status 3)\n"));
  EXPECT_THAT(text, Not(HasSubstr("secret")));
  // An opening that works reports nothing.
  EXPECT_THAT(text, Not(HasSubstr("/ok")));
  EXPECT_EQ(testsupport::TempDir::read(tmp.file("opened")), "https://pogwump.invalid/ok\n");
  // For xdg-open itself the line also names the package that provides it.
  EXPECT_THAT(desktop::OpenFailureLine("xdg-open", "https://x.invalid", desktop::kOpenerNotStarted),
              HasSubstr("xdg-utils"));
}
