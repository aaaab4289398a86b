#pragma once
// One transfer of the HTTP worker: owns a libcurl easy handle and its header list,
// sets them up for a request's kind, performs the transfer and reads the status.
// Everything here runs on the worker thread.
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "zidoda/CMobHttpTransport.h"

class CMobHttpRequest;
class CMobHttpResponse;

class CURLRaii {
 public:
  struct Settings {
    long connectTimeout = 30;  // seconds
    long readTimeout = 60;     // seconds, the whole transfer
    // A running transfer stops soon after this turns true (shutdown).
    const std::atomic<bool>* cancel = nullptr;
  };
  // What one answer may bring in; a transfer going beyond fails.
  static constexpr std::size_t kMaxHeaderBytes = CMobHttpTransport::kMaxHeaderBytes;
  static constexpr long kMaxRedirects = CMobHttpTransport::kMaxRedirects;

  CURLRaii();
  ~CURLRaii();
  CURLRaii(const CURLRaii&) = delete;
  CURLRaii& operator=(const CURLRaii&) = delete;

  // Sets the handle up for the request's kind: memory kinds write into the
  // response, a download into the request's open file. False when the handle is
  // missing, an option is refused, the kind is unknown or a download has no file.
  bool init(CMobHttpRequest* request, CMobHttpResponse* response, const Settings& settings);
  // True only when the transfer succeeded, the status could be read and it is 200;
  // *responseCode is left alone when no status was read.
  bool perform(int* responseCode);
  // Why init or the transfer failed; empty after a transfer that completed.
  const char* errorText() const { return m_szError; }

 private:
  struct MemorySink {
    std::vector<char>* bytes = nullptr;
    std::size_t limit = 0;
  };
  struct FileSink {
    CMobHttpRequest* request = nullptr;
    curl_off_t written = 0;
    curl_off_t limit = 0;
  };
  struct ProgressSink {
    CMobHttpRequest* request = nullptr;
    bool reports = false;  // downloads only
    const std::atomic<bool>* cancel = nullptr;
  };

  template <class T>
  bool set(CURLoption option, T value) {
    return curl_easy_setopt(m_pCurl, option, value) == CURLE_OK;
  }
  bool setCommon(CMobHttpRequest* request, CMobHttpResponse* response, const Settings& settings);
  bool setKind(CMobHttpRequest* request);
  bool setBody(CMobHttpRequest* request);
  bool fail(const char* why);

  static std::size_t writeMemory(char* data, std::size_t size, std::size_t count, void* sink);
  static std::size_t writeFile(char* data, std::size_t size, std::size_t count, void* sink);
  static int onProgress(void* sink, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);

  CURL* m_pCurl;
  curl_slist* m_pHeaders = nullptr;
  char m_szError[CURL_ERROR_SIZE] = {};
  MemorySink m_Body, m_Header;
  FileSink m_File;
  ProgressSink m_Progress;
};
