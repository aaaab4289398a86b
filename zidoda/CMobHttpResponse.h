#pragma once
// The result of one CMobHttpRequest, handed to the request's completion callback
// on the main thread. It lives until the callback returns: a handler that wants to
// keep it retains it, one that wants only the data copies it.
#include <string>
#include <vector>

#include "engine/Object.h"

class CMobHttpRequest;

class CMobHttpResponse : public engine::Object {
 public:
  // Keeps the request (retained) for the response's lifetime.
  explicit CMobHttpResponse(CMobHttpRequest* request);
  ~CMobHttpResponse() override;

  CMobHttpRequest* getHttpRequest() const { return m_pRequest; }
  // True only for a completed transfer answered with status 200.
  bool isSucceed() const { return m_bSucceed; }
  void setSucceed(bool succeed) { m_bSucceed = succeed; }
  // The body of a memory transfer; empty for downloads.
  std::vector<char>* getResponseData() { return &m_ResponseData; }
  // The raw header lines of the answer(s), status lines included.
  std::vector<char>* getResponseHeader() { return &m_ResponseHeader; }
  // -1 until a transfer completed.
  int getResponseCode() const { return m_nResponseCode; }
  void setResponseCode(int code) { m_nResponseCode = code; }
  // The transfer's error text on failure; empty when the answer simply was not 200.
  const char* getErrorBuffer() const { return m_szErrorBuffer.c_str(); }
  void setErrorBuffer(const char* text) { m_szErrorBuffer = text ? text : ""; }

 private:
  CMobHttpRequest* m_pRequest;
  bool m_bSucceed = false;
  std::vector<char> m_ResponseData;
  std::vector<char> m_ResponseHeader;
  int m_nResponseCode = -1;
  std::string m_szErrorBuffer;
};
