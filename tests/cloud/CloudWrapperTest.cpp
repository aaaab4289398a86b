// The cloud client against the local file service: each kind of file fetched and
// handled, and what the results are afterwards.
#include <filesystem>
#include <string>
#include <vector>

#include "CloudTest.h"
#include "globals/Globals.h"
#include "ZipWriter.h"
#include "engine/Log.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/MobGlobalData.h"

namespace cloudtest {
namespace {

using Kind = CAppceleratorWrapper::eFileType;
namespace fs = std::filesystem;

class CloudWrapper : public CloudTest {};

// The captured lines live outside any test because recordLine is a plain function and has nowhere
// else to put them. A test that uses it clears the vector first and sets the sink back to nullptr
// when done.
std::vector<std::string> s_logged;
void recordLine(const char* line) { s_logged.emplace_back(line); }

TEST_F(CloudWrapper, WithoutAKeyOrANamedServiceNothingIsAskedAndOneLineSaysSo) {
  s_logged.clear();
  // The sink is in place only for construction and Init, so the one line counted below comes from
  // those two calls and not from the download further down.
  engine::Log::setSink(recordLine);
  auto* unset = new CAppceleratorWrapper();  // the build's endpoint, no key
  unset->Init("", 5, 3);
  engine::Log::setSink(nullptr);
  EXPECT_FALSE(unset->IsConfigured());
  // ASSERT, not EXPECT: the next line indexes s_logged[0], which must not be read when nothing was
  // logged.
  ASSERT_EQ(s_logged.size(), 1u);
  EXPECT_NE(s_logged[0].find("no application key"), std::string::npos) << s_logged[0];

  store("and_status.txt", "online\n");
  unset->DownloadFile("and_status.txt", Kind::kFileType_Status, nullptr);
  EXPECT_FALSE(unset->IsBusy());  // ended at once, nothing sent
  EXPECT_FALSE(unset->IsOk());
  EXPECT_EQ(unset->GetDownloadsStarted(), 0);
  host.step();
  EXPECT_TRUE(service.requests().empty());
  unset->release();

  // The fixture's client names its service: configured, with or without a key.
  EXPECT_TRUE(wrapper->IsConfigured());
}

TEST_F(CloudWrapper, TheStatusFileSetsOnlineAndTheAdSettingsInRange) {
  // Both start at values the file does not contain, so a kept value and a taken one can be told
  // apart: the interval must stay, the maximum must go from 5 to 3.
  g_nInterstitialInterval = 1800;
  g_nMaxInterstitialShownToday = 5;
  // These lines end in \r\n where the other tests use \n. The \r must not count as part of the
  // text, or "online" and the numbers would not be recognised.
  store("and_status.txt", "version,3\r\nonline\r\ninterstitial_time,10\r\ninterstitial_max,3\r\n");
  ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
  EXPECT_TRUE(wrapper->IsOk());
  EXPECT_TRUE(wrapper->IsOnline());
  EXPECT_EQ(g_nInterstitialInterval, 1800);  // 10 is below 15 minutes
  EXPECT_EQ(g_nMaxInterstitialShownToday, 3);
  EXPECT_FALSE(fs::exists(content("and_status.txt")));  // handled and deleted

  // The query carries the key and the name, and the stored file follows it.
  const std::vector<FileService::Request> seen = service.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, std::string("/v1/files/query.json?key=") + kKey + "&where={\"name\":\"and_status.txt\"}");
  EXPECT_EQ(seen[1].target, "/files/and_status.txt");
}

TEST_F(CloudWrapper, AdLinesSwitchNetworksAndTimes) {
  // After none, x and flurry only index 3 is on, so the line with x switches on nothing. For
  // banners, "All" still leaves index 0 off.
  store("and_status.txt",
        "interstitial_ads,none\nINTERSTITIAL_ADS,x\ninterstitial_ads,flurry\ninterstitial_menu_time,90\n"
        "interstitial_spin,600\nbanner_ads,All\nincentivized_ads,AppLovin\ninterstitial_time,x30\n");
  g_nInterstitialInterval = 1800;
  ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
  // Seven entries, read by provider index up to kNumInterstitialAdProviders. A provider added to
  // the enum needs an entry here too, or the loop reads past the end.
  const bool interstitial[] = {false, false, false, true, false, false, false};
  for (int i = 0; i < kNumInterstitialAdProviders; ++i) EXPECT_EQ(g_bInterstitialAdProviders[i], interstitial[i]) << i;
  // The file gives minutes and the global holds seconds: 90 becomes 5400.
  EXPECT_EQ(g_nMenuInterstitialInterval, 90 * 60);
  EXPECT_EQ(g_nInterstitialSpinCount, 50);  // 600 is out of range
  EXPECT_EQ(g_nInterstitialInterval, 1800);  // not a number
  EXPECT_FALSE(g_bBannerAdProviders[0]);
  EXPECT_TRUE(g_bBannerAdProviders[1] && g_bBannerAdProviders[2]);
  EXPECT_TRUE(g_bIncentivizedAdProviders[0]);
  EXPECT_FALSE(wrapper->IsOnline());  // no "online" line
}

TEST_F(CloudWrapper, AFailedFetchEndsNotOkAndLeavesTheResultsReset) {
  // A good fetch comes first so that IsOnline is true. Only then does false after each failure
  // show that the result was reset, and not that it was never set.
  store("and_status.txt", "online\n");
  ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
  ASSERT_TRUE(wrapper->IsOnline());
  // Neither missing.txt nor pogwump.dat is stored on the service, and the latter is also a name
  // the fixture reserves for the save, whose bytes TearDown compares. The third name tries to step
  // out of the folder.
  for (const char* name : {"missing.txt", "pogwump.dat", "../and_status.txt"}) {
    SCOPED_TRACE(name);
    // True from fetch means only that the client became idle in time. Whether the sequence
    // succeeded is what IsOk tells, so a failed download still passes this line.
    ASSERT_TRUE(fetch(name, Kind::kFileType_Status));
    EXPECT_FALSE(wrapper->IsOk());
    EXPECT_FALSE(wrapper->IsOnline()) << name;
  }
  // A client with the wrong key is refused by the service.
  wrapper->release();
  // The new client takes the fixture's pointer, so fetch drives it and TearDown releases it. The
  // status file was fetched successfully above and is still stored, which leaves the key as the
  // only reason to fail.
  wrapper = new CAppceleratorWrapper();
  wrapper->SetEndpoint(service.url().c_str());
  wrapper->Init("wrongkey", 5, 3);
  ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
  EXPECT_FALSE(wrapper->IsOk());
  EXPECT_FALSE(wrapper->IsOnline());
}

TEST_F(CloudWrapper, NewsPicturesAreFetchedIntoTheirFolderWithOrWithoutALink) {
  store("news_7.png", "picture seven");
  store("news_8.png", "picture eight");
  struct Case {
    const char* status;
    bool news, link;
    int id;
    const char* image;
    const char* url;
  };
  const Case cases[] = {
      {"online\nnews,7,news_7.png,news\n", true, false, 7, "news/news_7.png", ""},
      {"online\nlink_news,8,news_8.png,promo,https://pogwump.invalid/x\n", false, true, 8, "promo/news_8.png",
       "https://pogwump.invalid/x"},
  };
  // Both cases run on one client, so the second also shows that news state and counters start
  // over: two downloads each time (status file, then picture), not four in the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    store("and_status.txt", c.status);
    ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
    EXPECT_TRUE(wrapper->IsOk());
    // Both getters share image and id. The one that returns false must leave them alone: in the
    // first case HasNews fills in 7, and the HasNewsLink call after it may not change that or the
    // empty link.
    char image[CAppceleratorWrapper::kTextSize] = "", link[CAppceleratorWrapper::kTextSize] = "";
    int id = 0;
    EXPECT_EQ(wrapper->HasNews(image, id), c.news);
    EXPECT_EQ(wrapper->HasNewsLink(image, link, id), c.link);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(std::string(image), content(c.image));
    EXPECT_EQ(std::string(link), c.url);
    EXPECT_EQ(testsupport::TempDir::read(image), std::string("picture ") + (c.id == 7 ? "seven" : "eight"));
    EXPECT_EQ(wrapper->GetDownloadsStarted(), 2);
    EXPECT_EQ(wrapper->GetFilesProcessed(), 2);
  }
}

