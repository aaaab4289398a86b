#pragma once
// A loopback server for the bodies the file service does not make: very large
// ones, with or without their length announced, and slow ones that trickle out a
// byte at a time. It counts the body bytes it got out, so a test can tell how
// much of a body a client took before it stopped the transfer.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

class StreamServer {
 public:
  StreamServer();  // on a free loopback port
  ~StreamServer();
  StreamServer(const StreamServer&) = delete;
  StreamServer& operator=(const StreamServer&) = delete;

  // `bytes` bytes of 'x' at path; with announceLength false, chunked without a
  // Content-Length.
  void serveLarge(const std::string& path, std::size_t bytes, bool announceLength);
  // text at path, one byte every `perByte`, its length announced.
  void serveSlowly(const std::string& path, const std::string& text, std::chrono::milliseconds perByte);

  std::string url(const std::string& path) const;
  // Body bytes handed to the connections so far.
  std::size_t bytesSent() const { return sent_; }

 private:
  struct Body {
    std::string text;  // slow bodies
    std::size_t bytes = 0;  // large bodies: that many 'x'
    bool announceLength = true;
    std::chrono::milliseconds perByte{0};
  };
  void answer(const Body& body, httplib::Response& res);
  void answerLarge(const Body& body, httplib::Response& res);
  void answerSlowly(const Body& body, httplib::Response& res);

  std::mutex mutex_;
  std::map<std::string, Body> bodies_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<std::size_t> sent_{0};
  std::atomic<bool> stopping_{false};
};
