/*
 * Builds the intro, story-end and share popups, delegates the summaries to m_summary, and turns
 * button presses into one pending choice for the scene. The button handlers set up here lead to
 * PopupButtonCallback, which does the immediate work and may store a choice in m_ePending. Until
 * Poll hands that choice over and clears it, further presses are ignored. CreateIntroPopup and
 * CreateSharePopup can fail with a part-built popup in place; OpenIntro and OpenSharePopup remove
 * it again.
 */
#include "popups/CGamePopups.h"

#include "popups/CGamePopupsHost.h"
#include "online/GameShare.h"
#include "globals/Globals.h"
#include "popups/IntroRecords.h"
#include "popups/PopupNodes.h"
#include "sound/SoundTable.h"
#include "popups/SummaryBonus.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr uint8_t kShadeAlpha = 128;

constexpr engine::Rgb kBlack(0, 0, 0);
constexpr engine::Rgb kGold(251, 190, 0);
constexpr uint8_t kShadowOpacity = 128;
constexpr int kShadowDX = -4, kShadowDY = 4;

const char kShareFont[] = "showcard_white_48_stroke_2_black.fnt";

// A title with its half-transparent black shadow 4 units left and down.
bool addTitle(engine::Node* root, const char* text, const char* font, int x, int y, engine::Rgb colour) {
  const float sx = g_fCommonScaleX, sy = g_fCommonScaleY;
  // The shadow is at z 2 and the title at z 3, so the title covers it. A title at (384, 384) has
  // its shadow at (380, 388), with design y growing downward.
  engine::LabelBMFont* shadow = AddPopupLabel(root, text, font, x + kShadowDX, y + kShadowDY, 2, kBlack, sx, sy);
  if (!shadow) return false;
  shadow->setOpacity(kShadowOpacity);
  return AddPopupLabel(root, text, font, x, y, 3, colour, sx, sy) != nullptr;
}

}  // namespace

// The handler given to the summary captures this, so the object has to stay at the same address
// for as long as summary buttons can be pressed.
CGamePopups::CGamePopups(CGamePopupsHost& host)
    : m_host(host), m_summary(host, engine::Handler([this](engine::Object* sender) { PopupButtonCallback(sender); })) {}

CGamePopups::~CGamePopups() = default;

// --- states ------------------------------------------------------------------

bool CGamePopups::OpenLevelIntro(bool bSkipIntro) {
  const int record = GetIntroRecordForLevel(g_eGameMode, g_nGameLevel[g_eGameMode], bSkipIntro);
  // False covers both a level without a page and a page that could not be built; the caller goes
  // on with the level in either case.
  return record != kNoIntroRecord && OpenIntro(record);
}

bool CGamePopups::OpenStoryEnd() { return OpenIntro(kIntroRecordStoryEnd); }

bool CGamePopups::OpenIntro(int nRecord) {
  if (CreateIntroPopup(nRecord)) return true;
  // Half a page helps nobody (it may lack its close button): the level goes on
  // as if it had none.
  DestroyIntroPopup();
  return false;
}

bool CGamePopups::OpenLevelSummary(int nSurvivalKills, float fSurvivalTime) {
  // The bonuses are handed over before the popup is built.
  m_summary.Begin(CalculateSummaryBonus(nSurvivalKills, fSurvivalTime));
  return m_summary.Create();
}

void CGamePopups::UpdateLevelSummary(float dt) { m_summary.Update(dt); }

bool CGamePopups::OpenShortSummary() { return m_summary.CreateShort(); }

bool CGamePopups::OpenSharePopup() {
  // The summary stays visible underneath, so its buttons are off before the share popup appears.
  // They come back either below, when building fails, or in OnShareClose.
  m_summary.SetButtonsEnabled(false);
  if (CreateSharePopup()) return true;
  DestroySharePopup();
  m_summary.SetButtonsEnabled(true);
  return false;
}

