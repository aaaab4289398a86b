#pragma once
// A local stand-in for the cloud file service, on loopback: it answers the files
// query ("/v1/files/query.json?key=...&where={"name":"..."}") with the JSON shape
// the game reads, pointing at "/files/<name>", and serves the files of one folder
// there. Only plain regular files of the folder itself are served, never a link.
// Every request passes the limits of RequestLimits before a worker answers it.
//
// For tests it can also answer chosen targets with a fixed reply, hold a request
// unanswered, or cut a file off mid-transfer, and it keeps the latest requests.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequestLimits.h"

class GatedServer;
namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

class FileService {
 public:
  struct Options {
    std::string folder;               // served files; empty: none
    std::string key;                  // the application key to expect; empty: any
    std::string host = "127.0.0.1";
    int port = 0;                     // 0: a free port
    bool log = false;                 // one line per request on stdout
    std::string allowOrigin{};        // the web page origin answered with CORS headers; empty: none
    std::size_t keptRequests = 256;   // the latest requests kept for requests(); 0: none
    RequestLimits limits{};
  };
  struct Request {
    std::string method;
    std::string target;  // path with the query, as sent
    std::string head;    // request line and header lines ("Name: value\r\n")
    std::string body;
  };

  explicit FileService(Options options);
  FileService();  // no folder, any key, a free loopback port: for tests
  ~FileService();
  FileService(const FileService&) = delete;
  FileService& operator=(const FileService&) = delete;

  // Binds and starts answering on a thread of its own; false when the port is taken.
  bool start();
  // Lets held requests go and stops; also done by the destructor.
  void stop();
  int port() const { return port_; }
  // "http://host:port" + path.
  std::string url(const std::string& path = "") const;
  // A loopback URL on which nothing listens.
  static std::string deadUrl(const std::string& path);

  // Test hooks, matched against the request target (path and query exactly) before
  // the service's own answers. Header lines are "Name: value".
  void route(const std::string& target, int status, std::string body, std::vector<std::string> headers = {});
  // Requests to target are read and then left unanswered until release() or stop().
  void hold(const std::string& target);
  // The file at target is announced whole but the connection closes after `bytes`.
  void cut(const std::string& target, std::size_t bytes);
  // Closes every held request without an answer.
  void release();

  // The latest requests, up to Options::keptRequests of them, oldest first.
  std::vector<Request> requests() const;
  // Every request answered by a route so far, kept or not.
  std::size_t requestCount() const;
  // Waits (real time, bounded) until n requests have arrived.
  bool waitForRequests(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  // The query answer listing one stored file at `url`, or none for an empty url.
  static std::string QueryAnswer(const std::string& name, const std::string& url);

 private:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    bool hold = false;
    std::size_t cutAfter = 0;  // 0: whole
    bool cut = false;
  };

  bool answerOverride(const httplib::Request& req, httplib::Response& res);
  void answerQuery(const httplib::Request& req, httplib::Response& res) const;
  void answerFile(const httplib::Request& req, httplib::Response& res) const;
  void allowOrigin();
  void record(const httplib::Request& req);
  void waitWhileHeld();
  std::string stored(const std::string& name) const;

  Options options_;
  std::unique_ptr<GatedServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Reply> overrides_;
  std::deque<Request> requests_;
  std::size_t requestCount_ = 0;
  bool released_ = false;
  bool stopping_ = false;
};
