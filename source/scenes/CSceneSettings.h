#pragma once
// The settings window, laid over the scene that opened it (the main menu, or the
// paused game): volume sliders for effects and music, a mute switch, a support
// button that opens a pre-filled support e-mail, a credits button (only when the
// menu opened it, g_bShowCreditsButton), a close button and the version line.
//
// The opener adds the scene as a child and removes it once s_bTimeToRemoveScene is
// set; closing (the close button or the back key) saves first. Volumes change at
// once but reach the disk only with that save.
//
// Frame times reach the handlers unclamped.
#include "scenes/CSceneBase.h"
#include "popups/CSettingsMessageBox.h"
#include "engine/Handler.h"

class CMobButton;
class CMobMenu;

namespace engine {
class Slider;
}

class CSceneSettings : public CSceneBase {
 public:
  enum eSettingsState {
    kStateIdleEnter = 1,
    kStateIdle = 2,
    kStateSupportEnter = 14,
    kStateSupport = 15,
    kStateSupportFileEnter = 16,
    kStateSupportFile = 17,
    kStateSupportFileResults = 18,
    kStateRateEnter = 19,
    kStateRate = 20,
  };
  // Tags of the sliders (children of the layer) and the mute items.
  enum eSettingsTag {
    kTagSfxSlider = 1,
    kTagMusicSlider = 2,
    kTagMuteOn = 3,
    kTagMuteOff = 4,
    kTagSupport = 5,
    kTagCredits = 6,
    kTagClose = 7,
  };
  static constexpr float kSliderMax = 10.0f;
  static constexpr float kSupportCoolDown = 0.4f;
  static constexpr float kRatePause = 0.5f;
  // Longest wait for the support file.
  static constexpr float kSupportFileWait = 10.0f;

  // Set by closing; the opener removes the scene when it sees it.
  static bool s_bTimeToRemoveScene;

  static engine::Scene* scene();
  static CSceneSettings* create();

  bool init() override;
  void onActivate() override;
  void onDeactivate() override;
  void onBackKey() override;

  virtual void volumeSfxSliderCallback(engine::Object* sender);
  virtual void volumeMusicSliderCallback(engine::Object* sender);
  // The mute switch (both items).
  virtual void ButtonCallback(engine::Object* sender);
  virtual void onSupportButtonCallback(engine::Object* sender);
  virtual void onCreditsButtonCallback(engine::Object* sender);
  virtual void onBackButtonCallback(engine::Object* sender);
  virtual void MsgBoxOkayButtonCallback(engine::Object* sender);
  virtual void MsgBoxCancelButtonCallback(engine::Object* sender);

  // The message box over the window, its buttons calling the two MsgBox callbacks.
  bool CreateMessageBox(sPopupParms* parms);
  // Removes the box, then EnableMenu(true).
  void DestroyMessageBox();
  const CSettingsMessageBox& GetMessageBox() const { return m_messageBox; }
  // What a support file granted (ApplySupportGrant's text) in the message box, with
  // the invitation to rate the game: state 18, or 2 when the box cannot be built.
  void ShowSupportResults(const char* text);

  // Support, credits, the button container and both sliders.
  void EnableMenu(bool bEnabled);
  void ToggleMuteButtons();

 protected:
  virtual void OnStateIdleEnter(float dt);
  virtual void OnStateIdle(float dt);
  virtual void OnStateSupportEnter(float dt);
  virtual void OnStateSupport(float dt);
  virtual void OnStateSupportFileEnter(float dt);
  // Applies and shows what the support file granted, once it is there.
  virtual void OnStateSupportFile(float dt);
  virtual void OnStateSupportFileResults(float dt);
  virtual void OnStateRateEnter(float dt);
  virtual void OnStateRate(float dt);

 private:
  bool AddLabels(bool bCredits);
  bool AddSliders(bool bCredits);
  engine::Slider* AddSlider(int y, int value, int tag, engine::Selector onChange);
  bool AddButtons(bool bCredits);
  void ShowMuteItems();

  float m_fTimer = 0;
  CMobMenu* m_pButtonMenu = nullptr;
  CMobButton* m_pSupportButton = nullptr;
  CMobButton* m_pCreditsButton = nullptr;
  CMobButton* m_pMuteOn = nullptr;
  CMobButton* m_pMuteOff = nullptr;
  CSettingsMessageBox m_messageBox;
};
