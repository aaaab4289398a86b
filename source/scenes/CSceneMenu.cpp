#include "scenes/CSceneMenu.h"

#include <algorithm>
#include <cstdlib>

#include "online/CAppceleratorWrapper.h"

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
#include "engine/LabelBMFont.h"
#include "engine/StartValues.h"
#include "engine/Touch.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobReachability.h"
#include "zidoda/MobTime.h"
#include "zidoda/MobVersion.h"

uint32_t g_dwCurrentDay = 0;
const engine::StartValues kStartValues(g_dwCurrentDay);

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr int kBackgroundZ = 0;
constexpr int kMainMenuZ = 1;
constexpr int kMainButtonZ = 5;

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
  m_nState = kStateNone;
  // Registered while the menu runs: priority 0, swallowing what the help swipe claims.
  setTouchEnabled(true);

  char path[ZidOda::kMobAssetDirSize + 64];
  if (!FormatPopupAssetPath(path, sizeof path, ZidOda::g_szAppImageResDir, "ui_main_menu_background.png"))
    return false;
  CMobSprite* background = CMobSprite::create(path);
  if (!background) return false;
  MobSetNodePosAnchorScaleContent(background, 0, 0, 0.0f, 1.0f, 1.0f, 1.0f);
  addChild(background, kBackgroundZ);

  m_pMainMenu = CMobMenu::createWithList({});
  if (!m_pMainMenu) return false;
  m_pMainMenu->setPosition(0.0f, 0.0f);
  addChild(m_pMainMenu, kMainMenuZ);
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
  m_nStateAfterOnline = kStateCheckForUpdateEnter;
  m_nStateAfterOffline = kStateIdleEnter;
  m_nState = IsUpdateCheckDue() ? kStateCheckOnlineStatusEnter : kStateIdleEnter;
}

void CSceneMenu::onDeactivate() {
  CSceneBase::onDeactivate();
  // The menu's large pictures go with it.
  engine::Director::get().purgeCaches();
}

void CSceneMenu::OnFrameStart(float dt) {
  m_fFrameTime = dt;
  m_fIdleTimer += dt;
}

// --- buttons, keys and touches ----------------------------------------------------

void CSceneMenu::SetSceneButtonsEnabled(bool bEnabled) { MobSetMenuEnabled(m_pMainMenu, bEnabled); }

void CSceneMenu::DisableAllButtons() { SetSceneButtonsEnabled(false); }

void CSceneMenu::EnableAllButtons() { SetSceneButtonsEnabled(true); }

