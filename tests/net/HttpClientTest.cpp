/*
 * Runs CMobHttpClient against local servers and checks what arrives at both ends. Requests are
 * transferred one after another on a worker thread, and their results are handed to the receiver
 * on the main thread, one per frame. Nothing is delivered unless frames run, so a test sends,
 * steps frames through delivered(), and only then reads receiver.got. The server's request log
 * shows what really went out, and its held paths keep a transfer open for as long as a test needs
 * it.
 */
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "NetTest.h"
#include "StreamServer.h"
#include "engine/Scheduler.h"

namespace {

using Kind = CMobHttpRequest::eMobHttpType;

class HttpClient : public NetTest {
 protected:
  bool dispatchPaused() {
    return engine::Director::get().getScheduler().isPaused(CMobHttpClient::getInstance(),
                                                           CMobHttpClient::kDispatchKey);
  }
  // Stops at the first frame with at least n answers, so a surplus answer goes unnoticed here.
  // Tests that care compare the exact size afterwards.
  bool delivered(std::size_t n) {
    return framesUntil([&] { return receiver.got.size() >= n; });
  }
};

TEST_F(HttpClient, EachKindReachesTheServerAndIsAnsweredOnTheMainThread) {
  server.route("/thing", 200, "answer body", {"X-Reply: yes"});
  struct Case {
    Kind kind;
    const char* method;
    std::string sent;
  };
  const std::vector<Case> cases = {{Kind::kMobHttpGet, "GET", ""},
                                   {Kind::kMobHttpPost, "POST", "a=1&b=2"},
                                   {Kind::kMobHttpPut, "PUT", std::string("bin\0ary", 7)},
                                   {Kind::kMobHttpDelete, "DELETE", ""}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CMobHttpRequest* request = makeRequest(cases[i].kind, server.url("/thing"), cases[i].method);
    // The length goes along with the pointer, so the zero byte inside the 7-byte PUT body is sent
    // too instead of ending it.
    request->setRequestData(cases[i].sent.data(), cases[i].sent.size());
    // The index travels with the request and comes back in the answer, which ties each delivery to
    // its case.
    request->setUserValue(static_cast<int>(i));
    request->setHeaders({"X-Line: first", "User-agent: ZidOda", "X-Line: second"});
    send(request);
  }
  ASSERT_TRUE(delivered(cases.size()));

  const std::vector<FileService::Request> seen = server.requests();
  // Must stop the test on a mismatch, since the loop below indexes both lists by case.
  ASSERT_EQ(seen.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].method);
    EXPECT_EQ(seen[i].method, cases[i].method);
    EXPECT_EQ(seen[i].body, cases[i].sent);
    const std::size_t first = seen[i].head.find("X-Line: first\r\n");
    const std::size_t second = seen[i].head.find("X-Line: second\r\n");
    EXPECT_NE(seen[i].head.find("User-agent: ZidOda\r\n"), std::string::npos);
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);  // header lines go out in their order

    const Delivery& got = receiver.got[i];
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_TRUE(got.succeed);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, "answer body");
    EXPECT_NE(got.header.find("X-Reply: yes\r\n"), std::string::npos);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.tag, cases[i].method);
    EXPECT_EQ(got.userValue, static_cast<int>(i));
  }
  EXPECT_EQ(CMobHttpClient::getInstance()->getAsyncRequestCount(), 0);
}

TEST_F(HttpClient, WithoutHeaderLinesNoUserAgentIsSent) {
  server.route("/plain", 200, "x");
  send(makeRequest(Kind::kMobHttpGet, server.url("/plain")));
  ASSERT_TRUE(delivered(1));
  EXPECT_EQ(server.requests()[0].head.find("User-"), std::string::npos);
}

