/*
 * Accepts connections on a thread of its own, reads a request from each, records it and answers
 * from the route table. The table and the recorded requests are shared with the test thread under
 * mutex_; stopping and releasing go through atomic flags. Waits for incoming data are cut into
 * short polls, so the thread notices those flags soon. A request is recorded before its answer is
 * sent, so a test that has the answer also finds the request.
 */
#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMaxRequestBytes = 1 << 20;
constexpr int kPollMs = 10;

// A single send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
// connection into an error return; otherwise SIGPIPE could end the test process.
bool sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

// Waits for the socket to be readable; false when `stop` is set first.
bool readable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, kPollMs);
    // A hang-up also counts as readable; the recv() that follows then reports it.
    if (n > 0) return true;
    if (n < 0) return false;
  }
  return false;
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() reads back below.
  addr.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 16) != 0) std::abort();
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since run() uses the listening socket at once.
  thread_ = std::thread(&HttpTestServer::run, this);
}

HttpTestServer::~HttpTestServer() {
  // The flag has to be set before the join, or run() would never return; the socket is closed only
  // when the thread no longer uses it.
  stop_ = true;
  thread_.join();
  close(listener_);
}

void HttpTestServer::route(const std::string& path, int status, std::string body,
                           std::vector<std::string> headers) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces an earlier entry for the path, including a held one.
  routes_[path] = {status, std::move(body), std::move(headers), false};
}

void HttpTestServer::hold(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = {200, "", {}, true};
}

std::string HttpTestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string HttpTestServer::deadUrl(const std::string& path) {
  // Bound and closed again: nothing listens there any more.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool HttpTestServer::waitForRequests(std::size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition also covers requests recorded before the call, so an early arrival is not
  // missed.
  return arrived_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
}

// The flag is never reset: a path held after this call is closed without waiting.
void HttpTestServer::release() { released_ = true; }

void HttpTestServer::run() {
  while (readable(listener_, stop_)) {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    handle(client);
    close(client);
  }
}

bool HttpTestServer::readRequest(int client, Request& request) {
  std::string data;
  std::size_t headEnd = std::string::npos;
  std::size_t need = 0;
  char chunk[4096];
  while (data.size() < kMaxRequestBytes) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        // Keeps the line end of the last header line, so a search for a full line with its "\r\n"
        // works there too.
        request.head = data.substr(0, headEnd + 2);
        const std::size_t at = request.head.find("Content-Length: ");
        // 16 is the length of "Content-Length: "; without that header the body counts as empty.
        need = at == std::string::npos ? 0 : std::strtoul(request.head.c_str() + at + 16, nullptr, 10);
      }
    }
    // The 4 is the blank-line separator: with headEnd at 100 and a body of 7, reading stops at 111
    // bytes.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) break;
    if (!readable(client, stop_)) return false;
    const ssize_t n = recv(client, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    data.append(chunk, static_cast<std::size_t>(n));
  }
  if (headEnd == std::string::npos) return false;
  request.body = data.substr(headEnd + 4, need);
  const std::size_t space = request.head.find(' ');
  request.method = request.head.substr(0, space);
  // Takes what lies between the first two spaces: in "GET /a?x=1 HTTP/1.1" they are at 3 and 10,
  // which gives the 6 characters "/a?x=1".
  request.path = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
  return true;
}

void HttpTestServer::holdOpen(int client) {
  char byte;
  while (!stop_ && !released_) {
    pollfd p{client, POLLIN, 0};
    // MSG_PEEK leaves the data in place; a result of 0 or less means that the client is gone.
    if (poll(&p, 1, kPollMs) > 0 && recv(client, &byte, 1, MSG_PEEK) <= 0) return;  // hung up
  }
}

void HttpTestServer::handle(int client) {
  Request request;
  if (!readRequest(client, request)) return;
  Reply reply;
  reply.status = 404;
  {
    // The lock covers just the lookup and the recording, so a held connection does not block the
    // test thread.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = routes_.find(request.path);
    if (found != routes_.end()) reply = found->second;
    requests_.push_back(request);
  }
  arrived_.notify_all();
  if (reply.hold) {
    holdOpen(client);
    return;
  }
  std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
  answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
  for (const std::string& line : reply.headers) answer += line + "\r\n";
  answer += "\r\n";
  sendAll(client, answer);
  sendAll(client, reply.body);
}
