/*
 * Runs the online checks as a chain of states whose current value lives in the menu: each step
 * does its work and writes the menu's next state. A status download leads to the update download,
 * then to an update popup or the news, and at last to idle. The timed waits share m_fStateTimer,
 * which the step before each wait sets to zero. The status wait begins only with a service object,
 * and the later steps rely on it. While a popup is up the state stands still until a button
 * callback moves it on.
 */
#include "scenes/MenuOnlineCheck.h"

#include <algorithm>
#include <cstdlib>

#include "globals/Globals.h"
#include "online/CAppceleratorWrapper.h"
#include "save/SavedGame.h"
#include "scenes/CSceneMenu.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobReachability.h"
#include "zidoda/MobTime.h"
#include "zidoda/MobVersion.h"

namespace {

// Compared with >, so 7200 elapsed seconds are the first to pass.
constexpr uint32_t kUpdateCheckInterval = 7199;   // seconds: more than two hours
constexpr float kStatusMinSeconds = 2.0f;
constexpr float kStatusMaxSeconds = 20.0f;
constexpr uint32_t kRateInterval = 86399;        // seconds: once a day
constexpr uint32_t kRateAfterNews = 79200;       // the rate popup comes two hours after news
constexpr uint32_t kShareAfterNews = 252000;
constexpr float kNewsLinkPause = 0.5f;

}  // namespace

MenuOnlineCheck::MenuOnlineCheck(CSceneMenu& menu)
    : m_menu(menu),
      m_nNagReturnState(CSceneMenu::kStateIdleEnter),
      m_nStateAfterOnline(CSceneMenu::kStateCheckForUpdateEnter),
      m_nStateAfterOffline(CSceneMenu::kStateIdleEnter) {}

// Only sets where the status check will lead and reports whether it is due; the menu's state is
// left to the caller.
bool MenuOnlineCheck::StartWhenDue() {
  m_nStateAfterOnline = CSceneMenu::kStateCheckForUpdateEnter;
  m_nStateAfterOffline = CSceneMenu::kStateIdleEnter;
  return IsUpdateCheckDue();
}

bool MenuOnlineCheck::IsUpdateCheckDue() {
  // Without a service to ask there is nothing to check, and no window to show for it.
  return g_pAppcelerator && g_pAppcelerator->IsConfigured() &&
         GetTimeInSeconds() - g_dwCheckForUpdateTime > kUpdateCheckInterval && CheckReachability();
}

void MenuOnlineCheck::OnStateCheckOnlineStatusEnter(float /*dt*/) {
  m_menu.DisableAllButtons();
  ShowUpdatePopup();
  // The label is null when the window could not be built; the check then goes on without one.
  if (m_progress.pLabel) m_progress.pLabel->setString("CHECKING SERVER STATUS");
  // Asked again here because this state can be entered without StartWhenDue, and the connection
  // may have changed since.
  if (g_pAppcelerator && CheckReachability()) {
    g_pAppcelerator->DownloadFile("and_status.txt", CAppceleratorWrapper::kFileType_Status, nullptr);
    m_fStateTimer = 0;
    m_menu.m_nState = CSceneMenu::kStateCheckOnlineStatus;
    return;
  }
  HideUpdatePopup();
  m_menu.m_nState = CSceneMenu::kStateNoInternetPopupEnter;
}

void MenuOnlineCheck::OnStateCheckOnlineStatus(float /*dt*/) {
  m_fStateTimer += m_menu.m_fFrameTime;
  // The window stays for at least two seconds, even when the answer comes sooner, and the bar
  // follows the time, not the download: 1 s fills it by 0.5.
  if (m_fStateTimer < kStatusMinSeconds) {
    SetProgressFill(m_progress, m_fStateTimer * 0.5f);
    return;
  }
  // After the minimum, the first of two events ends the wait: the service is no longer busy, or
  // the deadline has passed. The exit step then judges the result by IsOnline alone.
  if (!g_pAppcelerator->IsBusy() || m_fStateTimer > kStatusMaxSeconds)
    m_menu.m_nState = CSceneMenu::kStateCheckOnlineStatusExit;
}

void MenuOnlineCheck::OnStateCheckOnlineStatusExit(float /*dt*/) {
  // The progress window is kept on this path, since the update check goes on using it under a new
  // label.
  if (g_pAppcelerator->IsOnline()) {
    m_menu.m_nState = m_nStateAfterOnline;
    return;
  }
  HideUpdatePopup();
  m_menu.m_nState = m_nStateAfterOffline;
}

