#pragma once
// One HTTP request for CMobHttpClient: kind, URL, body, extra header lines, the
// completion callback (main thread) and, for downloads, the destination file and
// a progress callback (network worker thread).
//
// Fill a request in before CMobHttpClient::send and leave it alone afterwards: the
// worker reads it while the transfer runs. The caller may release its reference
// right after send; the client keeps the request alive until its response is done.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

class CMobHttpClient;
class CMobHttpRequest;
class CMobHttpResponse;

// Completion: called on the main thread with the client and the response.
typedef void (engine::Object::*SEL_MobHttpResponse)(CMobHttpClient* client, CMobHttpResponse* response);
// Download progress in bytes: called on the network worker thread.
typedef void (engine::Object::*SEL_MobHttpProgress)(CMobHttpRequest* request, double total, double now);

// MobHttpResponseSelector(&CMyClass::OnResponse) turns a member function of a
// derived class into the callback type; the same for progress.
template <class T>
SEL_MobHttpResponse MobHttpResponseSelector(void (T::*fn)(CMobHttpClient*, CMobHttpResponse*)) {
  return static_cast<SEL_MobHttpResponse>(fn);
}
template <class T>
SEL_MobHttpProgress MobHttpProgressSelector(void (T::*fn)(CMobHttpRequest*, double, double)) {
  return static_cast<SEL_MobHttpProgress>(fn);
}

class CMobHttpRequest : public engine::Object {
 public:
  enum eMobHttpType {
    kMobHttpGet = 0,       // into memory, following redirects
    kMobHttpPost = 1,      // the request data as body, answer into memory
    kMobHttpPut = 2,       // method "PUT" with the request data as body
    kMobHttpDelete = 3,    // method "DELETE", following redirects
    kMobHttpDownload = 4,  // GET streamed into m_szFilePath, following redirects, with progress
    kMobHttpUnknown = 5,   // never sent
  };

  CMobHttpRequest() = default;
  ~CMobHttpRequest() override;  // releases both targets, closes a still open file

  void setRequestType(int type) { m_eType = type; }
  int getRequestType() const { return m_eType; }
  void setUrl(const char* url) { m_szUrl = url ? url : ""; }
  const char* getUrl() const { return m_szUrl.c_str(); }
  void setRequestData(const char* data, std::size_t length);
  const std::vector<char>& getRequestData() const { return m_RequestData; }
  void setTag(const char* tag) { m_szTag = tag ? tag : ""; }
  const char* getTag() const { return m_szTag.c_str(); }
  void setUserValue(int value) { m_nUserValue = value; }
  int getUserValue() const { return m_nUserValue; }
  void setUserData(void* data) { m_pUserData = data; }
  void* getUserData() const { return m_pUserData; }
  // Each a whole header line, "Name: value", sent in this order.
  void setHeaders(const std::vector<std::string>& headers) { m_Headers = headers; }
  const std::vector<std::string>& getHeaders() const { return m_Headers; }
  void setFilePath(const char* path) { m_szFilePath = path ? path : ""; }
  const char* getFilePath() const { return m_szFilePath.c_str(); }
  // Where a download is written until it is complete: beside the destination.
  std::string getTempFilePath() const { return m_szFilePath + ".part"; }
  // The most body bytes the answer may bring (0: the client's own limit). A larger
  // announced length stops the transfer at once; a body without one is cut off
  // as soon as it goes beyond. Either way the request fails.
  void setMaxResponseBytes(std::size_t bytes) { m_nMaxResponseBytes = bytes; }
  std::size_t getMaxResponseBytes() const { return m_nMaxResponseBytes; }

  // A flag the sender may raise from the main thread to give the request up: one
  // not yet performed fails at once, a transfer under way stops soon after. The
  // completion callback still comes, with isSucceed() false. One flag may serve
  // many requests.
  void setCancelFlag(std::shared_ptr<const std::atomic<bool>> flag) { m_pCancelFlag = std::move(flag); }
  bool isCancelled() const { return m_pCancelFlag && m_pCancelFlag->load(); }

  // The target is retained for the request (the previous one released).
  void setResponseCallback(engine::Object* target, SEL_MobHttpResponse selector);
  engine::Object* getTarget() const { return m_pTarget; }
  SEL_MobHttpResponse getSelector() const { return m_pfnSelector; }
  void setProgressCallback(engine::Object* target, SEL_MobHttpProgress selector);
  engine::Object* getProgressTarget() const { return m_pProgressTarget; }

  // Calls the progress callback, when set (worker thread).
  void reportProgress(double total, double now);

  // The temporary file of a download: opened by CMobHttpClient::send (only for a
  // web address), closed by the worker once the transfer is over and then renamed
  // over the destination when it succeeded, removed otherwise.
  std::FILE* getFile() const { return m_pFile; }
  void setFile(std::FILE* file) { m_pFile = file; }
  // Closes the destination; false when buffered bytes could not be written.
  bool closeFile();

 private:
  int m_eType = kMobHttpUnknown;
  std::string m_szUrl;
  std::vector<char> m_RequestData;
  std::string m_szTag;
  int m_nUserValue = -1;
  engine::Object* m_pTarget = nullptr;
  SEL_MobHttpResponse m_pfnSelector = nullptr;
  void* m_pUserData = nullptr;
  std::vector<std::string> m_Headers;
  std::string m_szFilePath;
  std::FILE* m_pFile = nullptr;
  engine::Object* m_pProgressTarget = nullptr;
  SEL_MobHttpProgress m_pfnProgressSelector = nullptr;
  std::size_t m_nMaxResponseBytes = 0;
  std::shared_ptr<const std::atomic<bool>> m_pCancelFlag;
};
