#pragma once
// A cpp-httplib server whose connections pass a RequestGate before a worker takes
// them: its own accept loop only hands each socket over, the gate reads the request
// within the limits, and a fixed pool of workers answers whole requests, one per
// connection. Routes are registered on it as on any httplib::Server.
#include <mutex>
#include <set>
#include <string>

#include <httplib.h>

#include "RequestGate.h"
#include "RequestLimits.h"

class GatedServer : public httplib::Server {
 public:
  explicit GatedServer(const RequestLimits& limits);
  ~GatedServer() override;

  // Binds to `port`, or to a free one when it is 0; returns the port, or -1.
  int bind(const std::string& host, int port);

  // After stop() and the end of listen_after_bind(): drops the connections still
  // arriving, cuts the ones being answered short and waits for their workers.
  void finish();

 private:
  bool process_and_close_socket(socket_t sock) override;
  void answer(int socket, std::string arrived, bool whole, RequestGate::Clock::time_point deadline);

  RequestLimits limits_;
  httplib::ThreadPool workers_;
  RequestGate gate_;
  std::mutex mutex_;
  std::set<int> answering_;
  bool finished_ = false;
};
