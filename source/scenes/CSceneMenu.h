#pragma once
// The main menu, the hub of the game: the title picture and a column of bouncing
// buttons (Play Now, Survival, Little Ones, Help, Settings, More Games). Play Now
// opens the chapter popup and then the level popup; an unlocked level starts the
// game scene in story mode, Survival and Little Ones start their modes at once.
// Help opens the picture book (CMenuHelpPopup), Settings lays the settings scene
// over the menu, More Games switches to its scene. The back key steps back out of
// the popups and, at the idle menu, ends the application.
//
// Frame times are clamped to 1/30 s. Buttons only store states; the work happens
// in the next update. The server status, update, news and rate flow is
// MenuOnlineCheck's; the menu's handlers of its states hand over to it.
#include <cstdint>

#include "ads/CGameInterstitial.h"
#include "popups/CMenuHelpPopup.h"
#include "popups/MenuOnlinePopups.h"
#include "scenes/CSceneBase.h"
#include "scenes/MenuOnlineCheck.h"

class CMobMenu;

namespace engine {
class Menu;
class Touch;
}  // namespace engine

// Today's day number as last seen by the idle menu; not saved, so the first idle
// frame of every launch counts as a new day.
extern uint32_t g_dwCurrentDay;

class CSceneMenu : public CSceneBase {
 public:
  enum eMenuState {
    kStateNone = 0,
    kStateIdleEnter = 1,
    kStateIdle = 2,
    kStateSelectChapterEnter = 3,
    kStateSelectChapter = 4,
    kStateSelectLevelEnter = 5,
    kStateSelectLevel = 6,
    kStateCancelPopupEnter = 7,
    kStateCancelPopup = 8,
    kStatePlayNowEnter = 9,
    kStatePlayNow = 10,
    kStateSurvivalEnter = 11,
    kStateSurvival = 12,
    kStateLittleEnter = 13,
    kStateLittle = 14,
    kStateHelpEnter = 17,
    kStateHelp = 18,
    kStateHelpExit = 19,
    kStateSettingsEnter = 20,
    kStateSettings = 21,
    kStateMoreGamesEnter = 22,
    kStateMoreGames = 23,
    kStateCheckOnlineStatusEnter = 33,
    kStateCheckOnlineStatus = 34,
    kStateCheckOnlineStatusExit = 35,
    kStateCheckForUpdateEnter = 36,
    kStateCheckForUpdate = 37,
    kStateCheckForUpdateExit = 38,
    // The menu form of the interstitial ad, entered only from idling (IdleTimers).
    kStateShowInterstitialEnter = 39,
    kStateShowInterstitial = 40,
    kStateNoInternetPopupEnter = 42,
    kStateNoInternetPopup = 43,
    kStateShowNewsPopupEnter = 51,
    kStateShowNewsPopup = 52,
    kStateShowNewsPopupExit = 53,
    kStateShowNewsLinkEnter = 54,
    kStateShowNewsLink = 55,
  };

  // Popup looks.
  static constexpr uint8_t kSelectDimAlpha = 160;
  static constexpr int kSelectDimZ = 2000;
  static constexpr int kSelectPopupZ = 2001;
  static constexpr uint8_t kHelpDimAlpha = 128;

  static engine::Scene* scene();
  static CSceneMenu* create();

  // Background and the button column; loads the menu music. False when a picture
  // or button cannot be made.
  bool init() override;
  // Starts the menu music, then runs from the idle state.
  void onActivate() override;
  void onDeactivate() override;
  // Keeps the frame time (clamped to 1/30 s) and its running total.
  void OnFrameStart(float dt) override;

  // Only the help swipe claims touches.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void onBackKey() override;

  // Every button of the menu and its popups; ignored while a popup slides in.
  virtual void ButtonCallback(engine::Object* sender);

  void DisableAllButtons();
  void EnableAllButtons();

