#pragma once
// The module's application object derives from this. The host calls run() once
// (which calls onLaunch) and then onBackground / onForeground as the platform pauses
// and resumes the app. Only one application exists at a time.

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  virtual bool onLaunch() = 0;
  virtual void onBackground() = 0;
  virtual void onForeground() = 0;

  // Launches the application; 0 on success, 1 when onLaunch failed.
  int run();
  bool isLaunched() const { return launched_; }

 private:
  bool launched_ = false;
};

}  // namespace engine
