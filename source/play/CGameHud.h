#pragma once
// The game scene's head-up display: coins, crystals, level, health as a number
// and a bar (blinking when low), the level's progress, the countdown, the
// Survival clock with its crystal per new minute; with them the damage feedback
// (DamageFeedback) and the coin numbers floating up from crushed zibbles
// (RewardPool), which the HUD builds and passes its calls on to.
//
// The scene owns the layers; Init builds the HUD nodes into the scene node and
// keeps plain pointers to them (the scene graph owns the nodes). Actions the HUD
// keeps are retained while kept and released when they have finished, when they
// are cancelled, or when the HUD is destroyed.
//
// Every label update rebuilds its label only when the value differs from the
// value shown (the m_nShown... members, -1 = nothing shown yet).
#include <cstddef>
#include <string>

#include "play/CrystalFlight.h"
#include "play/DamageFeedback.h"
#include "play/RewardPool.h"
#include "play/SurvivalClock.h"
#include "engine/Handler.h"

namespace engine {
class Action;
class LabelBMFont;
class Menu;
class Node;
class ScaleTo;
}  // namespace engine
class CMobButton;
class CMobSprite;
class CMobSpriteSheet;

class CGameHud {
 public:
  // Floating reward numbers running at once; more pending rewards are not shown.
  static constexpr int kMaxRewardLabels = RewardPool::kMaxLabels;
  // Room for CreateTimeDisplay of any unsigned 32-bit number of seconds.
  static constexpr size_t kTimeDisplaySize = SurvivalClock::kTimeDisplaySize;
  // Health at or below this shows the red, blinking bar.
  static constexpr int kLowHealth = 32;
  // Tag of the pause button in the HUD menu.
  static constexpr int kPauseButtonTag = 0;

  CGameHud();
  ~CGameHud();
  CGameHud(const CGameHud&) = delete;
  CGameHud& operator=(const CGameHud&) = delete;

  // Builds the overlays, the dash, the bars, the HUD menu with the pause button
  // (created disabled; pressing it calls target->*pauseSelector), the labels and,
  // in Survival (bSurvival), the crystal-win animation, all as children of pScene.
  // pPlayfield and pZibbleLayer are the scene's two play layers, moved by the
  // screen shake. False when an image, a font or the Survival animation cannot be
  // made; the nodes made so far stay in the scene.
  bool Init(engine::Node* pScene, engine::Node* pPlayfield, engine::Node* pZibbleLayer, engine::Object* pTarget,
            engine::Selector pauseSelector, bool bSurvival);

  // --- labels ------------------------------------------------------------------
  void UpdateCoins();      // "%ld" of g_nCoins
  void UpdateCrystals();   // "%ld" of g_nCrystals
  void UpdateLevel();      // "LEVEL n", "SURVIVAL MODE" or "LITTLE ONES MODE"
  void UpdateProgress();   // story only: the bar's share of dead zibbles
  // The low-health blink every call; the label and the bar (0.5 s slide, at once
  // when nothing was shown) when g_nHealthLeft changed; a drop starts the red flash.
  void UpdateHealth(float dt);
  void UpdateCountdown();  // "%d" of int(m_fCountdown + 0.5), empty at 0
  // Releases the bar's slide once it has finished.
  void CheckHealthBarAction();

  // The level label's text for the boss battle ("MOTHERSHIP BATTLE"); the next
  // UpdateLevel after ResetShownLevel() shows the level again.
  void SetLevelText(const char* szText);

  // Forget what is shown, so the next update rebuilds.
  void ResetShownLevel() { m_nShownLevel = -1; }
  void ResetShownProgress() { m_nShownProgress = -1; }
  void ResetShownHealth() { m_nShownHealth = 0; }

  // --- countdown ---------------------------------------------------------------
  // m_fCountdown = 3 and nothing shown yet.
  void ResetCountdown();
  // m_fCountdown = max(0, m_fCountdown - dt), then UpdateCountdown().
  void AdvanceCountdown(float dt);
  float GetCountdown() const { return m_fCountdown; }
  void ShowCountdownLabel(bool bShow);

  // --- Survival ----------------------------------------------------------------
  // Start of a run: the clock at 0, the time and best labels shown, the level
  // label moved to x 90, crystals only for minutes beyond the best run so far.
  void StartSurvivalRun() { m_survival.Start(); }
  // One play frame of Survival: the crystal per new minute (icon flight, payment
  // and sparkle), then UpdateSurvivalTimer(dt).
  void UpdateSurvival(float dt);
  // The clock; a run longer than the best makes it the new best.
  void UpdateSurvivalTimer(float dt) { m_survival.Advance(dt); }
  void UpdateBestTime() { m_survival.UpdateBestTime(); }  // "BEST  mm:ss"
  float GetSurvivalTime() const { return m_survival.GetTime(); }

  // --- floating rewards ----------------------------------------------------------
  // Removes finished numbers, starts one for each pending entry of g_sRewardInfo
  // (up to kMaxRewardLabels running), then empties the table.
  void UpdateRewards() { m_rewards.Update(); }
  int GetNumRewardLabels() const { return m_rewards.GetNumRunning(); }

