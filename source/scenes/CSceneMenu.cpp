/*
 * Runs the main menu as a state machine. Presses and the back key mostly just store the next
 * state, and the handler table built in init does the work on a later update, usually as an enter
 * state that sets up and a waiting state that polls. Popups go through one set of pointers (root,
 * shade, menu, running slide), so each enter state clears the old popup before opening its own,
 * and RemovePopup copes with half-built ones. Paths that end without a scene switch come back
 * through kStateIdleEnter, which turns the main buttons on again. Idle time gathers every frame
 * but is only spent in kStateIdle.
 */
#include "scenes/CSceneMenu.h"

#include "sound/BackgroundMusic.h"
#include "scenes/CSceneSettings.h"
#include "globals/Globals.h"
#include "ads/MenuAdCadence.h"
#include "popups/MenuButtonTags.h"
#include "popups/MenuSelectPopups.h"
#include "popups/PopupNodes.h"
#include "save/SavedGame.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/StartValues.h"
#include "engine/Touch.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobTime.h"

uint32_t g_dwCurrentDay = 0;
const engine::StartValues kStartValues(g_dwCurrentDay);

namespace {

// The popups use the width to start exactly one screen off to the side, and the shade uses both
// sizes to cover the whole picture.
constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr int kBackgroundZ = 0;
constexpr int kMainMenuZ = 1;
constexpr int kMainButtonZ = 5;
constexpr float kRateIdleSeconds = 30.0f;  // how often idling asks for the rate popup or the ad

// One row of the main column. The tag is what ButtonCallback decides by, so a new button needs a
// row here and a case there.
struct MainButton {
  int tag;
  const char* name;  // buttons/<name>_up.png, _down.png, _disabled.png
  int x, y;
};

const MainButton kMainMenuButtons[] = {
    {kMenuTagPlayNow, "ui_btn_main_menu_play_now", 184, 454},
    {kMenuTagSurvival, "ui_btn_main_menu_survival", 165, 533},
    {kMenuTagLittleOnes, "ui_btn_main_menu_little", 216, 613},
    {kMenuTagHelp, "ui_btn_main_menu_help", 119, 785},
    {kMenuTagSettings, "ui_btn_main_menu_settings", 150, 874},
    {kMenuTagMoreGames, "ui_btn_main_menu_more_games", 180, 960},
};

}  // namespace

engine::Scene* CSceneMenu::scene() { return CreateScene<CSceneMenu>(); }

CSceneMenu* CSceneMenu::create() { return CreateLayer<CSceneMenu>(); }

