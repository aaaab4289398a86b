/*
 * Lets the player set two volumes and the mute switch and ask for support, and applies what a
 * support file grants. The init method fails if a piece cannot be made; onActivate then picks the
 * first state, which fetches a support file if an id is stored and the service can be asked, and
 * is idle otherwise. The timed states share m_fTimer, so it is reset before each of them starts.
 * Slider and mute callbacks act at once, while closing saves and raises s_bTimeToRemoveScene.
 * Every EnableMenu(false) needs a matching EnableMenu(true), since OnStateIdleEnter turns on just
 * the button container.
 */
#include "scenes/CSceneSettings.h"

#include <cstdio>
#include <cstring>

#include "online/CAppceleratorWrapper.h"

#include "globals/Globals.h"
#include "popups/PopupNodes.h"
#include "save/SavedGame.h"
#include "sound/SoundTable.h"
#include "sound/SoundVolumes.h"
#include "online/SupportEmail.h"
#include "online/SupportGrant.h"
#include "scenes/VersionLine.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Slider.h"
#include "engine/StartValues.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobPlatformStubs.h"
#include "zidoda/MobReachability.h"
#include "zidoda/MobSound.h"
#include "zidoda/ZidOdaPlatform.h"

bool CSceneSettings::s_bTimeToRemoveScene = false;
const engine::StartValues kStartValues(CSceneSettings::s_bTimeToRemoveScene);

namespace {

constexpr int kShadeZ = 0;
constexpr int kWindowZ = 1;
constexpr int kVersionZ = 2;
constexpr int kRowZ = 10;
constexpr int kButtonMenuZ = 100;
constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;

const char kTitleFont[] = "showcard_white_48_stroke_2_black.fnt";
const char kRowFont[] = "impact_black_36_stroke_2_white.fnt";
const char kVersionFont[] = "impact_22_white_stroke_black.fnt";

// Rows of the window; the music and mute rows sit lower without the credits button.
struct RowLayout {
  // In both layouts the music slider and the mute items sit 56 below their labels, as in 352 and
  // 408. Without the credits button, support moves from 664 down to 760, into the space left free.
  int musicLabelY, musicSliderY, muteLabelY, muteItemsY, supportY;
};
constexpr RowLayout kWithCredits = {352, 408, 480, 536, 664};
constexpr RowLayout kWithoutCredits = {384, 440, 544, 600, 760};
constexpr int kSfxLabelY = 224;
constexpr int kSfxSliderY = 280;
constexpr int kCreditsY = 792;

const RowLayout& rowsFor(bool bCredits) { return bCredits ? kWithCredits : kWithoutCredits; }

// Left edge of the sliders' control, tuned per screen kind.
int sliderX() {
  // The results are 134, 132 and 157. The retina test comes first, so it wins if both tests would
  // hold.
  if (MobIsRetina()) return 144 - 10;
  if (ZidOda::g_bIsLowRes) return 144 - 12;
  return 144 + 13;
}

// Turns the slider's 0 to 10 into 0 to 100 and drops the fraction: 7.38 becomes 73. AddSlider goes
// the other way with value / 10, and the sound calls divide by 100, which gives 0.73.
int volumeFrom(engine::Object* sender) {
  const float value = static_cast<engine::Slider*>(sender)->getValue();
  return static_cast<int>(value * 10.0f);
}

// Null passes through, so AddButtons can wrap the creation call and test the result afterwards.
CMobButton* bouncing(CMobButton* button) {
  if (!button) return nullptr;
  button->setBounceNormalScale(ZidOda::g_fContentScaleX);
  button->setBouncing(true);
  return button;
}

}  // namespace

engine::Scene* CSceneSettings::scene() { return CreateScene<CSceneSettings>(); }

CSceneSettings* CSceneSettings::create() { return CreateLayer<CSceneSettings>(); }

