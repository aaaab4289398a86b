#pragma once
// The game scene's own popups: the intro pages (story, new item, new zibble,
// Survival rules) before a level, the story-end page, the level summary that
// counts the bonuses up and pays coins, crystals and the splat rating, the short
// summary of a Little Ones level, and the share popup over a summary.
//
// The scene's states drive it: an Open... call in the Enter state, Poll() every
// frame in the waiting state (it also releases the finished drop), and for the
// level summary UpdateLevelSummary(dt) before Poll(). A press acts at once where
// it must (the popup is removed) and is then reported once by Poll(); the scene
// sets its members, the globals and its next state from the choice.
// Presses are ignored while a popup is still dropping in.
#include "popups/CSummaryPopup.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
class Object;
}  // namespace engine
class CGamePopupsHost;

// What a press asks the scene to do next. The popup it came from is already
// removed where the press closes it; the scene does the rest (ContinueAfterIntro,
// ReplayLevel, NextLevel, the states of the table below).
enum class eGamePopupChoice {
  None,
  IntroClosed,  // intro or story-end page closed: arrival, countdown or (game won) menu
  Menu,         // summary home: leave for the menu (state 20)
  Share,        // summary share: the share popup (state 35)
  Replay,       // summary removed: the level (Survival: the run) again
  NextLevel,    // summary removed: the next level, or the story-end page
  ShareClosed,  // share popup removed, summary buttons back: state 16, or 34 when
                // IsShortSummaryShown()
};

class CGamePopups {
 public:
  // Button tags.
  static constexpr int kTagHome = 0;
  static constexpr int kTagShare = 1;
  static constexpr int kTagReplay = 2;
  static constexpr int kTagNext = 3;
  static constexpr int kTagIntroClose = 6;
  static constexpr int kTagShareFacebook = 7;
  static constexpr int kTagShareTwitter = 8;
  static constexpr int kTagShareEmail = 9;
  static constexpr int kTagShareText = 10;
  static constexpr int kTagShareClose = 11;

  explicit CGamePopups(CGamePopupsHost& host);
  ~CGamePopups();
  CGamePopups(const CGamePopups&) = delete;
  CGamePopups& operator=(const CGamePopups&) = delete;

  // --- what the scene's states call ------------------------------------------
  // State 3: the intro page of the running level unless bSkipIntro (a replay);
  // true when one is dropping in (state 4 next). A page that cannot be built is
  // removed again and counts as none.
  bool OpenLevelIntro(bool bSkipIntro);
  // State 17: the story-end page; its close button leads to the menu.
  bool OpenStoryEnd();
  // State 15: computes the bonuses (Survival: the run's earlier kills and time)
  // and drops the level summary in; state 16 counts.
  bool OpenLevelSummary(int nSurvivalKills, float fSurvivalTime);
  // State 16: one step of the counting, paying and rating.
  void UpdateLevelSummary(float dt);
  // State 33: the short summary (Little Ones), buttons enabled at once.
  bool OpenShortSummary();
  // State 35: the share popup over the summary, whose buttons are switched off.
  bool OpenSharePopup();
  // Waiting states: releases the finished drop, then the press since the last
  // poll (None when there was none).
  eGamePopupChoice Poll();
  // After ShareClosed: true when the share popup was over the short summary
  // (back to state 34), false for the level summary (state 16).
  bool IsShortSummaryShown() const { return m_summary.IsShort(); }
  // Removes every popup still open (deactivation).
  void DestroyAll();

  // --- the popups themselves -------------------------------------------------
  // record 0-28 (IntroRecords.h). False when an asset is missing; what was made
  // stays until DestroyIntroPopup.
  bool CreateIntroPopup(int nRecord);
  void DestroyIntroPopup();
  bool CreateSummary() { return m_summary.Create(); }
  void DestroySummary() { m_summary.Destroy(); }
  bool CreateSurvivalSummary() { return m_summary.CreateShort(); }
  void DestroySurvivalSummary() { m_summary.Destroy(); }
  bool CreateSharePopup();
  void DestroySharePopup();

  // Every button of these popups, routed by the sender's tag.
  void PopupButtonCallback(engine::Object* sender);

  // The button with the tag in the popup open now (0-3 summary, 6 intro close,
  // 7-11 share popup); null when that popup is not open.
  engine::MenuItem* GetButton(int tag) const;
  const CSummaryPopup& Summary() const { return m_summary; }
  engine::Node* IntroPopup() const { return m_pIntroPopup; }
  engine::Node* SharePopup() const { return m_pSharePopup; }
  engine::Menu* ShareMenu() const { return m_pShareMenu; }

 private:
  bool OpenIntro(int nRecord);
  void OnSummaryLeft(eGamePopupChoice choice);
  void OnIntroClose();
  void OnShareClose();

  CGamePopupsHost& m_host;
  CSummaryPopup m_summary;
  engine::Node* m_pIntroPopup = nullptr;
  engine::MenuItem* m_pIntroClose = nullptr;
  engine::Node* m_pSharePopup = nullptr;
  engine::Menu* m_pShareMenu = nullptr;
  eGamePopupChoice m_ePending = eGamePopupChoice::None;
};
