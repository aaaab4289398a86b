#pragma once
// The connection as cpp-httplib reads it once the gate has handed it over: first the
// bytes the gate already read, then, when those are not the whole request, the
// socket, until the request's deadline and within a byte budget. Writes wait at
// most a fixed time for the peer to take them.
#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

class DeadlineStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // whole: `arrived` is the whole request; else up to `budget` more bytes are read.
  DeadlineStream(int socket, std::string arrived, bool whole, Clock::time_point deadline, std::size_t budget);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  bool waitFor(short events, int milliseconds) const;
  int millisecondsLeft() const;

  int socket_;
  std::string arrived_;
  std::size_t offset_ = 0;
  Clock::time_point deadline_;
  const bool whole_;
  std::size_t budget_;  // socket bytes still allowed
};
