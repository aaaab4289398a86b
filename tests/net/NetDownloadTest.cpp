/*
 * Runs the two-step download against a local server: a query whose JSON answer lists stored files,
 * then the transfer of the first one into the document directory. The outcome comes back through
 * class-wide callbacks that take the fixture's Reports object as an untyped pointer. Routes are
 * keyed by path and query string, and tests replace the query's route to play out different
 * answers. Completion is awaited by stepping frames, while progress is reported from the worker
 * thread during a transfer.
 */
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NetTest.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/MobLocalName.h"

namespace {

// Holds copies of the request's values, so that they can be checked after the callback has
// returned.
struct Report {
  bool success;
  std::string path;
  std::string userData;
  int userValue;
};

// The class-wide receiver of the tests.
struct Reports {
  std::vector<Report> got;
  // Starts at -1, which no percentage equals, to tell "never called" from a reported 0.
  float lastPercent = -1;
  std::thread::id progressThread;
};

void onComplete(void* receiver, bool success, void* response) {
  const CMobHttpRequest* request = static_cast<CMobHttpResponse*>(response)->getHttpRequest();
  const char* userData = static_cast<const char*>(request->getUserData());
  // The order follows the fields of Report. Missing user data becomes an empty string, because a
  // std::string cannot be made from a null pointer.
  static_cast<Reports*>(receiver)->got.push_back(
      {success, request->getFilePath(), userData ? userData : "", request->getUserValue()});
}

// Writes without a lock; the tests read these fields once the completion has been reported.
void onProgress(void* receiver, float percent) {
  auto* reports = static_cast<Reports*>(receiver);
  reports->lastPercent = percent;
  reports->progressThread = std::this_thread::get_id();
}

class NetDownload : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    download = new CMobNetDownload();
    CMobNetDownload::SetDownloadCompleteCallBack(&reports, onComplete);
    CMobNetDownload::SetDownloadProgressCallBack(&reports, onProgress);
  }
  void TearDown() override {
    NetTest::TearDown();  // the client lets go of its requests first
    download->release();
  }
  std::string queryUrl() const { return server.url("/v1/files/query.json?key=k&where=x"); }
  // An answer listing the given storage URLs.
  static std::string answer(const std::vector<std::string>& urls) {
    std::string files;
    // The comma goes in front of each entry but the first, so an empty list gives "[]" and two
    // URLs give two objects with one comma between them.
    for (const std::string& url : urls) files += (files.empty() ? "" : ",") + ("{\"url\":\"" + url + "\"}");
    return "{\"response\":{\"files\":[" + files + "]}}";
  }
  bool reported() {
    return framesUntil([&] { return !reports.got.empty(); });
  }

  CMobNetDownload* download = nullptr;
  Reports reports;
  // Handed over as a bare pointer and read again in onComplete; a string literal stays valid that
  // long.
  const char* folder = "levels";
};

TEST_F(NetDownload, TheQueryLeadsToTheFirstStoredFileInTheDocumentDirectory) {
  const std::string payload(50000, 'z');
  server.route("/v1/files/query.json?key=k&where=x", 200,
               answer({server.url("/abc/data.zip"), server.url("/abc/other.zip")}));
  server.route("/abc/data.zip", 200, payload);
  // The path argument has no effect on a query: the file is named after the last part of the
  // stored URL, here data.zip.
  download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, "ignored", folder, 5);
  ASSERT_TRUE(reported());
  // More frames after the report, in which a second report or a transfer of other.zip would show
  // up.
  for (int i = 0; i < 5; ++i) host.step();

  ASSERT_EQ(reports.got.size(), 1u);
  const Report& report = reports.got[0];
  EXPECT_TRUE(report.success);
  EXPECT_EQ(report.path, docs.file("data.zip"));
  EXPECT_EQ(report.userData, folder);
  EXPECT_EQ(report.userValue, 5);
  EXPECT_EQ(testsupport::TempDir::read(docs.file("data.zip")), payload);
  EXPECT_FLOAT_EQ(reports.lastPercent, 100);
  EXPECT_NE(reports.progressThread, std::this_thread::get_id());

  const std::vector<FileService::Request> seen = server.requests();
  // One query and one file: the second URL in the answer is not fetched.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].target, "/abc/data.zip");
  EXPECT_EQ(seen[0].head.find("User-"), std::string::npos);
}

