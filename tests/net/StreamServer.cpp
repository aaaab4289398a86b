/*
 * Serves generated bodies over loopback with httplib. Tests register a body under a path, and the
 * one catch-all handler looks it up and installs a content provider that httplib then calls
 * repeatedly to produce the bytes. The map is shared between the test's thread and the server's,
 * so mutex_ guards it; sent_ and stopping_ are atomics because the providers use them without the
 * lock.
 */
#include "StreamServer.h"

#include <algorithm>
#include <vector>

#include <httplib.h>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

StreamServer::StreamServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Body body;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = bodies_.find(req.path);
      if (it == bodies_.end()) {
        res.status = 404;
        return;
      }
      // Copied so that the lock is held for the lookup only, not while the answer is prepared.
      body = it->second;
    }
    answer(body, res);
  });
  // Binding comes first, so port_ is known before the thread starts; listening blocks, hence the
  // thread. The constructor returns only once the server runs, so a test can connect at once.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StreamServer::~StreamServer() {
  // Set before stop() so that providers in the middle of a body give up; otherwise the join could
  // wait for a long transfer to finish.
  stopping_ = true;
  server_->stop();
  thread_.join();
}

std::string StreamServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void StreamServer::serveLarge(const std::string& path, std::size_t bytes, bool announceLength) {
  Body body;
  body.bytes = bytes;
  body.announceLength = announceLength;
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = body;
}

void StreamServer::serveSlowly(const std::string& path, const std::string& text, std::chrono::milliseconds perByte) {
  Body body;
  body.text = text;
  body.perByte = perByte;
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = body;
}

void StreamServer::answer(const Body& body, httplib::Response& res) {
  if (body.perByte.count() > 0) answerSlowly(body, res);
  else answerLarge(body, res);
}

void StreamServer::answerLarge(const Body& body, httplib::Response& res) {
  // Shared, because the provider is copied into std::function objects and all copies must count
  // down the same number. 100000 bytes go out as 65536 and then 34464.
  auto left = std::make_shared<std::size_t>(body.bytes);
  // One chunk per call; false (the connection ends) once the client has gone.
  const auto next = [this, left](httplib::DataSink& sink) {
    static const std::vector<char> fill(kChunk, 'x');
    const std::size_t n = std::min(*left, kChunk);
    if (stopping_ || !sink.write(fill.data(), n)) return false;
    sent_ += n;
    *left -= n;
    return true;
  };
  if (body.announceLength) {
    res.set_content_provider(body.bytes, "text/plain",
                             [next](std::size_t, std::size_t, httplib::DataSink& sink) { return next(sink); });
    return;
  }
  res.set_chunked_content_provider("text/plain", [next, left](std::size_t, httplib::DataSink& sink) {
    // Without an announced length the end has to be signalled: the call after the last chunk finds
    // nothing left and closes the body.
    if (*left == 0) {
      sink.done();
      return true;
    }
    return next(sink);
  });
}

void StreamServer::answerSlowly(const Body& body, httplib::Response& res) {
  const std::string text = body.text;
  const std::chrono::milliseconds perByte = body.perByte;
  res.set_content_provider(text.size(), "text/plain",
                           [this, text, perByte](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             // Short naps, so that stopping the server is not held up.
                             const auto due = std::chrono::steady_clock::now() + perByte;
                             while (!stopping_ && std::chrono::steady_clock::now() < due)
                               std::this_thread::sleep_for(std::chrono::milliseconds(5));
                             // offset is the position httplib has reached, so "abc" goes out as
                             // offsets 0, 1 and 2, one byte per call.
                             if (stopping_ || !sink.write(text.data() + offset, 1)) return false;
                             ++sent_;
                             return true;
                           });
}
