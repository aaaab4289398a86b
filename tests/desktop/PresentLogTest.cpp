// The --frame-log option and the file it writes: one line per present, the
// seconds since the first, in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/PresentLog.h"
#include "support/TempDir.h"

namespace {

// Three presents, each followed by a sleep of at least 5 ms, so the second reads 0.005 or more and
// the third at least 0.005 after that. The sleep after the last present adds nothing to the log.
TEST(PresentLog, WritesTheSecondsOfEachPresentSinceTheFirst) {
  testsupport::TempDir dir;
  PresentLog log(dir.file("frames.log"), 4);
  for (int i = 0; i < 3; ++i) {
    log.presented();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(log.write());
  std::istringstream lines(testsupport::TempDir::read(dir.file("frames.log")));
  std::vector<double> seconds;
  // Stops at the end of the text or at the first word that is not a number, so a malformed line
  // shows up as a wrong count below.
  for (double s = 0; lines >> s;) seconds.push_back(s);
  ASSERT_EQ(seconds.size(), 3u);
  EXPECT_EQ(seconds[0], 0.0);
  EXPECT_GE(seconds[1], 0.005);
  EXPECT_GE(seconds[2] - seconds[1], 0.005);
}

TEST(PresentLog, ReportsAFileItCannotWrite) {
  testsupport::TempDir dir;
  // The folder "missing" is not created, so the file cannot be opened.
  PresentLog log(dir.file("missing/frames.log"), 1);
  log.presented();
  EXPECT_FALSE(log.write());
}

TEST(PresentLog, TheOptionNamesTheFile) {
  const char* given[] = {"pogwump", "--frame-log", "run.log"};
  DesktopOptions options;
  std::string error;
  ASSERT_TRUE(DesktopOptions::parse(3, given, options, error)) << error;
  EXPECT_EQ(options.frameLogPath, "run.log");
  // The value is there but empty: the count is still 3, so this is not the case of an absent
  // value.
  const char* empty[] = {"pogwump", "--frame-log", ""};
  EXPECT_FALSE(DesktopOptions::parse(3, empty, options, error));
  EXPECT_EQ(error, "--frame-log wants a file");
}

}  // namespace