void CSceneMenu::ButtonCallback(engine::Object* sender) {
  // A popup still sliding in takes no presses, not even the click.
  if (m_pPopupAction) return;
  PlaySoundEffect(kSoundButton);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  if (tag >= kMenuTagChapterFirst && tag <= kMenuTagChapterLast) {
    g_nChapter = tag - kMenuTagChapterFirst;
    m_nState = kStateSelectLevelEnter;
  } else if (tag >= kMenuTagLevelFirst && tag <= kMenuTagLevelLast) {
    g_nGameLevel[eGameModeStory] = g_nChapter * kLevelsPerChapter + (tag - kMenuTagLevelFirst);
    m_nState = kStatePlayNowEnter;
  } else if (tag >= kMenuTagHelpPageFirst && tag <= kMenuTagHelpPageLast) {
    m_help.ShowPage(tag - kMenuTagHelpPageFirst);
  } else {
    switch (tag) {
      case kMenuTagPlayNow:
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
    case kStateCheckForUpdate: LeaveOnlineCheck(); break;
    default: break;
  }
}

bool CSceneMenu::onTouchBegan(engine::Touch* touch) {
  return m_nState == kStateHelp && m_help.TouchBegan(touch->getLocation());
}

void CSceneMenu::onTouchMoved(engine::Touch* touch) { m_help.TouchMoved(touch->getLocation()); }

void CSceneMenu::onTouchEnded(engine::Touch* touch) { m_help.TouchEnded(touch->getLocation()); }

void CSceneMenu::onTouchCancelled(engine::Touch* /*touch*/) { m_help.TouchCancelled(); }

// --- popups -----------------------------------------------------------------------

engine::Node* CSceneMenu::OpenSelectPopup(float startX) {
  DisableAllButtons();
  m_pPopupShade = CMobSprite::CreateTexture(0, 0, kDesignWidth, kDesignHeight, 0, 0, 0, kSelectDimAlpha);
  if (m_pPopupShade) addChild(m_pPopupShade, kSelectDimZ);
  m_pPopupNode = engine::Node::create();
  if (!m_pPopupNode) return nullptr;
  m_pPopupNode->setPosition(startX, 0.0f);
  addChild(m_pPopupNode, kSelectPopupZ);
  return m_pPopupNode;
}

void CSceneMenu::RemovePopup() {
  m_help.Clear();
  m_pPopupMenu = nullptr;
  if (m_pPopupNode || m_pPopupShade || m_pPopupAction) ClosePopup(m_pPopupNode);
}

// --- states -----------------------------------------------------------------------

void CSceneMenu::OnStateIdleEnter(float /*dt*/) {
  EnableAllButtons();
  m_nState = kStateIdle;
}

void CSceneMenu::OnStateIdle(float /*dt*/) {
  const uint32_t today = GetCurrentDay();
  if (today != g_dwCurrentDay) {
    g_dwCurrentDay = today;
    ++g_dwNewUserDayCount;
  }
  IdleTimers();
}

void CSceneMenu::OnStateSelectChapterEnter(float /*dt*/) {
  DisableAllButtons();
  RemovePopup();
  const float left = -static_cast<float>(kDesignWidth) * ZidOda::g_fPosScaleX;
  engine::Node* root = OpenSelectPopup(left);
  m_pPopupMenu = root ? BuildChapterPopup(root, engine::Handler(this, engine::selector(&CSceneMenu::ButtonCallback)))
                      : nullptr;
  if (!m_pPopupMenu) {
    m_nState = kStateCancelPopupEnter;
    return;
  }
  DropPopup(root);
  m_nState = kStateSelectChapter;
}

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

bool CSceneMenu::StartGame(uint32_t eMode) {
  g_eGameMode = static_cast<eGameMode>(eMode);
  if (!SwitchToScene(eSceneGame, kFadeFromState)) return false;
  NoteGamePlayed();
  return true;
}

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
  m_pPopupNode = root;
  if (!root || !m_help.Build(root, engine::Handler(this, engine::selector(&CSceneMenu::ButtonCallback)))) {
    m_nState = kStateHelpExit;
    return;
  }
  m_pPopupMenu = m_help.GetMenu();
  DropPopup(root);
  m_nState = kStateHelp;
}

void CSceneMenu::OnStateHelp(float /*dt*/) {
  ReleasePopupActionWhenDone();
  m_help.FinishPageSlide();
}

void CSceneMenu::OnStateHelpExit(float /*dt*/) {
  RemovePopup();
  m_nState = kStateIdleEnter;
}

void CSceneMenu::OnStateSettingsEnter(float /*dt*/) {
  g_bShowCreditsButton = true;
  engine::Scene* overlay = SceneClassFactory(eSceneSettings);
  m_nState = OpenOverlay(overlay, CSceneSettings::s_bTimeToRemoveScene) ? kStateSettings : kStateIdleEnter;
}

void CSceneMenu::OnStateSettings(float /*dt*/) {
  if (!m_pOverlay || CloseOverlayWhenFlagged(CSceneSettings::s_bTimeToRemoveScene)) m_nState = kStateIdleEnter;
}

void CSceneMenu::OnStateMoreGamesEnter(float /*dt*/) {
  StayWhenNoScene(SwitchToScene(eSceneMoreGames, kFadeFromState), kStateMoreGames);
}

void CSceneMenu::OnStateMoreGames(float /*dt*/) {}

// --- interstitial ---------------------------------------------------------------------

void CSceneMenu::OnStateShowInterstitialEnter(float /*dt*/) {
  if (!m_interstitial.Show(this, this, engine::selector(&CSceneMenu::AdOkayCallback))) {
    m_nState = kStateIdleEnter;
    return;
  }
  DisableAllButtons();
  CGameInterstitial::StartAd();
  m_nState = kStateShowInterstitial;
}

