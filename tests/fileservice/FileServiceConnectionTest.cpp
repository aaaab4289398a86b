// The file service under clients that send too much or too slowly: it refuses
// oversized heads, cuts requests at their deadline and keeps answering others.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FileService.h"
#include "LoopbackSocket.h"
#include "support/TempDir.h"

namespace {

using std::chrono::milliseconds;
// Bounds for the test's own waits; the service answers far sooner.
constexpr milliseconds kPatience{5000};
const std::string kPostHead = "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\n";

std::string headerLines(std::size_t count, std::size_t valueSize) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) lines += "X-Line-" + std::to_string(i) + ": " + std::string(valueSize, 'v') + "\r\n";
  return lines;
}

TEST(FileServiceConnections, TooManyOrTooLongHeaderLinesAreRefused) {
  FileService service;
  struct Case {
    const char* what;
    std::string lines;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"100 header lines", headerLines(99, 8), false},
      {"101 header lines", headerLines(101, 8), true},
      {"100,000 short header lines", headerLines(100000, 1), true},
      {"one line of 70 KiB", headerLines(1, 70 * 1024), true},
      {"16 lines of 8 KiB", headerLines(16, 8 * 1024), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackSocket client(service.port());
    ASSERT_TRUE(client.connected());
    // The service may close before all of it is sent.
    (void)client.send("GET /files/missing.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.lines + "\r\n");
    std::string answer;
    ASSERT_TRUE(client.readUntilClosed(answer, kPatience));
    if (c.refused) {
      EXPECT_TRUE(answer.empty() || answer.rfind("HTTP/1.1 431 ", 0) == 0) << answer.substr(0, 40);
    } else {
      EXPECT_EQ(answer.rfind("HTTP/1.1 404 ", 0), 0u) << answer.substr(0, 40);
    }
  }
}

TEST(FileServiceConnections, AnswersWhileAHundredSlowConnectionsAreOpen) {
  testsupport::TempDir served;
  served.write("a.txt", "hello");
  FileService service(FileService::Options{served.path(), ""});
  ASSERT_TRUE(service.start());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"heads still arriving", kPostHead + "X-Still-Typing: "},
      {"bodies still arriving", kPostHead + "Content-Length: 1000\r\n\r\nabc"},
      {"requests without a body, left open", kPostHead + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const std::size_t before = service.requestCount();
    std::vector<std::unique_ptr<LoopbackSocket>> slow;
    for (int i = 0; i < 100; ++i) {
      slow.push_back(std::make_unique<LoopbackSocket>(service.port()));
      ASSERT_TRUE(slow.back()->connected());
      ASSERT_TRUE(slow.back()->send(c.second));
    }
    httplib::Client client(service.url());
    client.set_connection_timeout(kPatience);
    client.set_read_timeout(kPatience);
    const httplib::Result answer = client.Get("/files/a.txt");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");
    EXPECT_GE(service.requestCount(), before + 1);
  }
}

TEST(FileServiceConnections, ARequestStillArrivingAtItsDeadlineOrAnnouncingTooMuchIsCut) {
  FileService::Options options;
  options.limits.deadline = milliseconds(300);
  FileService service(options);
  ASSERT_TRUE(service.start());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a head that never ends", kPostHead + "X-Still-Typing: "},
      {"a body shorter than announced", kPostHead + "Content-Length: 10\r\n\r\nabc"},
      {"a chunked body that stops", kPostHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nab"},
      {"a chunked body past the limit", kPostHead + "Transfer-Encoding: chunked\r\n\r\n30000\r\n" + std::string(0x30000, 'c')},
      {"a body announced too large", kPostHead + "Content-Length: 100000000\r\n\r\nabc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    LoopbackSocket client(service.port());
    (void)client.send(c.second);  // the service may close before all of it is sent
    std::string answer;
    ASSERT_TRUE(client.readUntilClosed(answer, kPatience));
    EXPECT_EQ(answer.rfind("HTTP/1.1 2", 0), std::string::npos) << answer.substr(0, 40);
  }
  EXPECT_EQ(service.requestCount(), 0u);
}

}  // namespace
