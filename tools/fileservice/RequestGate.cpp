/*
 * One thread collects requests from many sockets at once, so that a worker is used only when a
 * request is ready for it. Sockets enter through admit() into a list under the mutex, and a byte
 * in the wake pipe makes run() take them into its own list, which no other thread touches. There
 * readSome() and scan() gather bytes until the head and the announced body are in. The gate owns a
 * socket until it closes it or passes it to the handoff.
 */
#include "RequestGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kReadChunk = 4096;

void setBlocking(int socket, bool blocking) {
  const int flags = fcntl(socket, F_GETFL, 0);
  fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// A last answer without a body; the peer may not read it, so nothing waits for it.
void answerAndClose(int socket, const char* status) {
  // The fixed text takes 51 characters and the longest status used here 35, so 86 and the
  // terminator fit.
  char text[128];
  const int length =
      std::snprintf(text, sizeof text, "HTTP/1.1 %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status);
  // MSG_NOSIGNAL avoids a SIGPIPE when the peer has gone; MSG_DONTWAIT keeps a full send buffer
  // from stalling all other connections.
  if (length > 0) (void)send(socket, text, static_cast<std::size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
  close(socket);
}

std::string lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

RequestGate::RequestGate(const RequestLimits& limits, Handoff handoff)
    : limits_(limits), handoff_(std::move(handoff)) {
  // Without a pipe poll() ignores the descriptor -1, and run() notices new sockets and stop() when
  // its wait of about a second at most ends.
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
  thread_ = std::thread([this] { run(); });
}

RequestGate::~RequestGate() {
  // Joins the thread before the pipe it polls is closed.
  stop();
  for (const int end : wakePipe_)
    if (end >= 0) close(end);
}

void RequestGate::admit(int socket) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      close(socket);
      return;
    }
    admitted_.push_back(socket);
  }
  wake();
}

void RequestGate::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so admit() either sees it and closes its socket, or has already listed
    // the socket for run() to close.
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) thread_.join();
}

void RequestGate::wake() {
  // The pipe does not block: when it is full the write fails, but the bytes already in it wake
  // poll() anyway.
  const char byte = 0;
  (void)write(wakePipe_[1], &byte, 1);
}

void RequestGate::run() {
  std::vector<Arriving> arriving;
  std::vector<pollfd> polled;
  for (;;) {
    // Wakes at the nearest deadline, or at once when admit() or stop() writes the pipe.
    polled.assign(1, pollfd{wakePipe_[0], POLLIN, 0});
    Clock::time_point next = Clock::now() + std::chrono::seconds(1);
    for (const Arriving& connection : arriving) {
      polled.push_back(pollfd{connection.socket, POLLIN, 0});
      next = std::min(next, connection.deadline);
    }
    // The cast drops fractions, so 0.4 ms left would become 0 and spin; adding 1 waits past the
    // deadline instead.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1;
    poll(polled.data(), polled.size(), static_cast<int>(std::max<decltype(wait)>(wait, 0)));
    if (polled[0].revents != 0) {
      char drained[64];
      while (read(wakePipe_[0], drained, sizeof drained) > 0) {
      }
    }
    const Clock::time_point now = Clock::now();
    std::vector<Arriving> waiting;
    for (std::size_t i = 0; i < arriving.size(); ++i) {
      Arriving& connection = arriving[i];
      // Entry 0 is the pipe, so connection i is at i + 1. Reading comes before the deadline test:
      // a request completed in this round is still handed over.
      Progress progress = polled[i + 1].revents != 0 ? readSome(connection) : Progress::kWaiting;
      if (progress == Progress::kWaiting && now >= connection.deadline) {
        answerAndClose(connection.socket, "408 Request Timeout");
        progress = Progress::kClosed;
      }
      if (progress == Progress::kComplete) {
        setBlocking(connection.socket, true);
        // This runs on the gate's thread, so a slow handoff would delay every connection still
        // arriving.
        handoff_(connection.socket, std::move(connection.bytes), !connection.streamed, connection.deadline);
      } else if (progress == Progress::kWaiting) {
        waiting.push_back(std::move(connection));
      }
    }
    arriving.swap(waiting);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
    }
    takeAdmitted(arriving);
  }
  for (const Arriving& connection : arriving) close(connection.socket);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const int socket : admitted_) close(socket);
  admitted_.clear();
}

