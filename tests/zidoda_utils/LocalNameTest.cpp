// Names and addresses that come from a server: which may become a local file, be
// fetched, or be opened for the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zidoda/BuildSettings.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobLocalName.h"

namespace {

TEST(LocalName, OnlyPlainNamesOutsideTheGamesOwnFilesAreSafe) {
  // Reserved before the table runs, since the refusals of these names depend on it. The rows then
  // show that the match ignores case and covers the .tmp and .part forms, while pogwump.data stays
  // allowed.
  MobReserveLocalName("pogwump.dat");
  MobReserveLocalName("backup_pogwump.dat");
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"and_status.txt", true},       {"data.zip", true},          {"news 7.png", true},
      {"", false},                    {nullptr, false},            {".", false},
      {"..", false},                  {"a..b", false},             {"abc/data.zip", false},
      {"..\\pogwump.dat", false},     {"line\nbreak", false},      {"tab\there", false},
      {"pogwump.dat", false},         {"POGWUMP.DAT", false},      {"backup_pogwump.dat", false},
      {"pogwump.dat.tmp", false},     {"pogwump.dat.part", false}, {"mob_log_2026_12_25.txt", false},
      {"autotest.txt", false},        {"pogwump.data", true},
  };
  // A null name is replaced by text in the failure message, as it cannot be streamed as a C
  // string.
  for (const auto& c : cases) EXPECT_EQ(MobIsSafeLocalName(c.name), c.safe) << (c.name ? c.name : "null");
  EXPECT_TRUE(MobIsPlainFileName("pogwump.dat"));  // plain, but reserved
}

// Names from an archive or a server line, in the one form every check sees.
TEST(LocalName, RelativePathsAreNormalisedBeforeTheyAreChecked) {
  const struct {
    const char* path;
    const char* normalised;  // null: refused
  } cases[] = {
      {"a/b.txt", "a/b.txt"},
      {".//pogwump.dat", "pogwump.dat"},
      {"././/backup_pogwump.dat", "backup_pogwump.dat"},
      {"a//./b/", "a/b"},
      {"pogwump.dat.tmp/", "pogwump.dat.tmp"},
      {"./", ""},
      {".", ""},
      {"", ""},
      {"a..b/.c", "a..b/.c"},
      {"..", nullptr},
      {"a/../b", nullptr},
      {"./a/..", nullptr},
      {"/etc/passwd", nullptr},
      {"a\\b", nullptr},
      {"C:x", nullptr},
      {"c:/x", nullptr},
      {"a/\x01b", nullptr},
      {"tab\tname", nullptr},
      {"del\x7f", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::string what = c.path ? c.path : "null";
    std::string out = "left over";
    EXPECT_EQ(MobNormaliseRelativePath(c.path, out), c.normalised != nullptr) << what;
    EXPECT_EQ(out, c.normalised ? c.normalised : "") << what;
  }
}

// Every segment is checked: no file and no folder of the download directory may
// take the name of one of the game's files, their temporary names or kept copies.
TEST(LocalName, APathWithAReservedSegmentIsReserved) {
  MobReserveLocalName("pogwump.dat");
  MobReserveLocalName("backup_pogwump.dat");
  MobReserveLocalName("error.dat");
  const struct {
    const char* path;
    bool reserved;
  } cases[] = {
      {"pogwump.dat", true},
      {"pogwump.dat.tmp", true},
      {"backup_pogwump.dat.tmp", true},
      {"Error.dat", true},
      {"reset_20240101_000000_pogwump.dat", true},
      {"reset_20240101_000000_backup_pogwump.dat", true},
      {"reset_20240101_000000_error.dat", true},
      {"downloads/pogwump.dat.tmp/x", true},
      {"news/mob_log_1.txt", true},
      {"downloads/extras/README.txt", false},
      {"reset_notes.txt", false},
      {"my_pogwump.dat", false},
      {"pogwump.data/x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MobHasReservedSegment(c.path), c.reserved) << c.path;
}

TEST(LocalName, TransfersFetchWebAddressesAndThePlayerOpensWebAndStoreOnes) {
  const struct {
    const char* url;
    bool fetch, open;
  } cases[] = {
      {"http://127.0.0.1:8080/a", true, true},
      {"HTTPS://cloud.example/a", true, true},
      {"market://details?id=com.x", false, true},
      {"amzn://apps/android?p=com.x", false, true},
      {"AMZN://apps/android?p=com.x", false, true},
      {POGWUMP_STORE_PAGE_URL, false, true},
      {"javascript://%0Aalert(1)", false, false},
      {"amznx://apps", false, false},
      {"file:///data/pogwump.dat", false, false},
      {"ftp://host/a", false, false},
      {"javascript:alert(1)", false, false},
      {"intent://scan/#Intent;end", false, false},
      {"", false, false},
      {nullptr, false, false},
  };
  for (const auto& c : cases) {
    const std::string what = c.url ? c.url : "null";
    EXPECT_EQ(MobIsWebUrl(c.url), c.fetch) << what;
    EXPECT_EQ(CMobSocial::CanOpenURL(c.url), c.open) << what;
  }
}

// What the player's opener is handed: store addresses of every store the devices
// use (the rate and update buttons), never a script or a local file.
TEST(LocalName, StoreAddressesReachThePlatformAndScriptsOrFilesDoNot) {
  struct Opener : CMobPlatformServices {
    void OpenURL(const char* url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
  } opener;
  CMobPlatformServices::Install(&opener);
  for (const char* url : {"amzn://apps/android?p=com.pogwump.game", "market://details?id=com.pogwump.game",
                          POGWUMP_STORE_PAGE_URL, "javascript:alert(1)", "file:///sdcard/pogwump.dat"})
    CMobSocial::OpenURL(url);
  CMobPlatformServices::Install(nullptr);
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"amzn://apps/android?p=com.pogwump.game",
                                                     "market://details?id=com.pogwump.game",
                                                     POGWUMP_STORE_PAGE_URL}));
}

}  // namespace
