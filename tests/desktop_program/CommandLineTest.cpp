// A wrong command line: one line with the reason and a pointer to --help, and
// nothing written in the name of an option.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "desktop_program/ChildProcess.h"
#include "support/TempDir.h"

TEST(CommandLine, AMissingValueOrUnknownOptionIsOneLineAndAHint) {
  testsupport::TempDir dir;
  const std::string hint = std::string("Try '") + POGWUMP_EXECUTABLE + " --help' for the options.\n";
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"--screenshot", "--headless"}, "--screenshot needs a value before the option --headless"},
      {{"--content", "--level", "2"}, "--content needs a value before the option --level"},
      {{"--frames"}, "--frames needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {POGWUMP_EXECUTABLE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = programtest::RunChild(argv, dir.path(), {"XDG_DATA_HOME=" + dir.file("data")});
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.errors, "pogwump: " + c.reason + "\n" + hint);
  }
  struct stat st {};
  EXPECT_NE(stat(dir.file("--headless").c_str(), &st), 0);
}