void CSceneMenu::OnStateShowInterstitial(float dt) {
  if (!m_interstitial.Update(dt)) return;
  CGameInterstitial::StopAd();
  m_interstitial.Remove();
  m_nState = kStateIdleEnter;
}

void CSceneMenu::AdOkayCallback(engine::Object* /*sender*/) {
  m_interstitial.Remove();
  m_nState = kStateIdleEnter;
}

// --- server status, update and news --------------------------------------------------

namespace {

constexpr uint32_t kUpdateCheckInterval = 7199;   // seconds: more than two hours
constexpr float kStatusMinSeconds = 2.0f;
constexpr float kStatusMaxSeconds = 20.0f;
constexpr float kRateIdleSeconds = 30.0f;
constexpr uint32_t kRateInterval = 86399;        // seconds: once a day
constexpr uint32_t kRateAfterNews = 79200;       // the rate popup comes two hours after news
constexpr uint32_t kShareAfterNews = 252000;
constexpr float kNewsLinkPause = 0.5f;

}  // namespace

bool CSceneMenu::IsUpdateCheckDue() {
  // Without a service to ask there is nothing to check, and no window to show for it.
  return g_pAppcelerator && g_pAppcelerator->IsConfigured() &&
         GetTimeInSeconds() - g_dwCheckForUpdateTime > kUpdateCheckInterval && CheckReachability();
}

void CSceneMenu::OnStateCheckOnlineStatusEnter(float /*dt*/) {
  DisableAllButtons();
  ShowUpdatePopup();
  if (m_progress.pLabel) m_progress.pLabel->setString("CHECKING SERVER STATUS");
  if (g_pAppcelerator && CheckReachability()) {
    g_pAppcelerator->DownloadFile("and_status.txt", CAppceleratorWrapper::kFileType_Status, nullptr);
    m_fStateTimer = 0;
    m_nState = kStateCheckOnlineStatus;
    return;
  }
  HideUpdatePopup();
  m_nState = kStateNoInternetPopupEnter;
}

void CSceneMenu::OnStateCheckOnlineStatus(float /*dt*/) {
  m_fStateTimer += m_fFrameTime;
  if (m_fStateTimer < kStatusMinSeconds) {
    SetProgressFill(m_progress, m_fStateTimer * 0.5f);
    return;
  }
  if (!g_pAppcelerator->IsBusy() || m_fStateTimer > kStatusMaxSeconds) m_nState = kStateCheckOnlineStatusExit;
}

void CSceneMenu::OnStateCheckOnlineStatusExit(float /*dt*/) {
  if (g_pAppcelerator->IsOnline()) {
    m_nState = m_nStateAfterOnline;
    return;
  }
  HideUpdatePopup();
  m_nState = m_nStateAfterOffline;
}

void CSceneMenu::OnStateCheckForUpdateEnter(float /*dt*/) {
  if (m_progress.pLabel) m_progress.pLabel->setString("UPDATING GAME");
  g_pAppcelerator->DownloadFile("and_update.txt", CAppceleratorWrapper::kFileType_Update, nullptr);
  m_nState = kStateCheckForUpdate;
}

void CSceneMenu::OnStateCheckForUpdate(float /*dt*/) {
  SetProgressFill(m_progress, std::min(g_pAppcelerator->GetProgress() / 100.0f + 0.1f, 1.0f));
  if (!g_pAppcelerator->IsBusy()) m_nState = kStateCheckForUpdateExit;
}

void CSceneMenu::OnStateCheckForUpdateExit(float /*dt*/) {
  HideUpdatePopup();
  if (g_pAppcelerator->IsOk()) UpdateDecision();
  m_nState = m_bPopupShown ? kStateIdle : kStateShowNewsPopupEnter;
}

void CSceneMenu::LeaveOnlineCheck() {
  // Given up like a failed check: nothing recorded, so it comes again next time.
  g_pAppcelerator->CancelSequence();
  HideUpdatePopup();
  m_nState = kStateIdleEnter;
}

