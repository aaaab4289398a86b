/*
 * Drives CMobNetDownload through its two transfers: a query whose JSON answer lists storage URLs,
 * then the first of those URLs, saved under the path the caller asked for. The transfer tests load
 * the local server with answers, start a download and step frames until a completion report lands
 * in reports, which both class-wide callbacks write to. They then compare the reports, the files
 * on disk and the requests the server saw. A failure at either stage must end in a single false
 * report.
 */
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NetTest.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/MobLocalName.h"

namespace {

struct Report {
  bool success;
  std::string path;
  std::string userData;
  int userValue;
};

// The class-wide receiver of the tests.
struct Reports {
  std::vector<Report> got;
  float lastPercent = -1;
  std::thread::id progressThread;
};

// Copies path and user data into strings, so a report stays readable whatever happens to the
// request afterwards. Null user data is recorded as "", because a std::string cannot be built from
// a null pointer.
void onComplete(void* receiver, bool success, void* response) {
  const CMobHttpRequest* request = static_cast<CMobHttpResponse*>(response)->getHttpRequest();
  const char* userData = static_cast<const char*>(request->getUserData());
  static_cast<Reports*>(receiver)->got.push_back(
      {success, request->getFilePath(), userData ? userData : "", request->getUserValue()});
}

// During a transfer this runs on a thread other than the test's, so it only stores values; the
// tests read them after the completion report.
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
    // The callbacks belong to the class, not to the download object, so each test has to point
    // them at its own reports: those of the previous test went away with its fixture.
    CMobNetDownload::SetDownloadCompleteCallBack(&reports, onComplete);
    CMobNetDownload::SetDownloadProgressCallBack(&reports, onProgress);
  }
  void TearDown() override {
    NetTest::TearDown();  // the client lets go of its requests first
    download->release();
  }
  std::string queryUrl() const { return server.url("/v1/files/query.json?key=k&where=x"); }
  // The destination the tests ask for.
  std::string asked() const { return docs.file("asked.txt"); }
  void query(const char* path = nullptr) {
    // Only null selects asked(); an empty string is passed on as it is, which is how the case
    // without a destination is made. The temporary string lives until the call returns.
    download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, path ? path : asked().c_str(),
                           nullptr, 0);
  }
  // An answer listing the given storage URLs.
  static std::string answer(const std::vector<std::string>& urls) {
    // One URL u gives {"response":{"files":[{"url":"u"}]}}; further ones are joined by commas, and
    // an empty list gives "files":[], a valid answer that names no file.
    std::string files;
    for (const std::string& url : urls) files += (files.empty() ? "" : ",") + ("{\"url\":\"" + url + "\"}");
    return "{\"response\":{\"files\":[" + files + "]}}";
  }
  // Waits for the first report only. Tests that download several times compare the report count
  // with the one taken before each query instead.
  bool reported() {
    return framesUntil([&] { return !reports.got.empty(); });
  }

  CMobNetDownload* download = nullptr;
  Reports reports;
  const char* folder = "levels";
};

TEST_F(NetDownload, TheQueryLeadsToTheFirstStoredFileSavedUnderTheAskedName) {
  const std::string payload(50000, 'z');
  server.route("/v1/files/query.json?key=k&where=x", 200,
               answer({server.url("/abc/data.zip"), server.url("/abc/other.zip")}));
  server.route("/abc/data.zip", 200, payload);
  download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_Query, asked().c_str(), folder, 5);
  ASSERT_TRUE(reported());
  // A few frames more, so that a second report for the same download would be there to be counted.
  for (int i = 0; i < 5; ++i) host.step();

  ASSERT_EQ(reports.got.size(), 1u);
  const Report& report = reports.got[0];
  EXPECT_TRUE(report.success);
  EXPECT_EQ(report.path, asked());
  EXPECT_EQ(report.userData, folder);
  EXPECT_EQ(report.userValue, 5);
  EXPECT_EQ(testsupport::TempDir::read(asked()), payload);
  // The name in the storage URL must not decide where the file goes: only the asked path is
  // written.
  EXPECT_FALSE(std::filesystem::exists(docs.file("data.zip")));
  EXPECT_FLOAT_EQ(reports.lastPercent, 100);
  EXPECT_NE(reports.progressThread, std::this_thread::get_id());

  const std::vector<FileService::Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  // The second listed URL, other.zip, is never requested.
  EXPECT_EQ(seen[1].target, "/abc/data.zip");
  EXPECT_EQ(seen[0].head.find("User-"), std::string::npos);
}

TEST_F(NetDownload, TheAgentQueryCarriesTheAgentLineOnly) {
  server.route("/v1/files/query.json?key=k&where=x", 200, answer({server.url("/s/status.txt")}));
  server.route("/s/status.txt", 200, "online");
  download->DownloadFile(queryUrl().c_str(), CMobNetDownload::kMobNetDownload_QueryWithAgent, asked().c_str(), nullptr,
                         0);
  ASSERT_TRUE(reported());
  EXPECT_TRUE(reports.got[0].success);
  const std::vector<FileService::Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  // The line breaks on both sides pin the whole header line. The storage request that follows must
  // carry no such header, even in this mode.
  EXPECT_NE(seen[0].head.find("\r\nUser-agent: ZidOda\r\n"), std::string::npos);
  EXPECT_EQ(seen[1].head.find("User-"), std::string::npos);
}

