#include "platform/desktop/DesktopStart.h"

#include "online/CAppceleratorWrapper.h"
#include "scenes/CSceneBasePreload.h"
#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "sound/SoundVolumes.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "zidoda/CMobAds.h"

namespace desktop {

DesktopStart::DesktopStart(const DesktopOptions& options) : options_(options) {}

DesktopStart::~DesktopStart() { BeforeShutdown(); }

void DesktopStart::AfterLaunch() {
  if (options_.adNow) {
    // Not saved: only this run skips the waits between interstitials.
    g_nInterstitialInterval = 0;
    g_nMenuInterstitialInterval = 0;
  }
  // Before the loading scene starts the client, so its first check asks that service.
  if (!options_.serviceUrl.empty() && g_pAppcelerator) g_pAppcelerator->SetEndpoint(options_.serviceUrl.c_str());
  if (options_.startMode < 0 && !options_.autoplay) return;
  const int mode = options_.startMode < 0 ? static_cast<int>(eGameModeStory) : options_.startMode;
  const int level = options_.startLevel < 0 ? 0 : options_.startLevel;
  // The loading scene, skipped here, would have applied them and started the ads.
  ApplySoundVolumes();
  CMobAds::Init(CSceneBasePreload::kRequestedAdProviders);
  CDirectStart::RunLevel(static_cast<eGameMode>(mode), level);
  if (!options_.autoplay) return;
  player_ = std::make_unique<CAutoPlayer>(SAutoPlayerConfig::QuickHuman());
  player_->Start();
}

void DesktopStart::BeforeShutdown() { player_.reset(); }

}  // namespace desktop
