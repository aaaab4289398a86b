/*
 * Runs HTTP jobs one after another through the page's fetch, split between JavaScript and C++. A
 * submitted job waits in the queue until startNext() hands it to pwfStart, which gathers the
 * answer in the page under a numeric id. The page calls back with that id; OnDone() then has
 * complete() copy the result out and starts the next job. A callback whose id is not the current
 * one is ignored. The page's entry must be read before pwfForget removes it.
 */
#include "zidoda/CMobFetchTransport.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/MobLocalName.h"

namespace {

// The transport that the page's callbacks reach: they arrive as plain C calls that carry an id but
// no object.
CMobFetchTransport* s_pActive = nullptr;

// Downloads go from the page's buffer to the file in blocks of this size.
constexpr std::size_t kFileBlock = 64u << 10;

// Fetch `id`: method, address, header lines ("Name: value", one a line), the body
// (length -1: none), the most body bytes, both timeouts in ms, and whether the
// body's progress is reported. Its end calls _PogwumpFetchDone(id).
EM_JS(void, pwfStart, (int id, const char* method, const char* url, const char* headers, const char* body,
                       int bodyLength, double limit, double headerMs, double totalMs, int progress), {
  var F = Module.pogwumpFetch = Module.pogwumpFetch || {jobs : {}, reached : null, when : 0};
  // No escapes in this code: it is handed to the page as one C string.
  var LF = String.fromCharCode(10), CRLF = String.fromCharCode(13, 10);
  var controller = new AbortController();
  var job = F.jobs[id] = {chunks : [], length : 0, status : -1, headers : "", error : "", bytes : null};
  var ended = false;
  job.stop = function(reason) {
    // The first reason stays, so the general error that the abort causes in the fetch cannot
    // replace it in end().
    if (!job.error) job.error = reason;
    controller.abort();
  };
  var headerTimer = setTimeout(function() { job.stop("no answer within the connect timeout"); }, headerMs);
  var totalTimer = setTimeout(function() { job.stop("the transfer timed out"); }, totalMs);
  function end(error) {
    if (ended) return;
    ended = true;
    clearTimeout(headerTimer);
    clearTimeout(totalTimer);
    if (!job.error && error) job.error = error;
    // A job with an error gets an empty body, whatever had arrived before. Otherwise the chunks
    // are laid end to end.
    var all = new Uint8Array(job.error ? 0 : job.length), at = 0;
    job.chunks.forEach(function(chunk) {
      if (!job.error) all.set(chunk, at);
      at += chunk.length;
    });
    job.chunks = [];
    job.bytes = all;
    // Whether a server answered; a request given up by the game tells nothing.
    if (!job.givenUp) {
      // The status is -1 until an answer's headers arrive, so a 404 counts as reached and a failed
      // connection does not.
      F.reached = job.status >= 0;
      F.when = Date.now();
    }
    // After pwfForget the entry is gone and C++ is not called. The bytes are set before this call
    // because PogwumpFetchDone reads them at once.
    if (F.jobs[id] === job) _PogwumpFetchDone(id);
  }
  var init = {method : UTF8ToString(method), signal : controller.signal, redirect : "follow", cache : "no-store",
              credentials : "omit", headers : []};
  UTF8ToString(headers).split(LF).forEach(function(line) {
    // Splits at the first colon, so a value may hold colons itself. The empty piece after the last
    // line feed has none and is skipped.
    var colon = line.indexOf(":");
    if (colon > 0) init.headers.push([ line.slice(0, colon).trim(), line.slice(colon + 1).trim() ]);
  });
  if (bodyLength >= 0) init.body = HEAPU8.slice(body, body + bodyLength);
  var address = UTF8ToString(url);
  fetch(address, init)
      .then(function(response) {
        clearTimeout(headerTimer);
        job.status = response.status;
        var lines = ["HTTP/1.1 " + response.status + " " + response.statusText];
        response.headers.forEach(function(value, name) { lines.push(name + ": " + value); });
        job.headers = lines.join(CRLF) + CRLF + CRLF;
        // Only web addresses, not even through a redirect.
        if (!/^https?:/i.test(response.url || address)) return end("the answer came from a non-web address");
        var announced = response.headers.get("Content-Length");
        // Without the header the total is 0 and passes the check below; pump() then holds the
        // bytes that really arrive to the limit.
        var total = announced === null ? 0 : Number(announced);
        if (total > limit) {
          job.stop("the answer is larger than allowed");
          return end();
        }
        var reader = response.body.getReader();
        function pump() {
          return reader.read().then(function(part) {
            if (part.done) return end();
            // Counted before the chunk is kept: with a limit of 100 and 90 bytes held, a chunk of
            // 20 makes 110 and ends the job unstored.
            job.length += part.value.length;
            if (job.length > limit) {
              job.stop("the answer is larger than allowed");
              return end();
            }
            job.chunks.push(part.value);
            if (progress) _PogwumpFetchProgress(id, total, job.length);
            return pump();
          });
        }
        return pump();
      })
      .catch(function(e) { end("the transfer failed: " + (e && e.message ? e.message : e)); });
});

// givenUp is set before stop() so that end() leaves the reachability record alone. The abort
// reaches end() through a rejected promise, thus after the calling C++ code has returned.
EM_JS(void, pwfAbort, (int id, const char* reason), {
  var job = Module.pogwumpFetch && Module.pogwumpFetch.jobs[id];
  if (!job) return;
  job.givenUp = true;
  job.stop(UTF8ToString(reason));
});

EM_JS(void, pwfForget, (int id), { delete Module.pogwumpFetch.jobs[id]; });

EM_JS(int, pwfStatus, (int id), { return Module.pogwumpFetch.jobs[id].status; });

EM_JS(double, pwfLength, (int id), { return Module.pogwumpFetch.jobs[id].bytes.length; });

// Bytes [from, from + count) of the finished body into `to`.
EM_JS(void, pwfCopy, (int id, char* to, double from, double count), {
  HEAPU8.set(Module.pogwumpFetch.jobs[id].bytes.subarray(from, from + count), to);
});

// The job's header lines (which 0) or error text (1): its length in UTF-8 bytes,
// or copied into `to` (size bytes, terminated).
EM_JS(int, pwfText, (int id, int which, char* to, int size), {
  var job = Module.pogwumpFetch.jobs[id];
  var text = which ? job.error : job.headers;
  if (!to) return lengthBytesUTF8(text);
  return stringToUTF8(text, to, size);
});

// Asks for the length first, then copies. The extra byte takes the terminator and is dropped
// again: 5 bytes of text need a buffer of 6.
std::string text(int id, int which) {
  std::string out(static_cast<std::size_t>(pwfText(id, which, nullptr, 0)) + 1, '\0');
  pwfText(id, which, out.data(), static_cast<int>(out.size()));
  out.pop_back();
  return out;
}

const char* methodOf(int kind) {
  switch (kind) {
    case CMobHttpRequest::kMobHttpPost: return "POST";
    case CMobHttpRequest::kMobHttpPut: return "PUT";
    case CMobHttpRequest::kMobHttpDelete: return "DELETE";
    default: return "GET";
  }
}

// The other kinds are started with the length -1 and get no body; a POST without data still sends
// an empty one.
bool hasBody(int kind) { return kind == CMobHttpRequest::kMobHttpPost || kind == CMobHttpRequest::kMobHttpPut; }

bool knownKind(int kind) { return kind >= CMobHttpRequest::kMobHttpGet && kind <= CMobHttpRequest::kMobHttpDownload; }

// The finished body of fetch `id` written to the download's file; false when it
// could not all be written.
bool writeBody(int id, std::FILE* file, std::size_t length) {
  // An empty body skips the loop and succeeds. 150000 bytes go out as blocks of 65536, 65536 and
  // 18928.
  std::vector<char> block(std::min(length, kFileBlock));
  for (std::size_t at = 0; at < length; at += block.size()) {
    const std::size_t count = std::min(block.size(), length - at);
    pwfCopy(id, block.data(), static_cast<double>(at), static_cast<double>(count));
    if (std::fwrite(block.data(), 1, count, file) != count) return false;
  }
  return true;
}

}  // namespace