bool CSceneSettings::init() {
  if (!CSceneBase::init()) return false;
  // The table spans states 1 to 20, with 3 to 13 declared as a gap. A new state needs a handler
  // here, and the gap or the range has to be adjusted to it.
  const bool bTableSound = SetStateHandlers<CSceneSettings>(
      "CSceneSettings", {kStateIdleEnter, kStateRate},
      {{kStateIdleEnter, &CSceneSettings::OnStateIdleEnter},
       {kStateIdle, &CSceneSettings::OnStateIdle},
       {kStateSupportEnter, &CSceneSettings::OnStateSupportEnter},
       {kStateSupport, &CSceneSettings::OnStateSupport},
       {kStateSupportFileEnter, &CSceneSettings::OnStateSupportFileEnter},
       {kStateSupportFile, &CSceneSettings::OnStateSupportFile},
       {kStateSupportFileResults, &CSceneSettings::OnStateSupportFileResults},
       {kStateRateEnter, &CSceneSettings::OnStateRateEnter},
       {kStateRate, &CSceneSettings::OnStateRate}},
      {{3, 13}});  // numbers the settings leave out
  if (!bTableSound) return false;
  m_nState = kStateIdleEnter;
  // Read once and passed on, so labels, sliders and buttons all use the same row layout.
  const bool bCredits = g_bShowCreditsButton;

  // Black at alpha 160 of 255 across the 768 by 1024 layout, so the scene underneath is dimmed but
  // still visible.
  CMobSprite* shade = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, 160);
  if (!shade) return false;
  addChild(shade, kShadeZ);
  if (!AddPopupImage(this, "ui_generic_popup.png", 376, 522, kWindowZ)) return false;
  if (!AddLabels(bCredits) || !AddSliders(bCredits) || !AddButtons(bCredits)) return false;

  if (g_pAnalytics) g_pAnalytics->logEventWithParam("Entered", "Entered", "Help_Game");
  setBackKeyEnabled(true);
  return true;
}

bool CSceneSettings::AddLabels(bool bCredits) {
  using namespace ZidOda;
  // A black copy of the title, 4 units left of the green one and 4 lower, at about half opacity,
  // acts as its drop shadow. Moving the title means moving both.
  engine::LabelBMFont* shadow =
      AddPopupLabel(this, "SETTINGS", kTitleFont, 380, 144, kRowZ, engine::Rgb(0, 0, 0), g_fCommonScaleX,
                    g_fCommonScaleY);
  if (!shadow) return false;
  shadow->setOpacity(128);
  if (!AddPopupLabel(this, "SETTINGS", kTitleFont, 384, 140, kRowZ, engine::Rgb(0, 255, 0), g_fCommonScaleX,
                     g_fCommonScaleY))
    return false;

  const RowLayout& rows = rowsFor(bCredits);
  const engine::Rgb white(255, 255, 255);
  const float s = g_fCommonScaleX;
  if (!AddPopupLabel(this, "SFX VOLUME", kRowFont, 384, kSfxLabelY, kRowZ, white, s, s) ||
      !AddPopupLabel(this, "MUSIC VOLUME", kRowFont, 384, rows.musicLabelY, kRowZ, white, s, s) ||
      !AddPopupLabel(this, "MUTE AUDIO", kRowFont, 384, rows.muteLabelY, kRowZ, white, s, s))
    return false;

  char version[kVersionLineSize];
  FormatVersionLine(version, sizeof version);
  // The returned pointer becomes the bool result, so a missing version line makes init fail as
  // well.
  return AddPopupLabel(this, version, kVersionFont, 384, 888, kVersionZ, white, g_fCommonScaleX, g_fCommonScaleY);
}

bool CSceneSettings::AddSliders(bool bCredits) {
  const RowLayout& rows = rowsFor(bCredits);
  // The chain stops at the first piece that fails. Each bar picture is added at the same height as
  // its slider and just before it.
  return AddPopupImage(this, "ui_slider_bar.png", 384, kSfxSliderY, kRowZ) &&
         AddSlider(kSfxSliderY, g_nVolumeSfx, kTagSfxSlider,
                   engine::selector(&CSceneSettings::volumeSfxSliderCallback)) &&
         AddPopupImage(this, "ui_slider_bar.png", 384, rows.musicSliderY, kRowZ) &&
         AddSlider(rows.musicSliderY, g_nVolumeMusic, kTagMusicSlider,
                   engine::selector(&CSceneSettings::volumeMusicSliderCallback));
}