  virtual void OnStateIdleEnter(float dt);
  virtual void OnStateIdle(float dt);
  virtual void OnStateSelectChapterEnter(float dt);
  virtual void OnStateSelectChapter(float dt);
  virtual void OnStateSelectLevelEnter(float dt);
  virtual void OnStateSelectLevel(float dt);
  virtual void OnStateCancelPopupEnter(float dt);
  virtual void OnStateCancelPopup(float dt);
  virtual void OnStatePlayNowEnter(float dt);
  virtual void OnStatePlayNow(float dt);
  virtual void OnStateSurvivalEnter(float dt);
  virtual void OnStateSurvival(float dt);
  virtual void OnStateLittleEnter(float dt);
  virtual void OnStateLittle(float dt);
  virtual void OnStateHelpEnter(float dt);
  virtual void OnStateHelp(float dt);
  virtual void OnStateHelpExit(float dt);
  virtual void OnStateSettingsEnter(float dt);
  virtual void OnStateSettings(float dt);
  virtual void OnStateMoreGamesEnter(float dt);
  virtual void OnStateMoreGames(float dt);
  virtual void OnStateShowInterstitialEnter(float dt);
  virtual void OnStateShowInterstitial(float dt);
  // The okay button of the interstitial screen: leaves the ad to its network.
  virtual void AdOkayCallback(engine::Object* sender);

  // The server status, update and news flow (states 33-38, 42-43, 51-55), run by
  // m_online.
  virtual void OnStateCheckOnlineStatusEnter(float dt);
  virtual void OnStateCheckOnlineStatus(float dt);
  virtual void OnStateCheckOnlineStatusExit(float dt);
  virtual void OnStateCheckForUpdateEnter(float dt);
  virtual void OnStateCheckForUpdate(float dt);
  virtual void OnStateCheckForUpdateExit(float dt);
  virtual void OnStateNoInternetPopupEnter(float dt);
  virtual void OnStateNoInternetPopup(float dt);
  virtual void OnStateShowNewsPopupEnter(float dt);
  virtual void OnStateShowNewsPopup(float dt);
  virtual void OnStateShowNewsPopupExit(float dt);
  virtual void OnStateShowNewsLinkEnter(float dt);
  virtual void OnStateShowNewsLink(float dt);

  // The rate popup (kind 0) and the required (3) and optional (4) update popups;
  // closing returns to returnState.
  void ShowNagPopup(eMenuPopup kind, int returnState);
  void HideNagPopup();
  virtual void PopupRateCallback(engine::Object* sender);
  virtual void UpdateButtonCallback(engine::Object* sender);

  bool IsPopupShown() const { return m_online.IsPopupShown(); }
  int GetNagPopup() const { return m_online.GetNagPopup(); }
  const sProgressWindow& GetProgressWindow() const { return m_online.GetProgressWindow(); }
  const sNagPopup& GetNagPopupNodes() const { return m_online.GetNagPopupNodes(); }
  const sGenericPopup& GetGenericPopup() const { return m_online.GetGenericPopup(); }
  const sMenuMessageBox& GetMessageBox() const { return m_online.GetMessageBox(); }

  CMobMenu* GetMainMenu() const { return m_pMainMenu; }
  engine::Node* GetPopupNode() const { return m_pPopupNode; }
  engine::Menu* GetPopupMenu() const { return m_pPopupMenu; }
  const CMenuHelpPopup& GetHelpPopup() const { return m_help; }
  float GetFrameTime() const { return m_fFrameTime; }
  float GetIdleTimer() const { return m_fIdleTimer; }

 protected:
  void SetSceneButtonsEnabled(bool bEnabled) override;

  // The shade (z 2000) and a root at z 2001, startX screen units off to the side.
  engine::Node* OpenSelectPopup(float startX);
  // Whatever popup is up, with its running slide-in, goes; buttons on again.
  void RemovePopup();
  // Switches to the game in a mode; false (nothing changes) without a scene.
  bool StartGame(uint32_t eMode);
  // After a failed switch the menu stays, idle.
  void StayWhenNoScene(bool bSwitched, int nWaitState);

  CMobMenu* m_pMainMenu = nullptr;
  engine::Node* m_pPopupNode = nullptr;
  engine::Menu* m_pPopupMenu = nullptr;
  CMenuHelpPopup m_help;
  CGameInterstitial m_interstitial;
  float m_fFrameTime = 0;
  float m_fIdleTimer = 0;

 private:
  // The online chain moves the menu's state, reads its frame time and restarts its
  // idle time.
  friend class MenuOnlineCheck;

  // Every 30 s of idling, when nothing else is up: the rate popup when a day has
  // passed, else the menu's interstitial when one is due (MenuAdCadence).
  void IdleTimers();

  MenuOnlineCheck m_online{*this};
};
