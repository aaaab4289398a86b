#pragma once
// Reads each connection's request on one thread of its own, with poll(), until the
// head and the body its Content-Length announces are in; only then is the
// connection handed to a worker. A connection that sends too many or too long
// header lines is answered 431, a body announced over the limit 413, one still
// sending at its deadline 408, so slow or endless senders never hold a worker.
// Chunked bodies and bodies after "Expect: 100-continue" are left to the worker,
// which reads them within the same deadline and a byte budget.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequestLimits.h"

class RequestGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Gets the connection's socket (blocking again), the bytes read so far, whether
  // they are the whole request, and the time by which the rest must have arrived.
  using Handoff = std::function<void(int socket, std::string arrived, bool whole, Clock::time_point deadline)>;

  RequestGate(const RequestLimits& limits, Handoff handoff);
  ~RequestGate();
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  // Takes over a freshly accepted socket; from any thread.
  void admit(int socket);
  // Closes every connection still arriving and ends the thread.
  void stop();

 private:
  struct Arriving {
    int socket;
    Clock::time_point deadline;
    std::string bytes;
    std::size_t headEnd = std::string::npos;  // offset just past the blank line
    std::size_t newlines = 0;                 // in the head so far
    std::size_t wanted = 0;                   // bytes to wait for once the head is in
    bool streamed = false;                    // the worker reads the body
  };
  struct Body {
    const char* refusal = nullptr;  // the status answered instead, if any
    bool streamed = false;
    std::size_t length = 0;
  };
  enum class Progress { kWaiting, kComplete, kClosed };

  void run();
  void takeAdmitted(std::vector<Arriving>& arriving);
  Progress readSome(Arriving& connection) const;
  Progress scan(Arriving& connection, std::size_t from) const;
  Body body(const std::string& head) const;
  void wake();

  RequestLimits limits_;
  Handoff handoff_;
  int wakePipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::vector<int> admitted_;
  bool stopping_ = false;
  std::thread thread_;
};
