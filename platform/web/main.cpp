// The game in a web page. main() sets up the files and waits for the browser's
// database; the game starts when the stored save has been read.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "save/CSettings.h"
#include "engine/FileUtils.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPlatformServices.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebTabLock.h"
#include "platform/web/WebTestProbe.h"
#include "zidoda/CMobFile.h"

namespace {

// Where the build packs the content (the assets/ tree).
constexpr const char* kContentRoot = "/content";

web::WebOptions s_options;
web::WebPlatformServices s_services;
std::unique_ptr<web::WebHost> s_host;

EM_JS(void, pwmShowFailure, (const char* message), {
  if (Module.pogwumpFailed) Module.pogwumpFailed(UTF8ToString(message));
});

bool saveFileStored() {
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, kSaveFileName);
  return path[0] != '\0' && CMobFile::Exists(path);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void PogwumpWebStorageReady() {
  if (s_host) return;
  const bool saveFound = saveFileStored();
  s_host = std::make_unique<web::WebHost>(s_options);
  std::string error;
  if (!s_host->open(error)) {
    std::fprintf(stderr, "pogwump: %s\n", error.c_str());
    pwmShowFailure(error.c_str());
    s_host.reset();
    return;
  }
  web::WebTestProbe::attach(s_host.get(), saveFound);
  s_host->start();
}

// The page's viewport changed: the canvas's new size in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void PogwumpWebResize(int widthPx, int heightPx) {
  if (s_host) s_host->resize(widthPx, heightPx);
}

int main(int argc, char** argv) {
  s_options = web::WebOptions::parse(argc, argv);
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({kContentRoot});
  files.setWritablePath(std::string(web::WebStorage::kDirectory) + "/");
  CMobPlatformServices::Install(&s_services);
  web::WebTabLock::acquireThen(web::WebStorage::open);
  return 0;  // the page keeps the module alive; the game starts from the database's answer
}
