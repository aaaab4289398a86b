#pragma once
// What one connection may send before the service answers it.
#include <chrono>
#include <cstddef>

struct RequestLimits {
  // The request line and header lines together; a head past this is refused with 431.
  std::size_t headBytes = 64 * 1024;
  // Header lines; cpp-httplib itself takes any number of them.
  std::size_t headerCount = 100;
  // Bodies are only the client's own test requests, a few bytes each: larger ones get 413.
  std::size_t bodyBytes = 64 * 1024;
  // From the accept to the request's last byte; a connection still sending then is closed.
  std::chrono::milliseconds deadline{10000};
  // Connections whose request is still arriving; more are closed at once.
  std::size_t pendingConnections = 512;
};
