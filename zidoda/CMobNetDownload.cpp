/*
 * Fetches a file in two chained requests, with the request itself carrying the state between them.
 * DownloadFile sends a query, HttpResponseCallback receives the answer, and
 * StartStoredFileDownload takes the file's URL from the JSON and calls DownloadFile again with the
 * path, user data, user value and byte limit read back from the query. The request type tells the
 * callback which step has ended. Failure at either step goes straight to Report, which passes the
 * outcome to the class-wide receiver.
 */
#include "zidoda/CMobNetDownload.h"

#include <string>

#include <rapidjson/document.h>

#include "zidoda/CMobHttpClient.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/MobLocalName.h"

std::atomic<void*> CMobNetDownload::m_pDownloadCompleteObj{nullptr};
std::atomic<CMobNetDownload::DownloadCompleteCallback> CMobNetDownload::m_DownloadCompleteCallback{nullptr};
std::atomic<void*> CMobNetDownload::m_pDownloadProgressObj{nullptr};
std::atomic<CMobNetDownload::DownloadProgressCallback> CMobNetDownload::m_DownloadProgressCallback{nullptr};

namespace {

constexpr const char* kAgentHeader = "User-agent: ZidOda";

// The "url" of the first entry of response.files, or null when the answer does not
// have that shape or lists no file.
const char* firstStoredUrl(const rapidjson::Document& answer) {
  if (!answer.IsObject()) return nullptr;
  const auto response = answer.FindMember("response");
  if (response == answer.MemberEnd() || !response->value.IsObject()) return nullptr;
  const auto files = response->value.FindMember("files");
  if (files == response->value.MemberEnd() || !files->value.IsArray() || files->value.Empty()) return nullptr;
  const rapidjson::Value& first = files->value[0];
  if (!first.IsObject()) return nullptr;
  const auto url = first.FindMember("url");
  if (url == first.MemberEnd() || !url->value.IsString()) return nullptr;
  return url->value.GetString();
}

}  // namespace

void CMobNetDownload::SetDownloadCompleteCallBack(void* receiver, DownloadCompleteCallback callback) {
  m_pDownloadCompleteObj = receiver;
  m_DownloadCompleteCallback = callback;
}

void CMobNetDownload::SetDownloadProgressCallBack(void* receiver, DownloadProgressCallback callback) {
  m_pDownloadProgressObj = receiver;
  m_DownloadProgressCallback = callback;
}

void CMobNetDownload::DownloadFile(const char* url, eMobNetDownloadType type, const char* path,
                                   const char* userData, int userValue, std::size_t maxBytes) {
  CMobHttpClient* client = CMobHttpClient::getInstance();
  auto* request = new CMobHttpRequest();
  // Both query types become a plain GET, which is how HttpResponseCallback knows that a second
  // step must follow.
  request->setRequestType(type == kMobNetDownload_File ? CMobHttpRequest::kMobHttpDownload
                                                       : CMobHttpRequest::kMobHttpGet);
  if (type == kMobNetDownload_QueryWithAgent) request->setHeaders({kAgentHeader});
  request->setUrl(url);
  // A query writes nothing to this path; it only carries it to the download step.
  request->setFilePath(path);
  // Carried through untouched; the receiver owns it.
  request->setUserData(const_cast<char*>(userData));
  request->setUserValue(userValue);
  request->setMaxResponseBytes(maxBytes);
  request->setCancelFlag(m_pCancelFlag);
  request->setResponseCallback(this, MobHttpResponseSelector(&CMobNetDownload::HttpResponseCallback));
  request->setProgressCallback(this, MobHttpProgressSelector(&CMobNetDownload::ProgressCallback));
  client->send(request);
  // The response made by send holds the request from here on, so the creating reference can go.
  request->release();
}

void CMobNetDownload::CancelAll() {
  *m_pCancelFlag = true;
  // Requests already sent share the raised flag, so it is replaced rather than lowered; lowering
  // it would revive them.
  m_pCancelFlag = std::make_shared<std::atomic<bool>>(false);
}

void CMobNetDownload::HttpResponseCallback(CMobHttpClient*, CMobHttpResponse* response) {
  if (!response) return;
  // Not 200, cut short, or not fully written: never a success.
  if (!response->isSucceed()) {
    Report(false, response);
    return;
  }
  switch (response->getHttpRequest()->getRequestType()) {
    case CMobHttpRequest::kMobHttpGet:
      // A query answered just before CancelAll goes no further.
      if (response->getHttpRequest()->isCancelled()) Report(false, response);
      else StartStoredFileDownload(response);
      break;
    case CMobHttpRequest::kMobHttpDownload:
      Report(true, response);  // the client has closed the file
      break;
    default:
      break;
  }
}

void CMobNetDownload::StartStoredFileDownload(CMobHttpResponse* answer) {
  const std::vector<char>& body = *answer->getResponseData();
  // The body is raw bytes with no terminator, and the parser needs a null-terminated string.
  const std::string text(body.begin(), body.end());
  CMobHttpRequest* query = answer->getHttpRequest();
  std::string url;
  // The file goes where the caller asked; the URL's own name plays no part.
  if (!*query->getFilePath() || !StoredFileOfAnswer(text.c_str(), url)) {
    Report(false, answer);
    return;
  }
  DownloadFile(url.c_str(), kMobNetDownload_File, query->getFilePath(), static_cast<const char*>(query->getUserData()),
               query->getUserValue(), query->getMaxResponseBytes());
}

void CMobNetDownload::ProgressCallback(CMobHttpRequest*, double total, double now) {
  // An unknown total gives 0 instead of a division by zero; 512 of 2048 bytes gives 25.
  const float percent = total > 0 ? static_cast<float>(now * 100 / total) : 0.0f;
  DownloadProgressCallback callback = m_DownloadProgressCallback;
  void* receiver = m_pDownloadProgressObj;
  if (receiver && callback) callback(receiver, percent);
}

void CMobNetDownload::Report(bool success, CMobHttpResponse* response) {
  // Loaded once into locals, so the pointers tested are the ones used even if a setter runs in
  // between.
  DownloadCompleteCallback callback = m_DownloadCompleteCallback;
  void* receiver = m_pDownloadCompleteObj;
  if (receiver && callback) callback(receiver, success, response);
}

bool CMobNetDownload::StoredFileOfAnswer(const char* text, std::string& url) {
  rapidjson::Document json;
  // Iterative: deep nesting in an answer cannot exhaust the stack.
  json.Parse<rapidjson::kParseIterativeFlag>(text);
  const char* stored = json.HasParseError() ? nullptr : firstStoredUrl(json);
  // From the server: only web addresses are fetched.
  if (!stored || !MobIsWebUrl(stored)) return false;
  // Copied while the document is still alive; on failure the caller's string is left as it was.
  url = stored;
  return true;
}
