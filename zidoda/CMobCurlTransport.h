#pragma once
// The native build's HTTP transport: libcurl (CURLRaii) on one background worker
// thread, started with the transport. The worker sleeps until a job is queued,
// performs the jobs one at a time in order and queues their responses; the main
// thread picks them up through poll() and takeFinished(). stop() cuts a transfer
// under way short and joins the worker.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "zidoda/CMobHttpTransport.h"

class CMobCurlTransport : public CMobHttpTransport {
 public:
  CMobCurlTransport();
  ~CMobCurlTransport() override;

  void submit(const Job& job) override;
  void stop() override;

 private:
  void HttpNetworkThread();
  // One transfer, on the worker thread. Only the response and the request's file
  // are written here; reference counts are left to the main thread.
  void perform(const Job& job);

  std::mutex requestMutex_;  // the job queue, and the worker's sleep on `wake_`
  std::condition_variable wake_;
  std::deque<Job> requests_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};
