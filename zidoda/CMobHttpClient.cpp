#include "zidoda/CMobHttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/CMobSafeFolder.h"
#include "zidoda/CURLRaii.h"
#include "zidoda/MobLocalName.h"

const char* const CMobHttpClient::kDispatchKey = "dispatchResponseCallbacks";

namespace {

constexpr const char* kWakeKey = "wakeDispatch";

CMobHttpClient* s_pHttpClient = nullptr;

engine::Scheduler& scheduler() { return engine::Director::get().getScheduler(); }

struct Job {
  CMobHttpResponse* response = nullptr;  // holds the request
  CURLRaii::Settings settings;
};

// The temporary file of a download, or null: for a destination that is missing or a
// regular file only (never a device, directory or link), made afresh and never
// through a link, on it or on a folder on the way.
std::FILE* openTempFile(const CMobHttpRequest* request) {
  const char* path = request->getFilePath();
  struct stat st {};
  if (!*path || (lstat(path, &st) == 0 && !S_ISREG(st.st_mode))) return nullptr;
  const std::string temp = request->getTempFilePath();
  CMobSafeFolder folder;
  const char* name = folder.OpenParentOf(temp.c_str(), false);
  const int fd = name ? folder.CreateFile(name) : -1;
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

// A download is written beside its destination and put in place only once it is
// complete, so a failed or refused transfer leaves whatever file was there alone.
bool finishDownload(CMobHttpRequest* request, bool complete) {
  const std::string temp = request->getTempFilePath();
  if (complete && std::rename(temp.c_str(), request->getFilePath()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

// One transfer, on the worker thread. Only the response and the request's file are
// written here; reference counts are left to the main thread.
void performTransfer(const Job& job) {
  CMobHttpResponse* response = job.response;
  CMobHttpRequest* request = response->getHttpRequest();
  int code = -1;
  bool ok = false;
  std::string error;
  {
    CURLRaii transfer;
    ok = transfer.init(request, response, job.settings) && transfer.perform(&code);
    error = transfer.errorText();
  }
  // Closed here, so a handler finds every byte on disk; a failed close lost some.
  if (!request->closeFile() && ok) {
    ok = false;
    error = "the download file could not be written";
  }
  if (request->getRequestType() == CMobHttpRequest::kMobHttpDownload && !finishDownload(request, ok) && ok) {
    ok = false;
    error = "the download file could not be put in place";
  }
  response->setResponseCode(code);
  response->setSucceed(ok);
  if (!ok) response->setErrorBuffer(error.c_str());
}

}  // namespace

struct CMobHttpClient::Worker {
  std::mutex requestMutex;  // the request queue, and the worker's sleep on `wake`
  std::condition_variable wake;
  std::deque<Job> requests;
  std::mutex responseMutex;
  std::deque<CMobHttpResponse*> responses;
  std::atomic<bool> quit{false};
  // Set after queueing a response; the main thread resumes the dispatch.
  std::atomic<bool> dispatchWanted{false};
  std::thread thread;

  void HttpNetworkThread() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(requestMutex);
        // Tested and waited on under one lock: no wake-up is lost.
        wake.wait(lock, [this] { return quit.load() || !requests.empty(); });
        if (quit) return;
        job = requests.front();
        requests.pop_front();
      }
      performTransfer(job);
      {
        std::lock_guard<std::mutex> lock(responseMutex);
        responses.push_back(job.response);
      }
      dispatchWanted = true;
    }
  }

  // Main thread: stops the worker (a transfer under way is cut short) and drops
  // what is left in both queues without callbacks.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(requestMutex);
      quit = true;
    }
    wake.notify_all();
    thread.join();
    for (const Job& job : requests) {
      CMobHttpRequest* request = job.response->getHttpRequest();
      if (request->getFile()) {
        request->closeFile();
        finishDownload(request, false);
      }
      job.response->release();
    }
    requests.clear();
    for (CMobHttpResponse* response : responses) response->release();
    responses.clear();
  }
};

CMobHttpClient* CMobHttpClient::getInstance() {
  if (!s_pHttpClient) s_pHttpClient = new CMobHttpClient();
  // A director reset (tests) drops every schedule: register again.
  else if (!scheduler().isScheduled(s_pHttpClient, kWakeKey)) s_pHttpClient->registerHooks();
  return s_pHttpClient;
}

void CMobHttpClient::destroyInstance() {
  CMobHttpClient* client = s_pHttpClient;
  if (!client) return;
  s_pHttpClient = nullptr;
  scheduler().unscheduleAll(client);
  client->release();
}

CMobHttpClient::CMobHttpClient() { registerHooks(); }

CMobHttpClient::~CMobHttpClient() {
  scheduler().unscheduleAll(this);
  if (m_pWorker) m_pWorker->stop();
  if (s_pHttpClient == this) s_pHttpClient = nullptr;
}

void CMobHttpClient::registerHooks() {
  scheduler().schedule(this, kWakeKey, [this](float dt) { wakeDispatch(dt); });
  scheduler().schedule(this, kDispatchKey, [this](float dt) { dispatchResponseCallbacks(dt); }, 0,
                       m_nAsyncRequestCount == 0);
}

void CMobHttpClient::setDispatchPaused(bool paused) {
  engine::Scheduler& s = scheduler();
  // Registering again takes effect from the next frame; only do it for a change.
  if (s.isPaused(this, kDispatchKey) == paused) return;
  s.schedule(this, kDispatchKey, [this](float dt) { dispatchResponseCallbacks(dt); }, 0, paused);
}

void CMobHttpClient::wakeDispatch(float) {
  if (m_pWorker && m_pWorker->dispatchWanted.exchange(false)) setDispatchPaused(false);
}

bool CMobHttpClient::lazyInitThreadSemphore() {
  if (m_pWorker) return true;
  m_pWorker = std::make_unique<Worker>();
  m_pWorker->thread = std::thread(&Worker::HttpNetworkThread, m_pWorker.get());
  return true;
}

void CMobHttpClient::send(CMobHttpRequest* request) {
  lazyInitThreadSemphore();
  if (!request) return;
  ++m_nAsyncRequestCount;
  if (request->getRequestType() == CMobHttpRequest::kMobHttpDownload) {
    request->closeFile();
    // Only web addresses are fetched; anything else is refused before a file is made.
    if (MobIsWebUrl(request->getUrl())) request->setFile(openTempFile(request));  // null: the transfer fails
  }
  Job job{new CMobHttpResponse(request), {}};
  job.settings.connectTimeout = m_nTimeoutForConnect;
  job.settings.readTimeout = m_nTimeoutForRead;
  job.settings.cancel = &m_pWorker->quit;
  {
    std::lock_guard<std::mutex> lock(m_pWorker->requestMutex);
    m_pWorker->requests.push_back(job);
  }
  m_pWorker->wake.notify_one();
}

void CMobHttpClient::dispatchResponseCallbacks(float) {
  CMobHttpResponse* response = nullptr;
  if (m_pWorker) {
    std::lock_guard<std::mutex> lock(m_pWorker->responseMutex);
    if (!m_pWorker->responses.empty()) {
      response = m_pWorker->responses.front();
      m_pWorker->responses.pop_front();
    }
  }
  if (response) {
    --m_nAsyncRequestCount;
    CMobHttpRequest* request = response->getHttpRequest();
    retain();  // a handler may destroy the client
    if (request->getTarget() && request->getSelector()) (request->getTarget()->*request->getSelector())(this, response);
    response->release();
    const bool live = s_pHttpClient == this;
    release();
    if (!live) return;
  }
  if (m_nAsyncRequestCount == 0) setDispatchPaused(true);
}
