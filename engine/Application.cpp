/*
 * Keeps the most recently constructed application for getInstance() and turns onLaunch()'s result
 * into an exit code.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
  // An older application leaves a newer one's pointer alone.
  if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

int Application::run() {
  launched_ = onLaunch();
  return launched_ ? 0 : 1;
}

}  // namespace engine
