/*
 * Answers download requests over real sockets without leaving the machine. The constructor is
 * already listening when it starts the thread, so a client may connect as soon as it returns. The
 * thread loops in run() and passes one connection at a time to answer(), which logs the request
 * head and sends the stored reply.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

LoopbackServer::LoopbackServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one, for url().
  addr.sin_port = 0;
  socklen_t length = sizeof(addr);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    throw std::runtime_error("loopback server cannot listen");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
  // The flag must be set before the join, or run() would never end. Joining before the close keeps
  // the thread from polling a closed descriptor.
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackServer::run() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;  // wakes often enough to see stop_
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void LoopbackServer::answer(int client) {
  std::string head;
  char buffer[1024];
  // The head may arrive in several pieces, so reading goes on until the blank line. A client
  // silent for two seconds is dropped unlogged.
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 2000) <= 0) return;
    const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<size_t>(got));
  }
  {
    // Logging comes before the reply, so a client that has its answer will find its request in
    // requests().
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(head);
  }
  // For "GET /a.png HTTP/1.1", start is 4 and the next space is at 10, giving the six characters
  // "/a.png".
  const size_t start = head.find(' ') + 1;
  const std::string path = head.substr(start, head.find(' ', start) - start);
  const auto found = replies_.find(path);
  const Reply reply = found != replies_.end() ? found->second : Reply{404, "<html>not found</html>"};
  char status[128];
  std::snprintf(status, sizeof(status), "HTTP/1.1 %d X\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                reply.status, reply.body.size());
  const std::string out = status + reply.body;
  for (size_t sent = 0; sent < out.size();) {
    // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection into
    // an error return instead of a signal that would end the test process.
    const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}
