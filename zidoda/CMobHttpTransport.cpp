#include "zidoda/CMobHttpTransport.h"

#include <cstdio>

#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"

namespace {

// A download is written beside its destination and put in place only once it is
// complete, so a failed or refused transfer leaves whatever file was there alone.
bool finishDownload(CMobHttpRequest* request, bool complete) {
  const std::string temp = request->getTempFilePath();
  if (complete && std::rename(temp.c_str(), request->getFilePath()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

}  // namespace

std::size_t CMobHttpTransport::BodyLimit(const CMobHttpRequest* request) {
  const std::size_t ceiling =
      request->getRequestType() == CMobHttpRequest::kMobHttpDownload ? kMaxDownloadBytes : kMaxBodyBytes;
  const std::size_t own = request->getMaxResponseBytes();
  return own > 0 && own < ceiling ? own : ceiling;
}

bool CMobHttpTransport::poll() { return finishedSincePoll_.exchange(false); }

CMobHttpResponse* CMobHttpTransport::takeFinished() {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  if (finished_.empty()) return nullptr;
  CMobHttpResponse* response = finished_.front();
  finished_.pop_front();
  return response;
}

void CMobHttpTransport::finish(CMobHttpResponse* response, bool ok, int code, std::string error) {
  CMobHttpRequest* request = response->getHttpRequest();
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
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    finished_.push_back(response);
  }
  finishedSincePoll_ = true;
}

void CMobHttpTransport::drop(CMobHttpResponse* response) {
  CMobHttpRequest* request = response->getHttpRequest();
  if (request->getFile()) {
    request->closeFile();
    finishDownload(request, false);
  }
  response->release();
}

void CMobHttpTransport::dropFinished() {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  for (CMobHttpResponse* response : finished_) response->release();
  finished_.clear();
}
