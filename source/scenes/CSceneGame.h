#pragma once
// The scene in which levels are played, in all three modes. It loads the level of
// g_eGameMode / g_nGameLevel, queues its waves, shows the start of play (intro,
// arrival or countdown), runs the zibble, decal and item managers every frame,
// turns touches into crushes and strokes, and follows health to the level's win
// or loss: story levels end in the summary, Survival runs level after level until
// health is gone, Little Ones goes on to the next level after each one.
//
// The scene's parts live in their own classes: the HUD and damage feedback
// (CGameHud), the chapter room and the mothership's arrival (CGameScenery), touch
// strokes (CGameTouchInput), the one-time hints (CGameHints), the boss battle
// (CGameBoss), the interstitial's waiting screen (CGameInterstitial), the item
// popup with its End Game question (CGameItemPopup) and the intro pages,
// summaries and share popup (CGamePopups).
//
// Replaying and going on to the next level stay inside this scene (state 1
// again); only leaving for the menu ends it.
#include "boss/CGameBoss.h"
#include "play/CGameHints.h"
#include "play/CGameHud.h"
#include "items/CGameItemPopup.h"
#include "ads/CGameInterstitial.h"
#include "popups/CGamePopups.h"
#include "popups/CGamePopupsHost.h"
#include "play/CGameScenery.h"
#include "items/CGameTouchInput.h"
#include "scenes/CSceneBase.h"
#include "globals/Globals.h"

struct SLevelData;

class CSceneGame : public CSceneBase, public CGamePopupsHost {
 public:
  // State numbers; 29 and 30 have no handler.
  enum eGameState {
    kStateNone = 0,
    kStateLoadLevelEnter = 1,
    kStateLoadLevel = 2,
    kStateShowStoryEnter = 3,
    kStateShowStory = 4,
    kStateStartDelayEnter = 5,
    kStateStartDelay = 6,
    kStateShowHintEnter = 7,
    kStateShowHint = 8,
    kStateMothershipEnter = 9,
    kStateMothership = 10,
    kStateCountdownEnter = 11,
    kStateCountdown = 12,
    kStateIdleEnter = 13,
    kStateIdle = 14,
    kStateLevelSummaryEnter = 15,
    kStateLevelSummary = 16,
    kStateGameWonEnter = 17,
    kStateGameWon = 18,
    kStateGameExitEnter = 19,
    kStateGameExit = 20,
    kStateGameExitWait = 21,
    kStatePowerUpSelectEnter = 22,
    kStatePowerUpSelectHintEnter = 23,
    kStatePowerUpSelectHintExit = 24,
    kStatePowerUpSelect = 25,
    kStatePowerUpSelectExit = 26,
    kStateShowInterstitialEnter = 27,
    kStateShowInterstitial = 28,
    kStateSettingsEnter = 31,
    kStateSettings = 32,
    kStateSurvivalSummaryEnter = 33,
    kStateSurvivalSummary = 34,
    kStateShowSharePopupEnter = 35,
    kStateShowSharePopup = 36,
  };

  // The last story level, which ends in the boss battle.
  static constexpr int kBossLevelIndex = 49;
  static constexpr float kStartDelaySeconds = 1.0f;
  static constexpr int kFullHealth = 100;
  // The z of the layer the zibbles play on, within the scene's layer.
  static constexpr int kZibbleLayerZ = 101;
  // The share of a loading frame spent decoding and uploading images (one image
  // that takes longer goes alone): half the frame, so the loading screen keeps
  // its rate on any machine and a fast one loads in few frames.
  static constexpr double kLoadingSecondsPerFrame = 0.008;

  static engine::Scene* scene();
  static CSceneGame* create();

  CSceneGame();
  ~CSceneGame() override;

  // The two play layers, the chapter room and the HUD. False when the room, an
  // overlay, a HUD image, a font or the Survival animation cannot be made; the
  // back key and state 0 are set in every case.
  bool init() override;
  void onActivate() override;
  void onDeactivate() override;
  // With dt clamped to 1/30 s: counts the touch time, stops a finished spray's
  // sound.
  void OnFrameStart(float dt) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  // In the item popup: back to play; anywhere else: straight back to the menu.
  void onBackKey() override;

  // The pause button (tag 0).
  virtual void MainButtonCallback(engine::Object* sender);
  // Buttons of the intro, summary and share popups, and of the item popup and
  // message box: sound 6, then the popup's own rules.
  virtual void PopupButtonCallback(engine::Object* sender);
  virtual void PowerUpPopupButtonCallback(engine::Object* sender);

