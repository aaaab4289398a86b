#include "zidoda/CMobPlatformServices.h"

namespace {
CMobPlatformServices* s_pInstalled = nullptr;
}  // namespace

void CMobPlatformServices::Install(CMobPlatformServices* services) { s_pInstalled = services; }

CMobPlatformServices* CMobPlatformServices::Installed() { return s_pInstalled; }
