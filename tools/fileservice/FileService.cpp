/*
 * Runs an HTTP server on its own thread that answers a name query with JSON and serves file bytes
 * from one folder. Each request that reaches the common handler is recorded, then checked against
 * the overrides set by route(), hold() and cut(), and only then answered as a query or a file.
 * Handlers and callers share the overrides, the record and the release and stop flags under one
 * mutex, and one condition variable wakes both held answers and waitForRequests(). Stopping raises
 * its flag before it stops the server, so that held handlers can return.
 */
#include "FileService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "GatedServer.h"

namespace {

constexpr const char* kQueryPath = "/v1/files/query.json";
constexpr const char* kFilesPrefix = "/files/";

// A name the service may look up in its folder: no path, no control characters.
bool isPlainName(const std::string& name) {
  // Two dots are refused anywhere, so "a..b" fails as well as "..".
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
  // count as control characters.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\') return false;
  return true;
}

std::string percentEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // isalnum() is undefined for negative values other than EOF, and the shift below needs the
    // plain byte value.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      // One byte becomes three characters, high half first: a space (0x20) gives "%20", and a
      // two-byte UTF-8 letter gives two such groups.
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// The "name" of the query's where={"name":"..."}, or "" when it has no such member.
std::string whereName(const std::string& where) {
  rapidjson::Document json;
  json.Parse(where.c_str());
  // Broken JSON, a value that is no object and a name that is no string all end as "", which
  // answerQuery() turns into a 400.
  if (json.HasParseError() || !json.IsObject()) return "";
  const auto name = json.FindMember("name");
  return name != json.MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
}

void setJson(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

// The message goes into the JSON as it is, so the caller must pass it already escaped, as
// answerQuery() does with its quotes.
std::string failAnswer(int code, const char* message) {
  return std::string("{\"meta\":{\"status\":\"fail\",\"code\":") + std::to_string(code) + ",\"message\":\"" +
         message + "\"}}";
}

}  // namespace

FileService::FileService(Options options) : options_(std::move(options)) {}

// Only this constructor starts the service by itself; after the one with options the caller calls
// start().
FileService::FileService() : FileService(Options{}) { start(); }

FileService::~FileService() { stop(); }

// Calling it while the service runs changes nothing and returns true. When binding fails the
// server is dropped again, so a later call can make a new attempt.
bool FileService::start() {
  if (server_) return true;
  server_ = std::make_unique<GatedServer>(options_.limits);
  // Registered for every method, so that a request's body has been read when it is recorded.
  const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
    // Recording comes before answering, so waitForRequests() can see a request whose answer is
    // still being held.
    record(req);
    if (answerOverride(req, res)) return;
    // rfind() with position 0 can match only at the start, which makes it a prefix test.
    if (req.method == "GET" && req.path == kQueryPath) answerQuery(req, res);
    else if (req.method == "GET" && req.path.rfind(kFilesPrefix, 0) == 0) answerFile(req, res);
    else res.status = 404;
  };
  server_->Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
  if (!options_.allowOrigin.empty()) allowOrigin();
  if (options_.log) {
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::printf("%s %s -> %d\n", req.method.c_str(), req.target.c_str(), res.status);
      std::fflush(stdout);
    });
  }
  // Binding happens here and not on the thread, so that a failure can be returned and port_ is set
  // before url() needs it.
  port_ = server_->bind(options_.host, options_.port);
  if (port_ <= 0) {
    server_.reset();
    port_ = 0;
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() before the loop runs would be missed: wait until it does.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void FileService::stop() {
  if (!server_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so that a handler between testing the flags and falling asleep cannot
    // miss the wake-up.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  // The thread's function uses server_, so it must have ended before the pointer is reset.
  if (thread_.joinable()) thread_.join();
  server_->finish();
  server_.reset();
}

std::string FileService::url(const std::string& path) const {
  return "http://" + options_.host + ":" + std::to_string(port_) + path;
}

std::string FileService::deadUrl(const std::string& path) { return "http://127.0.0.1:1" + path; }

void FileService::route(const std::string& target, int status, std::string body, std::vector<std::string> headers) {
  std::lock_guard<std::mutex> lock(mutex_);
  Reply& reply = overrides_[target];
  // Clears a hold or cut left on this target. The key is the whole request target with its query
  // string, so "/a" and "/a?x=1" are separate entries.
  reply = Reply{};
  reply.status = status;
  reply.body = std::move(body);
  reply.headers = std::move(headers);
}

void FileService::hold(const std::string& target) {
  std::lock_guard<std::mutex> lock(mutex_);
  overrides_[target] = Reply{};
  overrides_[target].hold = true;
}

void FileService::cut(const std::string& target, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Reply& reply = overrides_[target];
  reply.cut = true;
  reply.cutAfter = bytes;
  // A body set by route() is kept; otherwise the file named by the last path segment is used,
  // "a.bin" for "/files/a.bin". A target without a slash is taken whole, since npos + 1 is 0.
  // stored() takes no lock itself, so calling it with the mutex held cannot deadlock.
  if (reply.body.empty()) reply.body = stored(target.substr(target.rfind('/') + 1));
}

void FileService::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // One flag serves all held targets, so they are let go together.
    released_ = true;
  }
  changed_.notify_all();
}