void MenuOnlineCheck::OnStateCheckForUpdateEnter(float /*dt*/) {
  if (m_progress.pLabel) m_progress.pLabel->setString("UPDATING GAME");
  g_pAppcelerator->DownloadFile("and_update.txt", CAppceleratorWrapper::kFileType_Update, nullptr);
  m_menu.m_nState = CSceneMenu::kStateCheckForUpdate;
}

void MenuOnlineCheck::OnStateCheckForUpdate(float /*dt*/) {
  // The bar starts at a tenth and is capped: progress 0 gives 0.1, 50 gives 0.6, and 90 or more
  // fills it.
  SetProgressFill(m_progress, std::min(g_pAppcelerator->GetProgress() / 100.0f + 0.1f, 1.0f));
  if (!g_pAppcelerator->IsBusy()) m_menu.m_nState = CSceneMenu::kStateCheckForUpdateExit;
}

void MenuOnlineCheck::OnStateCheckForUpdateExit(float /*dt*/) {
  // The window has to go first, because UpdateDecision may put a popup on the same layer.
  HideUpdatePopup();
  // A failed download skips the decision, so no check time is recorded, but the news step still
  // follows.
  if (g_pAppcelerator->IsOk()) UpdateDecision();
  // m_bPopupShown tells whether the decision put up a popup. If so, the menu waits in idle and
  // HideNagPopup later sets the next state; the news is then passed over.
  m_menu.m_nState = m_bPopupShown ? CSceneMenu::kStateIdle : CSceneMenu::kStateShowNewsPopupEnter;
}

void MenuOnlineCheck::LeaveOnlineCheck() {
  // Given up like a failed check: nothing recorded, so it comes again next time.
  g_pAppcelerator->CancelSequence();
  HideUpdatePopup();
  m_menu.m_nState = CSceneMenu::kStateIdleEnter;
}

// Compares this build with the two the service names. Build 12 with forced 14 gets the required
// popup; with forced 12 and optional 14 it gets the optional one and the check is recorded. A
// system older than the minimum gets neither popup, as it could not run the update.
void MenuOnlineCheck::UpdateDecision() {
  const int build = std::atoi(g_szBuildVersion);
  const int forced = g_pAppcelerator->GetForcedBuild();
  const int optional = g_pAppcelerator->GetOptionalBuild();
  int major = 0, minor = 0, revision = 0;
  g_pAppcelerator->GetMinOSVersion(major, minor, revision);
  // Zero means equal versions, so a system exactly at the minimum qualifies.
  const bool meetsMinimum = MobCompareVersions(g_nOSMajor, g_nOSMinor, g_nOSRevision, major, minor, revision) >= 0;
  // A required update leaves the check unrecorded, so it comes again.
  if (build < forced) {
    if (meetsMinimum) ShowNagPopup(kMenuPopupRequiredUpdate, CSceneMenu::kStateNone);
    return;
  }
  if (meetsMinimum && build < optional) ShowNagPopup(kMenuPopupOptionalUpdate, CSceneMenu::kStateIdleEnter);
  g_dwCheckForUpdateTime = GetTimeInSeconds();
  // The settings are written only when the data build has changed, not after each check.
  if (g_pAppcelerator->GetDataBuild() != g_nDataBuildNum) {
    g_nDataBuildNum = g_pAppcelerator->GetDataBuild();
    SaveSettings();
  }
}

void MenuOnlineCheck::OnStateNoInternetPopupEnter(float /*dt*/) {
  // A box that could not be built has sent the menu back to idle.
  if (CreateMessageBox("", "Turn off Airplane Mode or\nuse Wi-Fi to access Internet"))
    m_menu.m_nState = CSceneMenu::kStateNoInternetPopup;
}

// Nothing to do per frame: MsgBoxOkayButtonCallback ends this state.
void MenuOnlineCheck::OnStateNoInternetPopup(float /*dt*/) {}

