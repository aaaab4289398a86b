#pragma once
// What the page tells a test about the HTTP client's browser transport: one
// request at a time sent through the game's own client (CMobHttpClient) from the
// page's script, with its kind, address, download path, size limit and read
// timeout, given up on request, and its outcome as the completion callback saw
// it. Exported to the page as Module._PogwumpWebHttp... (see the .cpp).
#include <atomic>
#include <memory>
#include <string>

#include "engine/Object.h"

class CMobHttpClient;
class CMobHttpRequest;
class CMobHttpResponse;

namespace web {

class WebHttpProbe : public engine::Object {
 public:
  // The one probe, made on first use and kept for the page's life.
  static WebHttpProbe& get();

  void send(int kind, const char* url, const char* path, int maxBytes, int readTimeoutSeconds);
  void cancel() { *cancel_ = true; }
  // "" until the answer came; then {"ok","code","error","bytes","headers","progress"}.
  const char* result() const { return result_.c_str(); }

  void OnResponse(CMobHttpClient* client, CMobHttpResponse* response);
  void OnProgress(CMobHttpRequest* request, double total, double now);

 private:
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::string result_;
  int progressCalls_ = 0;
};

}  // namespace web
