// The module's contract with the host's ZidOdaHelper class, run against a real JVM:
// for each native function that calls Java, the method it reaches (a wrong name or
// signature finds nothing and records nothing), the arguments as Java received
// them, and what the native side makes of the answer; then the same functions with
// the class missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HelperRecorder.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobGlobalData.h"
#include "zidoda/MobPlatformQueries.h"
#include "zidoda/MobReachability.h"

namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

// One row serves both tests. With the helper present, run must give result and leave calls in the
// log; with the class missing, the same run must give missingResult.
struct JavaCase {
  const char* name;
  // Pairs of method name and answer, set before run. Answers are text whatever the Java method
  // returns, such as "true" or "5000000000", and "throw" makes the method throw. With no pair for
  // it, GetOSVersionString gives null.
  Answers answers;
  // Kept as a function so that the native call happens only after the log is cleared and the
  // answers are set.
  std::function<std::string()> run;  // the native call; its result as text
  std::vector<std::string> calls;    // as the Java side received them
  std::string result;                // with the helper answering
  // Where possible the scripted answer differs from this default, so that one cannot pass for the
  // other: PathExists is told "false" because it falls back to "true".
  std::string missingResult;         // with the helper class missing
};

std::string text(bool b) { return b ? "true" : "false"; }

// Runs a function that fills a buffer which starts as "old".
template <class Fill>
std::string filled(Fill fill, int size = 64) {
  // The size must be at least 4, for "old" and its terminator. The zero fill keeps the text
  // terminated when the callee writes nothing. A result of "old" therefore means the buffer was
  // left alone, while "" means the callee emptied it, as MobGenerateGUID does without an answer.
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  buffer[0] = 'o', buffer[1] = 'l', buffer[2] = 'd';
  fill(buffer.data(), size);
  return buffer.data();
}

std::string osVersion() {
  // No expected version holds -1, so a field the call forgot to set shows up in the text. "7.1"
  // must give 7.1.0, and an answer that cannot be parsed gives 4.0.0.
  int major = -1, minor = -1, rev = -1;
  MobGetOSVersion(&major, &minor, &rev);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(rev);
}

// Returns only whether init succeeded; what the log calls did is seen in the recorded calls. A new
// object is made on each run, so InitAnalytics comes first in the expected list.
std::string analytics(const std::function<void(CMobAnalytics&)>& use) {
  CMobAnalytics a;
  const bool ok = a.init("PGWTESTKEY0123456789");
  use(a);
  return text(ok);
}

// Too long for SendEmail to pass on. The row expects an empty recipient rather than the first part
// of this one, since a shortened address could belong to someone else.
const std::string kLongRecipient(200, 'r');