void MenuOnlineCheck::OnStateShowNewsPopupEnter(float /*dt*/) {
  char image[CAppceleratorWrapper::kTextSize] = "", link[CAppceleratorWrapper::kTextSize] = "";
  int number = 0;
  // Both queries fill the same image and number. The second is made even when the first succeeds,
  // because only it supplies the link.
  const bool news = g_pAppcelerator->HasNews(image, number);
  const bool linked = g_pAppcelerator->HasNewsLink(image, link, number);
  // Set ahead of the tests, so that each early return below passes on without a popup.
  m_menu.m_nState = CSceneMenu::kStateShowNewsPopupExit;
  // The number must be higher than the last one seen: after news 7, another 7 is skipped and 8 is
  // shown.
  if (!(news || linked) || !image[0] || number <= g_nLastNewsNum) return;
  // A picture that cannot be shown is not counted as seen.
  if (!ShowNewsPopup(image, linked ? link : nullptr)) return;
  const uint32_t now = GetTimeInSeconds();
  g_nLastNewsNum = number;
  // Setting the time back by 79200 s leaves 7200 s to go until ShowRatePopupWhenDue sees the 86400
  // it needs.
  g_dwRatePopupTime = now - kRateAfterNews;
  g_dwSharePopupTime = now - kShareAfterNews;
  m_menu.m_nState = CSceneMenu::kStateShowNewsPopup;
}

// Waits for CloseNewsPopupCallback, which chooses between the link and the exit.
void MenuOnlineCheck::OnStateShowNewsPopup(float /*dt*/) {}

void MenuOnlineCheck::OnStateShowNewsPopupExit(float /*dt*/) { m_menu.m_nState = CSceneMenu::kStateIdleEnter; }

void MenuOnlineCheck::OnStateShowNewsLinkEnter(float /*dt*/) {
  char image[CAppceleratorWrapper::kTextSize] = "", link[CAppceleratorWrapper::kTextSize] = "";
  int number = 0;
  m_menu.m_nState = CSceneMenu::kStateShowNewsPopupExit;
  // The link is asked for again because the popup keeps only its buttons, not the address. A link
  // that is gone or cannot be opened leads straight to the exit state set above.
  if (!g_pAppcelerator->HasNewsLink(image, link, number) || !CMobSocial::CanOpenURL(link)) return;
  m_fStateTimer = 0;
  CMobSocial::OpenURL(link);
  m_menu.m_nState = CSceneMenu::kStateShowNewsLink;
}

void MenuOnlineCheck::OnStateShowNewsLink(float /*dt*/) {
  m_fStateTimer += m_menu.m_fFrameTime;
  // Holds the menu for half a second after the link was opened before it returns to idle.
  if (m_fStateTimer > kNewsLinkPause) m_menu.m_nState = CSceneMenu::kStateShowNewsPopupExit;
}

bool MenuOnlineCheck::ShowRatePopupWhenDue() {
  const uint32_t now = GetTimeInSeconds();
  if (now - g_dwRatePopupTime <= kRateInterval) return false;
  // Recorded before the popup is built, so one that fails to build is not tried again at the next
  // question but a day later.
  g_dwRatePopupTime = now;
  ShowNagPopup(kMenuPopupRate, CSceneMenu::kStateIdleEnter);
  return true;
}

// --- popups ----------------------------------------------------------------------------

engine::Handler MenuOnlineCheck::OnPress(void (MenuOnlineCheck::*callback)(engine::Object*)) {
  // The handler holds a plain pointer to this object, which must therefore outlive the buttons
  // that carry it.
  return [this, callback](engine::Object* sender) { (this->*callback)(sender); };
}

void MenuOnlineCheck::ShowUpdatePopup() {
  // Building overwrites m_progress, so a window still on screen has to be removed while its node
  // is known.
  HideUpdatePopup();
  if (!BuildProgressWindow(&m_menu, m_progress)) HideUpdatePopup();
}

// Also serves when no window is up or only part of one was built. The struct is cleared because
// its pointers are of no use once the node is gone, and the caches are purged last, when the
// window no longer needs its pictures.
void MenuOnlineCheck::HideUpdatePopup() {
  if (m_progress.pNode) m_progress.pNode->removeFromParent();
  m_progress = {};
  engine::Director::get().purgeCaches();
}

// The menu's buttons are disabled before the popup goes up and are enabled again here only if it
// fails. The return state is merely stored; HideNagPopup applies it when the popup closes.
void MenuOnlineCheck::ShowNagPopup(eMenuPopup kind, int returnState) {
  m_menu.DisableAllButtons();
  m_nNagPopup = kind;
  m_nNagReturnState = returnState;
  const sNagPopupHandlers handlers{OnPress(&MenuOnlineCheck::ClosePopupCallback),
                                   OnPress(&MenuOnlineCheck::PopupRateCallback),
                                   OnPress(&MenuOnlineCheck::UpdateButtonCallback)};
  if (BuildNagPopup(&m_menu, kind, handlers, m_nag)) {
    m_bPopupShown = true;
    return;
  }
  // A popup without its picture or buttons could never be left: the menu stays free.
  if (m_nag.pNode) m_nag.pNode->removeFromParent();
  m_nag = {};
  m_nNagPopup = kMenuPopupNone;
  m_menu.EnableAllButtons();
}

