#pragma once
// How CMobHttpClient's requests are carried out: the client prepares a request
// (counts it, opens a download's temporary file) and hands it over as a job; the
// transport performs the jobs one at a time in the order given and queues each
// filled-in response, which the client delivers on the main thread, one per frame.
//
// The native build's transport is libcurl on one worker thread (CMobCurlTransport),
// the browser build's the page's fetch on the main thread (CMobFetchTransport);
// the build compiles one of them, and create() makes it.
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class CMobHttpResponse;
class CMobHttpRequest;

class CMobHttpTransport {
 public:
  struct Job {
    CMobHttpResponse* response = nullptr;  // holds the request; the transport owns one reference
    long connectTimeout = 30;              // seconds
    long readTimeout = 60;                 // seconds, the whole transfer
  };

  // What one answer may bring in; a transfer going beyond fails.
  static constexpr std::size_t kMaxBodyBytes = 16u << 20;
  static constexpr std::size_t kMaxDownloadBytes = std::size_t{256} << 20;
  static constexpr std::size_t kMaxHeaderBytes = 64u << 10;
  static constexpr long kMaxRedirects = 10;
  // The body limit of a request: its own when it has one, never above the
  // ceiling of its kind (a download's or an answer in memory's).
  static std::size_t BodyLimit(const CMobHttpRequest* request);

  static std::unique_ptr<CMobHttpTransport> create();

  virtual ~CMobHttpTransport() = default;

  // Main thread: queues the job.
  virtual void submit(const Job& job) = 0;
  // Main thread, every frame: true when a response was queued since the last call.
  virtual bool poll();
  // Main thread: the oldest response not yet delivered (the caller takes its
  // reference), or null.
  CMobHttpResponse* takeFinished();
  // Main thread: ends the transfer under way and drops every job and response
  // left, without callbacks (a download's temporary file removed). Called once,
  // before the transport is destroyed.
  virtual void stop() = 0;

 protected:
  // The outcome of a transfer into its response, the download's file closed and,
  // when everything arrived, renamed into place; then the response is queued for
  // delivery. Any thread (the one that performed the transfer).
  void finish(CMobHttpResponse* response, bool ok, int code, std::string error);
  // A job that will never be delivered: its temporary file removed, its response released.
  static void drop(CMobHttpResponse* response);
  // Drops the responses not yet delivered.
  void dropFinished();

 private:
  std::mutex finishedMutex_;
  std::deque<CMobHttpResponse*> finished_;
  std::atomic<bool> finishedSincePoll_{false};
};
