#pragma once
// More Games: the maker's other games as a 2 x 2 window of picture buttons over
// a chapter picture. The arrows move the window one game at a time (holding one
// jumps to that end); a button opens that game's store page; games already on
// the device carry a red "INSTALLED" banner and cannot be pressed. Back returns
// to the main menu at once.
#include "scenes/CSceneBase.h"
#include "ads/GameAdTable.h"

class CMobButton;
class CMobMenu;
class CMobSprite;

namespace engine {
class LabelBMFont;
class Object;
}  // namespace engine

class CSceneMoreGames : public CSceneBase {
 public:
  enum eMoreGamesState {
    kStateIdleEnter = 1,
    kStateIdle = 2,
    kStateInstallAppEnter = 3,
    kStateInstallApp = 4,
    kStateSceneChangeWait = 9,
  };
  static constexpr int kNumButtons = kNumGameAds - 1;  // every game but this one
  static constexpr int kButtonTagFirst = 100;          // + table index
  static constexpr int kTagLeftArrow = 10;
  static constexpr int kTagRightArrow = 11;
  static constexpr int kVisibleAds = 4;
  static constexpr float kInstallPause = 0.2f;
  static constexpr int kNumSheets = 4;  // "ui_btn_ads_1.plist" to "_4"

  static engine::Scene* scene();
  static CSceneMoreGames* create();

  bool init() override;
  void OnFrameStart(float dt) override;
  void onDeactivate() override;
  void onBackKey() override;

  virtual void AdButtonCallback(engine::Object* sender);
  virtual void LeftArrowButtonCallback(engine::Object* sender);
  virtual void RightArrowButtonCallback(engine::Object* sender);
  virtual void MenuHoldButtonCallback(engine::Object* sender);
  virtual void BackButtonCallback(engine::Object* sender);

  void UpdateAds();
  void UpdateArrowButtons();

  int GetAdPage() const { return m_nAdPage; }
  int GetAdPageMax() const { return m_nAdPageMax; }
  int GetChosenGame() const { return m_nChosenGame; }
  int GetNumButtons() const { return m_nNumButtons; }

 protected:
  virtual void OnStateIdleEnter(float dt);
  virtual void OnStateIdle(float dt);
  virtual void OnStateInstallAppEnter(float dt);
  virtual void OnStateInstallApp(float dt);
  virtual void OnStateSceneChangeWait(float dt);

 private:
  // Each leaves out what cannot be made.
  void LoadSheets();
  void AddGameButtons();
  void AddArrows();
  void ShowPage(int page);

  CMobButton* m_pAdButtons[kNumButtons] = {};
  CMobSprite* m_pBanners[kNumButtons] = {};
  engine::LabelBMFont* m_pInstalledLabels[kNumButtons] = {};
  CMobButton* m_pLeftArrow = nullptr;
  CMobButton* m_pRightArrow = nullptr;
  CMobMenu* m_pArrowMenu = nullptr;
  CMobMenu* m_pButtonMenu = nullptr;
  bool m_bSheetLoaded[kNumSheets] = {};
  int m_nNumButtons = 0;  // made, in m_pAdButtons[0 ..]
  int m_nAdPage = 0;
  int m_nAdPageMax = kNumButtons - kVisibleAds;
  int m_nChosenGame = 0;
  float m_fTimer = 0;
  float m_fFrameTime = 0;
};