// Reads the return state left by the last ShowNagPopup, so it belongs after a popup that was
// shown. Clearing the idle timer makes the menu count its idle time from zero again.
void MenuOnlineCheck::HideNagPopup() {
  m_bPopupShown = false;
  m_nNagPopup = kMenuPopupNone;
  if (m_nag.pNode) m_nag.pNode->removeFromParent();  // with its buttons and labels
  m_nag = {};
  engine::Director::get().purgeCaches();
  m_menu.m_fIdleTimer = 0;
  m_menu.m_nState = m_nNagReturnState;
}

bool MenuOnlineCheck::ShowGenericPopup(const char* image, const char* link, bool commonScale,
                                       const engine::Handler& onButton) {
  // The link only decides whether a go button is made; its text is not passed on.
  if (!BuildGenericPopup(&m_menu, image, link != nullptr, commonScale, onButton, m_generic)) {
    if (m_generic.pNode) m_generic.pNode->removeFromParent();
    m_generic = {};
    return false;
  }
  m_bPopupShown = true;
  return true;
}

void MenuOnlineCheck::HideGenericPopup() {
  m_bPopupShown = false;
  if (m_generic.pNode) m_generic.pNode->removeFromParent();
  m_generic = {};
  // A default that CloseNewsPopupCallback replaces right after this returns.
  m_menu.m_nState = CSceneMenu::kStateIdleEnter;
}

bool MenuOnlineCheck::ShowNewsPopup(const char* image, const char* link) {
  return ShowGenericPopup(image, link, true, OnPress(&MenuOnlineCheck::CloseNewsPopupCallback));
}

void MenuOnlineCheck::HideNewsPopup() {
  HideGenericPopup();
  engine::Director::get().purgeCaches();
}

bool MenuOnlineCheck::CreateMessageBox(const char* title, const char* message) {
  if (BuildMenuMessageBox(&m_menu, title, message, OnPress(&MenuOnlineCheck::MsgBoxOkayButtonCallback), m_msgBox))
    return true;
  // Without its button the box could never be left.
  DestoryMessageBox();
  m_menu.m_nState = CSceneMenu::kStateIdleEnter;
  return false;
}

void MenuOnlineCheck::DestoryMessageBox() { RemoveMenuMessageBox(m_msgBox); }

void MenuOnlineCheck::ClosePopupCallback(engine::Object* /*sender*/) {
  HideNagPopup();
  PlaySoundEffect(kSoundButton);
}

void MenuOnlineCheck::PopupRateCallback(engine::Object* /*sender*/) {
  // The popup is closed before the store page opens, so the menu is already in its return state
  // when the player comes back.
  HideNagPopup();
  PlaySoundEffect(kSoundButton);
  if (g_pAnalytics) g_pAnalytics->logEvent("Rate_App");
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
}

void MenuOnlineCheck::UpdateButtonCallback(engine::Object* /*sender*/) {
  // The popup is left up on purpose of the flow: its state and m_bPopupShown do not change, so it
  // is still there after the visit to the store.
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
}

void MenuOnlineCheck::CloseNewsPopupCallback(engine::Object* sender) {
  PlaySoundEffect(kSoundButton);
  // The tag has to be read before HideNewsPopup removes the popup together with the button that
  // sent the call. A missing sender counts as the close button.
  const int tag = sender ? static_cast<engine::Node*>(sender)->getTag() : kGenericPopupCloseTag;
  HideNewsPopup();
  // Must follow HideNewsPopup, which sets the state to idle and would undo this choice.
  m_menu.m_nState =
      tag == kGenericPopupGoTag ? CSceneMenu::kStateShowNewsLinkEnter : CSceneMenu::kStateShowNewsPopupExit;
}

void MenuOnlineCheck::MsgBoxOkayButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  DestoryMessageBox();
  engine::Director::get().purgeCaches();
  m_menu.m_nState = CSceneMenu::kStateIdleEnter;
}
