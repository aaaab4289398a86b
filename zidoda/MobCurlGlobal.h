#pragma once
// The transfer library's process-wide state. Launch calls MobCurlGlobalInit once,
// before the HTTP worker starts; shutdown calls MobCurlGlobalCleanup only after the
// worker has stopped, since tearing the state down under a running transfer breaks it.

// Initialises once (later calls only report the first result); true on success.
bool MobCurlGlobalInit();
// Releases the state if MobCurlGlobalInit set it up; a later init starts afresh.
void MobCurlGlobalCleanup();