std::vector<JavaCase> cases() {
  // Bounded rows answer with more text than fits: 40 nines into 20 bytes leave 19 and the
  // terminator, and 16 bytes hold "Android " plus seven ones. The GUID loses its dashes and is
  // upper-cased, going from 36 characters to 32. The memory figure is above 2^32, so a 32-bit step
  // on the way would change it. CheckReachability expects no argument in its call even when the
  // caller names a host.
  return {
      {"GetVersionString", {{"GetVersionString", "2.3.4"}},
       [] { return filled([](char* b, int n) { GetVersionString(b, n); }, 20); },
       {"GetVersionString"}, "2.3.4", "old"},
      {"GetVersionString bounded by its buffer", {{"GetVersionString", std::string(40, '9')}},
       [] { return filled([](char* b, int n) { GetVersionString(b, n); }, 20); },
       {"GetVersionString"}, std::string(19, '9'), "old"},
      {"GetBuildString", {{"GetBuildString", "1234"}},
       [] { return filled([](char* b, int n) { GetBuildString(b, n); }, 20); },
       {"GetBuildString"}, "1234", "old"},
      {"MobGetOSVersion full", {{"GetOSVersionString", "5.1.1"}}, osVersion,
       {"GetOSVersionString"}, "5.1.1", "4.0.0"},
      {"MobGetOSVersion two fields", {{"GetOSVersionString", "7.1"}}, osVersion,
       {"GetOSVersionString"}, "7.1.0", "4.0.0"},
      {"MobGetOSVersion unparsable", {{"GetOSVersionString", "Tiramisu"}}, osVersion,
       {"GetOSVersionString"}, "4.0.0", "4.0.0"},
      {"MobGetOSVersion null answer", {}, osVersion, {"GetOSVersionString"}, "4.0.0", "4.0.0"},
      {"MobGetOSVersionString", {{"GetOSVersionString", "7.1"}},
       [] { return filled([](char* b, int n) { MobGetOSVersionString(b, n); }); },
       {"GetOSVersionString"}, "Android 7.1", "old"},
      {"MobGetOSVersionString bounded", {{"GetOSVersionString", std::string(100, '1')}},
       [] { return filled([](char* b, int n) { MobGetOSVersionString(b, n); }, 16); },
       {"GetOSVersionString"}, "Android " + std::string(7, '1'), "old"},
      {"MobIsAppInstalled", {{"IsAppInstalled", "true"}},
       [] { return text(MobIsAppInstalled("com.other.game")); },
       {"IsAppInstalled|com.other.game"}, "true", "false"},
      {"MobIsAppInstalled when Java throws", {{"IsAppInstalled", "throw"}},
       [] { return text(MobIsAppInstalled("com.other.game")); },
       {"IsAppInstalled|com.other.game"}, "false", "false"},
      {"MobGenerateGUID", {{"GenerateGUID", "12345678-9abc-def0-1234-56789abcdef0"}},
       [] { return filled([](char* b, int n) { MobGenerateGUID(b, n); }); },
       {"GenerateGUID"}, "123456789ABCDEF0123456789ABCDEF0", ""},
      {"MobGenerateGUID bounded by the tracking id", {{"GenerateGUID", std::string(100, 'a')}},
       [] { return filled([](char* b, int n) { MobGenerateGUID(b, n); }, 64); },
       {"GenerateGUID"}, std::string(63, 'A'), ""},
      {"MobGetCountryCode", {{"GetCountryCode", "DE"}}, [] { return std::string(MobGetCountryCode()); },
       {"GetCountryCode"}, "DE", ""},
      {"MobGetCountryCode bounded", {{"GetCountryCode", std::string(80, 'X')}},
       [] { return std::string(MobGetCountryCode()); }, {"GetCountryCode"}, std::string(15, 'X'),
       ""},
      {"MobGetAvailableMem", {{"GetAvailMemory", "5000000000"}},
       [] { return std::to_string(MobGetAvailableMem()); }, {"GetAvailMemory"}, "5000000000", "0"},
      {"MobCallGC", {}, [] { MobCallGC(); return std::string(); }, {"CallGC"}, "", ""},
      {"MobVibrate", {}, [] { MobVibrate(); return std::string(); }, {"Vibrate"}, "", ""},
      {"MobGetBundleIDString", {{"GetPackageName", "com.pogwump.game"}},
       [] { return filled([](char* b, int n) { MobGetBundleIDString(b, n); }); },
       {"GetPackageName"}, "com.pogwump.game", "old"},
      {"IsAudioAlreadyPlaying", {{"IsAudioAlreadyPlaying", "true"}},
       [] { return text(IsAudioAlreadyPlaying()); }, {"IsAudioAlreadyPlaying"}, "true", "false"},
      {"CMobFile::PathExists", {{"PathExists", "false"}},
       [] { return text(CMobFile::PathExists("/sdcard/x")); }, {"PathExists|/sdcard/x"}, "false",
       "true"},
      {"CMobFile::RemoveDir", {{"RemoveDir", "true"}},
       [] { return text(CMobFile::RemoveDir("/sdcard/x")); }, {"RemoveDir|/sdcard/x"}, "true",
       "false"},
      {"CMobAnalytics::init", {}, [] { return analytics([](CMobAnalytics&) {}); },
       {"InitAnalytics|PGWTESTKEY0123456789"}, "true", "true"},
      {"CMobAnalytics::logEvent formats the name", {},
       [] { return analytics([](CMobAnalytics& a) { a.logEvent("InterstitialAd_%s_Shown", "AppLovin"); }); },
       {"InitAnalytics|PGWTESTKEY0123456789", "LogEvent|InterstitialAd_AppLovin_Shown"}, "true",
       "true"},
      {"CMobAnalytics::logEvent takes a built name as data", {},
       [] { return analytics([](CMobAnalytics& a) { a.logEvent("%s", "100%_done %s"); }); },
       {"InitAnalytics|PGWTESTKEY0123456789", "LogEvent|100%_done %s"}, "true", "true"},
      {"CMobAnalytics::logEventWithParam", {},
       [] {
         // The three arguments must reach Java in this order. The value differs from the two equal
         // texts before it, so a swap with either would show.
         return analytics(
             [](CMobAnalytics& a) { a.logEventWithParam("Share", "Share", "Facebook"); });
       },
       {"InitAnalytics|PGWTESTKEY0123456789", "LogEventWithParam|Share|Share|Facebook"}, "true",
       "true"},
      {"CMobAnalytics without init sends nothing", {},
       [] {
         // init is deliberately left out: both calls must be dropped before they reach Java, so
         // the expected call list is empty.
         CMobAnalytics a;
         a.logEvent("Event");
         a.logEventWithParam("Share", "Share", "Text");
         return std::string();
       },
       {}, "", ""},
      {"CMobSocial::OpenURL", {},
       [] { return text(CMobSocial::OpenURL("https://pogwump.invalid/a?b=1&c=2")); },
       {"OpenURL|https://pogwump.invalid/a?b=1&c=2"}, "false", "false"},
      {"CMobSocial::SendFacebook encodes", {},
       [] { CMobSocial::SendFacebook("app_id=1&name=a b"); return std::string(); },
       {"SendFacebook|app_id=1&name=a%20b"}, "", ""},
      {"CMobSocial::SendTwitter", {},
       [] { CMobSocial::SendTwitter("Crushed 50 zibbles! http://x.invalid/?a=1"); return std::string(); },
       {"SendTwitter|Crushed 50 zibbles! http://x.invalid/?a=1"}, "", ""},
      {"CMobSocial::SendEmail without recipient", {},
       [] { CMobSocial::SendEmail("Come play Pogwump", "Body\nline", nullptr); return std::string(); },
       {"SendEmail|Come play Pogwump|Body\nline|"}, "", ""},
      {"CMobSocial::SendEmail with recipient", {},
       [] { CMobSocial::SendEmail("Support", "Text", "help@pogwump.invalid"); return std::string(); },
       {"SendEmail|Support|Text|help@pogwump.invalid"}, "", ""},
      {"CMobSocial::SendEmail never cuts a recipient", {},
       [] { CMobSocial::SendEmail("S", "B", kLongRecipient.c_str()); return std::string(); },
       {"SendEmail|S|B|"}, "", ""},
      {"CMobSocial::ComposeEmail", {},
       [] { CMobSocial::ComposeEmail("s", "b", nullptr, "d", "e"); return std::string(); },
       {"ComposeEmail|s|b||d|e"}, "", ""},
      {"CMobSocial::ComposeMessage", {},
       [] { CMobSocial::ComposeMessage("Play with me"); return std::string(); },
       {"ComposeMessage|Play with me"}, "", ""},
      {"CMobSocial::CanSendMessage", {{"CanSendMessage", "true"}},
       [] { return text(CMobSocial::CanSendMessage()); }, {"CanSendMessage"}, "true", "false"},
      {"CheckReachability", {{"CheckReachability", "1"}},
       [] { return std::to_string(CheckReachability("api.cloud.example.invalid")); },
       {"CheckReachability"}, "1", "0"},
      {"CheckReachability unreachable", {{"CheckReachability", "0"}},
       [] { return std::to_string(CheckReachability()); }, {"CheckReachability"}, "0", "0"},
  };
}