engine::Slider* CSceneSettings::AddSlider(int y, int value, int tag, engine::Selector onChange) {
  const char* dir = ZidOda::g_szAppImageResDir;
  char bar[kPathSize], thumb[kPathSize];
  if (!FormatPopupAssetPath(bar, kPathSize, dir, "ui_settings_fake_slider_bar.png") ||
      !FormatPopupAssetPath(thumb, kPathSize, dir, "buttons/ui_btn_slider.png"))
    return nullptr;
  engine::Slider* slider = engine::Slider::create(bar, bar, thumb);
  if (!slider) return nullptr;
  slider->setMinimumValue(0.0f);
  slider->setMaximumValue(kSliderMax);
  slider->setValue(static_cast<float>(value) / 10.0f);
  MobSetNodePosAnchor(slider, sliderX(), y, 0.0f, 0.5f);
  slider->setScale(ZidOda::g_fContentScaleX);
  // No member keeps the slider, so this tag is how EnableMenu finds it again.
  slider->setTag(tag);
  // Attached after setValue, so giving the slider its stored volume cannot reach the callback and
  // write the global back.
  slider->setTarget(this, onChange);
  addChild(slider, kRowZ);
  return slider;
}

bool CSceneSettings::AddButtons(bool bCredits) {
  const RowLayout& rows = rowsFor(bCredits);
  const engine::Handler onMute(this, engine::selector(&CSceneSettings::ButtonCallback));
  // Both mute items share one place and one callback; ShowMuteItems keeps exactly one of them
  // visible.
  m_pMuteOn = MakePopupButton("ui_btn_on", false, 384, rows.muteItemsY, kTagMuteOn, onMute);
  m_pMuteOff = MakePopupButton("ui_btn_off", false, 384, rows.muteItemsY, kTagMuteOff, onMute);
  m_pSupportButton = bouncing(MakePopupButton("ui_btn_support", true, 544, rows.supportY, kTagSupport,
                                              engine::Handler(this, engine::selector(
                                                                        &CSceneSettings::onSupportButtonCallback))));
  CMobButton* close = MakePopupButton("ui_btn_close", false, 738, 92, kTagClose,
                                      engine::Handler(this, engine::selector(&CSceneSettings::onBackButtonCallback)));
  // This test has to come before ShowMuteItems, which uses both mute items without a null check.
  if (!m_pMuteOn || !m_pMuteOff || !m_pSupportButton || !close) return false;
  ShowMuteItems();

  m_pButtonMenu = CMobMenu::createWithList({close, m_pMuteOn, m_pMuteOff, m_pSupportButton});
  if (!m_pButtonMenu) return false;
  m_pButtonMenu->setPosition(0.0f, 0.0f);
  addChild(m_pButtonMenu, kButtonMenuZ);
  // On this path m_pCreditsButton stays null, which EnableMenu allows for.
  if (!bCredits) return true;

  m_pCreditsButton = bouncing(MakePopupButton(
      "ui_btn_credits", true, 384, kCreditsY, kTagCredits,
      engine::Handler(this, engine::selector(&CSceneSettings::onCreditsButtonCallback))));
  if (!m_pCreditsButton) return false;
  m_pButtonMenu->addChild(m_pCreditsButton);
  return true;
}

// --- activation -------------------------------------------------------------------------

void CSceneSettings::onActivate() {
  CSceneBase::onActivate();
  // The order matters: IsConfigured is not called on a null wrapper, and the network is checked
  // only for a configured service.
  const bool bServiceToAsk = g_pAppcelerator && g_pAppcelerator->IsConfigured() && CheckReachability();
  // Replaces the state that init set. A zero first character means that no support id is stored,
  // so there is no file to fetch.
  m_nState = bServiceToAsk && g_szSupportGUID[0] ? kStateSupportFileEnter : kStateIdleEnter;
}

void CSceneSettings::onDeactivate() {
  CSceneBase::onDeactivate();
  m_messageBox.Destroy();
  engine::Director::get().purgeCaches();
  // Since init reads this flag and it is cleared here, an opener that wants the credits button
  // must set it again before creating the scene.
  g_bShowCreditsButton = false;
}

// --- buttons, sliders and keys ----------------------------------------------------------

void CSceneSettings::volumeSfxSliderCallback(engine::Object* sender) {
  g_nVolumeSfx = volumeFrom(sender);
  // While muted, the new volume is kept in the global only and the sound level is left alone. The
  // music slider follows the same rule.
  if (!g_bMute) MobSoundSetEffectsVolume(static_cast<float>(g_nVolumeSfx) / 100.0f);
}

void CSceneSettings::volumeMusicSliderCallback(engine::Object* sender) {
  g_nVolumeMusic = volumeFrom(sender);
  if (!g_bMute) MobSoundSetBackgroundMusicVolume(static_cast<float>(g_nVolumeMusic) / 100.0f);
}

