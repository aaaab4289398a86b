#pragma once
#include <string>

// The transfer library's process-wide state. Launch calls MobCurlGlobalInit once,
// before the HTTP worker starts; shutdown calls MobCurlGlobalCleanup only after the
// worker has stopped, since tearing the state down under a running transfer breaks it.

// Initialises once (later calls only report the first result); true on success.
bool MobCurlGlobalInit();
// Releases the state if MobCurlGlobalInit set it up; a later init starts afresh.
void MobCurlGlobalCleanup();

// The PEM file of trusted CA certificates every transfer checks servers against.
// Empty, the default, leaves libcurl's own choice (the system bundle on a
// desktop). The Android host sets the platform's, which libcurl cannot find there.
// Any thread may read it; set it before the HTTP worker starts.
void MobSetCaBundle(const std::string& path);
std::string MobGetCaBundle();
