/*
 * Checks the desktop's folders and platform services, largely through the same global calls that
 * the game makes. A test that needs those calls installs its own DesktopPlatformServices from the
 * stack and installs nullptr at the end, because the installed pointer is shared by the whole
 * process. Outside effects are led into temp folders: a script stands in for the opener, and the
 * writable path and XDG variables point there. The opener's record has to be waited for, while the
 * event log is read straight after the calls. Environment variables and the writable path are not
 * put back, so a test must set those it depends on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "globals/Globals.h"
#include "scenes/VersionLine.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "support/TempDir.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobPlatformQueries.h"
#include "zidoda/MobReachability.h"

using desktop::DesktopPlatformServices;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// A missing path gives false, and a link to a folder counts as a folder because stat follows
// links.
bool isDir(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Waits (bounded) until the file has content.
std::string waitForFile(const std::string& path) {
  // 400 tries of 5 ms give the opener about two seconds.
  for (int i = 0; i < 400; ++i) {
    const std::string text = testsupport::TempDir::read(path);
    // A last byte other than a newline means the script was caught in the middle of a line.
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // After the timeout whatever is there is returned, so the caller's comparison shows it.
  return testsupport::TempDir::read(path);
}

}  // namespace

TEST(DesktopPaths, FollowXdgThenHome) {
  testsupport::TempDir tmp;
  setenv("XDG_DATA_HOME", (tmp.path() + "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (tmp.path() + "cache").c_str(), 1);
  EXPECT_EQ(desktop::DocumentDirectory(), tmp.path() + "data/pogwump/");
  EXPECT_EQ(desktop::CacheDirectory(), tmp.path() + "cache/pogwump/");
  // Asking for a path also creates the folder, including the missing parent "data" or "cache".
  EXPECT_TRUE(isDir(tmp.path() + "data/pogwump") && isDir(tmp.path() + "cache/pogwump"));

  // A relative XDG value is treated like an unset one: both fall back to the default below HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  unsetenv("XDG_CACHE_HOME");
  setenv("HOME", (tmp.path() + "home").c_str(), 1);
  EXPECT_EQ(desktop::DocumentDirectory(), tmp.path() + "home/.local/share/pogwump/");
  EXPECT_EQ(desktop::CacheDirectory(), tmp.path() + "home/.cache/pogwump/");
  EXPECT_TRUE(isDir(tmp.path() + "home/.local/share/pogwump"));
}

TEST(DesktopPaths, AFolderThatCannotBeWrittenToIsNamedWithItsReason) {
  testsupport::TempDir tmp;
  EXPECT_EQ(desktop::UnusableFolderReason(tmp.path()), "");
  tmp.write("file", "x");
  // "file" is a regular file, so no folder can exist beneath it; the next check names the file
  // itself as the folder.
  EXPECT_EQ(desktop::UnusableFolderReason(tmp.file("file/pogwump/")), "Not a directory");
  EXPECT_EQ(desktop::UnusableFolderReason(tmp.file("file")), "Not a directory");
  EXPECT_EQ(desktop::UnusableFolderReason(""), "no home folder is known (HOME is not set)");
}

TEST(DesktopPlatformServices, OpenURLPassesTheUrlAsOneArgumentWithoutAShell) {
  testsupport::TempDir tmp;
  const std::string record = tmp.file("argv.txt");
  // The script notes the number of its arguments and then each argument on its own line, so a
  // split address would show as a count above 1.
  const std::string opener = tmp.write(
      "opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + record + "'\n");
  chmod(opener.c_str(), 0755);
  DesktopPlatformServices services(opener);
  CMobPlatformServices::Install(&services);

  CMobSocial::OpenURL("file:///etc/passwd");  // not a web or mail address: not opened
  // An opener would read this as an option rather than as an address.
  CMobSocial::OpenURL("--help");
  // A shell would split this at the space and the semicolon, run touch and replace $(id); passed
  // as one argument it arrives byte for byte.
  const std::string url = "https://pogwump.invalid/a b?x=1;touch " + tmp.file("PWNED") + "&y=$(id)";
  CMobSocial::OpenURL(url.c_str());
  EXPECT_EQ(waitForFile(record), "1\n" + url + "\n");
  struct stat st {};
  EXPECT_NE(stat(tmp.file("PWNED").c_str(), &st), 0);
  CMobPlatformServices::Install(nullptr);
}

TEST(DesktopPlatformServices, OpenableUrls) {
  // The scheme is compared without regard to case, and both an empty and a null address are
  // answered with false.
  const std::pair<const char*, bool> table[] = {
      {"https://a.invalid/", true}, {"HTTP://a.invalid/", true}, {"mailto:x@a.invalid", true},
      {"file:///etc/passwd", false}, {"-x", false}, {"javascript:alert(1)", false},
      {"", false}, {nullptr, false},
  };
  for (const auto& [url, ok] : table)
    EXPECT_EQ(DesktopPlatformServices::IsOpenableUrl(url), ok) << (url ? url : "NULL");
}

TEST(DesktopPlatformServices, ReachabilityFromTheInterfaces) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Zeroed entries have a null ifa_next, so the list built here by hand ends after wifi.
  ifaddrs wifi{}, lo{};
  lo.ifa_flags = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
  lo.ifa_addr = reinterpret_cast<sockaddr*>(&address);
  wifi.ifa_flags = IFF_UP;
  wifi.ifa_addr = reinterpret_cast<sockaddr*>(&address);
  lo.ifa_next = &wifi;
  EXPECT_EQ(DesktopPlatformServices::ReachableFrom(nullptr), 0);
  EXPECT_EQ(DesktopPlatformServices::ReachableFrom(&lo), 0);  // loopback, and a link down
  // The same link now counts, because it is running as well as up.
  wifi.ifa_flags = IFF_UP | IFF_RUNNING;
  EXPECT_EQ(DesktopPlatformServices::ReachableFrom(&lo), 1);
  // An interface can be listed without an address; it must neither be dereferenced nor count as a
  // connection.
  wifi.ifa_addr = nullptr;
  EXPECT_EQ(DesktopPlatformServices::ReachableFrom(&lo), 0);

  DesktopPlatformServices services;
  CMobPlatformServices::Install(&services);
  const int answer = CheckReachability();
  // The real interfaces of the test machine are asked here, so only the range of the answer can be
  // checked.
  EXPECT_TRUE(answer == 0 || answer == 1);
  CMobPlatformServices::Install(nullptr);
}

TEST(DesktopPlatformServices, AnalyticsGoToALogInTheDocumentDirectory) {
  testsupport::TempDir doc;
  engine::FileUtils::instance().setWritablePath(doc.path());
  DesktopPlatformServices services;
  CMobPlatformServices::Install(&services);
  CMobAnalytics analytics;
  ASSERT_TRUE(analytics.init("PGW7Q2M4X9K1R5T8V3N6"));
  analytics.logEvent("InterstitialAd_%s_Shown", "AppLovin");
  analytics.logEventWithParam("Share", "Share", "Email");
  // A line break inside an event becomes a space, which keeps the log at one event a line.
  analytics.logEvent("two\nlines");
  const std::string log = testsupport::TempDir::read(doc.file(DesktopPlatformServices::kAnalyticsLogName));
  // The pattern has to match the whole log: init writes SessionStart itself, the format argument
  // is filled in, and parameters are set apart by tabs.
  EXPECT_THAT(log, ::testing::MatchesRegex("[-0-9]+ [:0-9]+\tSessionStart\n"
                                           "[-0-9]+ [:0-9]+\tInterstitialAd_AppLovin_Shown\n"
                                           "[-0-9]+ [:0-9]+\tShare\tShare\tEmail\n"
                                           "[-0-9]+ [:0-9]+\ttwo lines\n"));
  EXPECT_THAT(log, Not(HasSubstr("PGW7Q2M4X9K1R5T8V3N6")));
  CMobPlatformServices::Install(nullptr);
}

TEST(DesktopPlatformServices, CachePathComesFromTheHost) {
  testsupport::TempDir tmp;
  setenv("XDG_CACHE_HOME", tmp.path().c_str(), 1);
  DesktopPlatformServices services;
  CMobPlatformServices::Install(&services);
  EXPECT_EQ(std::string(CMobFile::GetCachePath()), tmp.path() + "pogwump/");
  // The caller owns the buffer that the joined path is written to.
  char dst[CMobFile::kMaxPath];
  EXPECT_EQ(std::string(CMobFile::GetFileWithCachePath(dst, "x.zip")), tmp.path() + "pogwump/x.zip");
  CMobPlatformServices::Install(nullptr);
}

TEST(DesktopPlatformServices, AFailedSaveIsOneLineOnStderr) {
  testsupport::TempDir doc;
  engine::FileUtils::instance().setWritablePath(doc.path());
  // Not installed: LogEvent is called on the object directly.
  DesktopPlatformServices services;
  ::testing::internal::CaptureStderr();
  services.LogEvent("Error_SaveBinary_UnableToWriteFile_pogwump.dat");
  services.LogEvent("ErrorLoadBinary_OpeningFile");
  services.LogEvent("Share");
  // The exact text shows that only the failed save is reported; the load error and the share leave
  // stderr alone.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "pogwump: the game could not be saved (Error_SaveBinary_UnableToWriteFile_pogwump.dat)\n");
  EXPECT_THAT(testsupport::TempDir::read(doc.file(DesktopPlatformServices::kAnalyticsLogName)),
              HasSubstr("Error_SaveBinary_UnableToWriteFile_pogwump.dat"));
}

TEST(DesktopPlatformServices, BuildTextIsADecimalBuildNumberInTheVersionLine) {
  char build[kVersionTextSize] = "???";
  // Holds only while no services are installed, so it relies on earlier tests having installed
  // nullptr at their end.
  GetBuildString(build, sizeof build);  // no services, no Java side: unchanged
  EXPECT_STREQ(build, "???");

  DesktopPlatformServices services;
  CMobPlatformServices::Install(&services);
  // Filled before FormatVersionLine is called, since the line is expected to carry this global's
  // text.
  GetBuildString(g_szBuildVersion, kVersionTextSize);
  CMobPlatformServices::Install(nullptr);
  // The first digit may not be 0, so neither "0" nor a padded number passes.
  EXPECT_THAT(g_szBuildVersion, MatchesRegex("[1-9][0-9]*"));
  char line[kVersionLineSize];
  FormatVersionLine(line, sizeof line);
  EXPECT_THAT(line, StartsWith(std::string("Pogwump v1.0.5 Build ") + g_szBuildVersion + "\n"));
}
