#pragma once
// A two-step file fetch from the cloud file service over CMobHttpClient: a query
// whose JSON answer names the stored file's URL, then a streamed download of that
// URL into the path the caller gave with the query. The server chooses only where
// the bytes come from, never which local file they go to. Each fetch ends in
// exactly one completion report (main thread); progress is reported from the
// network worker thread.
//
// The receivers are class-wide: one registration serves every download.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Object.h"

class CMobHttpClient;
class CMobHttpRequest;
class CMobHttpResponse;

class CMobNetDownload : public engine::Object {
 public:
  enum eMobNetDownloadType {
    kMobNetDownload_Query = 0,           // GET of a file query into memory
    kMobNetDownload_File = 1,            // streamed into the given path
    kMobNetDownload_QueryWithAgent = 2,  // as the query, with "User-agent: ZidOda"
  };
  // success, and the CMobHttpResponse of the last step (valid during the call).
  typedef void (*DownloadCompleteCallback)(void* receiver, bool success, void* response);
  // percent 0-100; runs on the network worker thread, so it only stores the value.
  typedef void (*DownloadProgressCallback)(void* receiver, float percent);

  static void SetDownloadCompleteCallBack(void* receiver, DownloadCompleteCallback callback);
  static void SetDownloadProgressCallBack(void* receiver, DownloadProgressCallback callback);

  // userData and userValue travel with the requests to the completion report
  // (response->getHttpRequest()). path is the destination of the stored file (for
  // a query too); maxBytes, when not 0, the most either answer may bring.
  void DownloadFile(const char* url, eMobNetDownloadType type, const char* path, const char* userData,
                    int userValue, std::size_t maxBytes = 0);
  // Gives up every request this object has sent so far; each still ends in its
  // one report, with success false.
  void CancelAll();

  void HttpResponseCallback(CMobHttpClient* client, CMobHttpResponse* response);
  void ProgressCallback(CMobHttpRequest* request, double total, double now);

  // The web URL of the stored file a query answer names; false when the answer is
  // not JSON of that shape or the URL is not a web address.
  static bool StoredFileOfAnswer(const char* text, std::string& url);

  // Read by the worker thread while the main thread may set them.
  static std::atomic<void*> m_pDownloadCompleteObj;
  static std::atomic<DownloadCompleteCallback> m_DownloadCompleteCallback;
  static std::atomic<void*> m_pDownloadProgressObj;
  static std::atomic<DownloadProgressCallback> m_DownloadProgressCallback;

 private:
  void Report(bool success, CMobHttpResponse* response);
  void StartStoredFileDownload(CMobHttpResponse* answer);

  // Raised by CancelAll; the requests sent after it get a fresh one.
  std::shared_ptr<std::atomic<bool>> m_pCancelFlag = std::make_shared<std::atomic<bool>>(false);
};