TEST_F(NetDownload, TheAgentQueryCarriesTheAgentLineOnly) {
  server.route("/v1/files/query.json?key=k&where=x", 200, answer({server.url("/s/status.txt")}));
  server.route("/s/status.txt", 200, "online");
  // The null folder arrives in the report as an empty string.
  download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_QueryWithAgent, "", nullptr, 0);
  ASSERT_TRUE(reported());
  EXPECT_TRUE(reports.got[0].success);
  const std::vector<FileService::Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  // The leading line end ties the match to the start of a header line.
  EXPECT_NE(seen[0].head.find("\r\nUser-agent: ZidOda\r\n"), std::string::npos);
  // The agent line belongs to the query and must not be carried over to the file request.
  EXPECT_EQ(seen[1].head.find("User-"), std::string::npos);
}

TEST_F(NetDownload, EveryFailureEndsInOneFalseReport) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    // 1 means that the download ended with the query's answer, 2 that the stored file was asked
    // for as well.
    std::size_t requests;  // reaching the server
  };
  const std::string outside = server.url("/abc/..");
  // The refused query lists a perfectly good file, so its status alone has to stop the download.
  // The four million open brackets would exhaust the stack of a parser that recurses without a
  // depth limit.
  const std::vector<Case> cases = {
      {"no such file", 200, answer({}), 1},
      {"not json", 200, "<html>busy</html>", 1},
      {"other shape", 200, "{\"response\":{\"files\":{\"url\":\"x\"}}}", 1},
      {"url not a string", 200, "{\"response\":{\"files\":[{\"url\":7}]}}", 1},
      {"deeply nested", 200, std::string(4000000, '['), 1},
      {"query refused", 403, answer({server.url("/abc/data.zip")}), 1},
      {"name leaving the directory", 200, answer({outside}), 1},
      {"no name", 200, answer({server.url("/abc/")}), 1},
      {"stored file missing", 200, answer({server.url("/abc/gone.zip")}), 2},
      {"stored file not on the web", 200, answer({"file:///etc/hostname"}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests and reports pile up over the cases, so each case is measured against the counts
    // from before it.
    const std::size_t before = server.requests().size();
    const std::size_t reportsBefore = reports.got.size();
    server.route("/v1/files/query.json?key=k&where=x", c.status, c.body);
    download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, "", nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
    // Gives a wrong second report time to appear before the count is compared.
    for (int i = 0; i < 5; ++i) host.step();
    EXPECT_EQ(reports.got.size(), reportsBefore + 1);
    EXPECT_FALSE(reports.got.back().success);
    EXPECT_EQ(server.requests().size() - before, c.requests);
  }
}

TEST_F(NetDownload, AServerAnswerNeverTouchesTheSaveOrAnyExistingFile) {
  // Reserved names are refused as download targets, which is why the first cases below stop after
  // the query.
  MobReserveLocalName("pogwump.dat");
  MobReserveLocalName("backup_pogwump.dat");
  const std::string save = docs.write("pogwump.dat", "progress");
  const std::string backup = docs.write("backup_pogwump.dat", "backup of progress");
  const std::string data = docs.write("data.zip", "old data");
  struct Case {
    const char* what;
    std::string storedUrl;
    std::size_t requests;  // reaching the server
  };
  // In the last two cases the name is allowed and the file is requested, but the transfer fails,
  // so the old content has to survive.
  const std::vector<Case> cases = {
      {"the save's name, then a 404", server.url("/abc/pogwump.dat"), 1},
      {"the backup's name", server.url("/abc/backup_pogwump.dat"), 1},
      {"a temporary copy of the save", server.url("/abc/pogwump.dat.part"), 1},
      {"a local file", "file://" + backup, 1},
      {"an existing file, then a 404", server.url("/abc/data.zip"), 2},
      {"an existing file, dropped mid-transfer", server.url("/cut/data.zip"), 2},
  };
  server.route("/cut/data.zip", 200, std::string(100000, 'n'));
  // The connection breaks after 1000 of the 100000 bytes, when part of the new file has already
  // come in.
  server.cut("/cut/data.zip", 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = server.requests().size();
    const std::size_t reportsBefore = reports.got.size();
    server.route("/v1/files/query.json?key=k&where=x", 200, answer({c.storedUrl}));
    download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, "", nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
    EXPECT_FALSE(reports.got.back().success);
    EXPECT_EQ(server.requests().size() - before, c.requests);
    EXPECT_EQ(testsupport::TempDir::read(save), "progress");
    EXPECT_EQ(testsupport::TempDir::read(backup), "backup of progress");
    EXPECT_EQ(testsupport::TempDir::read(data), "old data");
  }
  // The broken transfer must not leave its partial file beside the old one either.
  EXPECT_FALSE(std::filesystem::exists(data + ".part"));

  // A complete transfer does replace it.
  server.route("/abc/data.zip", 200, "new data");
  // The same name as before, now with a full answer, shows that the old file was kept because of
  // the failures and not because replacing is forbidden.
  server.route("/v1/files/query.json?key=k&where=x", 200, answer({server.url("/abc/data.zip")}));
  const std::size_t reportsBefore = reports.got.size();
  download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, "", nullptr, 0);
  ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
  EXPECT_TRUE(reports.got.back().success);
  EXPECT_EQ(testsupport::TempDir::read(data), "new data");
}

