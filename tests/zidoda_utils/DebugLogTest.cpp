/*
 * Drives the debug log through its mask, prefixes, time stamps and indent, and compares the
 * resulting files with the exact text expected. The logger's settings are globals: a test sets
 * them, logs, and reads the day's file back through log(). Whether the last output ended a line is
 * also shared state, carried from one message to the next and even through traces, so the order of
 * calls within a test matters. The platform stubs are tested here too, because the notices they
 * log are their visible effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "DocDir.h"
#include "zidoda/CMobIndent.h"
#include "zidoda/CMobKeychain.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobGlobalData.h"
#include "zidoda/MobPlatformStubs.h"

using ::testing::MatchesRegex;
using namespace ZidOda;

namespace {

std::string todaysLogName() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char name[64];
  // Has to match the name the logger builds. tm_year counts from 1900 and tm_mon from 0, hence the
  // two additions.
  std::snprintf(name, sizeof name, "mob_log_%04d_%02d_%02d.txt", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday);
  return name;
}

int fileCount(const std::string& dir) {
  int n = 0;
  // Adds 1 for each regular file and 0 for anything else.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.is_regular_file();
  return n;
}

class DebugLog : public ::testing::Test {
 protected:
  std::string log() {
    // The log file stays open between messages, so its buffered text must be flushed before the
    // file is read by name. For a null handle, fflush flushes all open output streams.
    std::fflush(g_hDefaultLogFile);
    return testsupport::TempDir::read(doc.file(todaysLogName()));
  }
  // Constructed before the test body runs, so the writable path is set before the first message
  // opens a file.
  DocDir doc;
};

}  // namespace

TEST_F(DebugLog, TheShippedMaskWritesNothing) {
  ASSERT_EQ(g_nLogLevel, 0);
  MobDebugLog("plain\n");
  MobDebugLogInfo("info\n");
  MobDebugLogWarning("warning\n");
  MobDebugLogError("error\n");
  // Goes one past each end of the channels 0 to 7.
  for (int ch = -1; ch <= 8; ++ch) MobDebugLogChannel(ch, "channel\n");
  // A masked message must not even create the day's file.
  EXPECT_EQ(fileCount(doc.path()), 0);
}

TEST_F(DebugLog, LevelsCarryTheirPrefixesIntoOneFileOfTheDay) {
  g_nLogLevel = kMobLogError | kMobLogWarning | kMobLogInfo | kMobLogPlain;
  MobDebugLog("plain %d\n", 1);
  MobDebugLogInfo("info %s\n", "x");
  MobDebugLogWarning("warning\n");
  MobDebugLogError("error\n");
  EXPECT_EQ(log(), "plain 1\n[INFO] info x\n[WARNING] warning\n[ERROR] error\n");
  EXPECT_EQ(fileCount(doc.path()), 1);

  // A new mask holds from the next message on, and the open file is continued, not started again.
  g_nLogLevel = kMobLogInfo;
  MobDebugLog("filtered\n");
  MobDebugLogInfo("second\n");
  EXPECT_THAT(log(), ::testing::EndsWith("[ERROR] error\n[INFO] second\n"));
}

TEST_F(DebugLog, OnlyTheChannelsOfTheMaskPass) {
  // Channel n has the bit kMobLogChannel0 << n. The loop also tries numbers below 0 and above 7,
  // which have no bit and must not pass by hitting some other one.
  g_nLogLevel = kMobLogChannel0 << 1;
  for (int ch = -2; ch <= 9; ++ch) MobDebugLogChannel(ch, "on %d\n", ch);
  MobDebugLog("plain\n");
  EXPECT_EQ(log(), "[CH:1] on 1\n");

  g_nLogLevel = kMobLogChannel0 << 7;
  MobDebugLogChannel(7, "last\n");
  EXPECT_THAT(log(), ::testing::EndsWith("[CH:7] last\n"));
}

TEST_F(DebugLog, TimeStampsStartLinesAndIndentFollowsNewLines) {
  g_nLogLevel = kMobLogPlain;
  g_bAddTimeStamp = true;
  // "a" does not end its line, so "b" continues it without a stamp of its own. "c" follows a line
  // end and gets one.
  MobDebugLog("a");
  MobDebugLog("b\n");
  MobDebugLog("c\n");
  EXPECT_THAT(log(), MatchesRegex("[ 0-9][0-9]_[0-9][0-9]_[0-9][0-9] ab\n"
                                  "[ 0-9][0-9]_[0-9][0-9]_[0-9][0-9] c\n"));

  g_bAddTimeStamp = false;
  // The same rule holds for the indent: "d" and "e" start lines and get two tabs, "f" continues
  // and gets none.
  CMobIndent::g_IndentLevel = 2;
  MobDebugLog("d\n");
  MobDebugLog("e");
  MobDebugLog("f\n");
  EXPECT_THAT(log(), ::testing::EndsWith("c\n\t\td\n\t\tef\n"));
}

TEST_F(DebugLog, TracesWriteNothingButMoveTheLineState) {
  // The mask lets channel 2 through; a trace on a masked channel would not be a fair test of the
  // line state.
  g_nLogLevel = kMobLogPlain | (kMobLogChannel0 << 2);
  g_bAddTimeStamp = true;
  MobDebugTrace("no file\n");
  EXPECT_EQ(fileCount(doc.path()), 0);
  g_bTraceOutputOn = true;
  MobDebugTraceChannel(2, "mid-line");  // the log now continues a line: no stamp
  MobDebugLog("x\n");
  // Time stamps are on, so "x" would carry one if the trace had not left the line open.
  EXPECT_EQ(log(), "x\n");
}

TEST_F(DebugLog, MessagesAreDataAndCutToTheirBuffer) {
  g_nLogLevel = kMobLogPlain;
  // The text contains %s and %d itself and must come out unchanged, which holds only if it is
  // formatted once.
  MobDebugLog("%s", "100%s %d\n");
  const std::string longText(5000, 'L');
  MobDebugLog("%s", longText.c_str());
  // A message is cut at 2047 characters. The line end would be cut off with the rest.
  EXPECT_EQ(log(), "100%s %d\n" + std::string(2047, 'L'));
}

TEST_F(DebugLog, NamedFilesAndTheAutoLogIgnoreTheMask) {
  MobDebugLogToFile("named.txt", "one %d\n", 1);
  // The second call appends; opening the file anew for writing would lose "one 1".
  MobDebugLogToFile("named.txt", "two\n");
  EXPECT_EQ(testsupport::TempDir::read(doc.file("named.txt")), "one 1\ntwo\n");
  // Indent and time stamps are both on, yet autotest.txt receives the bare text.
  CMobIndent::g_IndentLevel = 1;
  g_bAddTimeStamp = true;
  MobDebugAutoLog("auto %s\n", "run");
  EXPECT_EQ(testsupport::TempDir::read(doc.file("autotest.txt")), "auto run\n");

  g_bLogOutputOn = false;
  g_nLogLevel = kMobLogPlain;
  MobDebugLog("off\n");
  MobDebugAutoLog("off\n");
  // The two files are named.txt and autotest.txt. With g_bLogOutputOn false, even a message the
  // mask allows does not create the day's file.
  EXPECT_EQ(fileCount(doc.path()), 2);
}

TEST_F(DebugLog, ShutdownClosesTheDefaultFile) {
  g_nLogLevel = kMobLogPlain;
  EXPECT_TRUE(MobDebugInitialize());
  MobDebugLog("before\n");
  ASSERT_NE(g_hDefaultLogFile, nullptr);
  MobDebugShutdown();
  // The pointer has to be null and not left over, as log() passes it to fflush, which must not be
  // given a closed stream.
  EXPECT_EQ(g_hDefaultLogFile, nullptr);
  MobDebugLog("after\n");  // opens the day's file again and appends
  EXPECT_EQ(log(), "before\nafter\n");
}

TEST_F(DebugLog, PlatformStubsLeaveTheirNotices) {
  g_nLogLevel = kMobLogPlain;
  CMobSocial::FacebookLogin();
  CMobSocial::GetFriendName(0);
  CMobSocial::SetFacebookGiftCallback(nullptr);
  // Leaves no notice, unlike the setter above it, so the expected text has no line for it.
  CMobSocial::SetFacebookGiftSentCallback(nullptr);  // stores only
  SetIdleTimerState(true);
  CMobKeychain keychain;
  char value[16];
  EXPECT_FALSE(keychain.ReadKeyPairString("Coins", value));
  EXPECT_FALSE(keychain.WriteKeyPairString("Coins", "5"));
  EXPECT_FALSE(keychain.DeleteKeyPair("Coins"));
  // Silences the notice but not the failure: the read still returns false.
  g_bDisableKeychain = true;
  EXPECT_FALSE(keychain.ReadKeyPairString("Coins", value));  // silent now
  // The notices of SetIdleTimerState and the keychain have no line end, so they run together on
  // one line.
  EXPECT_EQ(log(),
            "Need to implement CMobSocial::FacebookLogin()\n"
            "Need to implement CMobSocial::GetFriendName()\n"
            "Need to implement CMobSocial::SetFacebookGiftCallback()\n"
            "Need to implement SetIdleTimerState()"
            "CMobKeychain::ReadKeypairString() not available on current platform."
            "CMobKeychain::WriteKeypairString() not available on current platform."
            "CMobKeychain::DeleteKeyPair() not available on current platform.");
}

TEST(CMobSocial, CallbacksAreStoredAndCalled) {
  static std::string received;  // static: the callbacks are plain function pointers
  static int friendsUpdated = 0;
  // The statics outlive a run of this test, so they are cleared in case it is repeated in the same
  // process.
  received.clear();
  friendsUpdated = 0;
  // Calling a callback that was not set must do nothing; the text expected below would show a
  // stray call.
  CMobSocial::CallFacebookGiftCallback("ignored");  // nothing set yet
  CMobSocial::SetFacebookGiftCallback([](const char* t) { received += std::string("gift:") + t; });
  CMobSocial::SetFacebookGiftSentCallback([](const char* t) { received += std::string(" sent:") + t; });
  CMobSocial::SetFacebookFriendsUpdatedCallback([] { ++friendsUpdated; });
  CMobSocial::CallFacebookGiftCallback("a");
  CMobSocial::CallFacebookGiftSentCallback("b");
  CMobSocial::CallFacebookFriendsUpdatedCallback();
  EXPECT_EQ(received, "gift:a sent:b");
  EXPECT_EQ(friendsUpdated, 1);
  EXPECT_FALSE(CMobSocial::CanOpenURL("x"));  // not a web or store address
  EXPECT_FALSE(CMobSocial::OpenURL("https://pogwump.invalid/"));
}