bool CSceneMenu::init() {
  if (!CSceneBase::init()) return false;
  SetFrameTimeClamp(kFrameClampPlay);
  // The states run from 1 to 55 with 19 numbers left out (2 + 9 + 1 + 7), which leaves the 36
  // handlers listed. A new state needs its row here and, if it takes one of the unused numbers,
  // that number must leave the gap list.
  const bool bTableSound = SetStateHandlers<CSceneMenu>(
      "CSceneMenu", {kStateIdleEnter, kStateShowNewsLink},
      {{kStateIdleEnter, &CSceneMenu::OnStateIdleEnter},
       {kStateIdle, &CSceneMenu::OnStateIdle},
       {kStateSelectChapterEnter, &CSceneMenu::OnStateSelectChapterEnter},
       {kStateSelectChapter, &CSceneMenu::OnStateSelectChapter},
       {kStateSelectLevelEnter, &CSceneMenu::OnStateSelectLevelEnter},
       {kStateSelectLevel, &CSceneMenu::OnStateSelectLevel},
       {kStateCancelPopupEnter, &CSceneMenu::OnStateCancelPopupEnter},
       {kStateCancelPopup, &CSceneMenu::OnStateCancelPopup},
       {kStatePlayNowEnter, &CSceneMenu::OnStatePlayNowEnter},
       {kStatePlayNow, &CSceneMenu::OnStatePlayNow},
       {kStateSurvivalEnter, &CSceneMenu::OnStateSurvivalEnter},
       {kStateSurvival, &CSceneMenu::OnStateSurvival},
       {kStateLittleEnter, &CSceneMenu::OnStateLittleEnter},
       {kStateLittle, &CSceneMenu::OnStateLittle},
       {kStateHelpEnter, &CSceneMenu::OnStateHelpEnter},
       {kStateHelp, &CSceneMenu::OnStateHelp},
       {kStateHelpExit, &CSceneMenu::OnStateHelpExit},
       {kStateSettingsEnter, &CSceneMenu::OnStateSettingsEnter},
       {kStateSettings, &CSceneMenu::OnStateSettings},
       {kStateMoreGamesEnter, &CSceneMenu::OnStateMoreGamesEnter},
       {kStateMoreGames, &CSceneMenu::OnStateMoreGames},
       {kStateCheckOnlineStatusEnter, &CSceneMenu::OnStateCheckOnlineStatusEnter},
       {kStateCheckOnlineStatus, &CSceneMenu::OnStateCheckOnlineStatus},
       {kStateCheckOnlineStatusExit, &CSceneMenu::OnStateCheckOnlineStatusExit},
       {kStateCheckForUpdateEnter, &CSceneMenu::OnStateCheckForUpdateEnter},
       {kStateCheckForUpdate, &CSceneMenu::OnStateCheckForUpdate},
       {kStateCheckForUpdateExit, &CSceneMenu::OnStateCheckForUpdateExit},
       {kStateShowInterstitialEnter, &CSceneMenu::OnStateShowInterstitialEnter},
       {kStateShowInterstitial, &CSceneMenu::OnStateShowInterstitial},
       {kStateNoInternetPopupEnter, &CSceneMenu::OnStateNoInternetPopupEnter},
       {kStateNoInternetPopup, &CSceneMenu::OnStateNoInternetPopup},
       {kStateShowNewsPopupEnter, &CSceneMenu::OnStateShowNewsPopupEnter},
       {kStateShowNewsPopup, &CSceneMenu::OnStateShowNewsPopup},
       {kStateShowNewsPopupExit, &CSceneMenu::OnStateShowNewsPopupExit},
       {kStateShowNewsLinkEnter, &CSceneMenu::OnStateShowNewsLinkEnter},
       {kStateShowNewsLink, &CSceneMenu::OnStateShowNewsLink}},
      {{15, 16}, {24, 32}, {41, 41}, {44, 50}});  // numbers the menu leaves out
  if (!bTableSound) return false;
  // State 0 has no row in the table; onActivate picks the first real state.
  m_nState = kStateNone;
  // Registered while the menu runs: priority 0, swallowing what the help swipe claims.
  setTouchEnabled(true);

  // The 64 bytes beyond the directory are for the file name, which has 27 characters here, and the
  // terminator.
  char path[ZidOda::kMobAssetDirSize + 64];
  if (!FormatPopupAssetPath(path, sizeof path, ZidOda::g_szAppImageResDir, "ui_main_menu_background.png"))
    return false;
  CMobSprite* background = CMobSprite::create(path);
  if (!background) return false;
  MobSetNodePosAnchorScaleContent(background, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f);
  addChild(background, kBackgroundZ);

  // Created empty and placed at the origin, so the positions in kMainMenuButtons need no offset
  // for the menu itself.
  m_pMainMenu = CMobMenu::createWithList({});
  if (!m_pMainMenu) return false;
  m_pMainMenu->setPosition(0.0f, 0.0f);
  addChild(m_pMainMenu, kMainMenuZ);
  // The chapter, level and help popups are given the same callback, so their tag ranges must not
  // overlap each other or the main buttons' tags.
  const engine::Handler onPress(this, engine::selector(&CSceneMenu::ButtonCallback));
  for (const MainButton& spec : kMainMenuButtons) {
    CMobButton* button = MakePopupButton(spec.name, true, spec.x, spec.y, spec.tag, onPress);
    if (!button) return false;
    button->setBounceNormalScale(ZidOda::g_fContentScaleX);
    button->setBouncing(true);
    m_pMainMenu->addChild(button, kMainButtonZ);
  }

  setBackKeyEnabled(true);
  BackgroundMusicLoad(kSoundMenuLoop);
  return true;
}

void CSceneMenu::onActivate() {
  CSceneBase::onActivate();
  BackgroundMusicPlay(kSoundMenuLoop);
  // The server status check first when it is due (then 36 when online, 1 otherwise);
  // else idle. The menu's own ad only ever comes from idling (IdleTimers).
  m_nState = m_online.StartWhenDue() ? kStateCheckOnlineStatusEnter : kStateIdleEnter;
}