TEST_F(NetDownload, ProgressIsAPercentageAndZeroWithoutATotal) {
  // Each case is {{total, now}, percent}: 50 of 200 gives 25. With a total of 0 the result is 0,
  // which avoids a division by zero.
  const std::vector<std::pair<std::pair<double, double>, float>> cases = {
      {{0, 0}, 0}, {{0, 10}, 0}, {{200, 50}, 25}, {{200, 200}, 100}};
  for (const auto& c : cases) {
    // Called directly and without a request, so just the conversion is tested and onProgress runs
    // on the test's own thread.
    download->ProgressCallback(nullptr, c.first.first, c.first.second);
    EXPECT_FLOAT_EQ(reports.lastPercent, c.second);
  }
}

TEST_F(NetDownload, TheLocalNameIsThePlainLastSegmentOfTheUrlPath) {
  // The query and fragment are cut off before the last slash is looked for; otherwise
  // "data.zip?sig=a/b#frag" would give "b". An empty result stands for a name that is refused.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"http://host/abc/data.zip", "data.zip"},
      {"http://host/abc/data.zip?sig=a/b#frag", "data.zip"},
      {"http://host/data.zip#x/y", "data.zip"},
      {"http://host/abc/", ""},
      {"http://host/abc/..", ""},
      {"http://host/abc/.", ""},
      {"http://host/abc/..\\..\\evil", ""},
      // Found by fuzzing: segments the plain-name rule refuses (DEL, "..") give "" too.
      {"http://host/abc/se\x7f.txt", ""},
      {"http://host/abc/a..b", ""},
      {"", ""},
  };
  char name[64];
  for (const auto& c : cases) EXPECT_STREQ(CMobNetDownload::LocalNameFromUrl(c.first, name, sizeof name), c.second) << c.first;
  // 64 characters and the terminator need 65 bytes, one more than the buffer has. The result is an
  // empty name, not a shortened one that could match some other file.
  const std::string longName = "http://host/" + std::string(64, 'n');
  EXPECT_STREQ(CMobNetDownload::LocalNameFromUrl(longName.c_str(), name, sizeof name), "");
}

}  // namespace
