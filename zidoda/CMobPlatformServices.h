#pragma once
// The framework's only way out to the platform: opening and sharing, reachability,
// analytics, a few file operations and the device's answers. There are three
// implementations: the Java side's (platform/jni, installed by JNI_OnLoad), the
// desktop's (platform/desktop), and this base class itself, the headless one, in
// use while nothing is installed: it does nothing and answers "missing"
// (std::nullopt, false, 0, null); each caller decides what missing means. An
// installed object must outlive every use; Install(nullptr) goes back to the
// headless one.
#include <optional>
#include <string>

// The text answers of the platform.
enum eMobPlatformText {
  kMobTextVersion,      // the application's version
  kMobTextBuild,        // its build number
  kMobTextOSVersion,    // "major.minor.revision"
  kMobTextGUID,         // a fresh GUID, with dashes
  kMobTextCountryCode,  // the user's country
  kMobTextPackageName,  // the application's package identifier
  kMobTextDeviceModel,  // the device's model name
};

class CMobPlatformServices {
 public:
  virtual ~CMobPlatformServices() = default;

  // Hands the URL to the system's opener.
  virtual void OpenURL(const char* url);
  // Share and message intents; the Facebook parameters come URL-encoded.
  virtual void SendFacebook(const char* encodedParameters);
  virtual void SendTwitter(const char* text);
  virtual void SendEmail(const char* subject, const char* body, const char* recipient);
  virtual void ComposeEmail(const char* subject, const char* body, const char* recipient,
                            const char* fourth, const char* fifth);
  virtual void ComposeMessage(const char* text);
  virtual bool CanSendMessage();

  // Non-zero when the network is reachable.
  virtual int CheckReachability();
  // The analytics sink: a session start, then events with or without one parameter.
  virtual void InitAnalytics(const char* key);
  virtual void LogEvent(const char* event);
  virtual void LogEventWithParam(const char* event, const char* name, const char* value);

  // Directory for temporary files, ending with '/'; null: the build's cache path.
  virtual const char* CachePath();
  virtual std::optional<bool> PathExists(const char* path);
  virtual std::optional<bool> RemoveDir(const char* path);

  virtual std::optional<std::string> Text(eMobPlatformText what);
  virtual bool IsAppInstalled(const char* packageId);
  virtual long long AvailableMemory();
  virtual void CallGC();
  virtual void Vibrate();
  // True when another application plays audio.
  virtual bool IsAudioAlreadyPlaying();

  static void Install(CMobPlatformServices* services);
  // The installed services, or the headless ones.
  static CMobPlatformServices& Current();
};
