#include "platform/desktop/DesktopStart.h"

#include "CSceneGame.h"
#include "SoundVolumes.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"

namespace desktop {

DesktopStart::DesktopStart(const DesktopOptions& options) : options_(options) {}

DesktopStart::~DesktopStart() { BeforeShutdown(); }

void DesktopStart::AfterLaunch() {
  if (options_.startMode < 0 && !options_.autoplay) return;
  const int mode = options_.startMode < 0 ? static_cast<int>(eGameModeStory) : options_.startMode;
  const int level = options_.startLevel < 0 ? 0 : options_.startLevel;
  ApplySoundVolumes();  // the loading scene, skipped here, would have applied them
  CDirectStart::RunLevel(static_cast<eGameMode>(mode), level);
  if (!options_.autoplay) return;
  player_ = std::make_unique<CAutoPlayer>(SAutoPlayerConfig::QuickHuman());
  player_->Start();
}

void DesktopStart::BeforeShutdown() { player_.reset(); }

}  // namespace desktop
