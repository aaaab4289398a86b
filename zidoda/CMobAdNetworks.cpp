/*
 * Keeps one process-wide pointer to the installed networks, null until Install and never deleted
 * here.
 */
#include "zidoda/CMobAdNetworks.h"

namespace {
CMobAdNetworks* s_pInstalled = nullptr;
}  // namespace

void CMobAdNetworks::Install(CMobAdNetworks* pNetworks) { s_pInstalled = pNetworks; }

CMobAdNetworks* CMobAdNetworks::Installed() { return s_pInstalled; }