// KEEPALIVE exports the function to the page's code and keeps the linker from removing it for want
// of a C++ caller.
extern "C" EMSCRIPTEN_KEEPALIVE void PogwumpFetchProgress(int id, double total, double now) {
  CMobFetchTransport::OnProgress(id, total, now);
}

extern "C" EMSCRIPTEN_KEEPALIVE void PogwumpFetchDone(int id) { CMobFetchTransport::OnDone(id); }

std::unique_ptr<CMobHttpTransport> CMobHttpTransport::create() { return std::make_unique<CMobFetchTransport>(); }

CMobFetchTransport::CMobFetchTransport() { s_pActive = this; }

CMobFetchTransport::~CMobFetchTransport() {
  if (currentId_ || !queue_.empty()) stop();
  // A transport created later may have taken over the callbacks and must keep them.
  if (s_pActive == this) s_pActive = nullptr;
}

// Starts the job at once when idle; otherwise it waits until OnDone() moves the queue on.
void CMobFetchTransport::submit(const Job& job) {
  queue_.push_back(job);
  if (!currentId_) startNext();
}

bool CMobFetchTransport::fetchable(const Job& job, const char*& why) {
  CMobHttpRequest* request = job.response->getHttpRequest();
  const int kind = request->getRequestType();
  if (request->isCancelled()) why = "the request was cancelled";
  else if (!knownKind(kind)) why = "unknown request kind";
  else if (!MobIsWebUrl(request->getUrl())) why = "only http and https addresses are fetched";
  else if (kind == CMobHttpRequest::kMobHttpDownload && !request->getFile())
    why = "the download file could not be opened";
  else return true;
  return false;
}

