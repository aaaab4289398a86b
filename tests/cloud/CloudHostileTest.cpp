// Answers an attacker could put on the service: none may touch the save or its
// backup (checked after every test by the fixture), write outside the download
// content directory, or crash the client.
#include <filesystem>
#include <string>

#include "CloudTest.h"
#include "online/CloudTextFile.h"
#include "globals/Globals.h"
#include "StreamServer.h"
#include "ZipWriter.h"

namespace cloudtest {
namespace {

using Kind = CAppceleratorWrapper::eFileType;
namespace fs = std::filesystem;

// Adds two helpers to the cloud fixture: a search for stray files and the lookup path for a file
// name, so a test can give its own answer to that lookup.
class CloudHostile : public CloudTest {
 protected:
  // Nothing named "escaped*" may appear outside the content directory.
  void expectNothingEscaped() {
    // The dots are appended directly, so path() has to end with a separator. Only the top level of
    // each directory is searched, which is where the names used below would land one folder up or
    // in /tmp.
    for (const std::string& dir : {docs.path() + "..", std::string("/tmp"), served.path() + ".."})
      for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().rfind("escaped", 0), 0u) << entry.path();
  }
  // Builds the lookup as the service sees it: the key, then a where clause holding the name in
  // JSON quotes.
  std::string query(const std::string& name) const {
    return std::string("/v1/files/query.json?key=") + kKey + "&where={\"name\":\"" + name + "\"}";
  }
};

TEST_F(CloudHostile, LinesNamingTheSaveOrLeavingTheContentDirectoryAreSkipped) {
  // The picture really exists on the service, so a line naming it is not skipped merely because
  // the download would fail.
  store("escaped.png", "picture");
  // Names of saves set aside by a reset. They differ from the current save's name, so matching
  // only pogwump.dat and its backup would not cover them.
  const std::vector<std::string> kept = {"reset_20240101_000000_pogwump.dat", "reset_20240101_000000_backup_pogwump.dat"};
  // Each name exists on both sides with different contents, so an overwrite shows up in the final
  // comparison.
  for (const std::string& name : kept) {
    store(name, "a server's copy");
    docs.write(name, "kept " + name);
  }
  store("pogwump.dat", "a server's save");
  store("backup_pogwump.dat", "a server's backup");
  // One archive holds an entry that climbs out of its folder, the other an entry with the save's
  // own name.
  ASSERT_TRUE(writeZip(served.file("escape.zip"), {{"../escaped.txt", "x"}}));
  ASSERT_TRUE(writeZip(served.file("save.zip"), {{"pogwump.dat", "overwritten"}}));
  const std::string longName(300, 'n');
  // The file text is served as hostile.txt, and kind selects how the client interprets it.
  struct Case {
    const char* what;
    std::string file;
    Kind kind;
  };
  const Case cases[] = {
      {"news picture named like the save", "online\nnews,1,pogwump.dat,.\n", Kind::kFileType_Status},
      {"news picture into a parent folder", "online\nnews,2,escaped.png,../..\n", Kind::kFileType_Status},
      {"news picture into an absolute folder", "online\nlink_news,3,escaped.png,/tmp,https://x\n",
       Kind::kFileType_Status},
      {"news picture name too long", "online\nnews,4," + longName + ".png,news\n", Kind::kFileType_Status},
      {"news line with fields missing", "online\nnews,5\nlink_news,6,escaped.png\n", Kind::kFileType_Status},
      // Cut at its field's size the link would lead elsewhere, the folder be another.
      {"news link too long", "online\nlink_news,7,escaped.png,news,https://x/" + longName + "\n",
       Kind::kFileType_Status},
      {"news folder too long", "online\nnews,8,escaped.png,n" + longName + "\n", Kind::kFileType_Status},
      {"data file named like the backup", "data,99,backup_pogwump.dat,copy,.\n", Kind::kFileType_Update},
      {"data file into a parent folder", "data,99,escaped.png,copy,../\n", Kind::kFileType_Update},
      {"data archive with an escaping entry", "data,99,escape.zip,zip,pack\n", Kind::kFileType_Update},
      {"data archive holding the save", "data,99,save.zip,zip,.\n", Kind::kFileType_Update},
      {"package of the save files", "pogwump.dat,copy,\nbackup_pogwump.dat,copy,./\nescaped.png,copy,..\n",
       Kind::kFileType_Package},
      {"news picture named like a kept reset save", "online\nnews,7,reset_20240101_000000_pogwump.dat,.\n",
       Kind::kFileType_Status},
      {"data file named like a kept reset backup", "data,99,reset_20240101_000000_backup_pogwump.dat,copy,news\n",
       Kind::kFileType_Update},
      {"huge and broken grants", "coins,99999999999999999999999\nadd_crystals,-99999999999\n" + longName,
       Kind::kFileType_Support},
  };
  // The cases share one wrapper and one set of directories, so every later case also runs on
  // whatever the earlier ones left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store("hostile.txt", c.file);
    // A bad line is skipped, not treated as a failed transfer, so the fetch itself still has to
    // complete.
    ASSERT_TRUE(fetch("hostile.txt", c.kind));
    // The data lines offer build 99, so an accepted one would replace the 3.
    EXPECT_EQ(wrapper->GetDataBuild(), 3);  // no data arrived, so no new build
    char image[CAppceleratorWrapper::kTextSize] = "";
    int id = 0;
    // A line may still yield news as long as its picture path lies under the documents directory.
    // The ids 7 and 8 belong to lines that must be dropped whole, so neither may show up here.
    if (wrapper->HasNews(image, id) || wrapper->HasNewsLink(image, nullptr, id)) {
      EXPECT_EQ(std::string(image).rfind(docs.path(), 0), 0u) << image;
      EXPECT_LT(id, 7);  // the lines with a field too long are skipped whole
    }
  }
  expectNothingEscaped();
  // This is where the entry ../escaped.txt would land when unpacked into pack.
  EXPECT_FALSE(fs::exists(content("pack/../escaped.txt")));
  for (const std::string& name : kept) EXPECT_EQ(testsupport::TempDir::read(docs.file(name)), "kept " + name);
}