TEST_F(HttpClient, FailuresStillReachTheHandler) {
  // One byte more than 16 MiB, 16777217 in all, for the case that goes beyond the limit while the
  // request sets none of its own.
  server.route("/big", 200, std::string((16u << 20) + 1, 'b'));
  server.route("/to-file", 302, "", {"Location: file:///etc/hostname"});
  // A code of -1 comes with an error text and stands for a transfer that gave no usable answer.
  // The 404 is a complete answer: it keeps its code and has no error text, yet does not count as a
  // success.
  struct Case {
    const char* what;
    int kind;
    std::string url;
    int code;
    bool errorText;
  };
  const std::vector<Case> cases = {
      {"not found", Kind::kMobHttpGet, server.url("/missing"), 404, false},
      {"nobody listening", Kind::kMobHttpGet, FileService::deadUrl("/x"), -1, true},
      {"body beyond the limit", Kind::kMobHttpGet, server.url("/big"), -1, true},
      {"redirect to a local file", Kind::kMobHttpGet, server.url("/to-file"), -1, true},
      {"scheme other than http", Kind::kMobHttpGet, "file:///etc/hostname", -1, true},
      {"unknown kind", Kind::kMobHttpUnknown, server.url("/missing"), -1, true},
  };
  for (const Case& c : cases) send(makeRequest(c.kind, c.url, c.what));
  ASSERT_TRUE(delivered(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Delivery& got = receiver.got[i];
    EXPECT_EQ(got.tag, cases[i].what);
    EXPECT_FALSE(got.succeed);
    EXPECT_EQ(got.code, cases[i].code);
    EXPECT_EQ(!got.error.empty(), cases[i].errorText) << got.error;
  }
}

TEST_F(HttpClient, AStalledServerTimesOut) {
  server.hold("/stall");
  // Set before the request is sent, so that the held path runs into the short limit.
  CMobHttpClient::getInstance()->m_nTimeoutForRead = 1;
  send(makeRequest(Kind::kMobHttpGet, server.url("/stall")));
  ASSERT_TRUE(delivered(1));
  EXPECT_FALSE(receiver.got[0].succeed);
  EXPECT_EQ(receiver.got[0].code, -1);
  EXPECT_NE(receiver.got[0].error.find("timed out"), std::string::npos) << receiver.got[0].error;
}

TEST_F(HttpClient, OneResponsePerFrameInSendingOrderThenTheDispatchPauses) {
  server.route("/a", 200, "A");
  server.route("/b", 200, "B");
  server.hold("/held");
  CMobHttpClient::getInstance()->send(nullptr);  // starts the worker, nothing in flight
  EXPECT_EQ(CMobHttpClient::getInstance()->getAsyncRequestCount(), 0);
  EXPECT_TRUE(dispatchPaused());

  send(makeRequest(Kind::kMobHttpGet, server.url("/a"), "a"));
  send(makeRequest(Kind::kMobHttpGet, server.url("/b"), "b"));
  send(makeRequest(Kind::kMobHttpGet, server.url("/held"), "held"));
  // The worker reached the third request, so both answers wait in the queue.
  ASSERT_TRUE(server.waitForRequests(3));
  ASSERT_TRUE(delivered(1));
  // delivered(1) returned in the frame of the first answer, and the second was already waiting.
  // Exactly one more frame must therefore bring exactly one more answer.
  host.step();
  ASSERT_EQ(receiver.got.size(), 2u);
  EXPECT_EQ(receiver.got[0].body, "A");
  EXPECT_EQ(receiver.got[1].body, "B");
  EXPECT_EQ(receiver.got[1].frame, receiver.got[0].frame + 1);
  // Frames without a finished transfer deliver nothing, but the dispatch has to keep running for
  // the held request.
  for (int i = 0; i < 5; ++i) host.step();
  EXPECT_EQ(receiver.got.size(), 2u);
  EXPECT_FALSE(dispatchPaused());  // one still in flight

  server.release();  // the held answer fails
  ASSERT_TRUE(delivered(3));
  EXPECT_EQ(receiver.got[2].tag, "held");
  // The pause is checked one frame after the last delivery, when nothing is left in flight.
  host.step();
  EXPECT_TRUE(dispatchPaused());

  // A new request wakes the dispatch through the worker.
  send(makeRequest(Kind::kMobHttpGet, server.url("/a"), "again"));
  // No frame has run since the send, so the dispatch is still paused; it wakes during the frames
  // that delivered() runs.
  EXPECT_TRUE(dispatchPaused());
  ASSERT_TRUE(delivered(4));
  EXPECT_EQ(receiver.got[3].tag, "again");
}

// Counts its own destruction, to see the client let go of dropped requests.
class Target : public engine::Object {
 public:
  // The counter belongs to the test and has to outlive the target, whose destructor writes to it.
  explicit Target(int* destroyed) : destroyed_(destroyed) {}
  ~Target() override { ++*destroyed_; }
  void OnResponse(CMobHttpClient*, CMobHttpResponse*) { ADD_FAILURE() << "dropped request answered"; }

 private:
  int* destroyed_;
};

TEST_F(HttpClient, DestroyingTheClientStopsTheTransferAndDropsWhatIsQueued) {
  server.hold("/held");
  server.route("/file", 200, "never");
  int destroyed = 0;
  // The test holds the first reference, and each request takes its own through the response
  // callback. After the release below only the requests keep the target alive, so its destruction
  // shows that all three have let go.
  auto* target = new Target(&destroyed);
  const std::string file = docs.file("queued.bin");
  for (const char* path : {"/held", "/file", "/file"}) {
    auto* request = new CMobHttpRequest();
    request->setRequestType(Kind::kMobHttpDownload);
    request->setUrl(server.url(path).c_str());
    request->setFilePath(file.c_str());
    request->setResponseCallback(target, MobHttpResponseSelector(&Target::OnResponse));
    send(request);
  }
  target->release();
  // Once the server has seen the first request, the worker is busy with it and the other two are
  // still queued.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(destroyed, 0);

  const auto start = std::chrono::steady_clock::now();
  CMobHttpClient::destroyInstance();
  // The server never answers the held path, so destroying the client has to break off the transfer
  // rather than wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(destroyed, 1);  // every request let go of it
  // Only the held request got through; the two queued ones were dropped without being sent.
  EXPECT_EQ(server.requests().size(), 1u);

  // A new client starts afresh.
  server.route("/ok", 200, "fine");
  send(makeRequest(Kind::kMobHttpGet, server.url("/ok")));
  ASSERT_TRUE(delivered(1));
  EXPECT_EQ(receiver.got[0].body, "fine");
}

// The handler destroys the client from inside the client's own delivery. The second request must
// then never be answered, so five more frames leave the count at one.
TEST_F(HttpClient, AHandlerMayDestroyTheClient) {
  server.route("/ok", 200, "fine");
  receiver.then = [] { CMobHttpClient::destroyInstance(); };
  send(makeRequest(Kind::kMobHttpGet, server.url("/ok")));
  send(makeRequest(Kind::kMobHttpGet, server.url("/ok")));
  ASSERT_TRUE(delivered(1));
  for (int i = 0; i < 5; ++i) host.step();
  EXPECT_EQ(receiver.got.size(), 1u);
}

// Records the progress calls of a download.
class ProgressTarget : public engine::Object {
 public:
  // Runs on the worker without a lock, which is why the test reads the fields only after the
  // answer has been delivered.
  void OnProgress(CMobHttpRequest*, double total, double now) {
    threads.push_back(std::this_thread::get_id());
    last = {total, now};
  }
  std::vector<std::thread::id> threads;  // only read after the download ended
  std::pair<double, double> last;
};

TEST_F(HttpClient, DownloadsStreamIntoTheFileWithProgressOnTheWorker) {
  std::string payload(300000, '\0');
  // As 7 is odd, the pattern passes through all 256 byte values before repeating, zero and line
  // ends included, so any text handling on the way would change the file.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  server.route("/stored/data.bin", 200, payload);
  server.route("/moved", 302, "", {"Location: /stored/data.bin"});
  ProgressTarget progress;
  const std::string file = docs.file("data.bin");
  CMobHttpRequest* request = makeRequest(Kind::kMobHttpDownload, server.url("/moved"));
  request->setFilePath(file.c_str());
  request->setProgressCallback(&progress, MobHttpProgressSelector(&ProgressTarget::OnProgress));
  // The file is read while the handler runs, not afterwards, so a file completed only later would
  // fail the comparison.
  std::string inHandler;
  receiver.then = [&] { inHandler = testsupport::TempDir::read(file); };
  send(request);
  ASSERT_TRUE(delivered(1));

  EXPECT_TRUE(receiver.got[0].succeed);
  // The code is that of the final answer, not the 302 that led to it, and the body stays empty
  // because the bytes went to the file.
  EXPECT_EQ(receiver.got[0].code, 200);
  EXPECT_EQ(receiver.got[0].body, "");
  EXPECT_EQ(inHandler, payload);  // complete when the handler runs
  ASSERT_FALSE(progress.threads.empty());
  for (const std::thread::id& id : progress.threads) EXPECT_NE(id, std::this_thread::get_id());
  // The last call reports the whole 300000 bytes as both total and received.
  EXPECT_EQ(progress.last.first, static_cast<double>(payload.size()));
  EXPECT_EQ(progress.last.second, static_cast<double>(payload.size()));
}

TEST_F(HttpClient, DownloadsThatCannotBeWrittenFailAndLeaveNoFile) {
  server.route("/small.bin", 200, "bytes");
  // This body is far larger than a usual stdio buffer, so writing fails midway. The 5 bytes of the
  // small one fit into the buffer, and their error appears only when it is flushed.
  server.route("/large.bin", 200, std::string(100000, 'l'));
  struct Case {
    const char* what;
    std::string path;
    const char* url;
  };
  const std::vector<Case> cases = {
      {"file cannot be opened", docs.file("no/such/dir/data.bin"), "/small.bin"},
      {"destination is a device", "/dev/null", "/small.bin"},
      {"writing fails", docs.file("large.bin"), "/large.bin"},
      {"only the last flush fails", docs.file("small.bin"), "/small.bin"},
  };
  // Files of this process may not grow beyond 3 bytes: writes and flushes fail.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  // Only the soft limit is lowered, so it can be raised again without special rights.
  small.rlim_cur = 3;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  for (const Case& c : cases) {
    CMobHttpRequest* request = makeRequest(Kind::kMobHttpDownload, server.url(c.url), c.what);
    request->setFilePath(c.path.c_str());
    send(request);
  }
  // The result is kept rather than asserted here: a failed ASSERT would return at once and leave
  // the file size limit in force for the tests that follow.
  const bool all = delivered(cases.size());
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(all);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_FALSE(receiver.got[i].succeed);
    EXPECT_FALSE(receiver.got[i].error.empty());
    // No partial file may stay behind under the ".part" name either.
    EXPECT_FALSE(std::filesystem::exists(cases[i].path + ".part"));
  }
  EXPECT_EQ(receiver.got[0].code, -1);
  EXPECT_EQ(receiver.got[1].code, -1);
  EXPECT_FALSE(std::filesystem::exists(docs.file("large.bin")));
  EXPECT_FALSE(std::filesystem::exists(docs.file("small.bin")));
  // Four downloads but two requests: the destination is opened before the server is contacted.
  EXPECT_EQ(server.requests().size(), 2u);  // nothing asked for the unopenable files
}

