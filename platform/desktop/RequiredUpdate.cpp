/*
 * Ends the game through the Director when the menu's required-update popup is up, after telling
 * the player where the newer build is.
 */
#include "platform/desktop/RequiredUpdate.h"

#include "scenes/CSceneMenu.h"
#include "popups/MenuOnlinePopups.h"
#include "engine/Director.h"
#include "platform/desktop/DesktopNotice.h"

namespace desktop {

bool RequiredUpdateShown() {
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene || scene->getChildren().empty()) return false;
  // Only the scene's first child is checked, and the cast gives null when that is not the menu.
  const auto* menu = dynamic_cast<const CSceneMenu*>(scene->getChildren().front());
  return menu && menu->GetNagPopup() == kMenuPopupRequiredUpdate;
}

void EndForRequiredUpdate(const DesktopOptions& options, const std::string& page) {
  if (!RequiredUpdateShown()) return;
  TellPlayer(options, "this build is too old to play on: the newer build is at " + page +
                          " (now opened in the browser). The game ends here; your progress is saved.");
  engine::Director::get().end();
}

}  // namespace desktop
