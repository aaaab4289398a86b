#pragma once
// A raw client connection to a loopback port, for requests no HTTP client would
// send: heads that never end, too many header lines, bodies that stop half way.
#include <chrono>
#include <string>

class LoopbackSocket {
 public:
  explicit LoopbackSocket(int port);
  ~LoopbackSocket();
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  bool connected() const { return socket_ >= 0; }
  // Sends as much as the peer takes; false once it has closed or reset the connection.
  bool send(const std::string& bytes);
  // Reads until the peer closes (true) or `limit` passes (false); `answer` gets what came.
  bool readUntilClosed(std::string& answer, std::chrono::milliseconds limit);

 private:
  int socket_ = -1;
};
