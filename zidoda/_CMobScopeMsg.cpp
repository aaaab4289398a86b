/*
 * Keeps a heap copy, so the caller's text need not outlive the object.
 */
#include "zidoda/_CMobScopeMsg.h"

#include <cstdlib>

#include "zidoda/MobString.h"

_CMobScopeMsg::_CMobScopeMsg(const char* message) : m_szMessage(MobStrDup(message)) {}

_CMobScopeMsg::~_CMobScopeMsg() { std::free(m_szMessage); }