void CSceneMenu::onDeactivate() {
  CSceneBase::onDeactivate();
  // The menu's large pictures go with it.
  engine::Director::get().purgeCaches();
}

// The idle timer counts in every state, not just at idle. After 40 s spent in the help popup, for
// example, the first idle frame already finds the 30 s used up, unless something has reset the
// timer meanwhile.
void CSceneMenu::OnFrameStart(float dt) {
  m_fFrameTime = dt;
  m_fIdleTimer += dt;
}

// --- buttons, keys and touches ----------------------------------------------------

void CSceneMenu::SetSceneButtonsEnabled(bool bEnabled) { MobSetMenuEnabled(m_pMainMenu, bEnabled); }

void CSceneMenu::DisableAllButtons() { SetSceneButtonsEnabled(false); }

void CSceneMenu::EnableAllButtons() { SetSceneButtonsEnabled(true); }

// The tag ranges are tested first, then the single tags. Except for help pages, which turn at
// once, a press only writes globals and the next state, so a popup is never torn down from inside
// its own button's callback.
void CSceneMenu::ButtonCallback(engine::Object* sender) {
  // A popup still sliding in takes no presses, not even the click.
  if (m_pPopupAction) return;
  PlaySoundEffect(kSoundButton);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  if (tag >= kMenuTagChapterFirst && tag <= kMenuTagChapterLast) {
    // Chapters count from 0. The level popup and the level number below both read this, so a
    // chapter must be picked before a level.
    g_nChapter = tag - kMenuTagChapterFirst;
    m_nState = kStateSelectLevelEnter;
  } else if (tag >= kMenuTagLevelFirst && tag <= kMenuTagLevelLast) {
    // Levels are numbered from 0 through the whole story: the first button of chapter 0 gives
    // level 0, and the first button of chapter 1 gives kLevelsPerChapter. Only story mode's entry
    // changes; the other modes keep theirs.
    g_nGameLevel[eGameModeStory] = g_nChapter * kLevelsPerChapter + (tag - kMenuTagLevelFirst);
    m_nState = kStatePlayNowEnter;
  } else if (tag >= kMenuTagHelpPageFirst && tag <= kMenuTagHelpPageLast) {
    m_help.ShowPage(tag - kMenuTagHelpPageFirst);
  } else {
    switch (tag) {
      case kMenuTagPlayNow:
      // Back from the level popup is the same step as Play Now: the chapter popup is built afresh.
      case kMenuTagLevelBack: m_nState = kStateSelectChapterEnter; break;
      case kMenuTagSurvival: m_nState = kStateSurvivalEnter; break;
      case kMenuTagLittleOnes: m_nState = kStateLittleEnter; break;
      case kMenuTagHelp: m_nState = kStateHelpEnter; break;
      case kMenuTagSettings: m_nState = kStateSettingsEnter; break;
      case kMenuTagMoreGames: m_nState = kStateMoreGamesEnter; break;
      case kMenuTagClosePopup: m_nState = kStateCancelPopupEnter; break;
      case kMenuTagHelpClose: m_nState = kStateHelpExit; break;
      default: break;
    }
  }
}

// Steps back one level at a time: levels to chapters, chapters to idle, help to idle. Unlike the
// buttons it does not wait for a slide-in to finish, which works because RemovePopup also handles
// a popup whose slide is still running. States not listed here ignore the key.
void CSceneMenu::onBackKey() {
  switch (m_nState) {
    case kStateIdle:
      // The process may simply end after this, so the progress goes to disk first.
      if (g_bSafeToSaveData) SaveSettings();
      engine::Director::get().end();
      break;
    case kStateSelectChapter: m_nState = kStateCancelPopupEnter; break;
    case kStateSelectLevel: m_nState = kStateSelectChapterEnter; break;
    case kStateHelp: m_nState = kStateHelpExit; break;
    case kStateCheckOnlineStatus:
    case kStateCheckForUpdate: m_online.LeaveOnlineCheck(); break;
    default: break;
  }
}

bool CSceneMenu::onTouchBegan(engine::Touch* touch) {
  // The state test comes first, so outside the help popup no touch is claimed and the swipe code
  // is not asked.
  return m_nState == kStateHelp && m_help.TouchBegan(touch->getLocation());
}