// Jobs that fail before any fetch are finished at once, in order, and the next
// one is started.
void CMobFetchTransport::startNext() {
  while (!currentId_ && !queue_.empty()) {
    const Job job = queue_.front();
    queue_.pop_front();
    const char* why = nullptr;
    if (!fetchable(job, why)) {
      finish(job.response, false, -1, why);
      continue;
    }
    CMobHttpRequest* request = job.response->getHttpRequest();
    std::string headers;
    for (const std::string& line : request->getHeaders()) headers += line + '\n';
    const std::vector<char>& body = request->getRequestData();
    const int kind = request->getRequestType();
    current_ = job;
    // Counting from 1 keeps 0 free to mean idle. The job and its id are in place before the fetch
    // starts, because the callbacks look them up.
    currentId_ = ++lastId_;
    // The wait for headers never outlasts the whole transfer: connect 30 and read 10 seconds make
    // both timers 10000 ms.
    const long headerSeconds = std::min(job.connectTimeout, job.readTimeout);
    // The strings and the body are copied into the page before this returns, so the local
    // `headers` may go away afterwards.
    pwfStart(currentId_, methodOf(kind), request->getUrl(), headers.c_str(), body.data(),
             hasBody(kind) ? static_cast<int>(body.size()) : -1, static_cast<double>(BodyLimit(request)),
             headerSeconds * 1000.0, job.readTimeout * 1000.0, kind == CMobHttpRequest::kMobHttpDownload);
  }
}

bool CMobFetchTransport::poll() {
  // This does not finish the job: its failure comes later through OnDone(). Polls repeated until
  // then change nothing, as the first reason stays.
  if (currentId_ && current_.response->getHttpRequest()->isCancelled())
    pwfAbort(currentId_, "the request was cancelled");
  return CMobHttpTransport::poll();
}

void CMobFetchTransport::OnProgress(int id, double total, double now) {
  if (s_pActive && s_pActive->currentId_ == id && id)
    s_pActive->current_.response->getHttpRequest()->reportProgress(total, now);
}

void CMobFetchTransport::OnDone(int id) {
  if (!s_pActive || !id || s_pActive->currentId_ != id) return;
  // Must come first: it resets currentId_, without which startNext() would start nothing.
  s_pActive->complete();
  s_pActive->startNext();
}

void CMobFetchTransport::complete() {
  CMobHttpResponse* response = current_.response;
  CMobHttpRequest* request = response->getHttpRequest();
  const int id = currentId_;
  std::string error = text(id, 1);
  const int status = pwfStatus(id);
  const std::string header = text(id, 0);
  response->getResponseHeader()->assign(header.begin(), header.end());
  const auto length = static_cast<std::size_t>(pwfLength(id));
  bool written = true;
  // After a failed fetch there are no bytes to copy, so the download's file and the response data
  // are not touched here.
  if (error.empty()) {
    if (request->getRequestType() == CMobHttpRequest::kMobHttpDownload) {
      written = writeBody(id, request->getFile(), length);
    } else {
      std::vector<char>& data = *response->getResponseData();
      data.resize(length);
      if (length) pwfCopy(id, data.data(), 0, static_cast<double>(length));
    }
  }
  pwfForget(id);
  currentId_ = 0;
  current_ = Job{};
  if (!written) error = "the download file could not be written";
  if (error.empty() && header.size() > kMaxHeaderBytes) error = "the answer's header is larger than allowed";
  // As with libcurl: a transfer that failed has no status, one that completed
  // succeeds only with 200.
  const bool completed = error.empty();
  // A 404 that arrived whole gives false, 404 and an empty error; a timeout gives false, -1 and
  // its text.
  finish(response, completed && status == 200, completed ? status : -1, error);
}

void CMobFetchTransport::stop() {
  if (currentId_) {
    // Abort comes before forget because it needs the entry. Once that is forgotten the fetch
    // cannot call back, so its response can be dropped right away.
    pwfAbort(currentId_, "the client stopped");
    pwfForget(currentId_);
    drop(current_.response);
    currentId_ = 0;
    current_ = Job{};
  }
  for (const Job& job : queue_) drop(job.response);
  queue_.clear();
  dropFinished();
}
