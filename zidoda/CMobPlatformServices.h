#pragma once
// What a host without a Java side supplies itself. On Android nothing is installed
// and the framework asks ZidOdaHelper; a host that installs services (the desktop)
// answers these instead. The installed object must outlive every use; Install(nullptr)
// goes back to the Java side.

class CMobPlatformServices {
 public:
  virtual ~CMobPlatformServices() = default;

  // Hands the URL to the system's opener.
  virtual void OpenURL(const char* url) = 0;
  // Non-zero when the network is reachable.
  virtual int CheckReachability() = 0;
  // The analytics sink: a session start, then events with or without one parameter.
  virtual void InitAnalytics(const char* key) = 0;
  virtual void LogEvent(const char* event) = 0;
  virtual void LogEventWithParam(const char* event, const char* name, const char* value) = 0;
  // Directory for temporary files, ending with '/'.
  virtual const char* CachePath() = 0;
  // The build text the Java side gives on a device (its decimal value is the
  // build number); null leaves the question to the Java side.
  virtual const char* BuildText() { return nullptr; }

  static void Install(CMobPlatformServices* services);
  static CMobPlatformServices* Installed();
};
