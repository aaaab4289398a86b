/*
 * Runs a level from loading to its end as a state machine: Enter handlers do the one-time work of
 * a step, and their partners wait for it to finish. The path goes from loading through the intro
 * or countdown to idle play, where the managers are updated and the kill counts decide the end,
 * and then to a summary, the next level or the menu. Buttons, touches and popups steer it by
 * setting m_nState, so the effect comes with the next handler. Health, kills and level numbers
 * live in globals, while hints and ads return to a state stored beforehand.
 */
#include "scenes/CSceneGame.h"

#include <algorithm>

#include "sound/BackgroundMusic.h"
#include "play/CDecalManager.h"
#include "items/CPowerUpManager.h"
#include "scenes/CSceneSettings.h"
#include "play/CZibbleManager.h"
#include "play/CZibbleQueueTarget.h"
#include "ads/GameAds.h"
#include "globals/Globals.h"
#include "play/LevelData.h"
#include "play/LevelQueue.h"
#include "items/PowerUpCatalog.h"
#include "play/RewardInfo.h"
#include "sound/SoundTable.h"
#include "play/ZibbleItems.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "zidoda/CAnimationManager.h"
#include "zidoda/CMobButton.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kPlayfieldZ = 0;
constexpr int kLogChannel = 1;
constexpr float kBannerRefreshSeconds = 120.0f;
constexpr char kLogRule[] = "-----------------------------------------------";  // 47 hyphens
constexpr char kBossLevelText[] = "MOTHERSHIP BATTLE";

void LogBanner(const char* text) {
  MobDebugLogChannel(kLogChannel, "%s\n", kLogRule);
  MobDebugLogChannel(kLogChannel, "%s\n", text);
  MobDebugLogChannel(kLogChannel, "%s\n", kLogRule);
}

bool IsStory() { return g_eGameMode == eGameModeStory; }
bool IsSurvival() { return g_eGameMode == eGameModeSurvival; }
bool IsLittleOnes() { return g_eGameMode == eGameModeLittleOnes; }

// Returns a reference, so ++LevelIndex() moves the current mode's own counter. A mode outside the
// table falls back to the story counter instead of indexing past the array.
int& LevelIndex() { return g_nGameLevel[g_eGameMode < kNumGameModes ? g_eGameMode : eGameModeStory]; }

}  // namespace

engine::Scene* CSceneGame::scene() { return CreateScene<CSceneGame>(); }

CSceneGame* CSceneGame::create() { return CreateLayer<CSceneGame>(); }

CSceneGame::CSceneGame() = default;

// Covers a scene destroyed after OnStateLoadLevelEnter loaded the data but before OnStateLoadLevel
// released it.
CSceneGame::~CSceneGame() { ReleaseLevelData(); }