void CSceneMenu::onTouchMoved(engine::Touch* touch) { m_help.TouchMoved(touch->getLocation()); }

void CSceneMenu::onTouchEnded(engine::Touch* touch) { m_help.TouchEnded(touch->getLocation()); }

void CSceneMenu::onTouchCancelled(engine::Touch* /*touch*/) { m_help.TouchCancelled(); }

// --- popups -----------------------------------------------------------------------

engine::Node* CSceneMenu::OpenSelectPopup(float startX) {
  // Needed even when the caller has already done it: the RemovePopup before this call may have
  // turned the main buttons on again.
  DisableAllButtons();
  // The shade is a child of the scene, not of the popup root, so it stays put while the root
  // slides in. If it cannot be made, the popup simply opens without dimming.
  m_pPopupShade = CMobSprite::CreateTexture(0, 0, kDesignWidth, kDesignHeight, 0, 0, 0, kSelectDimAlpha);
  if (m_pPopupShade) addChild(m_pPopupShade, kSelectDimZ);
  m_pPopupNode = engine::Node::create();
  // The shade may already be up at this point. The callers answer null by going to
  // kStateCancelPopupEnter, whose RemovePopup takes it away.
  if (!m_pPopupNode) return nullptr;
  m_pPopupNode->setPosition(startX, 0.0f);
  addChild(m_pPopupNode, kSelectPopupZ);
  return m_pPopupNode;
}

// Can be called with nothing open, and the enter states do so before building. The help popup and
// the menu pointer are cleared before the nodes they belong to are closed.
void CSceneMenu::RemovePopup() {
  m_help.Clear();
  m_pPopupMenu = nullptr;
  // Any one of the three is enough, because a failed opening can leave a shade without a root.
  if (m_pPopupNode || m_pPopupShade || m_pPopupAction) ClosePopup(m_pPopupNode);
}

// --- states -----------------------------------------------------------------------

void CSceneMenu::OnStateIdleEnter(float /*dt*/) {
  EnableAllButtons();
  m_nState = kStateIdle;
}

void CSceneMenu::OnStateIdle(float /*dt*/) {
  const uint32_t today = GetCurrentDay();
  // Tests for a different day, not a later one, so a clock set back counts as a new day too. The
  // count goes up by one however many days have passed.
  if (today != g_dwCurrentDay) {
    g_dwCurrentDay = today;
    ++g_dwNewUserDayCount;
  }
  IdleTimers();
}

void CSceneMenu::IdleTimers() {
  if (m_fIdleTimer < kRateIdleSeconds) return;
  // Reset before anything is decided, so a round that shows nothing also waits the full 30 s
  // again. Time over the limit is dropped: 30.02 becomes 0, not 0.02.
  m_fIdleTimer = 0;
  // The rate popup goes before the ad. When it shows, the ad is not even considered until a later
  // round.
  if (m_online.IsPopupShown() || m_online.ShowRatePopupWhenDue()) return;
  if (IsMenuAdDue()) m_nState = kStateShowInterstitialEnter;
}

void CSceneMenu::OnStateSelectChapterEnter(float /*dt*/) {
  DisableAllButtons();
  RemovePopup();
  // Chapters come in from the left and levels from the right. With a position scale of 0.5 the
  // root starts at -384 here and at 384 for the levels.
  const float left = -static_cast<float>(kDesignWidth) * ZidOda::g_fPosScaleX;
  engine::Node* root = OpenSelectPopup(left);
  m_pPopupMenu = root ? BuildChapterPopup(root, engine::Handler(this, engine::selector(&CSceneMenu::ButtonCallback)))
                      : nullptr;
  if (!m_pPopupMenu) {
    // The cancel state removes whatever was built so far and leads on to idle, so a failure here
    // leaves no shade behind and no dead main buttons.
    m_nState = kStateCancelPopupEnter;
    return;
  }
  DropPopup(root);
  m_nState = kStateSelectChapter;
}

// Polls until the slide-in is over. Until the action is released, ButtonCallback drops every
// press, so without this the popup would stay deaf.
void CSceneMenu::OnStateSelectChapter(float /*dt*/) { ReleasePopupActionWhenDone(); }

