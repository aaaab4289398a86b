/*
 * Holds one reference to the request from construction to destruction; null is accepted.
 */
#include "zidoda/CMobHttpResponse.h"

#include "zidoda/CMobHttpRequest.h"

CMobHttpResponse::CMobHttpResponse(CMobHttpRequest* request) : m_pRequest(request) {
  if (m_pRequest) m_pRequest->retain();
}

CMobHttpResponse::~CMobHttpResponse() {
  if (m_pRequest) m_pRequest->release();
}
