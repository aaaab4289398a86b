#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the network tests: one
// thread, one request per connection, answers from a table of paths (anything else:
// 404). A reply can hold its connection open, unanswered, until release() or until
// the client hangs up, to stand in for a server that stalls.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
 public:
  struct Request {
    std::string method;
    std::string path;  // with the query
    std::string head;  // request line and header lines, as received
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra header lines
    bool hold = false;                 // never answer
  };

  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void route(const std::string& path, int status, std::string body, std::vector<std::string> headers = {});
  // Requests to path are read and then left unanswered.
  void hold(const std::string& path);
  std::string url(const std::string& path) const;
  // A URL on which nothing listens.
  static std::string deadUrl(const std::string& path);

  std::vector<Request> requests() const;
  // Waits (real time, bounded) until n requests have arrived.
  bool waitForRequests(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Lets every held connection go (closed without an answer).
  void release();

 private:
  void run();
  void handle(int client);
  bool readRequest(int client, Request& request);
  void holdOpen(int client);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::map<std::string, Reply> routes_;
  std::vector<Request> requests_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;
};