eGamePopupChoice CGamePopups::Poll() {
  m_host.ReleasePopupDropWhenDone();
  // Reading and clearing together reports a press once and lets PopupButtonCallback accept the
  // next one.
  const eGamePopupChoice choice = m_ePending;
  m_ePending = eGamePopupChoice::None;
  return choice;
}

void CGamePopups::DestroyAll() {
  DestroySharePopup();
  m_summary.Destroy();
  DestroyIntroPopup();
  // A press that was not polled yet is dropped, so it cannot be reported for a popup that is
  // already gone.
  m_ePending = eGamePopupChoice::None;
}

// --- intro pages -------------------------------------------------------------

bool CGamePopups::CreateIntroPopup(int nRecord) {
  // Checked before the old page is removed: called directly with a bad number, this leaves an open
  // page as it was.
  if (nRecord < 0 || nRecord >= kNumIntroRecords) return false;
  const sIntroRecord& record = g_sIntroRecords[nRecord];
  DestroyIntroPopup();
  m_pIntroPopup = m_host.OpenPopupRoot(kShadeAlpha);
  if (!m_pIntroPopup) return false;
  if (!AddPopupImage(m_pIntroPopup, record.szBackground, 378, 552, 1)) return false;
  // Title, body and picture are optional. A title needs both its text and its font, while a body
  // without a font uses the default one.
  if (record.szTitleFont && record.szTitle &&
      !addTitle(m_pIntroPopup, record.szTitle, record.szTitleFont, record.nTitleX, record.nTitleY,
                record.titleColour))
    return false;
  if (record.szBody) {
    const char* font = record.szBodyFont ? record.szBodyFont : kIntroDefaultBodyFont;
    if (!AddPopupLabel(m_pIntroPopup, record.szBody, font, record.nBodyX, record.nBodyY, 2, kBlack,
                       g_fCommonScaleX, g_fCommonScaleY))
      return false;
  }
  if (record.szPicture && !AddPopupImage(m_pIntroPopup, record.szPicture, record.nPictureX, record.nPictureY, 1))
    return false;
  CMobButton* close = MakePopupButton("ui_btn_close", false, record.nCloseX, record.nCloseY, kTagIntroClose,
                                      [this](engine::Object* sender) { PopupButtonCallback(sender); });
  if (!close || !AddPopupMenu(m_pIntroPopup, {close})) return false;
  m_pIntroClose = close;
  // The drop starts last, once every part is in place, so an incomplete page never falls into
  // view.
  m_host.DropPopupRoot(m_pIntroPopup);
  return true;
}

void CGamePopups::DestroyIntroPopup() {
  if (m_pIntroPopup) m_host.ClosePopupRoot(m_pIntroPopup);
  m_pIntroPopup = nullptr;
  // The close button belongs to the removed root; clearing its pointer makes GetButton return null
  // for kTagIntroClose.
  m_pIntroClose = nullptr;
}

// --- share popup -------------------------------------------------------------

bool CGamePopups::CreateSharePopup() {
  DestroySharePopup();
  // 6000 lies above the z 5000 of roots made by OpenPopupRoot. The root comes alone, without
  // another shade.
  m_pSharePopup = m_host.CreatePopupRootAt(6000);
  if (!m_pSharePopup) return false;
  if (!AddPopupImage(m_pSharePopup, "ui_item_description_box.png", 378, 579, 1)) return false;
  if (!addTitle(m_pSharePopup, "SHARE", kShareFont, 384, 384, kGold)) return false;
  if (!AddPopupLabel(m_pSharePopup, "Share your accomplishment\nwith your friends.", kIntroDefaultBodyFont, 384,
                     544, 2, kBlack, g_fCommonScaleX, g_fCommonScaleY))
    return false;

  struct sShareButton {
    const char* name;
    int x, y, tag;
    bool disabledImage;
  };
  // The four services stand 100 units apart in one row, from x 234 to 534. Only they have a
  // disabled image.
  static constexpr sShareButton kButtons[] = {
      {"ui_btn_share_facebook", 234, 742, kTagShareFacebook, true},
      {"ui_btn_share_twitter", 334, 742, kTagShareTwitter, true},
      {"ui_btn_share_email", 434, 742, kTagShareEmail, true},
      {"ui_btn_share_text", 534, 742, kTagShareText, true},
      {"ui_btn_close", 636, 328, kTagShareClose, false},
  };
  CMobButton* buttons[5] = {};
  for (int i = 0; i < 5; ++i) {
    const sShareButton& b = kButtons[i];
    buttons[i] = MakePopupButton(b.name, b.disabledImage, b.x, b.y, b.tag,
                                 [this](engine::Object* sender) { PopupButtonCallback(sender); });
    if (!buttons[i]) return false;
  }
  // Index 3 is the text message row of kButtons, so the two must change together. The button is
  // greyed out where the device cannot send messages.
  buttons[3]->setEnabled(CMobSocial::CanSendMessage());
  m_pShareMenu = AddPopupMenu(m_pSharePopup, {buttons[0], buttons[1], buttons[2], buttons[3], buttons[4]});
  if (!m_pShareMenu) return false;
  m_host.DropPopupRoot(m_pSharePopup);
  return true;
}