void CSceneSettings::ButtonCallback(engine::Object* /*sender*/) { ToggleMuteButtons(); }

// ShowMuteItems reads g_bMute, so it has to follow ToggleMute.
void CSceneSettings::ToggleMuteButtons() {
  ToggleMute();
  ShowMuteItems();
  PlaySoundEffect(kSoundButton);
}

void CSceneSettings::ShowMuteItems() {
  // The switch shows the player's own choice; audio of another app at launch only
  // silences the start (ApplySoundVolumes).
  m_pMuteOn->setVisible(g_bMute);
  m_pMuteOff->setVisible(!g_bMute);
}

void CSceneSettings::onSupportButtonCallback(engine::Object* /*sender*/) {
  // The e-mail goes out with the next frame, not after what an earlier step left.
  m_fTimer = 0;
  m_nState = kStateSupportEnter;
}

void CSceneSettings::onCreditsButtonCallback(engine::Object* /*sender*/) {
  SwitchToScene(eSceneCredits, kFadeSettingsToCredits);
}

void CSceneSettings::onBackButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  // Only the save depends on this flag; the request to remove the scene is raised either way, so
  // the window can still close.
  if (g_bSafeToSaveData) SaveSettings();
  s_bTimeToRemoveScene = true;
}

void CSceneSettings::onBackKey() { onBackButtonCallback(nullptr); }

// Locks the controls while a support file is awaited or its result is shown. The buttons are
// tested because credits may not exist, and a slider that is not found by its tag is skipped.
void CSceneSettings::EnableMenu(bool bEnabled) {
  if (m_pSupportButton) m_pSupportButton->setEnabled(bEnabled);
  if (m_pCreditsButton) m_pCreditsButton->setEnabled(bEnabled);
  MobSetMenuEnabled(m_pButtonMenu, bEnabled);
  for (int tag : {kTagSfxSlider, kTagMusicSlider}) {
    if (auto* slider = dynamic_cast<engine::Slider*>(getChildByTag(tag))) slider->setEnabled(bEnabled);
  }
}

// --- states -----------------------------------------------------------------------------

void CSceneSettings::OnStateIdleEnter(float /*dt*/) {
  MobSetMenuEnabled(m_pButtonMenu, true);
  m_nState = kStateIdle;
}

void CSceneSettings::OnStateIdle(float /*dt*/) {}

// The support button leaves m_fTimer at 0, so the first call brings it to zero or below and sends
// the e-mail. The state changes before the send, and the timer, back at 0, then measures the
// cool-down in OnStateSupport.
void CSceneSettings::OnStateSupportEnter(float dt) {
  m_fTimer -= dt;
  if (m_fTimer > 0) return;
  m_fTimer = 0;
  m_nState = kStateSupport;
  SendSupportEmail();
}

void CSceneSettings::OnStateSupport(float dt) {
  m_fTimer += dt;
  if (m_fTimer > kSupportCoolDown) m_nState = kStateIdleEnter;
}

void CSceneSettings::OnStateSupportFileEnter(float /*dt*/) {
  EnableMenu(false);
  char name[kSupportGUIDSize + 8];
  // The precision stops reading after kSupportGUIDSize - 1 characters, even if the array has no
  // terminator. With ".txt" and the final zero the name needs at most kSupportGUIDSize + 4 bytes,
  // which fits the buffer.
  std::snprintf(name, sizeof name, "%.*s.txt", kSupportGUIDSize - 1, g_szSupportGUID);
  // The outcome is picked up by OnStateSupportFile, which polls IsBusy and IsOk each time it runs.
  if (g_pAppcelerator) g_pAppcelerator->DownloadFile(name, CAppceleratorWrapper::kFileType_Support, nullptr);
  m_fTimer = 0;
  m_nState = kStateSupportFile;
}

