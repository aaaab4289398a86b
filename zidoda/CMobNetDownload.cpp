/*
 * Runs a fetch as a chain of requests that all answer into HttpResponseCallback, which picks the
 * next step from the request's type. A successful query answer is parsed for a stored file's URL,
 * a local name is derived from that URL, and DownloadFile is called again to stream it; a
 * successful download ends the chain. Failure at either step goes straight to Report. The
 * receivers are static, so a report or progress value that arrives while none is registered is
 * dropped.
 */
#include "zidoda/CMobNetDownload.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "zidoda/CMobFile.h"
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
  // Each level's type is tested before it is searched or indexed, because rapidjson asserts on
  // access to a value of the wrong type.
  if (!answer.IsObject()) return nullptr;
  const auto response = answer.FindMember("response");
  if (response == answer.MemberEnd() || !response->value.IsObject()) return nullptr;
  const auto files = response->value.FindMember("files");
  if (files == response->value.MemberEnd() || !files->value.IsArray() || files->value.Empty()) return nullptr;
  const rapidjson::Value& first = files->value[0];
  if (!first.IsObject()) return nullptr;
  const auto url = first.FindMember("url");
  if (url == first.MemberEnd() || !url->value.IsString()) return nullptr;
  // Points into the document, so it is valid only while that document lives.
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
                                   const char* userData, int userValue) {
  CMobHttpClient* client = CMobHttpClient::getInstance();
  auto* request = new CMobHttpRequest();
  // A file type enters at the second step directly; both query types become GETs into memory, for
  // which the path is not used.
  request->setRequestType(type == kMobNetDownload_File ? CMobHttpRequest::kMobHttpDownload
                                                       : CMobHttpRequest::kMobHttpGet);
  if (type == kMobNetDownload_QueryWithAgent) request->setHeaders({kAgentHeader});
  request->setUrl(url);
  request->setFilePath(path);
  // Carried through untouched; the receiver owns it.
  request->setUserData(const_cast<char*>(userData));
  request->setUserValue(userValue);
  // The request retains this object as its target, so the downloader outlives a caller that
  // releases it while the transfer runs.
  request->setResponseCallback(this, MobHttpResponseSelector(&CMobNetDownload::HttpResponseCallback));
  request->setProgressCallback(this, MobHttpProgressSelector(&CMobNetDownload::ProgressCallback));
  client->send(request);
  request->release();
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
      StartStoredFileDownload(response);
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
  // The body has no terminating zero, which the parser needs, so it is copied into a string first.
  const std::string text(body.begin(), body.end());
  std::string url;
  char name[CMobFile::kMaxPath];
  char localPath[CMobFile::kMaxPath];
  if (!StoredFileOfAnswer(text.c_str(), url, name, sizeof name)) {
    Report(false, answer);
    return;
  }
  CMobFile::CreatePath(CMobFile::GetDocPath());  // nothing to do when it exists
  // An empty path ends the fetch with a failure report and no second request.
  if (!*CMobFile::GetFileWithDocPath(localPath, name)) {
    Report(false, answer);
    return;
  }
  CMobHttpRequest* query = answer->getHttpRequest();
  // The new request copies the URL and path, so these locals may go out of scope. It takes over
  // the query's user data and value, so the final report carries them too.
  DownloadFile(url.c_str(), kMobNetDownload_File, localPath, static_cast<const char*>(query->getUserData()),
               query->getUserValue());
}

void CMobNetDownload::ProgressCallback(CMobHttpRequest*, double total, double now) {
  // A total of 0 gives 0 percent instead of a division by zero; 512 of 2048 bytes gives 25.
  const float percent = total > 0 ? static_cast<float>(now * 100 / total) : 0.0f;
  // Loaded once into locals, so the pointers tested are the ones used even if the main thread
  // changes the registration in between.
  DownloadProgressCallback callback = m_DownloadProgressCallback;
  void* receiver = m_pDownloadProgressObj;
  if (receiver && callback) callback(receiver, percent);
}

void CMobNetDownload::Report(bool success, CMobHttpResponse* response) {
  DownloadCompleteCallback callback = m_DownloadCompleteCallback;
  void* receiver = m_pDownloadCompleteObj;
  if (receiver && callback) callback(receiver, success, response);
}

bool CMobNetDownload::StoredFileOfAnswer(const char* text, std::string& url, char* name, int size) {
  rapidjson::Document json;
  // Iterative: deep nesting in an answer cannot exhaust the stack.
  json.Parse<rapidjson::kParseIterativeFlag>(text);
  const char* stored = json.HasParseError() ? nullptr : firstStoredUrl(json);
  // Both come from the server: only web addresses, and never a name of the game's own files.
  if (!stored || !MobIsWebUrl(stored) || !MobIsSafeLocalName(LocalNameFromUrl(stored, name, size))) return false;
  // Copied before the document that owns the text is destroyed. On false, url is unchanged but
  // name may already have been written.
  url = stored;
  return true;
}

const char* CMobNetDownload::LocalNameFromUrl(const char* url, char* name, int size) {
  if (!name || size <= 0) return name;
  name[0] = '\0';
  if (!url) return name;
  const std::size_t pathEnd = std::strcspn(url, "?#");
  // Walks back from the end of the path to the last slash: "x/a/pic.png?v=2" has pathEnd 11 and
  // start 4, so the segment is "pic.png", length 7.
  std::size_t start = pathEnd;
  while (start > 0 && url[start - 1] != '/') --start;
  const std::size_t length = pathEnd - start;
  // A name that does not fit with its terminator is refused, not shortened: length 7 needs a size
  // of at least 8. A URL ending in a slash has length 0.
  if (length == 0 || length >= static_cast<std::size_t>(size)) return name;
  const std::string segment(url + start, length);
  if (!MobIsPlainFileName(segment.c_str())) return name;
  // The extra byte copies the terminating zero.
  std::memcpy(name, segment.c_str(), length + 1);
  return name;
}
