#pragma once
// What the desktop adds once the module has launched: the game scene at the mode
// and level asked for on the command line (the menu's choice made for the player),
// and the stand-in player of --autoplay.
#include <memory>

#include "platform/desktop/DesktopOptions.h"

class CAutoPlayer;

namespace desktop {

class DesktopStart {
 public:
  explicit DesktopStart(const DesktopOptions& options);
  ~DesktopStart();
  DesktopStart(const DesktopStart&) = delete;
  DesktopStart& operator=(const DesktopStart&) = delete;

  // After the first native init. A mode or level on the command line starts the
  // game scene there (mode alone: its first level); --autoplay alone starts story
  // level 1, since the player plays only the game scene. Without either the
  // module's own first scene runs.
  void AfterLaunch();
  // Before the module shuts down: the player stops.
  void BeforeShutdown();

  CAutoPlayer* player() const { return player_.get(); }

 private:
  DesktopOptions options_;
  std::unique_ptr<CAutoPlayer> player_;
};

}  // namespace desktop