TEST_F(CloudHostile, BrokenTransfersAndOversizedFilesEndNotOk) {
  // The text opens with a valid line offering optional build 9, followed by filler. If the part
  // received before the cut were parsed, the build would read 9 instead of -1.
  store("and_update.txt", "software,optional,9\n" + std::string(200000, '#'));
  // Here too the first line is valid: online would be reported if the text were shortened to the
  // cap and then read.
  store("big_status.txt", "online\n" + std::string(100000, 'x'));
  // The lookup succeeds but points at a file: address, so the transfer must be refused for its
  // scheme.
  service.route(query("elsewhere.txt"), 200,
                FileService::QueryAnswer("pogwump.dat", "file://" + docs.file("pogwump.dat")));
  // The client asks for backup.txt, but the answer names the local backup file instead.
  service.route(query("backup.txt"), 200,
                FileService::QueryAnswer("backup_pogwump.dat", service.url("/x/backup_pogwump.dat")));
  struct Case {
    const char* what;
    const char* name;
    Kind kind;
  };
  const Case cases[] = {
      {"connection dropped mid-file", "and_update.txt", Kind::kFileType_Update},
      {"text beyond the size cap", "big_status.txt", Kind::kFileType_Status},
      {"storage URL on the local disk", "elsewhere.txt", Kind::kFileType_Status},
      {"storage URL naming the backup", "backup.txt", Kind::kFileType_Status},
  };
  // 5000 falls well inside the 200000 filler characters, after the valid first line.
  service.cut("/files/and_update.txt", 5000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fetch(c.name, c.kind));
    EXPECT_FALSE(wrapper->IsOk());
    EXPECT_FALSE(wrapper->IsOnline());
    EXPECT_EQ(wrapper->GetOptionalBuild(), -1);
    // Neither the finished name nor the .part name may remain, so a failed transfer cannot be
    // mistaken for a finished one later.
    EXPECT_FALSE(fs::exists(content(c.name)));
    EXPECT_FALSE(fs::exists(content(std::string(c.name) + ".part")));
  }
}