  // State handlers, in the order of their numbers.
  virtual void OnStateLoadLevelEnter(float dt);
  virtual void OnStateLoadLevel(float dt);
  virtual void OnStateShowStoryEnter(float dt);
  virtual void OnStateShowStory(float dt);
  virtual void OnStateStartDelayEnter(float dt);
  virtual void OnStateStartDelay(float dt);
  virtual void OnStateShowHintEnter(float dt);
  virtual void OnStateShowHint(float dt);
  virtual void OnStateMothershipEnter(float dt);
  virtual void OnStateMothership(float dt);
  virtual void OnStateCountdownEnter(float dt);
  virtual void OnStateCountdown(float dt);
  virtual void OnStateIdleEnter(float dt);
  virtual void OnStateIdle(float dt);
  virtual void OnStateLevelSummaryEnter(float dt);
  virtual void OnStateLevelSummary(float dt);
  virtual void OnStateGameWonEnter(float dt);
  virtual void OnStateGameWon(float dt);
  virtual void OnStateGameExitEnter(float dt);
  virtual void OnStateGameExit(float dt);
  virtual void OnStateGameExitWait(float dt);
  virtual void OnStatePowerUpSelectEnter(float dt);
  virtual void OnStatePowerUpSelectHintEnter(float dt);
  virtual void OnStatePowerUpSelectHintExit(float dt);
  virtual void OnStatePowerUpSelect(float dt);
  virtual void OnStatePowerUpSelectExit(float dt);
  virtual void OnStateShowInterstitialEnter(float dt);
  virtual void OnStateShowInterstitial(float dt);
  virtual void OnStateSettingsEnter(float dt);
  virtual void OnStateSettings(float dt);
  virtual void OnStateSurvivalSummaryEnter(float dt);
  virtual void OnStateSurvivalSummary(float dt);
  virtual void OnStateShowSharePopupEnter(float dt);
  virtual void OnStateShowSharePopup(float dt);

  // Pauses the zibbles and items and hides the pause button (the item popup
  // opens); ResumeGame undoes it.
  void PauseGame();
  void ResumeGame();
  // The HUD menu as a whole.
  void EnableButtons();
  void DisableButtons();
  void ShowHint(int type);
  void StopHints();

  // Level flow behind the popups' buttons.
  // After the intro (closed or none): the arrival, the countdown, or the menu
  // once the story is over.
  void ContinueAfterIntro();
  // The same level again (a Survival run from its start).
  void ReplayLevel();
  // On to the next level through the interstitial, or the story's end page.
  void NextLevel();

  void SetState(int state) { m_nState = state; }
  void SetReturnState(int state) { m_nReturnState = state; }
  int GetLevelIndex() const;
  bool IsLastStoryLevel() const;
  bool CanPause() const { return m_bCanPause; }
  void SetCanPause(bool bCanPause) { m_bCanPause = bCanPause; }
  bool GetSkipIntro() const { return m_bSkipIntro; }
  int GetSurvivalKills() const { return m_nSurvivalKills; }

  engine::Node* GetPlayfield() const { return m_pPlayfield; }
  engine::Node* GetZibbleLayer() const { return m_pZibbleLayer; }
  CGameHud& GetHud() { return m_hud; }
  CGameScenery& GetScenery() { return m_scenery; }
  CGameTouchInput& GetTouchInput() { return m_touch; }
  CGameHints& GetHints() { return m_hints; }
  CGameBoss& GetBoss() { return m_boss; }
  CGameInterstitial& GetInterstitial() { return m_interstitial; }
  CGameItemPopup& GetItemPopup() { return m_itemPopup; }
  CGamePopups& GetPopups() { return m_popups; }

  // CGamePopupsHost: the popup form of the scene base and the HUD's purse.
  engine::Node* OpenPopupRoot(uint8_t shadeAlpha) override { return OpenPopup(shadeAlpha); }
  engine::Node* CreatePopupRootAt(int z) override { return CreatePopupRoot(z); }
  void DropPopupRoot(engine::Node* root) override { DropPopup(root); }
  bool IsPopupRootDropping() const override { return IsPopupDropping(); }
  void ReleasePopupDropWhenDone() override { ReleasePopupActionWhenDone(); }
  void ClosePopupRoot(engine::Node*& root) override { ClosePopup(root); }
  void UpdateCoins() override { m_hud.UpdateCoins(); }
  void UpdateCrystals() override { m_hud.UpdateCrystals(); }

 private:
  // The interstitial's okay button.
  void AdOkayCallback(engine::Object* sender);
  // The state an item popup press or drop leads to.
  void OnItemPopupChoice(eItemPopupChoice choice);
  void ReleaseLevelData();
  void PrepareForPlay();
  // Part of the images play will show, decoded and uploaded; true once all are.
  bool UploadSomeImages();
  void UpdatePlay(float dt);
  bool IsLevelCleared() const;
  void UpdateLevelCleared();
  void UpdateBossBattle();
  void EndLevel();
  void ContinueToNextLevel();
  void LeaveInterstitial();
  void ReturnFromSettings();
  // Play may start: pausing allowed, the game resumed, state 13.
  void StartPlay();
  // A press in the level or short summary: the menu, the share popup, the
  // replay or the next level.
  void FollowSummaryChoice(eGamePopupChoice choice);

  int m_nReturnState = kStateLoadLevelEnter;
  int m_nStateAfterHint = kStateIdle;
  int m_nHintType = CGameHints::kHintPauseButton;
  bool m_bCanPause = false;
  bool m_bSkipIntro = false;
  bool m_bPlayPrepared = false;  // the loading state has built the level; images go up next

  engine::Node* m_pPlayfield = nullptr;
  engine::Node* m_pZibbleLayer = nullptr;

  SLevelData* m_pLevelData = nullptr;  // between loading and queuing a level
  int m_nSurvivalKills = 0;

  CGameHud m_hud;
  CGameScenery m_scenery;
  CGameTouchInput m_touch;
  CGameHints m_hints;
  CGameBoss m_boss;
  CGameInterstitial m_interstitial;
  CGameItemPopup m_itemPopup;
  CGamePopups m_popups{*this};
};
