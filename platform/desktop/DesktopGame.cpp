#include "platform/desktop/DesktopGame.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "NativeEntry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "platform/desktop/DesktopStart.h"
#ifdef POGWUMP_HAVE_SDL
#include "platform/desktop/DesktopHost.h"
#endif

namespace desktop {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60;

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Content is looked up in the working directory first (real files in a checkout's
// assets/), then in the placeholders generated beside the build's executable
// (<build>/platform/desktop/pogwump -> <build>/generated_assets/).
std::vector<std::string> resourceRoots() {
  std::vector<std::string> roots;
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof(buffer))) roots.emplace_back(buffer);
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n > 0) {
    buffer[n] = '\0';
    roots.push_back(directoryOf(directoryOf(directoryOf(buffer))) + "/generated_assets");
  }
  return roots;
}

void setUpFiles() {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots(resourceRoots());
  files.setWritablePath(DocumentDirectory());
}

}  // namespace

int RunHeadless(const DesktopOptions& options) {
  engine::NullRenderer renderer;
  engine::RecordingAudio audio;
  engine::HeadlessHost host(&renderer);
  engine::AudioEngine::instance().setBackend(&audio);

  DesktopStart start(options);
  PogwumpNativeInit(options.windowWidth, options.windowHeight);
  start.AfterLaunch();
  for (int i = 0; i < options.frames; ++i) host.step(kHeadlessFrameTime);
  start.BeforeShutdown();
  PogwumpNativeShutdown();

  engine::AudioEngine::instance().setBackend(nullptr);
  return 0;
}

int RunGame(const DesktopOptions& options) {
  setUpFiles();
  DesktopPlatformServices services;
  CMobPlatformServices::Install(&services);

  int status = 0;
  if (options.headless) {
    status = RunHeadless(options);
  } else {
#ifdef POGWUMP_HAVE_SDL
    DesktopStart start(options);
    // A second native init rebuilds a lost context; only the first one starts.
    auto nativeInit = [&start](int widthPx, int heightPx) {
      const bool bFirst = !engine::Director::get().hasView();
      PogwumpNativeInit(widthPx, heightPx);
      if (bFirst) start.AfterLaunch();
    };
    auto shutdown = [&start] {
      start.BeforeShutdown();
      PogwumpNativeShutdown();
    };
    status = DesktopHost::play(options, {nativeInit, shutdown});
#else
    std::fprintf(stderr, "pogwump: built without SDL; only --headless runs\n");
    status = 1;
#endif
  }
  CMobPlatformServices::Install(nullptr);
  return status;
}

}  // namespace desktop