std::vector<FileService::Request> FileService::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

std::size_t FileService::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts every recorded request, also those already dropped from the list, so it can exceed the
  // size of requests().
  return requestCount_;
}

bool FileService::waitForRequests(std::size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // n is compared with the running total, not with requests that arrive after the call. The result
  // is false if the limit passes first.
  return changed_.wait_for(lock, limit, [&] { return requestCount_ >= n; });
}

// Keeps only the latest requests: each is at most the head and body limits, so the
// whole record stays bounded however long the service runs.
void FileService::record(const httplib::Request& req) {
  Request seen;
  // The copy is built before the lock is taken, to keep the locked part short. The head is put
  // together from parsed fields, so it need not match the client's bytes exactly.
  if (options_.keptRequests > 0) {
    seen = Request{req.method, req.target, req.method + " " + req.target + " " + req.version + "\r\n", req.body};
    for (const auto& header : req.headers) seen.head += header.first + ": " + header.second + "\r\n";
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requestCount_;
    if (options_.keptRequests > 0) {
      requests_.push_back(std::move(seen));
      // Adding first and then dropping the oldest keeps the limit: with 3 kept, the fourth request
      // pushes out the first.
      if (requests_.size() > options_.keptRequests) requests_.pop_front();
    }
  }
  changed_.notify_all();
}

// Lets a page on that origin read every answer, and answers the browser's preflight
// for requests with methods or headers of their own.
void FileService::allowOrigin() {
  server_->set_default_headers({{"Access-Control-Allow-Origin", options_.allowOrigin}, {"Vary", "Origin"}});
  // Preflights have a handler of their own, so they are neither recorded nor matched against the
  // overrides.
  server_->Options(".*", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, OPTIONS");
    if (req.has_header("Access-Control-Request-Headers"))
      res.set_header("Access-Control-Allow-Headers", req.get_header_value("Access-Control-Request-Headers"));
    // In seconds: a browser may reuse the preflight answer for up to ten minutes.
    res.set_header("Access-Control-Max-Age", "600");
  });
}

void FileService::waitWhileHeld() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before sleeping and after each wake-up, so a flag raised earlier
  // returns at once and a wake-up meant for waitForRequests() does not end the hold.
  changed_.wait(lock, [this] { return released_ || stopping_; });
}