void CSceneMenu::OnStateSelectLevelEnter(float /*dt*/) {
  RemovePopup();
  const float right = static_cast<float>(kDesignWidth) * ZidOda::g_fPosScaleX;
  engine::Node* root = OpenSelectPopup(right);
  m_pPopupMenu =
      root ? BuildLevelPopup(root, g_nChapter, engine::Handler(this, engine::selector(&CSceneMenu::ButtonCallback)))
           : nullptr;
  if (!m_pPopupMenu) {
    m_nState = kStateCancelPopupEnter;
    return;
  }
  DropPopup(root);
  m_nState = kStateSelectLevel;
}

void CSceneMenu::OnStateSelectLevel(float /*dt*/) { ReleasePopupActionWhenDone(); }

void CSceneMenu::OnStateCancelPopupEnter(float /*dt*/) {
  RemovePopup();
  m_nState = kStateCancelPopup;
}

void CSceneMenu::OnStateCancelPopup(float /*dt*/) { m_nState = kStateIdleEnter; }

// The mode is written before the switch because the game scene loads its level by it. The game is
// counted as played only once the switch has worked.
bool CSceneMenu::StartGame(uint32_t eMode) {
  g_eGameMode = static_cast<eGameMode>(eMode);
  if (!SwitchToScene(eSceneGame, kFadeFromState)) return false;
  NoteGamePlayed();
  return true;
}

// On success the menu parks in a state whose handler does nothing, so the idle timers cannot bring
// up a popup or an ad while the scenes change.
void CSceneMenu::StayWhenNoScene(bool bSwitched, int nWaitState) {
  m_nState = bSwitched ? nWaitState : kStateIdleEnter;
}

void CSceneMenu::OnStatePlayNowEnter(float /*dt*/) {
  // The game plays its chapter's music.
  BackgroundMusicUnload();
  const bool bSwitched = StartGame(eGameModeStory);
  if (!bSwitched) BackgroundMusicPlay(kSoundMenuLoop);
  StayWhenNoScene(bSwitched, kStatePlayNow);
}

void CSceneMenu::OnStatePlayNow(float /*dt*/) {}

void CSceneMenu::OnStateSurvivalEnter(float /*dt*/) {
  // Unlike Play Now, Survival and Little Ones leave the menu music alone here.
  StayWhenNoScene(StartGame(eGameModeSurvival), kStateSurvival);
}

void CSceneMenu::OnStateSurvival(float /*dt*/) {}

void CSceneMenu::OnStateLittleEnter(float /*dt*/) {
  StayWhenNoScene(StartGame(eGameModeLittleOnes), kStateLittle);
}

void CSceneMenu::OnStateLittle(float /*dt*/) {}

void CSceneMenu::OnStateHelpEnter(float /*dt*/) {
  DisableAllButtons();
  RemovePopup();
  engine::Node* root = OpenPopup(kHelpDimAlpha);
  // Stored before the check, so that kStateHelpExit can also remove a root whose pages could not
  // be built.
  m_pPopupNode = root;
  if (!root || !m_help.Build(root, engine::Handler(this, engine::selector(&CSceneMenu::ButtonCallback)))) {
    m_nState = kStateHelpExit;
    return;
  }
  m_pPopupMenu = m_help.GetMenu();
  DropPopup(root);
  m_nState = kStateHelp;
}

// Two separate slides end here: the popup's own entry, and the move from one help page to another.
void CSceneMenu::OnStateHelp(float /*dt*/) {
  ReleasePopupActionWhenDone();
  m_help.FinishPageSlide();
}

void CSceneMenu::OnStateHelpExit(float /*dt*/) {
  RemovePopup();
  m_nState = kStateIdleEnter;
}

// Settings is laid over the menu instead of replacing it, so the menu keeps running in
// kStateSettings and waits there. The credits flag is set before the overlay is created.
void CSceneMenu::OnStateSettingsEnter(float /*dt*/) {
  g_bShowCreditsButton = true;
  engine::Scene* overlay = SceneClassFactory(eSceneSettings);
  m_nState = OpenOverlay(overlay, CSceneSettings::s_bTimeToRemoveScene) ? kStateSettings : kStateIdleEnter;
}

