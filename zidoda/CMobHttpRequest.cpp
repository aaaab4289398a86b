/*
 * Manages what a request holds on to: its retained callback targets, its copy of the body bytes
 * and its open file.
 */
#include "zidoda/CMobHttpRequest.h"

namespace {

// Keeps `target` for the request: the new one retained, the old one released.
void replaceTarget(engine::Object*& slot, engine::Object* target) {
  // Retaining first keeps the object alive when the new target is the one already held, whose last
  // reference may be this slot's.
  if (target) target->retain();
  if (slot) slot->release();
  slot = target;
}

}  // namespace

CMobHttpRequest::~CMobHttpRequest() {
  closeFile();
  replaceTarget(m_pTarget, nullptr);
  replaceTarget(m_pProgressTarget, nullptr);
}

void CMobHttpRequest::setRequestData(const char* data, std::size_t length) {
  if (data) m_RequestData.assign(data, data + length);
  else m_RequestData.clear();
}

void CMobHttpRequest::setResponseCallback(engine::Object* target, SEL_MobHttpResponse selector) {
  replaceTarget(m_pTarget, target);
  m_pfnSelector = selector;
}

void CMobHttpRequest::setProgressCallback(engine::Object* target, SEL_MobHttpProgress selector) {
  replaceTarget(m_pProgressTarget, target);
  m_pfnProgressSelector = selector;
}

void CMobHttpRequest::reportProgress(double total, double now) {
  if (m_pProgressTarget && m_pfnProgressSelector) (m_pProgressTarget->*m_pfnProgressSelector)(this, total, now);
}

bool CMobHttpRequest::closeFile() {
  if (!m_pFile) return true;
  const bool ok = std::fclose(m_pFile) == 0;
  // Cleared even when fclose fails, since the stream is gone either way; a repeated call then
  // returns true.
  m_pFile = nullptr;
  return ok;
}
