/*
 * Hangs every credits row on one node and moves that node upward with a single timed action, so
 * the rows keep their spacing. init() fills the node; after that two states take turns, one
 * placing the node at its start and launching the move, the other waiting for the move to finish
 * and going back to the first. The retained action is the state they share, and StopScroll() gives
 * it up before a new round, on leaving and on deactivation.
 */
#include "scenes/CSceneCredits.h"

#include "scenes/FrontEndFrame.h"
#include "globals/Globals.h"
#include "popups/PopupNodes.h"
#include "sound/SoundTable.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kScrollZ = 1;
constexpr int kTopBarHeight = 96;
constexpr int kFirstRowY = 100;

const char kSectionFont[] = "showcard_white_48_stroke_2_black.fnt";
const char kNameFont[] = "showcard_white_32_stroke_2_black.fnt";

struct CreditRow {
  int x;
  int advance;  // to the next row
  bool bSection;
  const char* text;
};

// 50 after a section title, 40 between names, 80 after a section's last name, 104
// after the last row.
constexpr CreditRow kCreditRows[] = {
    {384, 50, true, "ART / DESIGN"},   {384, 40, false, "ODA TANAKAWA"}, {384, 80, false, "PIM VERLOOP"},
    {384, 50, true, "PROGRAMMING"},    {384, 40, false, "ZED ARMITAGE"}, {384, 80, false, "LUCA BRANDIS"},
    {384, 50, true, "SOUND"},          {384, 80, false, "NELL QUARRY"},  {384, 50, true, "TESTING"},
    {384, 40, false, "ROSA FENWICK"},  {384, 80, false, "IGOR PELLAM"},  {384, 50, true, "SPECIAL THANKS"},
    {384, 40, false, "THE FAMILIES"},  {384, 104, false, "AND YOU!"},
};

// Adds each row's advance to the first row's y at compile time: 100 + 170 + 170 + 130 + 170 + 194
// for the five sections gives 934.
constexpr int listEnd() {
  int y = kFirstRowY;
  for (const CreditRow& row : kCreditRows) y += row.advance;
  return y;
}
// A row added or respaced without changing kListEnd stops the build, because the scroll's end
// position is worked out from that constant.
static_assert(listEnd() == CSceneCredits::kListEnd, "the rows end where the scroll stops");

}  // namespace

engine::Scene* CSceneCredits::scene() { return CreateScene<CSceneCredits>(); }

CSceneCredits* CSceneCredits::create() { return CreateLayer<CSceneCredits>(); }

CSceneCredits::~CSceneCredits() { StopScroll(); }

bool CSceneCredits::init() {
  if (!CSceneBase::init()) return false;
  const bool bTableSound = SetStateHandlers<CSceneCredits>(
      "CSceneCredits", {kStateScrollStart, kStateLeaving},
      {{kStateScrollStart, &CSceneCredits::OnStateScrollStart},
       {kStateScrolling, &CSceneCredits::OnStateScrolling},
       {kStateLeaving, nullptr}});
  if (!bTableSound) return false;
  m_nState = kStateScrollStart;

  m_pButtonMenu = AddFrontEndFrame(this, {"chapter_1_background.png", "CREDITS", true},
                                   engine::Handler(this, engine::selector(&CSceneCredits::onMenuButtonCallback)));
  if (!m_pButtonMenu || !AddRows()) return false;

  if (g_pAnalytics) g_pAnalytics->logEvent("Entered_Credits");
  setBackKeyEnabled(true);
  return true;
}

bool CSceneCredits::AddRows() {
  m_pScrollNode = engine::Node::create();
  if (!m_pScrollNode) return false;
  // Already at the start offset here, so the rows do not show at their unscrolled places before
  // the first state handler runs.
  m_pScrollNode->setPosition(0.0f, -kScrollStartOffset * ZidOda::g_fPosScaleY);
  addChild(m_pScrollNode, kScrollZ);
  const engine::Rgb sectionColour(178, 255, 0), nameColour(255, 255, 255);
  int y = kFirstRowY;
  for (const CreditRow& row : kCreditRows) {
    if (!AddPopupLabel(m_pScrollNode, row.text, row.bSection ? kSectionFont : kNameFont, row.x, y, 0,
                       row.bSection ? sectionColour : nameColour, ZidOda::g_fCommonScaleX, ZidOda::g_fCommonScaleY))
      return false;
    y += row.advance;
  }
  return true;
}

void CSceneCredits::OnFrameStart(float dt) { m_fFrameTime = dt; }

void CSceneCredits::onDeactivate() {
  CSceneBase::onDeactivate();
  StopScroll();
  if (m_pScrollNode) {
    m_pScrollNode->removeFromParent();
    m_pScrollNode = nullptr;
  }
}

// Clears the pointer after giving up the reference, so the destructor can call this again after
// onDeactivate(). The manager lets go first, while our reference still keeps the action alive.
void CSceneCredits::StopScroll() {
  if (!m_pScrollAction) return;
  engine::Director::get().getActionManager().remove(m_pScrollAction);
  m_pScrollAction->release();
  m_pScrollAction = nullptr;
}

// --- states -----------------------------------------------------------------------------

void CSceneCredits::OnStateScrollStart(float /*dt*/) {
  using namespace ZidOda;
  m_pScrollNode->setPosition(0.0f, -kScrollStartOffset * g_fPosScaleY);
  // 934 - 96 = 838 design units up puts the end of the list at design y 96, the lower edge of the
  // top bar.
  const engine::Vec2 end(0.0f, static_cast<float>(MobScaleCoord(kListEnd - kTopBarHeight, g_fPosScaleY)));
  m_pScrollAction = m_pScrollNode->runAction(engine::MoveTo::create(kScrollSeconds, end));
  // Our own reference keeps the pointer valid for isDone(), whatever the action manager does with
  // a finished action.
  if (m_pScrollAction) m_pScrollAction->retain();
  m_nState = kStateScrolling;
}

void CSceneCredits::OnStateScrolling(float /*dt*/) {
  // A null action counts as finished, so a move that could not be started is tried again.
  if (m_pScrollAction && !m_pScrollAction->isDone()) return;
  StopScroll();
  m_nState = kStateScrollStart;
}

// --- back -------------------------------------------------------------------------------

void CSceneCredits::onMenuButtonCallback(engine::Object* /*sender*/) {
  // A second press during the fade must not ask for another scene switch.
  if (m_nState == kStateLeaving) return;
  StopScroll();
  PlaySoundEffect(kSoundButton);
  // Without a menu scene the credits roll on from the bottom and back stays live.
  m_nState = SwitchToScene(eSceneMenu, kFadeCreditsToMenu) ? kStateLeaving : kStateScrollStart;
}

void CSceneCredits::onBackKey() { onMenuButtonCallback(nullptr); }
