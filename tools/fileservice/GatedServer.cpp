#include "GatedServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "DeadlineStream.h"

namespace {

constexpr std::size_t kWorkers = 8;
// Room for chunk sizes and trailers around a body of the largest allowed size.
constexpr std::size_t kFramingBytes = 4096;

}  // namespace

GatedServer::GatedServer(const RequestLimits& limits)
    : limits_(limits),
      workers_(kWorkers),
      gate_(limits, [this](int socket, std::string arrived, bool whole, RequestGate::Clock::time_point deadline) {
        workers_.enqueue([this, socket, arrived = std::move(arrived), whole, deadline]() mutable {
          answer(socket, std::move(arrived), whole, deadline);
        });
      }) {
  set_payload_max_length(limits.bodyBytes);
  // The accept loop's queue only passes sockets on to the gate.
  new_task_queue = [] { return new httplib::ThreadPool(1); };
}

GatedServer::~GatedServer() { finish(); }

int GatedServer::bind(const std::string& host, int port) {
  const int bound = port > 0 ? (bind_to_port(host, port) ? port : -1) : bind_to_any_port(host);
  // cpp-httplib listens with room for 5 unaccepted connections: a burst of clients
  // would wait for their connect to be retried. Room for as many as the gate takes.
  if (bound > 0) ::listen(svr_sock_, static_cast<int>(limits_.pendingConnections));
  return bound;
}

void GatedServer::finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    finished_ = true;
  }
  gate_.stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const int socket : answering_) shutdown(socket, SHUT_RDWR);
  }
  workers_.shutdown();
}

bool GatedServer::process_and_close_socket(socket_t sock) {
  gate_.admit(sock);
  return true;
}

void GatedServer::answer(int socket, std::string arrived, bool whole, RequestGate::Clock::time_point deadline) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) {
      close(socket);
      return;
    }
    answering_.insert(socket);
  }
  const std::size_t total = limits_.headBytes + limits_.bodyBytes + kFramingBytes;
  const std::size_t budget = total > arrived.size() ? total - arrived.size() : 0;
  DeadlineStream stream(socket, std::move(arrived), whole, deadline, budget);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answering_.erase(socket);
  }
  shutdown(socket, SHUT_RDWR);
  close(socket);
}
