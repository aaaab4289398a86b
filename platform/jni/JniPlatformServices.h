#pragma once
// The platform services of the Android build: every call goes to a static method
// of the framework's Java helper class, ZidOdaHelper, through the JNI bridge. The
// device model is android.os.Build's MODEL field. Without a VM (or without the
// class or method) each answer is "missing".
#include "zidoda/CMobPlatformServices.h"

class JniPlatformServices : public CMobPlatformServices {
 public:
  // The one instance JNI_OnLoad installs.
  static JniPlatformServices& Instance();

  void OpenURL(const char* url) override;
  void SendFacebook(const char* encodedParameters) override;
  void SendTwitter(const char* text) override;
  void SendEmail(const char* subject, const char* body, const char* recipient) override;
  void ComposeEmail(const char* subject, const char* body, const char* recipient, const char* fourth,
                    const char* fifth) override;
  void ComposeMessage(const char* text) override;
  bool CanSendMessage() override;

  int CheckReachability() override;
  void InitAnalytics(const char* key) override;
  void LogEvent(const char* event) override;
  void LogEventWithParam(const char* event, const char* name, const char* value) override;

  std::optional<bool> PathExists(const char* path) override;
  std::optional<bool> RemoveDir(const char* path) override;

  std::optional<std::string> Text(eMobPlatformText what) override;
  bool IsAppInstalled(const char* packageId) override;
  long long AvailableMemory() override;
  void CallGC() override;
  void Vibrate() override;
  bool IsAudioAlreadyPlaying() override;
};