bool CSceneGame::init() {
  if (!CSceneBase::init()) return false;
  SetFrameTimeClamp(kFrameClampPlay);
  const bool bTableSound = SetStateHandlers<CSceneGame>(
      "CSceneGame", {kStateLoadLevelEnter, kStateShowSharePopup},
      {{kStateLoadLevelEnter, &CSceneGame::OnStateLoadLevelEnter},
       {kStateLoadLevel, &CSceneGame::OnStateLoadLevel},
       {kStateShowStoryEnter, &CSceneGame::OnStateShowStoryEnter},
       {kStateShowStory, &CSceneGame::OnStateShowStory},
       {kStateStartDelayEnter, &CSceneGame::OnStateStartDelayEnter},
       {kStateStartDelay, &CSceneGame::OnStateStartDelay},
       {kStateShowHintEnter, &CSceneGame::OnStateShowHintEnter},
       {kStateShowHint, &CSceneGame::OnStateShowHint},
       {kStateMothershipEnter, &CSceneGame::OnStateMothershipEnter},
       {kStateMothership, &CSceneGame::OnStateMothership},
       {kStateCountdownEnter, &CSceneGame::OnStateCountdownEnter},
       {kStateCountdown, &CSceneGame::OnStateCountdown},
       {kStateIdleEnter, &CSceneGame::OnStateIdleEnter},
       {kStateIdle, &CSceneGame::OnStateIdle},
       {kStateLevelSummaryEnter, &CSceneGame::OnStateLevelSummaryEnter},
       {kStateLevelSummary, &CSceneGame::OnStateLevelSummary},
       {kStateGameWonEnter, &CSceneGame::OnStateGameWonEnter},
       {kStateGameWon, &CSceneGame::OnStateGameWon},
       {kStateGameExitEnter, &CSceneGame::OnStateGameExitEnter},
       {kStateGameExit, &CSceneGame::OnStateGameExit},
       {kStateGameExitWait, &CSceneGame::OnStateGameExitWait},
       {kStatePowerUpSelectEnter, &CSceneGame::OnStatePowerUpSelectEnter},
       {kStatePowerUpSelectHintEnter, &CSceneGame::OnStatePowerUpSelectHintEnter},
       {kStatePowerUpSelectHintExit, &CSceneGame::OnStatePowerUpSelectHintExit},
       {kStatePowerUpSelect, &CSceneGame::OnStatePowerUpSelect},
       {kStatePowerUpSelectExit, &CSceneGame::OnStatePowerUpSelectExit},
       {kStateShowInterstitialEnter, &CSceneGame::OnStateShowInterstitialEnter},
       {kStateShowInterstitial, &CSceneGame::OnStateShowInterstitial},
       {kStateSettingsEnter, &CSceneGame::OnStateSettingsEnter},
       {kStateSettings, &CSceneGame::OnStateSettings},
       {kStateSurvivalSummaryEnter, &CSceneGame::OnStateSurvivalSummaryEnter},
       {kStateSurvivalSummary, &CSceneGame::OnStateSurvivalSummary},
       {kStateShowSharePopupEnter, &CSceneGame::OnStateShowSharePopupEnter},
       {kStateShowSharePopup, &CSceneGame::OnStateShowSharePopup}},
      {{29, 30}});  // numbers the game leaves out
  if (!bTableSound) return false;
  setBackKeyEnabled(true);
  // Registered while the scene runs: priority 0, swallowing the touches it claims.
  setTouchEnabled(true);
  // The machine stays idle until onActivate() sets the first loading state, so no level is loaded
  // for a scene that is not yet on.
  m_nState = kStateNone;

  m_pPlayfield = engine::Layer::create();
  m_pZibbleLayer = engine::Layer::create();
  if (!m_pPlayfield || !m_pZibbleLayer) return false;
  m_pPlayfield->setPosition(0, 0);
  m_pZibbleLayer->setPosition(0, 0);
  addChild(m_pPlayfield, kPlayfieldZ);
  addChild(m_pZibbleLayer, kZibbleLayerZ);

  m_itemPopup.Init(this, engine::Handler(this, engine::selector(&CSceneGame::PowerUpPopupButtonCallback)));
  // The scenery is handed the HUD's address before m_hud.Init() has run, so loading the background
  // here must not count on HUD nodes.
  m_scenery.Init(m_pPlayfield, &m_hud);
  if (!m_scenery.LoadChapterBackground()) return false;
  return m_hud.Init(this, m_pPlayfield, m_pZibbleLayer, this, engine::selector(&CSceneGame::MainButtonCallback),
                    IsSurvival());
}

void CSceneGame::onActivate() {
  CSceneBase::onActivate();
  LogBanner("Entering Game");
  // Survival begins again at level 0 on every entry, while the other modes go on from their stored
  // level.
  if (IsSurvival()) {
    g_nGameLevel[eGameModeSurvival] = 0;
    g_nHealthLeft = kFullHealth;
    m_nSurvivalKills = 0;
    // OnStateLoadLevelEnter adds this count to m_nSurvivalKills before clearing it. With 12 kills
    // left over from an earlier game, the new run would start at 12 instead of 0.
    g_nDeadZibbles = 0;
    m_hud.StartSurvivalRun();
  }
  m_bSkipIntro = false;
  m_nState = kStateLoadLevelEnter;
  engine::Director::get().purgeCaches();
  using ZidOda::g_fPosScaleX;
  using ZidOda::g_fPosScaleY;
  // The first size is the banner's own, the rectangle its place in design units scaled to the
  // screen. Both have the same shape: 320 / 50 and 256 / 40 are 6.4.
  BannerAdStart(engine::Size(320, 50),
                engine::Rect(MobScaleCoord(384, g_fPosScaleX), MobScaleCoord(11, g_fPosScaleY),
                             MobScaleCoord(256, g_fPosScaleX), MobScaleCoord(40, g_fPosScaleY)),
                kBannerRefreshSeconds);
}

// The managers are reached through GetManager() and are not members of the scene, so they are
// emptied here rather than left with objects from this game. The caches are purged after that,
// when the managers and popups have let go of what they used.
void CSceneGame::onDeactivate() {
  CDecalManager::GetManager()->RemoveAll();
  CZibbleManager::GetManager()->RemoveAll();
  CAnimationManager::GetManager()->RemoveAll();
  CPowerUpManager::GetManager()->RemoveAll();
  // A battle left unfinished must not keep the fan from slowing shots later.
  g_bMothershipActive = false;
  StopHints();
  m_popups.DestroyAll();
  m_hud.StopScreenShake();
  m_hud.CancelCameraAction();
  m_hud.CancelDamageAction();
  BannerAdStop();
  LogBanner("Exiting Game");
  engine::Director::get().purgeCaches();
  CSceneBase::onDeactivate();
}

