#include "platform/desktop/DesktopGameKeys.h"

#include "scenes/CSceneGame.h"
#include "scenes/CSceneSettings.h"
#include "sound/SoundVolumes.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "zidoda/CMobButton.h"

namespace desktop {

namespace {

// The first node of type T in the running scene's tree (overlays are children of
// the scene that opened them), depth first.
template <typename T>
T* findBelow(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* found = dynamic_cast<T*>(node)) return found;
  for (engine::Node* child : node->getChildren())
    if (T* found = findBelow<T>(child)) return found;
  return nullptr;
}

template <typename T>
T* findInRunningScene() {
  return findBelow<T>(engine::Director::get().getRunningScene());
}

}  // namespace

void PressMuteKey() {
  if (CSceneSettings* settings = findInRunningScene<CSceneSettings>())
    settings->ToggleMuteButtons();
  else
    ToggleMute();
}

bool PressPauseKey() {
  CSceneGame* game = findInRunningScene<CSceneGame>();
  if (!game) return false;
  CMobButton* pause = game->GetHud().GetPauseButton();
  engine::Menu* menu = game->GetHud().GetHudMenu();
  if (!pause || !menu || !pause->isEnabled() || !menu->isEnabled() || !pause->isVisibleInTree()) return false;
  pause->activate();
  return true;
}

}  // namespace desktop
