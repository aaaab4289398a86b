#pragma once
// The browser build's HTTP transport: the page's fetch, asynchronous on the main
// thread (the page has no other thread). Jobs run one at a time in the order
// submitted, with the libcurl transport's contract: only http and https
// addresses; redirects followed; the answer's header within the connect timeout
// and the whole answer within the read timeout; a body larger than the request's
// limit refused by its announced Content-Length before it is read, or cut off
// once it goes beyond; a cancelled request (or stop) aborts its fetch. Download
// progress is reported as the body arrives. The answer is kept in the page until
// it is complete, then copied into the response or the download's temporary file.
//
// The page's side (a small bridge on fetch with an AbortController) also records
// whether the last request reached a server, for the platform's reachability.
#include <deque>

#include "zidoda/CMobHttpTransport.h"

class CMobFetchTransport : public CMobHttpTransport {
 public:
  CMobFetchTransport();
  ~CMobFetchTransport() override;

  void submit(const Job& job) override;
  // Also gives up the fetch under way when its request was cancelled.
  bool poll() override;
  void stop() override;

  // From the page's bridge: the body so far of fetch `id`, and its end.
  static void OnProgress(int id, double total, double now);
  static void OnDone(int id);

 private:
  void startNext();
  // False, with the reason, for a job that must not be fetched at all.
  static bool fetchable(const Job& job, const char*& why);
  void complete();

  std::deque<Job> queue_;
  Job current_;
  int currentId_ = 0;  // 0: nothing under way
  int lastId_ = 0;
};