void CSceneGame::OnFrameStart(float dt) {
  // The clock moves on before the check, so the spray is judged by this frame's time.
  m_touch.AddTime(dt);
  m_touch.StopSprayWhenDone();
}

int CSceneGame::GetLevelIndex() const { return LevelIndex(); }

bool CSceneGame::IsLastStoryLevel() const { return IsStory() && GetLevelIndex() == kBossLevelIndex; }

// --- touches, keys and buttons ---------------------------------------------------

bool CSceneGame::onTouchBegan(engine::Touch* touch) {
  // The settings overlay takes every touch while it is open.
  if (m_nState == kStateSettings) return false;
  // The touch handler is told whether play is running. The touch is claimed in the other states
  // too, so it does not fall through to whatever lies below the scene.
  m_touch.Began(touch->getLocation(), m_nState == kStateIdle);
  if (m_nState == kStatePowerUpSelect) m_itemPopup.TouchBegan(touch->getLocation());
  return true;
}

void CSceneGame::onTouchMoved(engine::Touch* touch) {
  if (m_nState == kStatePowerUpSelect) {
    m_itemPopup.TouchMoved(touch->getLocation());
    return;
  }
  m_touch.Moved(touch->getLocation());
}

void CSceneGame::onTouchEnded(engine::Touch* touch) {
  if (m_nState == kStatePowerUpSelect) {
    OnItemPopupChoice(m_itemPopup.TouchEnded(touch->getLocation()));
    return;
  }
  // Lifting the finger anywhere ends the hint; OnStateShowHint then sees that it no longer runs
  // and moves on to the stored state.
  if (m_nState == kStateShowHint) {
    StopHints();
    return;
  }
  m_touch.Ended(touch->getLocation());
}

// In the item popup the back key closes the popup and play resumes. From any other state it goes
// straight to kStateGameExit, without the question that OnStateGameExitEnter asks.
void CSceneGame::onBackKey() {
  m_nState = m_nState == kStatePowerUpSelect ? kStatePowerUpSelectExit : kStateGameExit;
}

void CSceneGame::MainButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  StopHints();
  // m_bCanPause is set when play starts and cleared by the first press, so a second press cannot
  // open the popup again while it is already on its way.
  if (g_bGameOver || !m_bCanPause) return;
  m_bCanPause = false;
  // The boss is paused here because PauseGame(), which runs in the next state, stops the zibbles
  // and items but not the boss.
  m_boss.SetPaused(true);
  m_nState = kStatePowerUpSelectEnter;
}

void CSceneGame::PopupButtonCallback(engine::Object* sender) { m_popups.PopupButtonCallback(sender); }

void CSceneGame::PowerUpPopupButtonCallback(engine::Object* sender) {
  PlaySoundEffect(kSoundButton);
  OnItemPopupChoice(m_itemPopup.PowerUpPopupButtonCallback(sender));
}

// Touches and button presses in the popup both end here, so a new choice needs only one case. None
// leaves the state as it is.
void CSceneGame::OnItemPopupChoice(eItemPopupChoice choice) {
  switch (choice) {
    case eItemPopupChoice::ResumePlay:
      m_bCanPause = true;
      m_nState = kStatePowerUpSelectExit;
      break;
    case eItemPopupChoice::ExitPrompt:
      m_nState = kStateGameExitEnter;
      break;
    case eItemPopupChoice::Settings:
      m_nState = kStateSettingsEnter;
      break;
    case eItemPopupChoice::LeaveGame:
      m_nState = kStateGameExit;
      break;
    case eItemPopupChoice::BackToPopup:
      m_nState = kStatePowerUpSelect;
      break;
    case eItemPopupChoice::None:
      break;
  }
}

void CSceneGame::AdOkayCallback(engine::Object* /*sender*/) { LeaveInterstitial(); }

// --- loading a level ---------------------------------------------------------------