// All calls of a case as one text (an e-mail body may hold line ends).
std::string joined(const std::vector<std::string>& calls) {
  // takeCalls splits at line ends, so the e-mail with body "Body\nline" comes back as two entries
  // while the table holds it as one. Adding a line end after each entry makes both sides the same
  // text, and the order and number of calls still count.
  std::string all;
  for (const std::string& c : calls) all += c + "\n";
  return all;
}

}  // namespace

TEST(JavaContract, EachCallReachesItsMethodAndUsesTheAnswer) {
  // The test ends here without a failure of its own when the VM cannot be started for it in this
  // process.
  if (!javatest::startWithHelper()) return;
  for (const JavaCase& c : cases()) {
    SCOPED_TRACE(c.name);
    // Must come before the answers are set. Otherwise the "5.1.1" scripted for one version row
    // would still be there for the later row that expects a null answer.
    javatest::reset();
    for (const auto& [method, value] : c.answers) javatest::setAnswer(method, value);
    // Runs before the log is read, since this is the call that fills it.
    EXPECT_EQ(c.run(), c.result);
    // Compares the complete log, so an extra or repeated Java call fails the row just as a missing
    // one does.
    EXPECT_EQ(joined(javatest::takeCalls()), joined(c.calls));
  }
}

TEST(JavaContract, WithTheHelperMissingEachCallTakesItsDefault) {
  // This start puts only the probe classes on the path, so the helper cannot be found.
  if (!javatest::startWithoutHelper()) return;
  for (const JavaCase& c : cases()) {
    SCOPED_TRACE(c.name);
    // No answers are set and no log is read, because both live in the missing class. Only the
    // native result can be checked, such as 4.0.0 for the version; analytics init still reports
    // true.
    EXPECT_EQ(c.run(), c.missingResult);
  }
}

TEST(JavaContract, AnalyticsDisabledAtStartStaysSilentForTheRun) {
  if (!javatest::startWithHelper()) return;
  javatest::reset();
  // The flag is on only while init runs and is cleared before the log calls. Their silence then
  // shows that the object keeps the decision made at init and does not follow the flag afterwards.
  ZidOda::g_bDisableAnalytics = true;
  CMobAnalytics a;
  EXPECT_FALSE(a.init("PGWTESTKEY0123456789"));
  ZidOda::g_bDisableAnalytics = false;
  a.logEvent("Rate_App");
  a.logEventWithParam("Entered", "Entered", "Help_Game");
  // An empty log also means that init itself sent no InitAnalytics.
  EXPECT_TRUE(javatest::takeCalls().empty());
}