void CSceneMenu::UpdateDecision() {
  const int build = std::atoi(g_szBuildVersion);
  const int forced = g_pAppcelerator->GetForcedBuild();
  const int optional = g_pAppcelerator->GetOptionalBuild();
  int major = 0, minor = 0, revision = 0;
  g_pAppcelerator->GetMinOSVersion(major, minor, revision);
  const bool meetsMinimum = MobCompareVersions(g_nOSMajor, g_nOSMinor, g_nOSRevision, major, minor, revision) >= 0;
  // A required update leaves the check unrecorded, so it comes again.
  if (build < forced) {
    if (meetsMinimum) ShowNagPopup(kMenuPopupRequiredUpdate, kStateNone);
    return;
  }
  if (meetsMinimum && build < optional) ShowNagPopup(kMenuPopupOptionalUpdate, kStateIdleEnter);
  g_dwCheckForUpdateTime = GetTimeInSeconds();
  if (g_pAppcelerator->GetDataBuild() != g_nDataBuildNum) {
    g_nDataBuildNum = g_pAppcelerator->GetDataBuild();
    SaveSettings();
  }
}

void CSceneMenu::OnStateNoInternetPopupEnter(float /*dt*/) {
  CreateMessageBox("", "Turn off Airplane Mode or\nuse Wi-Fi to access Internet");
  m_nState = kStateNoInternetPopup;
}

void CSceneMenu::OnStateNoInternetPopup(float /*dt*/) {}

void CSceneMenu::OnStateShowNewsPopupEnter(float /*dt*/) {
  char image[CAppceleratorWrapper::kTextSize] = "", link[CAppceleratorWrapper::kTextSize] = "";
  int number = 0;
  const bool news = g_pAppcelerator->HasNews(image, number);
  const bool linked = g_pAppcelerator->HasNewsLink(image, link, number);
  m_nState = kStateShowNewsPopupExit;
  if (!(news || linked) || !image[0] || number <= g_nLastNewsNum) return;
  // A picture that cannot be shown is not counted as seen.
  if (!ShowNewsPopup(image, linked ? link : nullptr)) return;
  const uint32_t now = GetTimeInSeconds();
  g_nLastNewsNum = number;
  g_dwRatePopupTime = now - kRateAfterNews;
  g_dwSharePopupTime = now - kShareAfterNews;
  m_nState = kStateShowNewsPopup;
}

void CSceneMenu::OnStateShowNewsPopup(float /*dt*/) {}

void CSceneMenu::OnStateShowNewsPopupExit(float /*dt*/) { m_nState = kStateIdleEnter; }

void CSceneMenu::OnStateShowNewsLinkEnter(float /*dt*/) {
  char image[CAppceleratorWrapper::kTextSize] = "", link[CAppceleratorWrapper::kTextSize] = "";
  int number = 0;
  m_nState = kStateShowNewsPopupExit;
  if (!g_pAppcelerator->HasNewsLink(image, link, number) || !CMobSocial::CanOpenURL(link)) return;
  m_fStateTimer = 0;
  CMobSocial::OpenURL(link);
  m_nState = kStateShowNewsLink;
}

void CSceneMenu::OnStateShowNewsLink(float /*dt*/) {
  m_fStateTimer += m_fFrameTime;
  if (m_fStateTimer > kNewsLinkPause) m_nState = kStateShowNewsPopupExit;
}

void CSceneMenu::IdleTimers() {
  if (m_fIdleTimer < kRateIdleSeconds) return;
  m_fIdleTimer = 0;
  if (m_bPopupShown) return;
  const uint32_t now = GetTimeInSeconds();
  if (now - g_dwRatePopupTime > kRateInterval) {
    g_dwRatePopupTime = now;
    ShowNagPopup(kMenuPopupRate, kStateIdleEnter);
    return;
  }
  if (IsMenuAdDue()) m_nState = kStateShowInterstitialEnter;
}

// --- online popups -------------------------------------------------------------------

void CSceneMenu::ShowUpdatePopup() {
  HideUpdatePopup();
  if (!BuildProgressWindow(this, m_progress)) HideUpdatePopup();
}