void CSceneGame::OnStateLoadLevelEnter(float /*dt*/) {
  // Ten levels share one loop: index 23 gives 23 / 10 + 1 = 3, the third loop, and higher results
  // stop at kNumChapterLoops. Little Ones stays on the first loop.
  const int chapter = IsLittleOnes() ? 1 : std::min(kNumChapterLoops, GetLevelIndex() / 10 + 1);
  const int music = kSoundChapterLoop1 + chapter - 1;
  // Within a chapter the loop plays on without a break from level to level; it is reloaded only
  // when the number changes.
  if (music != g_nCurrentBackgroundMusic) {
    BackgroundMusicUnload();
    BackgroundMusicLoad(music);
    BackgroundMusicPlay(music);
  }
  // The finished level's kills are banked before the counter is cleared. After levels with 30 and
  // 25 kills the third level starts with 55 banked. The last level's kills are not added here, as
  // no further level is loaded before the summary.
  if (IsSurvival()) m_nSurvivalKills += g_nDeadZibbles;
  g_nDeadZibbles = 0;
  g_nTotalZibbles = 0;
  g_nTotalDeadZibbles = 0;

  m_scenery.LoadChapterBackground();
  InitRewardInfo();
  // The HUD menu stays off through loading and intro until OnStateIdleEnter turns it on.
  DisableButtons();
  m_hud.UpdateLevel();
  // The purse is on show from the start, not only once play runs.
  m_hud.UpdateCoins();
  m_hud.UpdateCrystals();
  // A level that starts with full health shows it from its intro on, not the
  // health the level before ended with (the countdown sets it again).
  if (IsStory() || GetLevelIndex() == 0) {
    m_hud.ResetShownHealth();
    g_nHealthLeft = kFullHealth;
    m_hud.UpdateHealth(0);
  }
  CZibbleManager::GetManager()->Init(m_pZibbleLayer);

  const int index = GetLevelIndex();
  // Only ever raised, so playing an earlier level again does not lower the furthest level reached.
  if (IsStory() && g_nLevelReached < index) g_nLevelReached = index;
  ReleaseLevelData();
  m_pLevelData = LoadLevelData(GetLevelFileNumber(g_eGameMode, index));
  // When the level's file cannot be loaded, the built-in level 1 takes its place, so the following
  // states have data to queue.
  if (!m_pLevelData) m_pLevelData = GetLevelData(1);
  m_bPlayPrepared = false;
  m_nState = kStateLoadLevel;
}

// One frame builds the level; the frames after it decode and upload its images
// a share at a time.
void CSceneGame::OnStateLoadLevel(float /*dt*/) {
  // The first pass does the building and returns; later passes skip this block and only upload.
  // The queue must be filled before PrepareForPlay(), which prepares the zibbles it holds.
  if (!m_bPlayPrepared) {
    CZibbleQueueTarget target;
    ::QueueLevel(m_pLevelData, target);
    CZibbleManager::GetManager()->StopAll();
    CPowerUpManager::GetManager()->init(this, m_pZibbleLayer, g_sPowerUpCatalog, kNumPowerUpTypes);
    CDecalManager::GetManager()->Init(m_pZibbleLayer);
    PrepareForPlay();
    // Queueing was the last use of the level data, so it is dropped here rather than held through
    // play.
    ReleaseLevelData();
    m_bPlayPrepared = true;
    return;
  }
  if (!UploadSomeImages()) return;
  m_bPlayPrepared = false;
  // Little Ones has no story step and goes straight to the countdown.
  m_nState = IsLittleOnes() ? kStateCountdownEnter : kStateShowStoryEnter;
}

namespace {
constexpr size_t kScheduledBesideZibbles = 128;
constexpr size_t kActionsInPlay = 256;  // reward numbers, flashes, the boss's parts
constexpr size_t kItemsAndEffects = 64;
}  // namespace

void CSceneGame::PrepareForPlay() {
  // Everything play will show is built now, behind the loading states: the
  // zibbles of the queue, the boss battle; the images follow (UploadSomeImages).
  CZibbleManager::GetManager()->Prepare();
  if (IsLastStoryLevel()) m_boss.Prepare();
  // Each zibble animates one sheet at a time; the boss's parts come on top.
  engine::Director& director = engine::Director::get();
  // Room is reserved while loading, so that the lists need not grow in the middle of play.
  director.getScheduler().reserve(CZibbleManager::kMaxZibbles + kScheduledBesideZibbles);
  director.getActionManager().reserve(kActionsInPlay);
  // Zibbles, decals and dropped items go on the zibble layer; glass splats and
  // laser shots on its parent.
  const size_t most = CZibbleManager::kMaxZibbles + CDecalManager::kMaxLive + kItemsAndEffects;
  m_pZibbleLayer->reserveChildren(most);
  // The parent already has children of its own, so the new room is added to their count.
  if (engine::Node* field = m_pZibbleLayer->getParent()) field->reserveChildren(field->getChildrenCount() + most);
}

// True once nothing is left to upload. Each call works within kLoadingSecondsPerFrame, so loading
// is spread over frames. Without a backend there is nothing to upload to, and the answer must be
// true or the loading state would never end.
bool CSceneGame::UploadSomeImages() {
  engine::RenderBackend* backend = engine::Director::get().getRenderBackend();
  return !backend || engine::TextureCache::instance().uploadFor(*backend, kLoadingSecondsPerFrame);
}

