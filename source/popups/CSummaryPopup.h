#pragma once
// The summary at the end of a level: the level summary, which counts the crush
// and health (Survival: time) bonuses up with the counter sound, shows the splat
// rating, pays coins and crystals with labels flying to the HUD and keeps the
// better rating; and the short summary of a Little Ones level, only its buttons.
// Both carry home, share, replay and next buttons (tags 0-3), next only when
// health is left.
#include "core/StateTable.h"
#include "popups/SummaryBonus.h"
#include "engine/Handler.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
class Node;
}  // namespace engine
class CGamePopupsHost;
class CMobSprite;

class CSummaryPopup {
 public:
  static constexpr int kMaxSplats = 3;
  // Counting steps of Update: 0 waits for the drop, 1 crush, 2 health, 3 splats,
  // 4 crystals, 5 flight to the HUD, 6 rating and buttons, 7 done.
  static constexpr int kStepDone = 7;

  // onButton gets every press of the four buttons.
  CSummaryPopup(CGamePopupsHost& host, engine::Handler onButton);
  ~CSummaryPopup();
  CSummaryPopup(const CSummaryPopup&) = delete;
  CSummaryPopup& operator=(const CSummaryPopup&) = delete;

  // The numbers to count; the shown counters, the step and its clock back to 0.
  void Begin(const sSummaryBonus& bonus);
  // The level summary (Begin first). False when an asset is missing; what was
  // made stays until Destroy.
  bool Create();
  // The short summary, buttons enabled at once.
  bool CreateShort();
  // Stops the counter sound, removes the popup (shade included).
  void Destroy();

  // One frame of the counting; nothing without a level summary.
  void Update(float dt);

  // The share popup over the summary switches its buttons off; switching them on
  // again restores each one as it was.
  void SetButtonsEnabled(bool bEnabled);

  bool IsOpen() const { return m_pRoot != nullptr; }
  bool IsShort() const { return m_pRoot && m_bShort; }
  int GetStep() const { return m_nSummaryStep; }
  const sSummaryBonus& GetBonus() const { return m_bonus; }
  engine::Node* GetRoot() const { return m_pRoot; }
  engine::Menu* GetMenu() const { return m_pPopupMenu; }
  engine::MenuItem* GetButton(int tag) const;
  CMobSprite* GetSplatSprite(int i) const { return i >= 0 && i < kMaxSplats ? m_pSplatSprites[i] : nullptr; }
  engine::LabelBMFont* GetCrushBonusLabel() const { return m_pCrushBonusLabel; }
  engine::LabelBMFont* GetHealthBonusLabel() const { return m_pHealthBonusLabel; }
  engine::LabelBMFont* GetTotalLabel() const { return m_pTotalLabel; }
  engine::LabelBMFont* GetAwardLabel() const { return m_pAwardLabel; }
  engine::LabelBMFont* GetTotalFlyLabel() const { return m_pTotalFlyLabel; }
  engine::LabelBMFont* GetAwardFlyLabel() const { return m_pAwardFlyLabel; }

 private:
  static constexpr int kButtons = 4;

  engine::Node* OpenRoot(const char* background);
  bool AddButtons(bool bEnabled);
  bool AddLabels(int a, int totalY);
  void EnableButtons();
  void StopCounterSound();
  bool Tick(float interval);
  static const StateTable<CSummaryPopup, void (CSummaryPopup::*)()> s_Steps;
  void StepWaitForDrop();
  void StepCrush();
  void StepHealth();
  void StepSplats();
  void StepCrystals();
  void StepFlight();
  void StepRating();
  void ShowTotal(int value);
  void ShowAward(int value);
  void PlaceFlying(engine::Node* label, float x, float y, float scale);

  CGamePopupsHost& m_host;
  engine::Handler m_onButton;
  bool m_bShort = false;
  sSummaryBonus m_bonus;
  int m_nCrushShown = 0;
  int m_nHealthShown = 0;
  int m_nSplatsShown = 0;
  int m_nCrystalsShown = 0;
  int m_nSummaryStep = 0;
  float m_fStateTime = 0;
  unsigned int m_nCounterEffectId = 0;
  int m_nTotalY = 0;

  engine::Node* m_pRoot = nullptr;
  engine::Menu* m_pPopupMenu = nullptr;
  engine::MenuItem* m_pButtons[kButtons] = {};
  bool m_bButtonEnabled[kButtons] = {};
  CMobSprite* m_pSplatSprites[kMaxSplats] = {};
  engine::LabelBMFont* m_pCrushBonusLabel = nullptr;
  engine::LabelBMFont* m_pHealthBonusLabel = nullptr;
  engine::LabelBMFont* m_pTotalLabel = nullptr;
  engine::LabelBMFont* m_pAwardLabel = nullptr;
  engine::LabelBMFont* m_pTotalFlyLabel = nullptr;
  engine::LabelBMFont* m_pAwardFlyLabel = nullptr;
};
