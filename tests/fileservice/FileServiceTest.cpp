// What the file service hands out and keeps: only regular files of its folder,
// bounded bodies and a bounded record of requests, CORS only when asked for.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileService.h"
#include "support/TempDir.h"

namespace {

// The service is given only `served`, while the secret file lies in `outside`, so its text can
// reach an answer only through a link that leads out of the served folder.
class FileServiceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    served.write("a.txt", "hello");
    secret = outside.write("secret.txt", "the player's save");
  }
  static httplib::Result get(const FileService& service, const std::string& path,
                             const httplib::Headers& headers = {}) {
    // A new client for each request, so no open connection carries over from one check to the
    // next.
    httplib::Client client(service.url());
    return client.Get(path.c_str(), headers);
  }

  testsupport::TempDir served;
  testsupport::TempDir outside;
  std::string secret;
};

TEST_F(FileServiceFiles, LinksInItsFolderAreNeverServed) {
  ASSERT_EQ(symlink(secret.c_str(), served.file("outside.txt").c_str()), 0);
  // A relative target, which resolves beside the link and so stays inside the served folder. It is
  // to be refused all the same: the rule is about links, not about where they lead.
  ASSERT_EQ(symlink("a.txt", served.file("inside.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.path().c_str(), served.file("folder").c_str()), 0);
  FileService service(FileService::Options{served.path(), ""});
  ASSERT_TRUE(service.start());

  const httplib::Result plain = get(service, "/files/a.txt");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
  EXPECT_EQ(plain->body, "hello");
  for (const char* name : {"outside.txt", "inside.txt", "folder"}) {
    SCOPED_TRACE(name);
    const httplib::Result file = get(service, std::string("/files/") + name);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 404);
    // The body is checked as well as the status, because a 404 could still carry the file's text.
    EXPECT_EQ(file->body.find("save"), std::string::npos);
    const httplib::Result query = get(service, std::string("/v1/files/query.json?where={\"name\":\"") + name + "\"}");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->body, FileService::QueryAnswer(name, ""));  // listed as missing
  }
}

TEST_F(FileServiceFiles, BodiesOverTheLimitAreRefusedAndOnlyTheLatestRequestsAreKept) {
  // Built without options, this service is used without a call to start(), unlike those built from
  // Options.
  FileService service;
  httplib::Client client(service.url());
  // The service stops reading early, so the refusal may reach the client as a reset.
  const httplib::Result big = client.Post("/upload", std::string(1 << 20, 'b'), "application/octet-stream");
  if (big) {
    EXPECT_EQ(big->status, 413);
  }
  // A refused body leaves no entry, so the posts below start from an empty record.
  EXPECT_TRUE(service.requests().empty());

  const std::size_t sent = 300;
  // 60 KiB is small enough to be accepted, yet 300 such bodies come to about 17.6 MiB, so a record
  // without a bound would grow large.
  const std::string body(60 * 1024, 'p');
  for (std::size_t i = 0; i < sent; ++i) {
    const httplib::Result posted = client.Post(("/post/" + std::to_string(i)).c_str(), body, "text/plain");
    ASSERT_TRUE(posted);
  }
  const std::vector<FileService::Request> kept = service.requests();
  const std::size_t keptCount = FileService::Options{}.keptRequests;
  ASSERT_EQ(kept.size(), keptCount);
  // The oldest entries are dropped first: were keptRequests 100, the record would run from
  // /post/200 to /post/299.
  EXPECT_EQ(kept.front().target, "/post/" + std::to_string(sent - keptCount));
  EXPECT_EQ(kept.back().target, "/post/" + std::to_string(sent - 1));
  std::size_t keptBytes = 0;
  for (const FileService::Request& request : kept) keptBytes += request.head.size() + request.body.size();
  EXPECT_LE(keptBytes, keptCount * (body.size() + 1024));
  // The count goes on past the entries that were dropped, and the refused upload is not in it.
  EXPECT_EQ(service.requestCount(), sent);
}

TEST_F(FileServiceFiles, CorsHeadersOnlyForAConfiguredOrigin) {
  const std::string origin = "http://127.0.0.1:8080";
  for (const std::string& allowed : {std::string(), origin}) {
    SCOPED_TRACE(allowed.empty() ? "no origin" : "an origin");
    FileService::Options options{served.path(), ""};
    options.allowOrigin = allowed;
    FileService service(options);
    ASSERT_TRUE(service.start());
    const httplib::Headers fromPage = {{"Origin", origin}};
    for (const char* path : {"/files/a.txt", "/files/missing.txt", "/v1/files/query.json?where={\"name\":\"a.txt\"}"}) {
      SCOPED_TRACE(path);
      const httplib::Result answer = get(service, path, fromPage);
      ASSERT_TRUE(answer);
      // httplib gives an empty string for a missing header, so the same comparison serves the run
      // without a configured origin.
      EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), allowed);
      EXPECT_EQ(answer->get_header_value("Vary"), allowed.empty() ? "" : "Origin");
    }
    httplib::Client client(service.url());
    const httplib::Result preflight = client.Options(
        "/files/a.txt",
        {{"Origin", origin}, {"Access-Control-Request-Method", "GET"}, {"Access-Control-Request-Headers", "x-line"}});
    ASSERT_TRUE(preflight);
    if (allowed.empty()) {
      // Integer division leaves the first digit of the status, so 200 and 204 would both fail
      // here.
      EXPECT_NE(preflight->status / 100, 2);
      EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
    } else {
      EXPECT_EQ(preflight->status, 204);
      EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), origin);
      EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("GET"), std::string::npos);
      EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "x-line");
    }
  }
}

}  // namespace