void CSceneGame::ReleaseLevelData() {
  ::ReleaseLevelData(m_pLevelData);  // leaves the built-in level alone
  // Cleared so that a later call, such as the destructor's, does not hand over the same pointer
  // twice.
  m_pLevelData = nullptr;
}

// --- start of play -------------------------------------------------------------------

void CSceneGame::OnStateShowStoryEnter(float /*dt*/) {
  // False means that no intro opened, so no popup could report being closed; the flow goes on at
  // once instead of waiting for it.
  if (!m_popups.OpenLevelIntro(m_bSkipIntro)) {
    ContinueAfterIntro();
    return;
  }
  DisableButtons();
  m_nState = kStateShowStory;
}

void CSceneGame::OnStateShowStory(float /*dt*/) {
  if (m_popups.Poll() == eGamePopupChoice::IntroClosed) ContinueAfterIntro();
}

// Shared by the level intro and the story's end. NextLevel() sets g_bGameWon after the last level,
// and then closing the popup leads to the menu rather than into play. The flag is cleared here so
// that it does not end a later game.
void CSceneGame::ContinueAfterIntro() {
  if (g_bGameWon) {
    g_bGameWon = false;
    m_nState = kStateGameExit;
    return;
  }
  // With a chapter intro the story takes the start delay and the mothership scene into play;
  // otherwise the countdown step comes next.
  m_nState = IsStory() && m_scenery.GetChapterIntro() ? kStateStartDelayEnter : kStateCountdownEnter;
}

void CSceneGame::OnStateStartDelayEnter(float /*dt*/) {
  m_fStateTime = 0;
  m_nState = kStateStartDelay;
}

void CSceneGame::OnStateStartDelay(float dt) {
  m_fStateTime += dt;
  if (m_fStateTime >= kStartDelaySeconds) m_nState = kStateMothershipEnter;
}

// Callers set m_nHintType and m_nStateAfterHint first. A hint already shown is skipped, but the
// stored state is still entered, so its work is done either way.
void CSceneGame::OnStateShowHintEnter(float /*dt*/) {
  if (CGameHints::WasShown(m_nHintType)) {
    m_nState = m_nStateAfterHint;
    return;
  }
  ShowHint(m_nHintType);
  m_nState = kStateShowHint;
}

void CSceneGame::OnStateShowHint(float /*dt*/) {
  if (!m_hints.IsRunning()) m_nState = m_nStateAfterHint;
}

void CSceneGame::OnStateMothershipEnter(float dt) {
  m_scenery.OnStateMothershipEnter(dt);
  m_nState = kStateMothership;
}

void CSceneGame::OnStateMothership(float dt) {
  if (m_scenery.OnStateMothership(dt)) StartPlay();
}

void CSceneGame::OnStateCountdownEnter(float /*dt*/) {
  // Cleared before the early return below as well; left set, it would make UpdatePlay() end the
  // new level on its first frame.
  g_bGameOver = false;
  m_hud.ResetShownProgress();
  if (!IsStory() && GetLevelIndex() != 0) {
    // A run goes on: health carries over from the level before.
    m_nState = kStateIdleEnter;
    return;
  }
  m_hud.ResetShownHealth();
  g_nHealthLeft = kFullHealth;
  m_hud.UpdateProgress();
  m_hud.UpdateHealth(0);
  m_hud.ResetCountdown();
  m_fStateTime = 0;
  // The countdown belongs to the docked ship; without the ship, play starts at once.
  if (m_scenery.GetShowDockedShip()) {
    m_scenery.StartDockedCountdown();
    m_nState = kStateCountdown;
  } else {
    StartPlay();
  }
}

void CSceneGame::OnStateCountdown(float dt) {
  m_fStateTime += dt;
  if (m_scenery.OnStateCountdown(dt)) StartPlay();
}

void CSceneGame::StartPlay() {
  m_bCanPause = true;
  ResumeGame();
  m_nState = kStateIdleEnter;
}

void CSceneGame::OnStateIdleEnter(float /*dt*/) {
  m_scenery.SetShowDockedShip(false);
  EnableButtons();
  m_fStateTime = 0;
  // Counterpart of the StopAll() made while loading: the queued zibbles get going only now.
  CZibbleManager::GetManager()->StartAll();
  // The index counts from 0, so this is the second story level. UpdatePlay() runs only from
  // OnStateIdle, so it does not advance while the hint is up.
  if (IsStory() && GetLevelIndex() == 1) {
    m_nHintType = CGameHints::kHintPauseButton;
    m_nStateAfterHint = kStateIdle;
    m_nState = kStateShowHintEnter;
  } else {
    m_nState = kStateIdle;
  }
}