void CGamePopups::DestroySharePopup() {
  if (!m_pSharePopup) return;
  m_host.ReleasePopupDropWhenDone();
  // Removed directly, not through ClosePopupRoot, which would also take the shade away and switch
  // the scene's buttons on while the summary is still open.
  m_pSharePopup->removeFromParent();
  m_pSharePopup = nullptr;
  m_pShareMenu = nullptr;
  engine::Director::get().purgeCaches();
}

// --- buttons -----------------------------------------------------------------

engine::MenuItem* CGamePopups::GetButton(int tag) const {
  if (tag == kTagIntroClose) return m_pIntroClose;
  // This relies on the share tags being consecutive, 7 to 11. Tags outside this range, apart from
  // the intro's, are left to the summary.
  if (tag >= kTagShareFacebook && tag <= kTagShareClose)
    return m_pShareMenu ? dynamic_cast<engine::MenuItem*>(m_pShareMenu->getChildByTag(tag)) : nullptr;
  return m_summary.GetButton(tag);
}

void CGamePopups::PopupButtonCallback(engine::Object* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  // Not while the popup is still falling, and one press per poll.
  if (!item || m_host.IsPopupRootDropping() || m_ePending != eGamePopupChoice::None) return;
  PlaySoundEffect(kSoundButton);
  switch (item->getTag()) {
    // Home and Share only record the choice and leave the summary standing; Replay and Next remove
    // it first.
    case kTagHome: m_ePending = eGamePopupChoice::Menu; break;
    case kTagShare: m_ePending = eGamePopupChoice::Share; break;
    case kTagReplay: OnSummaryLeft(eGamePopupChoice::Replay); break;
    case kTagNext: OnSummaryLeft(eGamePopupChoice::NextLevel); break;
    case kTagIntroClose: OnIntroClose(); break;
    // The four services set no choice, so the popup stays open and another service can be pressed
    // without waiting for a Poll.
    case kTagShareFacebook: ShareGame(eShareFacebook); break;
    case kTagShareTwitter: ShareGame(eShareTwitter); break;
    case kTagShareEmail: ShareGame(eShareEmail); break;
    case kTagShareText: ShareGame(eShareText); break;
    case kTagShareClose: OnShareClose(); break;
    default: break;
  }
}

void CGamePopups::OnSummaryLeft(eGamePopupChoice choice) {
  // Removed before the choice is stored, so the summary is gone by the time the scene learns of
  // it.
  m_summary.Destroy();
  m_ePending = choice;
}

void CGamePopups::OnIntroClose() {
  DestroyIntroPopup();
  m_ePending = eGamePopupChoice::IntroClosed;
}

void CGamePopups::OnShareClose() {
  DestroySharePopup();
  // The summary's buttons return only after the popup above them has been removed.
  m_summary.SetButtonsEnabled(true);
  m_ePending = eGamePopupChoice::ShareClosed;
}