void CSceneMenu::HideUpdatePopup() {
  if (m_progress.pNode) m_progress.pNode->removeFromParent();
  m_progress = {};
  engine::Director::get().purgeCaches();
}

void CSceneMenu::ShowNagPopup(eMenuPopup kind, int returnState) {
  DisableAllButtons();
  m_nNagPopup = kind;
  m_nNagReturnState = returnState;
  const sNagPopupHandlers handlers{engine::Handler(this, engine::selector(&CSceneMenu::ClosePopupCallback)),
                                   engine::Handler(this, engine::selector(&CSceneMenu::PopupRateCallback)),
                                   engine::Handler(this, engine::selector(&CSceneMenu::UpdateButtonCallback))};
  if (BuildNagPopup(this, kind, handlers, m_nag)) {
    m_bPopupShown = true;
    return;
  }
  // A popup without its picture or buttons could never be left: the menu stays free.
  if (m_nag.pNode) m_nag.pNode->removeFromParent();
  m_nag = {};
  m_nNagPopup = kMenuPopupNone;
  EnableAllButtons();
}

void CSceneMenu::HideNagPopup() {
  m_bPopupShown = false;
  m_nNagPopup = kMenuPopupNone;
  if (m_nag.pNode) m_nag.pNode->removeFromParent();  // with its buttons and labels
  m_nag = {};
  engine::Director::get().purgeCaches();
  m_fIdleTimer = 0;
  m_nState = m_nNagReturnState;
}

bool CSceneMenu::ShowGenericPopup(const char* image, const char* link, bool commonScale, engine::Selector callback) {
  if (!BuildGenericPopup(this, image, link != nullptr, commonScale, engine::Handler(this, callback), m_generic)) {
    if (m_generic.pNode) m_generic.pNode->removeFromParent();
    m_generic = {};
    return false;
  }
  m_bPopupShown = true;
  return true;
}

void CSceneMenu::HideGenericPopup() {
  m_bPopupShown = false;
  if (m_generic.pNode) m_generic.pNode->removeFromParent();
  m_generic = {};
  m_nState = kStateIdleEnter;
}

bool CSceneMenu::ShowNewsPopup(const char* image, const char* link) {
  return ShowGenericPopup(image, link, true, engine::selector(&CSceneMenu::CloseNewsPopupCallback));
}

void CSceneMenu::HideNewsPopup() {
  HideGenericPopup();
  engine::Director::get().purgeCaches();
}

void CSceneMenu::CreateMessageBox(const char* title, const char* message) {
  if (!BuildMenuMessageBox(this, title, message,
                           engine::Handler(this, engine::selector(&CSceneMenu::MsgBoxOkayButtonCallback)), m_msgBox)) {
    // Without its button the box could never be left.
    DestoryMessageBox();
    m_nState = kStateIdleEnter;
  }
}

void CSceneMenu::DestoryMessageBox() { RemoveMenuMessageBox(m_msgBox); }

void CSceneMenu::ClosePopupCallback(engine::Object* /*sender*/) {
  HideNagPopup();
  PlaySoundEffect(kSoundButton);
}

void CSceneMenu::PopupRateCallback(engine::Object* /*sender*/) {
  HideNagPopup();
  PlaySoundEffect(kSoundButton);
  if (g_pAnalytics) g_pAnalytics->logEvent("Rate_App");
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
}

void CSceneMenu::UpdateButtonCallback(engine::Object* /*sender*/) { CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL); }

void CSceneMenu::CloseNewsPopupCallback(engine::Object* sender) {
  PlaySoundEffect(kSoundButton);
  const int tag = sender ? static_cast<engine::Node*>(sender)->getTag() : kGenericPopupCloseTag;
  HideNewsPopup();
  m_nState = tag == kGenericPopupGoTag ? kStateShowNewsLinkEnter : kStateShowNewsPopupExit;
}

void CSceneMenu::MsgBoxOkayButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  DestoryMessageBox();
  engine::Director::get().purgeCaches();
  m_nState = kStateIdleEnter;
}