bool FileService::answerOverride(const httplib::Request& req, httplib::Response& res) {
  Reply reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = overrides_.find(req.target);
    if (it == overrides_.end()) return false;
    // Working on a copy lets the lock go before the wait below, which takes the same mutex.
    reply = it->second;
  }
  if (reply.hold) {
    waitWhileHeld();
    res.status = 500;
    res.set_header("Connection", "close");
    // No content: the client sees the connection end without a usable answer.
    res.set_content_provider(1, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
  }
  res.status = reply.status;
  for (const std::string& line : reply.headers) {
    const std::size_t colon = line.find(':');
    // A line without a colon is skipped; "X-A:  b" gives the name "X-A" and the value "b".
    if (colon == std::string::npos) continue;
    std::size_t value = colon + 1;
    while (value < line.size() && line[value] == ' ') ++value;
    res.set_header(line.substr(0, colon).c_str(), line.substr(value));
  }
  if (!reply.cut) {
    res.body = reply.body;
    return true;
  }
  // The provider runs after this function has returned, so it captures its own copy of the body.
  const std::string body = reply.body;
  const std::size_t keep = reply.cutAfter < body.size() ? reply.cutAfter : body.size();
  // The full size is announced although only keep bytes follow, so the client can tell that the
  // body is short. With 10 bytes and a cut after 4, the first call sends 4 and the next, at offset
  // 4, ends the connection.
  res.set_content_provider(body.size(), "application/octet-stream",
                           [body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             if (offset >= keep) return false;  // the connection drops here
                             sink.write(body.data() + offset, keep - offset);
                             return true;
                           });
  return true;
}

// A refused name, a missing file and an empty file all give "", so both callers treat an empty
// file as not found.
std::string FileService::stored(const std::string& name) const {
  if (options_.folder.empty() || !isPlainName(name)) return "";
  // A link is never followed, wherever it points; a pipe or device is never waited on.
  const int file = open((options_.folder + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return "";
  struct stat st {};
  std::string bytes;
  // Checks the opened descriptor and not the path, so the file tested is the one read. A directory
  // can be opened for reading too and is turned away here.
  if (fstat(file, &st) == 0 && S_ISREG(st.st_mode)) {
    char chunk[65536];
    ssize_t got = 0;
    while ((got = read(file, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  }
  close(file);
  return bytes;
}

void FileService::answerQuery(const httplib::Request& req, httplib::Response& res) const {
  // With no key configured, the query is open to every client.
  if (!options_.key.empty() && req.get_param_value("key") != options_.key) {
    setJson(res, 401, failAnswer(401, "Invalid application key"));
    return;
  }
  const std::string name = whereName(req.get_param_value("where"));
  if (name.empty()) {
    setJson(res, 400, failAnswer(400, "The query needs where={\\\"name\\\":...}"));
    return;
  }
  // Using the client's own Host header makes the link point to the address by which it reached the
  // service.
  const std::string host = req.has_header("Host") ? req.get_header_value("Host")
                                                  : options_.host + ":" + std::to_string(port_);
  const bool found = isPlainName(name) && !stored(name).empty();
  // An unknown name is no error: the answer is still 200, with an empty file list.
  setJson(res, 200, QueryAnswer(name, found ? "http://" + host + kFilesPrefix + percentEncoded(name) : ""));
}

void FileService::answerFile(const httplib::Request& req, httplib::Response& res) const {
  // httplib has already decoded the path, which undoes percentEncoded(); a slash that was encoded
  // shows up here and is refused by stored().
  const std::string bytes = stored(req.path.substr(std::char_traits<char>::length(kFilesPrefix)));
  if (bytes.empty()) {
    res.status = 404;
    return;
  }
  res.status = 200;
  res.set_content(bytes, "application/octet-stream");
}

std::string FileService::QueryAnswer(const std::string& name, const std::string& url) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  json.Key("meta");
  json.StartObject();
  json.Key("code");
  json.Int(200);
  json.Key("status");
  json.String("ok");
  json.Key("method_name");
  json.String("queryFiles");
  json.EndObject();
  json.Key("response");
  json.StartObject();
  json.Key("files");
  json.StartArray();
  // An empty url stands for "not found" and leaves "files" as an empty array, so the outer shape
  // stays the same.
  if (!url.empty()) {
    json.StartObject();
    json.Key("name");
    json.String(name.c_str());
    json.Key("url");
    json.String(url.c_str());
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndObject();
  return text.GetString();
}