TEST_F(HttpClient, AnswersBeyondTheRequestsLimitAreRefusedBeforeTheyAreTaken) {
  constexpr std::size_t kLimit = 64 * 1024;
  constexpr std::size_t kHuge = 200u << 20;
  StreamServer stream;
  stream.serveLarge("/exact", kLimit, true);
  // One byte over the limit and without an announced length, so the excess shows only as the bytes
  // come in. The huge body is sent both ways, to cover refusal by the header and refusal while
  // reading.
  stream.serveLarge("/over-by-one", kLimit + 1, false);
  stream.serveLarge("/huge-announced", kHuge, true);
  stream.serveLarge("/huge-chunked", kHuge, false);
  struct Case {
    const char* path;
    bool succeed;
  };
  const Case cases[] = {{"/exact", true}, {"/over-by-one", false}, {"/huge-announced", false}, {"/huge-chunked", false}};
  for (const Kind kind : {Kind::kMobHttpGet, Kind::kMobHttpDownload}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (kind == Kind::kMobHttpGet ? " into memory" : " into a file"));
      const std::string file = docs.file("limited.txt");
      // The server's count runs on through all the cases, so each one measures its own difference.
      const std::size_t sentBefore = stream.bytesSent();
      CMobHttpRequest* request = makeRequest(kind, stream.url(c.path));
      request->setFilePath(file.c_str());
      request->setMaxResponseBytes(kLimit);
      // Emptied for each case, so that delivered(1) waits for this answer and index 0 is this one.
      receiver.got.clear();
      send(request);
      ASSERT_TRUE(delivered(1));
      EXPECT_EQ(receiver.got[0].succeed, c.succeed);
      if (kind == Kind::kMobHttpGet && c.succeed) {
        // The limit is inclusive: a body of exactly 65536 bytes arrives whole.
        EXPECT_EQ(receiver.got[0].body.size(), kLimit);
      }
      if (kind == Kind::kMobHttpDownload) {
        EXPECT_EQ(std::filesystem::exists(file), c.succeed);
      }
      EXPECT_FALSE(std::filesystem::exists(file + ".part"));
      // Stopped within a few socket buffers of the limit, not after the whole body.
      EXPECT_LT(stream.bytesSent() - sentBefore, std::size_t{16} << 20);
      // Every case uses the same name, so a file left from "/exact" would spoil the next existence
      // check. Removing a file that does not exist is no error.
      std::filesystem::remove(file);
    }
  }
}

}  // namespace
