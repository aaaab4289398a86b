/*
 * Hands out the buffered bytes first and turns to the socket only when they are used up. Each
 * socket read or write polls first, with the time left until the deadline for reads and a fixed
 * wait for writes. The buffer offset only grows and the budget only shrinks, so a stream serves
 * one request and cannot be rewound.
 */
#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWriteWaitMs = 5000;

// An address of another family gives an empty ip and leaves port as the caller set it.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, std::string arrived, bool whole, Clock::time_point deadline,
                               std::size_t budget)
    : socket_(socket), arrived_(std::move(arrived)), deadline_(deadline), whole_(whole), budget_(budget) {}

bool DeadlineStream::is_readable() const {
  return offset_ < arrived_.size() || (!whole_ && budget_ > 0 && waitFor(POLLIN, millisecondsLeft()));
}

bool DeadlineStream::is_writable() const { return waitFor(POLLOUT, kWriteWaitMs); }

ssize_t DeadlineStream::read(char* ptr, size_t size) {
  if (offset_ < arrived_.size()) {
    const std::size_t n = std::min(size, arrived_.size() - offset_);
    std::memcpy(ptr, arrived_.data() + offset_, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
  }
  if (whole_) return 0;  // a body read "until the connection closes" ends here
  // A spent budget or deadline is an error, not an end of data, so a cut-off request is not taken
  // for a complete one.
  if (budget_ == 0 || !waitFor(POLLIN, millisecondsLeft())) return -1;
  // The smaller of the two sizes keeps the subtraction below from wrapping: with 100 bytes of
  // budget, a 4096 byte read takes at most 100.
  const ssize_t got = recv(socket_, ptr, std::min(size, budget_), 0);
  if (got > 0) budget_ -= static_cast<std::size_t>(got);
  return got;
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default
  // ends the process.
  return send(socket_, ptr, size, MSG_NOSIGNAL);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

bool DeadlineStream::waitFor(short events, int milliseconds) const {
  // poll() takes a negative timeout as "wait forever", so a time that has run out must not reach
  // it.
  if (milliseconds <= 0) return false;
  pollfd polled{socket_, events, 0};
  return poll(&polled, 1, milliseconds) > 0;
}

int DeadlineStream::millisecondsLeft() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}