// --- play ------------------------------------------------------------------------------

void CSceneGame::OnStateIdle(float dt) { UpdatePlay(dt); }

// The managers run first, so the HUD shows the kills, health and coins of this same frame. The
// game-over test comes last: EndLevel() empties the managers, which must not happen while one of
// them is still updating.
void CSceneGame::UpdatePlay(float dt) {
  CZibbleManager::GetManager()->update(dt);
  CDecalManager::GetManager()->update(dt);
  CPowerUpManager::GetManager()->update(dt);

  m_hud.CheckDamageAction();
  // Started only when no camera action is running, or an active camera item would restart it every
  // frame.
  if (!m_hud.IsCameraActionRunning() && IsZibbleItemActive(kItemCamera)) m_hud.StartCameraAction();
  m_hud.CheckCameraAction();

  m_hud.UpdateScreenShake(dt);
  m_hud.UpdateProgress();
  m_hud.UpdateHealth(dt);
  m_hud.UpdateCoins();
  m_hud.UpdateCrystals();
  m_hud.UpdateRewards();

  m_fStateTime += dt;
  m_hud.CheckHealthBarAction();

  if (IsLevelCleared()) UpdateLevelCleared();
  if (IsSurvival()) m_hud.UpdateSurvival(dt);
  if (g_bGameOver) EndLevel();
}

// Loading sets both counters to 0, so a level that adds no zibbles counts as cleared right away.
bool CSceneGame::IsLevelCleared() const { return g_nTotalDeadZibbles == g_nTotalZibbles; }

void CSceneGame::UpdateLevelCleared() {
  if (!IsLastStoryLevel()) {
    g_bGameOver = true;
    return;
  }
  // On the last story level, clearing the zibbles opens the battle instead of ending the level.
  // The boss is updated only from here, and so only while the two counts match.
  if (!m_boss.IsDone()) UpdateBossBattle();
}

void CSceneGame::UpdateBossBattle() {
  // Read before Update(), which may start the battle, so the battle title is set at the start and
  // not again on every later frame.
  const bool bWasStarted = m_boss.IsStarted();
  if (m_boss.Update(this)) {
    m_hud.ResetShownLevel();
    g_bGameOver = true;
    return;
  }
  if (!bWasStarted) m_hud.SetLevelText(kBossLevelText);
}

void CSceneGame::EndLevel() {
  m_hud.StopScreenShake();
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  zibbles->StopAll();
  zibbles->RemoveAll();
  CDecalManager::GetManager()->RemoveAll();
  CPowerUpManager* items = CPowerUpManager::GetManager();
  items->StopAll();
  items->RemoveAll();
  // The boss layer goes only now: the ship's saucers and shots under it are out of
  // the managers' lists.
  if (m_boss.HasLayer()) {
    m_boss.RemoveLayer();
    m_hud.ResetShownLevel();
  }
  // Story goes to the full summary whether won or lost, and so does survival once health is gone.
  // Outside the story, health left over leads straight into the next level. What remains is Little
  // Ones at 0 health, which gets the short summary despite the state's name.
  if (IsStory() || (IsSurvival() && g_nHealthLeft <= 0))
    m_nState = kStateLevelSummaryEnter;
  else if (g_nHealthLeft > 0)
    ContinueToNextLevel();
  else
    m_nState = kStateSurvivalSummaryEnter;
}

// The way on without a summary or an ad. Health is not refilled, since the next index is above 0
// and both loading and countdown reset it only for story or index 0.
void CSceneGame::ContinueToNextLevel() {
  CAnimationManager::GetManager()->RemoveAll();
  ++LevelIndex();
  m_nState = kStateLoadLevelEnter;
}

// --- end of a level ------------------------------------------------------------------

void CSceneGame::OnStateLevelSummaryEnter(float /*dt*/) {
  DisableButtons();
  m_popups.OpenLevelSummary(m_nSurvivalKills, m_hud.GetSurvivalTime());
  m_fStateTime = 0;
  m_nState = kStateLevelSummary;
}

void CSceneGame::OnStateLevelSummary(float dt) {
  m_fStateTime += dt;
  m_hud.CheckHealthBarAction();
  m_popups.UpdateLevelSummary(dt);
  FollowSummaryChoice(m_popups.Poll());
}