void CSceneMenu::OnStateSettings(float /*dt*/) {
  // Leaves when the overlay has closed on its flag, and also when there is no overlay at all,
  // which would otherwise hold the menu here for good.
  if (!m_pOverlay || CloseOverlayWhenFlagged(CSceneSettings::s_bTimeToRemoveScene)) m_nState = kStateIdleEnter;
}

void CSceneMenu::OnStateMoreGamesEnter(float /*dt*/) {
  StayWhenNoScene(SwitchToScene(eSceneMoreGames, kFadeFromState), kStateMoreGames);
}

void CSceneMenu::OnStateMoreGames(float /*dt*/) {}

// --- interstitial ---------------------------------------------------------------------

void CSceneMenu::OnStateShowInterstitialEnter(float /*dt*/) {
  // The waiting screen must be up before the ad is started. If it cannot be shown, no ad is
  // requested and the menu goes back to idle.
  if (!m_interstitial.Show(this, this, engine::selector(&CSceneMenu::AdOkayCallback))) {
    m_nState = kStateIdleEnter;
    return;
  }
  DisableAllButtons();
  CGameInterstitial::StartAd();
  m_nState = kStateShowInterstitial;
}

void CSceneMenu::OnStateShowInterstitial(float dt) {
  // Once Update reports the end, the ad is stopped before its screen is removed. The main buttons
  // come back through kStateIdleEnter.
  if (!m_interstitial.Update(dt)) return;
  CGameInterstitial::StopAd();
  m_interstitial.Remove();
  m_nState = kStateIdleEnter;
}

void CSceneMenu::AdOkayCallback(engine::Object* /*sender*/) {
  // Takes down only the waiting screen, without StopAd, unlike the end reached in
  // OnStateShowInterstitial.
  m_interstitial.Remove();
  m_nState = kStateIdleEnter;
}

// --- server status, update and news (MenuOnlineCheck) ---------------------------------

void CSceneMenu::OnStateCheckOnlineStatusEnter(float dt) { m_online.OnStateCheckOnlineStatusEnter(dt); }
// The handler table takes members of CSceneMenu, so each state of the online flow needs a
// forwarder here; m_online moves m_nState itself as a friend of the class.
void CSceneMenu::OnStateCheckOnlineStatus(float dt) { m_online.OnStateCheckOnlineStatus(dt); }
void CSceneMenu::OnStateCheckOnlineStatusExit(float dt) { m_online.OnStateCheckOnlineStatusExit(dt); }
void CSceneMenu::OnStateCheckForUpdateEnter(float dt) { m_online.OnStateCheckForUpdateEnter(dt); }
void CSceneMenu::OnStateCheckForUpdate(float dt) { m_online.OnStateCheckForUpdate(dt); }
void CSceneMenu::OnStateCheckForUpdateExit(float dt) { m_online.OnStateCheckForUpdateExit(dt); }
void CSceneMenu::OnStateNoInternetPopupEnter(float dt) { m_online.OnStateNoInternetPopupEnter(dt); }
void CSceneMenu::OnStateNoInternetPopup(float dt) { m_online.OnStateNoInternetPopup(dt); }
void CSceneMenu::OnStateShowNewsPopupEnter(float dt) { m_online.OnStateShowNewsPopupEnter(dt); }
void CSceneMenu::OnStateShowNewsPopup(float dt) { m_online.OnStateShowNewsPopup(dt); }
void CSceneMenu::OnStateShowNewsPopupExit(float dt) { m_online.OnStateShowNewsPopupExit(dt); }
void CSceneMenu::OnStateShowNewsLinkEnter(float dt) { m_online.OnStateShowNewsLinkEnter(dt); }
void CSceneMenu::OnStateShowNewsLink(float dt) { m_online.OnStateShowNewsLink(dt); }

void CSceneMenu::ShowNagPopup(eMenuPopup kind, int returnState) { m_online.ShowNagPopup(kind, returnState); }
void CSceneMenu::HideNagPopup() { m_online.HideNagPopup(); }
// These two callbacks bypass ButtonCallback, so neither its click sound nor its slide-in test
// applies to them here.
void CSceneMenu::PopupRateCallback(engine::Object* sender) { m_online.PopupRateCallback(sender); }
void CSceneMenu::UpdateButtonCallback(engine::Object* sender) { m_online.UpdateButtonCallback(sender); }