TEST_F(NetDownload, EveryFailureEndsInOneFalseReport) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    // 1 means the download ended with the query's answer; 2 means the storage URL was requested as
    // well.
    std::size_t requests;  // reaching the server
    const char* path = nullptr;  // destination; null: asked()
  };
  // A 403 fails even though its body lists a usable URL, so the status counts and not just the
  // JSON. The four million open brackets would exhaust the stack of a parser that recurses without
  // a depth limit. The file: URL must be turned down before any transfer, hence one request.
  const std::vector<Case> cases = {
      {"no such file", 200, answer({}), 1},
      {"not json", 200, "<html>busy</html>", 1},
      {"other shape", 200, "{\"response\":{\"files\":{\"url\":\"x\"}}}", 1},
      {"url not a string", 200, "{\"response\":{\"files\":[{\"url\":7}]}}", 1},
      {"deeply nested", 200, std::string(4000000, '['), 1},
      {"query refused", 403, answer({server.url("/abc/data.zip")}), 1},
      {"no destination asked for", 200, answer({server.url("/abc/data.zip")}), 1, ""},
      {"stored file missing", 200, answer({server.url("/abc/gone.zip")}), 2},
      {"stored file not on the web", 200, answer({"file:///etc/hostname"}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = server.requests().size();
    const std::size_t reportsBefore = reports.got.size();
    server.route("/v1/files/query.json?key=k&where=x", c.status, c.body);
    query(c.path);
    ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
    // Extra frames give a late duplicate report, or a late request, the chance to show up before
    // both are counted.
    for (int i = 0; i < 5; ++i) host.step();
    EXPECT_EQ(reports.got.size(), reportsBefore + 1);
    EXPECT_FALSE(reports.got.back().success);
    EXPECT_EQ(server.requests().size() - before, c.requests);
  }
}

TEST_F(NetDownload, AStorageUrlNamingAnotherFileChangesOnlyTheAskedOne) {
  MobReserveLocalName("pogwump.dat");
  MobReserveLocalName("backup_pogwump.dat");
  // Reserved names, a dated copy and a log, each filled with its own text so that any overwriting
  // shows. The URLs below end in some of these names, in one with .part added, in an encoded
  // parent step and in no name at all.
  const std::vector<std::string> kept = {"pogwump.dat", "backup_pogwump.dat", "error.dat",
                                         "reset_20240101_000000_pogwump.dat", "analytics_log.txt"};
  for (const std::string& name : kept) docs.write(name, "kept " + name);
  const std::vector<std::string> urls = {
      server.url("/abc/reset_20240101_000000_pogwump.dat"), server.url("/abc/analytics_log.txt"),
      server.url("/abc/pogwump.dat"), server.url("/abc/pogwump.dat.part"), server.url("/abc/..%2fpogwump.dat"),
      server.url("/abc/"),
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const std::string path = url.substr(url.find("/abc/"));
    // The body contains the path, so each round proves that the asked file was rewritten and not
    // left over from the round before.
    server.route(path, 200, "server bytes for " + path);
    server.route("/v1/files/query.json?key=k&where=x", 200, answer({url}));
    const std::size_t reportsBefore = reports.got.size();
    query();
    ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
    EXPECT_TRUE(reports.got.back().success);
    EXPECT_EQ(reports.got.back().path, asked());
    EXPECT_EQ(testsupport::TempDir::read(asked()), "server bytes for " + path);
    for (const std::string& name : kept) EXPECT_EQ(testsupport::TempDir::read(docs.file(name)), "kept " + name);
  }
}

TEST_F(NetDownload, AFailedTransferLeavesTheAskedFileAsItWas) {
  docs.write("asked.txt", "old data");
  server.route("/cut/data.zip", 200, std::string(100000, 'n'));
  server.cut("/cut/data.zip", 1000);
  // The first has no route, so the storage request itself fails; the second breaks off during the
  // body. In both cases the old contents must survive and no part file may remain.
  for (const char* stored : {"/abc/gone.zip", "/cut/data.zip"}) {
    SCOPED_TRACE(stored);
    server.route("/v1/files/query.json?key=k&where=x", 200, answer({server.url(stored)}));
    const std::size_t reportsBefore = reports.got.size();
    query();
    ASSERT_TRUE(framesUntil([&] { return reports.got.size() > reportsBefore; }));
    EXPECT_FALSE(reports.got.back().success);
    EXPECT_EQ(testsupport::TempDir::read(asked()), "old data");
    EXPECT_FALSE(std::filesystem::exists(asked() + ".part"));
  }
}

TEST_F(NetDownload, ProgressIsAPercentageAndZeroWithoutATotal) {
  // Each case is total, received, then the expected percentage: 50 of 200 gives 25. A total of 0
  // must give 0, even with 10 bytes received, rather than a division by zero.
  const std::vector<std::pair<std::pair<double, double>, float>> cases = {
      {{0, 0}, 0}, {{0, 10}, 0}, {{200, 50}, 25}, {{200, 200}, 100}};
  for (const auto& c : cases) {
    download->ProgressCallback(nullptr, c.first.first, c.first.second);
    EXPECT_FLOAT_EQ(reports.lastPercent, c.second);
  }
}

}  // namespace
