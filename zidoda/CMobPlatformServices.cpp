/*
 * Supplies the do-nothing answers for the platform services and holds the one process-wide pointer
 * that decides whether they are used. Callers go through Current(), and the virtual call then
 * lands in the installed object or in these bodies. A derived class that leaves a method out
 * inherits the answer given here.
 */
#include "zidoda/CMobPlatformServices.h"

namespace {
// Not owned: Install only replaces the pointer and never deletes the object it held before.
CMobPlatformServices* s_pInstalled = nullptr;
}  // namespace

void CMobPlatformServices::OpenURL(const char*) {}
void CMobPlatformServices::SendFacebook(const char*) {}
void CMobPlatformServices::SendTwitter(const char*) {}
void CMobPlatformServices::SendEmail(const char*, const char*, const char*) {}
void CMobPlatformServices::ComposeEmail(const char*, const char*, const char*, const char*, const char*) {}
void CMobPlatformServices::ComposeMessage(const char*) {}
bool CMobPlatformServices::CanSendMessage() { return false; }
int CMobPlatformServices::CheckReachability() { return 0; }
void CMobPlatformServices::InitAnalytics(const char*) {}
void CMobPlatformServices::LogEvent(const char*) {}
void CMobPlatformServices::LogEventWithParam(const char*, const char*, const char*) {}
const char* CMobPlatformServices::CachePath() { return nullptr; }
// No value means the question could not be answered, which differs from false, a path known to be
// absent.
std::optional<bool> CMobPlatformServices::PathExists(const char*) { return std::nullopt; }
std::optional<bool> CMobPlatformServices::RemoveDir(const char*) { return std::nullopt; }
std::optional<std::string> CMobPlatformServices::Text(eMobPlatformText) { return std::nullopt; }
bool CMobPlatformServices::IsAppInstalled(const char*) { return false; }
long long CMobPlatformServices::AvailableMemory() { return 0; }
void CMobPlatformServices::CallGC() {}
void CMobPlatformServices::Vibrate() {}
bool CMobPlatformServices::IsAudioAlreadyPlaying() { return false; }

void CMobPlatformServices::Install(CMobPlatformServices* services) { s_pInstalled = services; }

CMobPlatformServices& CMobPlatformServices::Current() {
  // Built on the first call, even when another object is installed, so there is a valid object to
  // fall back on.
  static CMobPlatformServices headless;
  return s_pInstalled ? *s_pInstalled : headless;
}
