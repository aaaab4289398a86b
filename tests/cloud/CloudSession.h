#pragma once
// The whole module booted headless (FrontendSession) with the local file service
// as its cloud, and a platform stand-in that answers reachability and records the
// URLs opened. Frames run at the menu's 1/30 s; while the cloud client waits for
// the service each frame also waits a little real time, so that answers arrive
// well within the game's time limits even on a loaded machine.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/CAppceleratorWrapper.h"
#include "scenes/CSceneMenu.h"
#include "FileService.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "support/TempDir.h"
#include "zidoda/CMobPlatformServices.h"

namespace cloudtest {

class CloudPlatform : public CMobPlatformServices {
 public:
  void OpenURL(const char* url) override { opened.push_back(url ? url : ""); }
  // The first `reachableCalls` questions are answered yes (-1: always).
  int CheckReachability() override { return reachableCalls < 0 || asked++ < reachableCalls ? 1 : 0; }
  void InitAnalytics(const char*) override {}
  void LogEvent(const char* event) override { events.push_back(event); }
  void LogEventWithParam(const char* event, const char*, const char*) override { events.push_back(event); }
  const char* CachePath() override { return "/tmp/"; }

  int reachableCalls = -1;
  int asked = 0;
  std::vector<std::string> opened;
  std::vector<std::string> events;
};

class CloudSession {
 public:
  CloudSession() {
    service.start();
    session = std::make_unique<frontendtest::FrontendSession>();
    // After the boot, whose JNI_OnLoad installs the Java side's services.
    CMobPlatformServices::Install(&platform);
    g_pAppcelerator->SetEndpoint(service.url().c_str());
  }
  ~CloudSession() { CMobPlatformServices::Install(nullptr); }

  testsupport::Harness& harness() { return session->harness(); }
  CSceneMenu* menu() const { return session->menu(); }
  std::string saved(const std::string& name) const {
    return testsupport::TempDir::read(harness_().writableDir() + name);
  }
  void store(const std::string& name, const std::string& bytes) { served.write(name, bytes); }

  // Frames until pred holds; false after maxGameSeconds of game time.
  bool runUntil(const std::function<bool()>& pred, float maxGameSeconds = 30.0f) {
    for (float t = 0; t <= maxGameSeconds; t += frontendtest::kMenuFrame) {
      if (pred()) return true;
      harness().step(frontendtest::kMenuFrame);
      if (g_pAppcelerator && g_pAppcelerator->IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    return pred();
  }
  // Through the loading scene (which starts the cloud client) to the menu.
  CSceneMenu* toMenu() {
    runUntil([&] { return menu() != nullptr; }, 10.0f);
    return menu();
  }
  bool menuIn(int state, float maxGameSeconds = 30.0f) {
    return runUntil([&] { return menu() && menu()->GetState() == state; }, maxGameSeconds);
  }
  bool tap(int tag) { return session->tapItem(tag); }

  CloudPlatform platform;
  testsupport::TempDir served;
  FileService service{FileService::Options{served.path(), ""}};
  std::unique_ptr<frontendtest::FrontendSession> session;

 private:
  const testsupport::Harness& harness_() const { return session->harness(); }
};

}  // namespace cloudtest