// Serves both summaries. While nothing has been chosen the default case keeps the state, and the
// next frame polls again.
void CSceneGame::FollowSummaryChoice(eGamePopupChoice choice) {
  switch (choice) {
    case eGamePopupChoice::Menu: m_nState = kStateGameExit; break;
    case eGamePopupChoice::Share: m_nState = kStateShowSharePopupEnter; break;
    case eGamePopupChoice::Replay: ReplayLevel(); break;
    case eGamePopupChoice::NextLevel: NextLevel(); break;
    default: break;
  }
}

void CSceneGame::ReplayLevel() {
  // The summary has removed itself before.
  if (IsStory()) {
    m_boss.Reset();
    // The level index is unchanged, so the same level loads again and its intro has just been
    // seen.
    m_bSkipIntro = true;
  } else if (IsSurvival()) {
    // Survival replays the whole run, not the last level: back to index 0 with full health and no
    // kills.
    g_nGameLevel[eGameModeSurvival] = 0;
    g_nHealthLeft = kFullHealth;
    m_nSurvivalKills = 0;
    // The last run's kills were counted in its summary; the new run starts at none.
    g_nDeadZibbles = 0;
    m_hud.StartSurvivalRun();
    m_hud.UpdateBestTime();
  }
  m_nState = kStateLoadLevelEnter;
}

void CSceneGame::NextLevel() {
  // The summary has removed itself before.
  CAnimationManager::GetManager()->RemoveAll();
  ++LevelIndex();
  m_bSkipIntro = false;
  // Tested after the increment: finishing the boss level moves the index one past kBossLevelIndex,
  // and that means the story is won.
  if (IsStory() && GetLevelIndex() > kBossLevelIndex) {
    g_bGameWon = true;
    m_nState = kStateGameWonEnter;
    return;
  }
  // Stored before the ad step, because each way out of it, shown or skipped, continues from
  // m_nReturnState.
  m_nReturnState = kStateLoadLevelEnter;
  m_nState = kStateShowInterstitialEnter;
}

void CSceneGame::OnStateGameWonEnter(float /*dt*/) {
  DisableButtons();
  // If the closing story cannot be opened, ContinueAfterIntro() runs at once and g_bGameWon sends
  // the player to the menu.
  if (m_popups.OpenStoryEnd())
    m_nState = kStateGameWon;
  else
    ContinueAfterIntro();
}

void CSceneGame::OnStateGameWon(float /*dt*/) {
  if (m_popups.Poll() == eGamePopupChoice::IntroClosed) ContinueAfterIntro();
}

void CSceneGame::OnStateSurvivalSummaryEnter(float /*dt*/) {
  DisableButtons();
  m_popups.OpenShortSummary();
  m_nState = kStateSurvivalSummary;
}

void CSceneGame::OnStateSurvivalSummary(float /*dt*/) { FollowSummaryChoice(m_popups.Poll()); }

void CSceneGame::OnStateShowSharePopupEnter(float /*dt*/) {
  // Sharing can start from either summary, so the popups are asked which one lies underneath;
  // returning to the wrong state would run the wrong summary's handler.
  const int summary = m_popups.IsShortSummaryShown() ? kStateSurvivalSummary : kStateLevelSummary;
  m_nState = m_popups.OpenSharePopup() ? kStateShowSharePopup : summary;
}

void CSceneGame::OnStateShowSharePopup(float /*dt*/) {
  if (m_popups.Poll() == eGamePopupChoice::ShareClosed)
    m_nState = m_popups.IsShortSummaryShown() ? kStateSurvivalSummary : kStateLevelSummary;
}

// --- leaving ---------------------------------------------------------------------------

void CSceneGame::OnStateGameExitEnter(float /*dt*/) {
  // While the question is open the empty wait state does nothing; the answer arrives through
  // OnItemPopupChoice(), which sets the next state.
  if (m_itemPopup.OpenExitMessageBox()) {
    m_nState = kStateGameExitWait;
    return;
  }
  // Without the question the player stays in the item popup.
  m_itemPopup.DestoryMessageBox();
  m_itemPopup.EnableAllPopupButtons();
  m_nState = kStatePowerUpSelect;
}

void CSceneGame::OnStateGameExit(float /*dt*/) {
  // Set before the switch, so that the exit runs once and is not repeated on each frame of the
  // fade.
  m_nState = kStateGameExitWait;
  BackgroundMusicUnload();
  // Without a menu scene the game stays where it is.
  SwitchToScene(eSceneMenu, kFadeFromState);
}

void CSceneGame::OnStateGameExitWait(float /*dt*/) {}

// --- pause and the item popup ---------------------------------------------------------

void CSceneGame::PauseGame() {
  CZibbleManager::GetManager()->Pause();
  CPowerUpManager::GetManager()->Pause();
  m_touch.StopSpraySound();
  if (CMobButton* pause = m_hud.GetPauseButton()) {
    pause->setEnabled(false);
    pause->setVisible(false);
  }
  m_itemPopup.CreatePowerUpPopup();
}