TEST_F(CloudHostile, AStorageUrlNamingAKeptFileChangesNothingButTheAskedFile) {
  const std::vector<std::string> kept = {"error.dat", "reset_20240101_000000_pogwump.dat", "analytics_log.txt"};
  for (const std::string& name : kept) docs.write(name, "kept " + name);
  for (const std::string& name : kept) {
    SCOPED_TRACE(name);
    service.route("/x/" + name, 200, "online\n");
    // The lookup is for and_status.txt, but the address ends in a kept file's name. The local name
    // has to come from the request, not from the address.
    service.route(query("and_status.txt"), 200, FileService::QueryAnswer("and_status.txt", service.url("/x/" + name)));
    ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
    EXPECT_TRUE(wrapper->IsOk());
    EXPECT_TRUE(wrapper->IsOnline());  // the bytes were read as the status file
    // A status file is read and then removed, so nothing stays under the requested name either.
    EXPECT_FALSE(fs::exists(content("and_status.txt")));
    // Checks all the kept files in each round, not just the one named in the address.
    for (const std::string& other : kept) EXPECT_EQ(testsupport::TempDir::read(docs.file(other)), "kept " + other);
  }
}

TEST_F(CloudHostile, AnOversizedStatusFileIsRefusedBeforeItIsTaken) {
  StreamServer stream;
  // 200 shifted left by 20 is 209715200 bytes, far more than a status text needs.
  const std::size_t huge = 200u << 20;
  stream.serveLarge("/announced/and_status.txt", huge, true);
  stream.serveLarge("/chunked/and_status.txt", huge, false);
  // One byte over the cap is the smallest size that must be refused, so this catches an off-by-one
  // in the limit.
  stream.serveLarge("/limit/and_status.txt", kMaxCloudTextBytes + 1, false);
  for (const char* path : {"/announced/and_status.txt", "/chunked/and_status.txt", "/limit/and_status.txt"}) {
    SCOPED_TRACE(path);
    // The server's counter keeps running across the paths, so each case measures its own share as
    // a difference.
    const std::size_t sentBefore = stream.bytesSent();
    service.route(query("and_status.txt"), 200, FileService::QueryAnswer("and_status.txt", stream.url(path)));
    ASSERT_TRUE(fetch("and_status.txt", Kind::kFileType_Status));
    EXPECT_FALSE(wrapper->IsOk());
    EXPECT_FALSE(wrapper->IsOnline());
    // The bound is 16777216 bytes, not the cap itself, because the server may have handed data to
    // socket buffers before the client hung up.
    EXPECT_LT(stream.bytesSent() - sentBefore, std::size_t{16} << 20);  // not the whole body
    EXPECT_FALSE(fs::exists(content("and_status.txt")));
    EXPECT_FALSE(fs::exists(content("and_status.txt.part")));
  }
}

TEST_F(CloudHostile, AnUpdateStartsNoMoreDataFilesThanTheCap) {
  std::string update;
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "data_" + std::to_string(i) + ".txt";
    store(name, "data " + std::to_string(i));
    // Line i offers build 10 + i, so the final build number tells which line was the last one
    // accepted.
    update += "data," + std::to_string(10 + i) + "," + name + ",copy,pack\n";
  }
  store("and_update.txt", update);
  ASSERT_TRUE(fetch("and_update.txt", Kind::kFileType_Update));
  EXPECT_TRUE(wrapper->IsOk());
  // The extra 1 is the update file itself, which counts as a started download.
  EXPECT_EQ(wrapper->GetDownloadsStarted(), 1 + CAppceleratorWrapper::kMaxDataLines);
  // Lines are taken in order up to the cap. With data_8 present and data_9 absent below, that
  // means eight lines, nine downloads and build 18.
  EXPECT_EQ(wrapper->GetDataBuild(), 10 + CAppceleratorWrapper::kMaxDataLines);
  EXPECT_TRUE(fs::exists(content("pack/data_8.txt")));
  EXPECT_FALSE(fs::exists(content("pack/data_9.txt")));
}

}  // namespace
}  // namespace cloudtest
