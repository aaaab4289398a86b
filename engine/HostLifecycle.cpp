/*
 * Tracks whether the application is in the background and tells it of each change once. Coming
 * back also leaves a mark, which takeClockRestart hands to the host and clears.
 */
#include "engine/HostLifecycle.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

bool HostLifecycle::toBackground() {
  if (background_) return false;
  // Set before the calls below, so a toBackground made from within onBackground changes nothing.
  background_ = true;
  Director::get().getTouchDispatcher().cancelAll();
  if (Application* app = Application::getInstance()) app->onBackground();
  return true;
}

bool HostLifecycle::toForeground() {
  if (!background_) return false;
  background_ = false;
  clockRestart_ = true;
  if (Application* app = Application::getInstance()) app->onForeground();
  return true;
}

bool HostLifecycle::takeClockRestart() {
  const bool restart = clockRestart_;
  clockRestart_ = false;
  return restart;
}

}  // namespace engine
