#pragma once
// A two-step file fetch from the cloud file service over CMobHttpClient: a query
// whose JSON answer names the stored file's URL, then a streamed download of that
// URL into the document directory. Each fetch ends in exactly one completion
// report (main thread); progress is reported from the network worker thread.
//
// The receivers are class-wide: one registration serves every download.
#include <atomic>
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
  // (response->getHttpRequest()); path is the destination of a file download.
  void DownloadFile(const char* url, eMobNetDownloadType type, const char* path, const char* userData,
                    int userValue);

  void HttpResponseCallback(CMobHttpClient* client, CMobHttpResponse* response);
  void ProgressCallback(CMobHttpRequest* request, double total, double now);

  // The stored file a query answer names: its web URL and its safe local name
  // (size bytes); false when the answer is not JSON of that shape or either part
  // is refused.
  static bool StoredFileOfAnswer(const char* text, std::string& url, char* name, int size);

  // The local name of a stored file: the last segment of the URL's path (query and
  // fragment left out) when that is a plain file name, else "".
  static const char* LocalNameFromUrl(const char* url, char* name, int size);

  // Read by the worker thread while the main thread may set them.
  static std::atomic<void*> m_pDownloadCompleteObj;
  static std::atomic<DownloadCompleteCallback> m_DownloadCompleteCallback;
  static std::atomic<void*> m_pDownloadProgressObj;
  static std::atomic<DownloadProgressCallback> m_DownloadProgressCallback;

 private:
  void Report(bool success, CMobHttpResponse* response);
  void StartStoredFileDownload(CMobHttpResponse* answer);
};