void CSceneSettings::OnStateSupportFile(float dt) {
  m_fTimer += dt;
  const bool busy = g_pAppcelerator && g_pAppcelerator->IsBusy();
  // Waits only while the service is busy and the limit has not passed. A busy service is still
  // waited for at 9.9 s and given up at 10.1 s, so if busy is true below this line, time ran out.
  // A finished download goes on at once.
  if (busy && m_fTimer <= kSupportFileWait) return;
  // No answer in time, or no file: the tracking id stays for the next opening.
  if (busy || !g_pAppcelerator || !g_pAppcelerator->IsOk()) {
    EnableMenu(true);
    m_nState = kStateIdleEnter;
    return;
  }
  const sSupportGrant grant = {g_pAppcelerator->GetSupportCoins(), g_pAppcelerator->GetSupportAddCoins(),
                               g_pAppcelerator->GetSupportCrystals(), g_pAppcelerator->GetSupportAddCrystals()};
  char text[kSupportGrantTextSize];
  const bool granted = ApplySupportGrant(grant, text, sizeof text);
  // The file has been handled, whatever it held (a switch such as a progress reset
  // included): forgetting the id makes one support action happen once.
  std::memset(g_szSupportGUID, 0, sizeof g_szSupportGUID);
  // Comes after both the grant and the wiped id, so the save sees the two changes together.
  if (g_bSafeToSaveData) SaveSettings();
  // Without a grant no message appears, and the player simply gets the controls back.
  if (granted) {
    ShowSupportResults(text);
    return;
  }
  EnableMenu(true);
  m_nState = kStateIdleEnter;
}

// Nothing is timed here; the way out is through the two MsgBox callbacks, which set the next
// state.
void CSceneSettings::OnStateSupportFileResults(float /*dt*/) {}

// Moves on to kStateRate in the same call, so the store page is opened once for each press of the
// okay button. The pause there then starts from zero.
void CSceneSettings::OnStateRateEnter(float /*dt*/) {
  if (g_pAnalytics) g_pAnalytics->logEvent("SupportRate_App");
  m_fTimer = 0;
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
  m_nState = kStateRate;
}

void CSceneSettings::OnStateRate(float dt) {
  m_fTimer += dt;
  if (m_fTimer > kRatePause) m_nState = kStateIdleEnter;
}

// --- message box ------------------------------------------------------------------------

bool CSceneSettings::CreateMessageBox(sPopupParms* parms) {
  // Null parms give false without touching the box, and ShowSupportResults treats false as a box
  // that was not built.
  return parms &&
         m_messageBox.Create(this, *parms,
                             engine::Handler(this, engine::selector(&CSceneSettings::MsgBoxOkayButtonCallback)),
                             engine::Handler(this, engine::selector(&CSceneSettings::MsgBoxCancelButtonCallback)));
}

void CSceneSettings::DestroyMessageBox() {
  m_messageBox.Destroy();
  EnableMenu(true);
}

void CSceneSettings::ShowSupportResults(const char* text) {
  // Static, so the colour pointers stored in parms stay valid after this method returns.
  static const engine::Rgb kGreen(0, 255, 0), kYellow(255, 255, 0);
  EnableMenu(false);
  // Zeroed first, so fields that are not set below hold null or 0 rather than leftover stack
  // values.
  sPopupParms parms = {};
  parms.szWindowImage = "ui_generic_popup_small.png";
  parms.szTitleFont = kTitleFont;
  parms.szTitle = "SUPPORT RESOLUTION";
  parms.fTitleAnchor[0] = 0.5f;
  parms.fTitleAnchor[1] = 1.0f;
  parms.pTitleColour = &kGreen;
  parms.szTextFont = "showcard_white_32_stroke_2_black.fnt";
  parms.szText = text;
  parms.fTextAnchor[0] = 0.5f;
  parms.fTextAnchor[1] = 0.5f;
  parms.pTextColour = &kYellow;
  parms.nButtonSet = CSettingsMessageBox::kButtonSetRate;
  parms.bTextBelowTitle = false;
  parms.fScale = 1.2f;
  if (CreateMessageBox(&parms)) {
    m_nState = kStateSupportFileResults;
    return;
  }
  // Undoes the EnableMenu(false) above; without it the window would stay locked, close button
  // included. With the controls back on, the state can go straight to kStateIdle.
  DestroyMessageBox();
  m_nState = kStateIdle;
}

void CSceneSettings::MsgBoxOkayButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  DestroyMessageBox();
  // DestroyMessageBox leaves m_nState alone, so it still tells which box was answered. State 18
  // leads on to the store page, and any other state returns to idle.
  m_nState = m_nState == kStateSupportFileResults ? kStateRateEnter : kStateIdleEnter;
}

void CSceneSettings::MsgBoxCancelButtonCallback(engine::Object* /*sender*/) {
  PlaySoundEffect(kSoundButton);
  DestroyMessageBox();
  m_nState = kStateIdleEnter;
}