  // --- flashes and shake -------------------------------------------------------
  void StartDamageAction() { m_damage.StartDamageAction(); }
  void CheckDamageAction() { m_damage.CheckDamageAction(); }
  void CancelDamageAction() { m_damage.CancelDamageAction(); }
  bool IsDamageActionRunning() const { return m_damage.IsDamageActionRunning(); }
  void StartCameraAction() { m_damage.StartCameraAction(); }
  void CheckCameraAction() { m_damage.CheckCameraAction(); }
  void CancelCameraAction() { m_damage.CancelCameraAction(); }
  bool IsCameraActionRunning() const { return m_damage.IsCameraActionRunning(); }
  // Shakes both play layers while g_fScreenShakeTime runs; the last frame puts
  // them back at rest.
  void UpdateScreenShake(float dt) { m_damage.UpdateScreenShake(dt); }
  // Ends the shake and puts the playfield back at rest.
  void StopScreenShake() { m_damage.StopScreenShake(); }

  // "%02u:%02u" of whole minutes and the remaining whole seconds (negative or
  // not-a-number seconds count as 0, more than 2^32 - 1 as that), bounded by
  // nOutSize; returns out.
  static char* CreateTimeDisplay(char* out, size_t nOutSize, float fSeconds) {
    return SurvivalClock::CreateTimeDisplay(out, nOutSize, fSeconds);
  }

  // --- nodes the scene uses ----------------------------------------------------
  engine::Menu* GetHudMenu() const { return m_pHudMenu; }
  CMobButton* GetPauseButton() const { return m_pPauseButton; }
  engine::LabelBMFont* GetLevelLabel() const { return m_pLevelLabel; }
  engine::LabelBMFont* GetCoinsLabel() const { return m_pCoinsLabel; }
  engine::LabelBMFont* GetCrystalsLabel() const { return m_pCrystalsLabel; }
  engine::LabelBMFont* GetHealthLabel() const { return m_pHealthLabel; }
  engine::LabelBMFont* GetCountdownLabel() const { return m_pCountdownLabel; }
  engine::LabelBMFont* GetSurvivalTimeLabel() const { return m_pSurvivalTimeLabel; }
  engine::LabelBMFont* GetBestTimeLabel() const { return m_pBestTimeLabel; }
  CMobSprite* GetHealthBarGreen() const { return m_pHealthBarGreen; }
  CMobSprite* GetHealthBarRed() const { return m_pHealthBarRed; }
  CMobSprite* GetProgressBar() const { return m_pProgressBar; }
  CMobSprite* GetDamageOverlay() const { return m_damage.GetDamageOverlay(); }
  CMobSprite* GetFlashOverlay() const { return m_damage.GetFlashOverlay(); }
  CMobSprite* GetCrystalIcon() const { return m_crystal.GetIcon(); }
  CMobSpriteSheet* GetCrystalWinAnim() const { return m_crystal.GetSparkle(); }

 private:
  bool CreateEffects();
  bool CreateDash();
  bool CreateHudMenu(engine::Object* pTarget, engine::Selector pauseSelector);
  bool CreateLabels(bool bSurvival);
  engine::LabelBMFont* AddLabel(const char* szFont, const char* szText, int x, int y, int z, bool bVisible);
  void SetHealthBarsScaleX(float fScaleX);
  bool CreateRewardPool();

  engine::Node* m_pScene = nullptr;
  DamageFeedback m_damage;
  RewardPool m_rewards;
  SurvivalClock m_survival;
  CrystalFlight m_crystal;

  CMobSprite* m_pHealthBarGreen = nullptr;
  CMobSprite* m_pHealthBarRed = nullptr;
  CMobSprite* m_pProgressBar = nullptr;
  engine::Menu* m_pHudMenu = nullptr;
  CMobButton* m_pPauseButton = nullptr;
  engine::LabelBMFont* m_pLevelLabel = nullptr;
  std::string m_sLevelText;  // the level label's text, kept so that setting it allocates nothing
  engine::LabelBMFont* m_pCoinsLabel = nullptr;
  engine::LabelBMFont* m_pCrystalsLabel = nullptr;
  engine::LabelBMFont* m_pHealthLabel = nullptr;
  engine::LabelBMFont* m_pCountdownLabel = nullptr;
  engine::LabelBMFont* m_pSurvivalTimeLabel = nullptr;
  engine::LabelBMFont* m_pBestTimeLabel = nullptr;

  // Made with the HUD and run again with new ends, so a hit allocates nothing.
  engine::ScaleTo* m_pHealthBarSlide = nullptr;
  engine::Action* m_pHealthBarAction = nullptr;

  long m_nShownCoins = -1;
  long m_nShownCrystals = -1;
  int m_nShownLevel = -1;
  int m_nShownCountdown = -1;
  int m_nShownProgress = -1;
  int m_nShownHealth = 0;
  bool m_bHealthBlinkUp = true;
  float m_fHealthBlink = 0;
  float m_fCountdown = 3;
};