void RequestGate::takeAdmitted(std::vector<Arriving>& arriving) {
  std::vector<int> sockets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sockets.swap(admitted_);
  }
  const Clock::time_point deadline = Clock::now() + limits_.deadline;
  for (const int socket : sockets) {
    if (arriving.size() >= limits_.pendingConnections) {
      answerAndClose(socket, "503 Service Unavailable");
      continue;
    }
    setBlocking(socket, false);
    arriving.push_back(Arriving{socket, deadline, {}});
  }
}

RequestGate::Progress RequestGate::readSome(Arriving& connection) const {
  const bool headIn = connection.headEnd != std::string::npos;
  // With 700 of 1200 wanted bytes in, at most 500 more are read. Room is above 0 here, since a
  // connection that has all its bytes is no longer waiting.
  const std::size_t room = headIn ? connection.wanted - connection.bytes.size() : kReadChunk;
  char chunk[kReadChunk];
  const ssize_t got = recv(connection.socket, chunk, std::min(room, sizeof chunk), 0);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Progress::kWaiting;
  if (got <= 0) {
    close(connection.socket);
    return Progress::kClosed;
  }
  const std::size_t from = connection.bytes.size();
  connection.bytes.append(chunk, static_cast<std::size_t>(got));
  if (!headIn) return scan(connection, from);
  return connection.bytes.size() >= connection.wanted ? Progress::kComplete : Progress::kWaiting;
}

// Looks at the bytes from `from` on for the blank line that ends the head, counting
// its lines on the way, so each byte is looked at once however slowly it came.
RequestGate::Progress RequestGate::scan(Arriving& connection, std::size_t from) const {
  const std::string& bytes = connection.bytes;
  // The blank line may be split between reads: with 120 bytes ending in "\r\n\r", the search
  // starts at 117 and finds it once "\n" arrives.
  const std::size_t end = bytes.find("\r\n\r\n", from >= 3 ? from - 3 : 0);
  const std::size_t headSize = end == std::string::npos ? bytes.size() : end + 4;
  connection.newlines += static_cast<std::size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                             bytes.begin() + static_cast<std::ptrdiff_t>(headSize), '\n'));
  // The request line and the blank line end in a newline too.
  if (headSize > limits_.headBytes || connection.newlines > limits_.headerCount + 2) {
    // Reached for an unfinished head too, so endless header lines are refused while they arrive.
    answerAndClose(connection.socket, "431 Request Header Fields Too Large");
    return Progress::kClosed;
  }
  if (end == std::string::npos) return Progress::kWaiting;
  const Body announced = body(bytes.substr(0, headSize));
  if (announced.refusal) {
    answerAndClose(connection.socket, announced.refusal);
    return Progress::kClosed;
  }
  connection.headEnd = headSize;
  // A streamed body has length 0 here, so the request is complete as soon as its head is.
  connection.wanted = headSize + announced.length;
  connection.streamed = announced.streamed;
  return bytes.size() >= connection.wanted ? Progress::kComplete : Progress::kWaiting;
}

// The body the head announces. Without Content-Length or Transfer-Encoding a
// request has none, whatever its method.
RequestGate::Body RequestGate::body(const std::string& head) const {
  Body body;
  std::size_t line = head.find("\r\n") + 2;
  // The blank line comes last as an empty field without a colon, is skipped, and leaves line at
  // head.size().
  while (line < head.size()) {
    const std::size_t eol = head.find("\r\n", line);
    const std::string field = head.substr(line, eol - line);
    line = eol + 2;
    const std::size_t colon = field.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = lowercase(field.substr(0, colon));
    if (name == "transfer-encoding" || name == "expect") body.streamed = true;
    if (name != "content-length") continue;
    const std::size_t first = field.find_first_not_of(" \t", colon + 1);
    const std::string value = first == std::string::npos ? "" : field.substr(first, field.find_last_not_of(" \t") + 1 - first);
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
      body.refusal = "400 Bad Request";
    } else if (value.size() > 9 || std::stoul(value) > limits_.bodyBytes) {
      // The test for more than nine digits comes first, so std::stoul cannot overflow. With the
      // default limit of 65536, "70000" ends here.
      body.refusal = "413 Payload Too Large";
    } else {
      body.length = std::stoul(value);
    }
  }
  if (body.streamed) body.length = 0;
  return body;
}
