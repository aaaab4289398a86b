#pragma once
// HTTP requests carried out by the build's transport (CMobHttpTransport: libcurl
// on one background worker thread, or the browser's fetch), answered on the main
// thread.
//
// send() queues a request; the transport performs the queued requests one at a
// time, in the order sent, and queues their responses; the main thread hands at most one
// response per frame to its request's completion callback (through the engine's
// scheduler; the per-frame dispatch is paused while nothing is in flight).
// Non-200 answers, network errors and timeouts all reach the callback with
// isSucceed() false. Requests still waiting when the client is destroyed are
// dropped without a callback; destroying the client stops a transfer under way
// (and joins the worker).
//
// The transfer library's process-wide set-up (MobCurlGlobalInit) must be done
// before the first send, and torn down only after destroyInstance.
#include <memory>

#include "engine/Object.h"

class CMobHttpRequest;
class CMobHttpTransport;

class CMobHttpClient : public engine::Object {
 public:
  // Creates the client on first use; main thread only, like everything here.
  static CMobHttpClient* getInstance();
  // Stops the transport, drops what is still queued and releases the client.
  static void destroyInstance();

  // Queues the request (retained); null starts the transport and does nothing more.
  // A download of an http(s) URL opens its temporary file ("<path>.part") here;
  // any other scheme is refused before a file is made, and the request fails.
  void send(CMobHttpRequest* request);

  // Timeouts in seconds for the requests sent from now on.
  int m_nTimeoutForConnect = 30;
  int m_nTimeoutForRead = 60;

  // Per-frame hook; pauses itself once nothing is in flight.
  void dispatchResponseCallbacks(float dt);
  // Requests sent and not yet delivered.
  int getAsyncRequestCount() const { return m_nAsyncRequestCount; }
  // The scheduler key of the dispatch, for looking at its pause state.
  static const char* const kDispatchKey;

 private:
  CMobHttpClient();
  ~CMobHttpClient() override;
  void registerHooks();
  bool lazyInitThreadSemphore();
  void setDispatchPaused(bool paused);
  void wakeDispatch(float dt);

  std::unique_ptr<CMobHttpTransport> m_pTransport;
  int m_nAsyncRequestCount = 0;  // main thread only
};
