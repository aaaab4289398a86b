#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: one thread, one request per
// connection, answers from a table of paths (anything else: 404).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Before the first request.
  void serve(const std::string& path, Reply reply) { replies_[path] = std::move(reply); }
  std::string url(const std::string& path) const;
  // The request heads received so far.
  std::vector<std::string> requests() const;

 private:
  void run();
  void answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::map<std::string, Reply> replies_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
