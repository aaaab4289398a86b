#pragma once
// A required update on the desktop. On the phone the update button leads to the
// store, which replaces the game; the desktop has no store to do that, so after
// the button has opened the download page this copy says where the newer build
// is and ends (its progress saved on the way out) instead of waiting in front of
// a popup that cannot be closed.
#include <string>

#include "platform/desktop/DesktopOptions.h"

namespace desktop {

// True while the running scene is the menu showing the required-update popup.
bool RequiredUpdateShown();

// When the required-update popup is shown: tells the player that `page` is open
// and why the game ends, and ends it.
void EndForRequiredUpdate(const DesktopOptions& options, const std::string& page);

}  // namespace desktop