TEST_F(CloudWrapper, UpdatesRaiseTheDataBuildOnlyForDataThatArrived) {
  ASSERT_TRUE(writeZip(served.file("levels.zip"), {{"level_data/level_01.txt", "new level"}}));
  store("sheet.plist", "new sheet");
  struct Case {
    const char* what;
    const char* update;
    bool ok;
    int forced, optional, dataBuild;
  };
  // The rows depend on their order, because the data build carries over from one to the next. It
  // starts at 3 from Init. Row one skips data 7 because forced build 6 is above our 5; row two
  // ends at 9, the higher of 7 and 9; row three fails on a file that is not stored and stays at 9;
  // row four offers 9, which is not newer.
  const Case cases[] = {
      {"forced build above ours: no data", "software,forced,6\ndata,7,sheet.plist,copy,sheets\n", true, 6, -1, 3},
      {"two data files", "version,2\nsoftware,optional,9\ndata,7,levels.zip,zip,pack\ndata,9,sheet.plist,copy,sheets\n",
       true, -1, 9, 9},
      {"a data file that never arrives", "data,11,gone.zip,zip,pack\n", false, -1, -1, 9},
      {"nothing newer", "data,9,sheet.plist,copy,sheets\n", true, -1, -1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store("and_update.txt", c.update);
    ASSERT_TRUE(fetch("and_update.txt", Kind::kFileType_Update));
    EXPECT_EQ(wrapper->IsOk(), c.ok);
    EXPECT_EQ(wrapper->GetForcedBuild(), c.forced);
    EXPECT_EQ(wrapper->GetOptionalBuild(), c.optional);
    EXPECT_EQ(wrapper->GetDataBuild(), c.dataBuild);
  }
  // Only the second row has a version line, so its 2 has outlasted the two later update files.
  EXPECT_EQ(wrapper->GetUpdateFileVersion(), 2);
  EXPECT_EQ(testsupport::TempDir::read(content("pack/level_data/level_01.txt")), "new level");
  EXPECT_EQ(testsupport::TempDir::read(content("sheets/sheet.plist")), "new sheet");
  // The downloads themselves are gone once unpacked or copied; only the results in pack and sheets
  // remain.
  EXPECT_FALSE(fs::exists(content("levels.zip")));
  EXPECT_FALSE(fs::exists(content("sheet.plist")));
}

TEST_F(CloudWrapper, APackageListFetchesEachOfItsFiles) {
  ASSERT_TRUE(writeZip(served.file("art.zip"), {{"a.png", "A"}}));
  store("notes.txt", "notes");
  // The last two lines have too few fields. They start no download and do not fail the sequence,
  // so the count below is 3: the list, art.zip and notes.txt.
  store("pack.txt", "art.zip,ZIP,art\nnotes.txt,copy,docs/more\nno commas here\nonly,one\n");
  ASSERT_TRUE(fetch("pack.txt", Kind::kFileType_Package));
  EXPECT_TRUE(wrapper->IsOk());
  EXPECT_EQ(wrapper->GetDownloadsStarted(), 3);
  EXPECT_EQ(testsupport::TempDir::read(content("art/a.png")), "A");
  EXPECT_EQ(testsupport::TempDir::read(content("docs/more/notes.txt")), "notes");
}

TEST_F(CloudWrapper, TheSupportFileGrantsAndSwitches) {
  // The globals say "disable" while the file says on or off, so a 0 in the file must turn them
  // true. They start false to make that change visible.
  ZidOda::g_bDisableAnalytics = false;
  ZidOda::g_bDisableKeychain = false;
  store("0123abcd.txt", "add_coins,500\nanalytics,0\nkeychain,0\ncrystals,-5\nadd_crystals,99999999999\ncoins,x\n");
  ASSERT_TRUE(fetch("0123abcd.txt", Kind::kFileType_Support));
  EXPECT_TRUE(wrapper->IsOk());
  EXPECT_EQ(wrapper->GetSupportAddCoins(), 500u);
  // "coins,x" is not a number and leaves 0.
  EXPECT_EQ(wrapper->GetSupportCoins(), 0u);
  EXPECT_EQ(wrapper->GetSupportCrystals(), -5);  // the grant clamps when applied
  // 99999999999 does not fit a 32-bit int and is cut to its maximum.
  EXPECT_EQ(wrapper->GetSupportAddCrystals(), 2147483647);
  EXPECT_TRUE(ZidOda::g_bDisableAnalytics);
  EXPECT_TRUE(ZidOda::g_bDisableKeychain);
}

TEST_F(CloudWrapper, AnAnswerOfAnEarlierSequenceDoesNotCountInTheNextOne) {
  store("and_status.txt", "online\n");
  store("and_update.txt", "software,optional,9\n");
  // Only the file is held, not the query before it, so the first sequence gets as far as its
  // second request and stops there.
  service.hold("/files/and_status.txt");
  wrapper->DownloadFile("and_status.txt", Kind::kFileType_Status, nullptr);
  // Frames are stepped while waiting, as in idle(), and the 2000 tries bound the wait; the ASSERT
  // below reports a request that never came.
  for (int i = 0; i < 2000 && service.requests().size() < 2; ++i) {  // the query, then the held file
    host.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(service.requests().size(), 2u);
  // A new sequence while the status file is still on its way; that transfer then
  // fails, before the update's answers come (one transfer at a time).
  wrapper->DownloadFile("and_update.txt", Kind::kFileType_Update, nullptr);
  // Released only after the new sequence has begun. Any earlier, the status answer could end
  // within its own sequence and the test would prove nothing.
  service.release();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(wrapper->IsOk());
  EXPECT_EQ(wrapper->GetOptionalBuild(), 9);
  // Just and_update.txt is counted; the old transfer adds nothing to either counter, and its
  // failure does not clear IsOk.
  EXPECT_EQ(wrapper->GetDownloadsStarted(), 1);
  EXPECT_EQ(wrapper->GetFilesProcessed(), 1);
  EXPECT_FALSE(wrapper->IsOnline());
}

TEST_F(CloudWrapper, ProgressIsKeptAndADestroyedClientGetsNoAnswer) {
  CAppceleratorWrapper::ProgressCallback(wrapper, 42.5f);
  EXPECT_FLOAT_EQ(wrapper->GetProgress(), 42.5f);

  service.hold(std::string("/v1/files/query.json?key=") + kKey + "&where={\"name\":\"slow.txt\"}");
  wrapper->DownloadFile("slow.txt", Kind::kFileType_Status, nullptr);
  // Waits until the query has reached the service, so the client is destroyed with a transfer
  // really under way.
  ASSERT_TRUE(service.waitForRequests(1));
  wrapper->release();
  // Cleared so that TearDown does not release the client a second time.
  wrapper = nullptr;
  EXPECT_EQ(CMobNetDownload::m_pDownloadCompleteObj.load(), nullptr);
  EXPECT_EQ(CMobNetDownload::m_pDownloadProgressObj.load(), nullptr);
  service.release();  // the held answer fails and reaches no one
  // Gives the failed answer some 60 ms of frames to come through. Nothing is compared here: a
  // callback into the destroyed client would show as a crash.
  for (int i = 0; i < 30; ++i) {
    host.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace
}  // namespace cloudtest
