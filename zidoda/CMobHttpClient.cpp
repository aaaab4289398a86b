#include "zidoda/CMobHttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/CMobHttpTransport.h"
#include "zidoda/CMobSafeFolder.h"
#include "zidoda/MobLocalName.h"

const char* const CMobHttpClient::kDispatchKey = "dispatchResponseCallbacks";

namespace {

constexpr const char* kWakeKey = "wakeDispatch";

CMobHttpClient* s_pHttpClient = nullptr;

engine::Scheduler& scheduler() { return engine::Director::get().getScheduler(); }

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

}  // namespace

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
  if (m_pTransport) m_pTransport->stop();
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
  if (m_pTransport && m_pTransport->poll()) setDispatchPaused(false);
}

bool CMobHttpClient::lazyInitThreadSemphore() {
  if (!m_pTransport) m_pTransport = CMobHttpTransport::create();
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
  m_pTransport->submit({new CMobHttpResponse(request), m_nTimeoutForConnect, m_nTimeoutForRead});
}

void CMobHttpClient::dispatchResponseCallbacks(float) {
  CMobHttpResponse* response = m_pTransport ? m_pTransport->takeFinished() : nullptr;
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
