#include "platform/desktop/DesktopGame.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/NativeEntry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/DesktopContent.h"
#include "platform/desktop/DesktopGameKeys.h"
#include "platform/desktop/DesktopHouseAds.h"
#include "platform/desktop/DesktopNotice.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "platform/desktop/DesktopStart.h"
#include "platform/desktop/RequiredUpdate.h"
#include "platform/desktop/SaveReset.h"
#ifdef POGWUMP_HAVE_SDL
#include "platform/desktop/DesktopHost.h"
#endif

namespace desktop {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60;

// False (with the reason on stderr) when the content is not where it is looked for.
bool setUpFiles(const DesktopOptions& options) {
  std::string override = options.contentDirs;
  // The option wins over the environment variable. An empty variable counts as unset, since
  // ContentRoots then searches beside the executable.
  if (override.empty()) {
    const char* variable = std::getenv(kContentVariable);
    if (variable) override = variable;
  }
  const std::vector<std::string> roots = ContentRoots(ExecutablePath(), override);
  const std::string missing = MissingContent(roots);
  if (!missing.empty()) {
    std::fprintf(stderr, "pogwump: %s\n", MissingContentMessage(missing, roots).c_str());
    return false;
  }
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots(roots);
  files.setWritablePath(DocumentDirectory());
  return true;
}

}  // namespace

// Sets up neither file roots nor platform services, so a direct caller must have done that
// already, as RunGame does.
int RunHeadless(const DesktopOptions& options) {
  engine::NullRenderer renderer;
  engine::RecordingAudio audio;
  engine::HeadlessHost host(&renderer);
  engine::AudioEngine::instance().setBackend(&audio);

  DesktopStart start(options);
  host.core().setModule({PogwumpNativeInit, PogwumpNativeShutdown});
  host.core().surfaceReady(options.windowWidth, options.windowHeight);
  start.AfterLaunch();
  for (int i = 0; i < options.frames; ++i) host.step(kHeadlessFrameTime);
  // Runs while the module is still up; the shutdown follows it.
  start.BeforeShutdown();
  host.core().shutdown();

  // The recorder is a local, so the engine must drop its pointer before this function returns.
  engine::AudioEngine::instance().setBackend(nullptr);
  return 0;
}

int RunGame(const DesktopOptions& options) {
  if (!setUpFiles(options)) return kExitNoContent;
  // Before anything reads or moves the save: a second copy would write over it.
  const std::string dataFolder = DocumentDirectory();
  DataFolderLock lock;
  if (lock.acquire(dataFolder) == DataFolderLock::Result::kAlreadyRunning) {
    TellPlayer(options, DataFolderLock::AlreadyRunningMessage(dataFolder));
    return DataFolderLock::kExitAlreadyRunning;
  }
  // The game's own log says it on stderr; a player at the window sees it here.
  const std::string unusable = UnusableFolderReason(dataFolder);
  if (!unusable.empty())
    ShowInWindow(options, "Pogwump cannot use its data folder " + dataFolder + " (" + unusable +
                              "): nothing will be saved. Set XDG_DATA_HOME to a folder you can write to.");
  if (options.resetSave) {
    std::string report;
    const bool moved = ResetSave(DocumentDirectory(), report);
    std::fprintf(stderr, "%s", report.c_str());
    if (!moved) return 1;
  }
  DesktopPlatformServices services;
  services.setStorePageOpened([&options](const std::string& page) { EndForRequiredUpdate(options, page); });
  CMobPlatformServices::Install(&services);

  int status = 0;
  if (options.headless) {
    status = RunHeadless(options);
  } else {
#ifdef POGWUMP_HAVE_SDL
    // In the window the ads come from the house network; screenshots stay without.
    DesktopHouseAds houseAds;
    if (!options.screenshotMode()) CMobAdNetworks::Install(&houseAds);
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
    auto gameKey = [](HostKey key) {
      if (key == HostKey::kMute) PressMuteKey();
      if (key == HostKey::kPause) PressPauseKey();
    };
    status = DesktopHost::play(options, {nativeInit, shutdown, gameKey});
    CMobAdNetworks::Install(nullptr);
#else
    std::fprintf(stderr, "pogwump: built without SDL; only --headless runs\n");
    status = 1;
#endif
  }
  CMobPlatformServices::Install(nullptr);
  // The engine's log has put the reason on stderr; a player at a window sees it too.
  const std::string& failure = engine::Director::get().failure();
  if (failure.empty()) return status;
  ShowInWindow(options, "Pogwump had to stop: " + failure + ".");
  return kExitGameFailed;
}

}  // namespace desktop