// StartPlay() also calls this with no pause before it, so the steps must hold when no popup is
// open.
void CSceneGame::ResumeGame() {
  CZibbleManager::GetManager()->Resume();
  CPowerUpManager::GetManager()->Resume();
  if (CMobButton* pause = m_hud.GetPauseButton()) {
    pause->setEnabled(true);
    pause->setVisible(true);
  }
  m_itemPopup.DestroyPowerUpPopup();
  m_itemPopup.DestroyPowerUpDescriptionPopup();
}

void CSceneGame::EnableButtons() {
  if (engine::Menu* menu = m_hud.GetHudMenu()) menu->setEnabled(true);
}

void CSceneGame::DisableButtons() {
  if (engine::Menu* menu = m_hud.GetHudMenu()) menu->setEnabled(false);
}

void CSceneGame::ShowHint(int type) { m_hints.Show(this, type); }

void CSceneGame::StopHints() { m_hints.Stop(); }

void CSceneGame::OnStatePowerUpSelectEnter(float /*dt*/) {
  PauseGame();
  m_nState = kStatePowerUpSelectHintEnter;
}

// The popup's buttons are off while the hint shows. OnStatePowerUpSelectHintExit turns them on
// again, and it is reached even when the hint was shown before, because OnStateShowHintEnter still
// goes to the stored state.
void CSceneGame::OnStatePowerUpSelectHintEnter(float /*dt*/) {
  m_nHintType = CGameHints::kHintItems;
  m_itemPopup.DisableAllPopupButtons();
  m_nStateAfterHint = kStatePowerUpSelectHintExit;
  m_nState = kStateShowHintEnter;
}

void CSceneGame::OnStatePowerUpSelectHintExit(float /*dt*/) {
  m_itemPopup.EnableAllPopupButtons();
  m_nState = kStatePowerUpSelect;
}

void CSceneGame::OnStatePowerUpSelect(float dt) { m_itemPopup.Update(dt); }

void CSceneGame::OnStatePowerUpSelectExit(float /*dt*/) {
  // Set here too, since the back key reaches this state without going through OnItemPopupChoice().
  m_bCanPause = true;
  m_boss.SetPaused(false);
  // A firecracker picked in the popup hits the boss on the way back to play, and only once the
  // battle has begun.
  if (m_boss.IsStarted() && IsZibbleItemActive(kItemFirecracker)) m_boss.HitWithFirecracker();
  ResumeGame();
  EnableButtons();
  // Goes to kStateIdle rather than kStateIdleEnter, which would call StartAll() and bring up the
  // level's hint step again.
  m_nState = kStateIdle;
}

// --- interstitial ---------------------------------------------------------------------

void CSceneGame::OnStateShowInterstitialEnter(float /*dt*/) {
  // Show() is tried only when an ad is due, and StartAd() follows only when it succeeded.
  // Otherwise the flow continues as if there had been no ad step.
  if (!CGameInterstitial::IsAdDue() ||
      !m_interstitial.Show(this, this, engine::selector(&CSceneGame::AdOkayCallback))) {
    m_nState = m_nReturnState;
    return;
  }
  CGameInterstitial::StartAd();
  m_nState = kStateShowInterstitial;
}

void CSceneGame::OnStateShowInterstitial(float dt) {
  if (!m_interstitial.Update(dt)) return;
  CGameInterstitial::StopAd();
  LeaveInterstitial();
}

void CSceneGame::LeaveInterstitial() {
  m_interstitial.Remove();
  m_nState = m_nReturnState;
}

// --- settings overlay -------------------------------------------------------------------

void CSceneGame::OnStateSettingsEnter(float /*dt*/) {
  // Set before the overlay is opened: if that fails, ReturnFromSettings() puts the popup state in
  // its place, and setting this afterwards would undo that.
  m_nState = kStateSettings;
  m_itemPopup.DisableAllPopupButtons();
  // No settings scene: nothing to wait for, back to the item popup.
  if (!OpenOverlay(SceneClassFactory(eSceneSettings), CSceneSettings::s_bTimeToRemoveScene)) ReturnFromSettings();
}

void CSceneGame::OnStateSettings(float /*dt*/) {
  // A missing overlay counts as closed, so the player is not left waiting with the popup's buttons
  // disabled.
  if (!m_pOverlay || CloseOverlayWhenFlagged(CSceneSettings::s_bTimeToRemoveScene)) ReturnFromSettings();
}

void CSceneGame::ReturnFromSettings() {
  m_itemPopup.EnableAllPopupButtons();
  m_nState = kStatePowerUpSelect;
}
