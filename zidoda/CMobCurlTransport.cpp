/*
 * Runs HTTP jobs one at a time on a worker thread started by the constructor. submit queues a job
 * and wakes the worker, which passes the transfer's outcome to finish. stop ends and joins the
 * worker, then drops the jobs still queued.
 */
#include "zidoda/CMobCurlTransport.h"

#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/CURLRaii.h"

std::unique_ptr<CMobHttpTransport> CMobHttpTransport::create() { return std::make_unique<CMobCurlTransport>(); }

CMobCurlTransport::CMobCurlTransport() : thread_(&CMobCurlTransport::HttpNetworkThread, this) {}

CMobCurlTransport::~CMobCurlTransport() {
  if (thread_.joinable()) stop();
}

void CMobCurlTransport::submit(const Job& job) {
  {
    std::lock_guard<std::mutex> lock(requestMutex_);
    requests_.push_back(job);
  }
  wake_.notify_one();
}

void CMobCurlTransport::HttpNetworkThread() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(requestMutex_);
      // Tested and waited on under one lock: no wake-up is lost.
      wake_.wait(lock, [this] { return quit_.load() || !requests_.empty(); });
      // Quitting wins over queued jobs; they stay in requests_ for stop to drop.
      if (quit_) return;
      job = requests_.front();
      requests_.pop_front();
    }
    // Runs with the mutex released, so submit need not wait for a transfer.
    perform(job);
  }
}

void CMobCurlTransport::perform(const Job& job) {
  CMobHttpResponse* response = job.response;
  int code = -1;
  bool ok = false;
  std::string error;
  {
    CURLRaii transfer;
    CURLRaii::Settings settings;
    settings.connectTimeout = job.connectTimeout;
    settings.readTimeout = job.readTimeout;
    settings.cancel = &quit_;
    ok = transfer.init(response->getHttpRequest(), response, settings) && transfer.perform(&code);
    error = transfer.errorText();
  }
  finish(response, ok, code, std::move(error));
}

void CMobCurlTransport::stop() {
  {
    std::lock_guard<std::mutex> lock(requestMutex_);
    // Set under the mutex, so it cannot slip between the worker's test and its wait.
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
  for (const Job& job : requests_) drop(job.response);
  requests_.clear();
  dropFinished();
}
