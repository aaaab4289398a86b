#pragma once
// The application object: launch, background and foreground, shutdown.
#include "engine/Application.h"

class AppDelegate : public engine::Application {
 public:
  AppDelegate() = default;
  // Shutdown: ends the audio engine, the framework and the global services.
  ~AppDelegate() override;

  bool onLaunch() override;
  // Stops the frames and the music and saves, once start-up has finished.
  void onBackground() override;
  void onForeground() override;
};
