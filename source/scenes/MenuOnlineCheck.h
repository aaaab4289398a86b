#pragma once
// The main menu's online chain: the server status check with its progress window
// and 20 s deadline, the update check and its required or optional update popup,
// the "no internet" box, the news popup and its link, and the rate popup of the
// idle menu. Its popups go on the menu's layer.
//
// The chain runs in the menu's states 33-38, 42-43 and 51-55: the menu's handlers
// for them call the handlers of the same name here, which store the menu's next
// state themselves, as do the popups' buttons.
#include "engine/Handler.h"
#include "popups/MenuOnlinePopups.h"

class CSceneMenu;

namespace engine {
class Object;
}

class MenuOnlineCheck {
 public:
  explicit MenuOnlineCheck(CSceneMenu& menu);
  MenuOnlineCheck(const MenuOnlineCheck&) = delete;
  MenuOnlineCheck& operator=(const MenuOnlineCheck&) = delete;

  // At the menu's activation: the follow-up states of the status check (the update
  // check when online, idle otherwise); true when the check is due, that is when
  // more than two hours have passed since the last successful one.
  bool StartWhenDue();
  // The back key during the status or update wait: the check is given up.
  void LeaveOnlineCheck();
  // Asked every 30 s of idling while no popup is up: the rate popup when a day has
  // passed since the last one; true when it was shown.
  bool ShowRatePopupWhenDue();

  void OnStateCheckOnlineStatusEnter(float dt);
  void OnStateCheckOnlineStatus(float dt);
  void OnStateCheckOnlineStatusExit(float dt);
  void OnStateCheckForUpdateEnter(float dt);
  void OnStateCheckForUpdate(float dt);
  void OnStateCheckForUpdateExit(float dt);
  void OnStateNoInternetPopupEnter(float dt);
  void OnStateNoInternetPopup(float dt);
  void OnStateShowNewsPopupEnter(float dt);
  void OnStateShowNewsPopup(float dt);
  void OnStateShowNewsPopupExit(float dt);
  void OnStateShowNewsLinkEnter(float dt);
  void OnStateShowNewsLink(float dt);

  // The rate popup (kind 0) and the required (3) and optional (4) update popups;
  // closing returns to returnState.
  void ShowNagPopup(eMenuPopup kind, int returnState);
  void HideNagPopup();
  void PopupRateCallback(engine::Object* sender);
  void UpdateButtonCallback(engine::Object* sender);

  bool IsPopupShown() const { return m_bPopupShown; }
  int GetNagPopup() const { return m_nNagPopup; }
  const sProgressWindow& GetProgressWindow() const { return m_progress; }
  const sNagPopup& GetNagPopupNodes() const { return m_nag; }
  const sGenericPopup& GetGenericPopup() const { return m_generic; }
  const sMenuMessageBox& GetMessageBox() const { return m_msgBox; }

 private:
  static bool IsUpdateCheckDue();
  void UpdateDecision();

  // The progress window of the server check.
  void ShowUpdatePopup();
  void HideUpdatePopup();
  // A picture with a close button and, with a link, a go button; false when it
  // cannot be built (nothing stays on screen then).
  bool ShowGenericPopup(const char* image, const char* link, bool commonScale, const engine::Handler& onButton);
  void HideGenericPopup();
  bool ShowNewsPopup(const char* image, const char* link);
  void HideNewsPopup();
  // False, with the menu sent back to idle, when the box could not be built.
  bool CreateMessageBox(const char* title, const char* message);
  void DestoryMessageBox();

  void ClosePopupCallback(engine::Object* sender);
  void CloseNewsPopupCallback(engine::Object* sender);
  void MsgBoxOkayButtonCallback(engine::Object* sender);
  // The popups' buttons call the check's callbacks; the check is no engine object.
  engine::Handler OnPress(void (MenuOnlineCheck::*callback)(engine::Object*));

  CSceneMenu& m_menu;
  bool m_bPopupShown = false;
  int m_nNagPopup = kMenuPopupNone;
  int m_nNagReturnState;
  int m_nStateAfterOnline;
  int m_nStateAfterOffline;
  float m_fStateTimer = 0;
  sProgressWindow m_progress;
  sNagPopup m_nag;
  sGenericPopup m_generic;
  sMenuMessageBox m_msgBox;
};
