/*
 * Shows a book of pages by moving one long strip behind a clipping node. g_nHelpPage decides what
 * is shown: ShowPage and TouchEnded change it, and UpdateHelpPage sets the strip and the buttons
 * from it. A long enough swipe starts a slide, and no new swipe is accepted until FinishPageSlide,
 * called repeatedly by the owner, finds it done and releases it. The nodes belong to the popup's
 * root; this class keeps plain pointers to them, which Clear forgets.
 */
#include "popups/CMenuHelpPopup.h"

#include <cmath>
#include <cstdio>

#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "popups/PopupNodes.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr int kFrameZ = 1;
constexpr int kClipZ = 2000;
constexpr int kStripZ = 4;
constexpr int kPageZ = 2;
constexpr int kMenuZ = 50;
constexpr int kPageButtonZ = 4;
constexpr int kCloseZ = 100;
// The window the pages are seen through: x 44 to 728, full height.
constexpr int kClipLeft = 44;
constexpr int kClipWidth = 684;
// Where a swipe may start, in design units (y down).
constexpr float kSwipeLeft = 16, kSwipeRight = 740, kSwipeTop = 201, kSwipeBottom = 903;
// A release farther than this from the start turns the page.
constexpr float kSwipeDistance = 64;
constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;

const char kCaptionFont[] = "gill_sans_28.fnt";
// Content: the captions under the pictures (none in this game).
const char* const kCaptions[CMenuHelpPopup::kPageCount] = {"", "", "", "", "", ""};

int lastPage() { return CMenuHelpPopup::kPageCount - 1; }

// The strip's x that puts a page in view.
float stripXForPage(int nPage) {
  // Negative because the strip moves left to bring later pages in. Page 2 gives -1536 before
  // scaling, which brings its picture from x 1914 on the strip to 378.
  return -static_cast<float>(MobScaleCoord(static_cast<float>(nPage * kDesignWidth), ZidOda::g_fPosScaleX));
}

bool inSwipeArea(engine::Vec2 where) {
  using namespace ZidOda;
  // Touches count y from the bottom, the limits from the top. On a screen 1024 high at scale 1, a
  // touch at y 900 becomes 124 and is outside, while 500 becomes 524 and is inside.
  const float yDown = static_cast<float>(g_nHeight) - where.y;
  return where.x >= kSwipeLeft * g_fPosScaleX && where.x <= kSwipeRight * g_fPosScaleX &&
         yDown >= kSwipeTop * g_fPosScaleY && yDown <= kSwipeBottom * g_fPosScaleY;
}

// A page button: its normal image is the dim one and its disabled image the
// bright one, so the current page's (disabled) button stands out.
CMobButton* makePageButton(int nPage, const engine::Handler& onPress) {
  char up[kPathSize], down[kPathSize], dim[kPathSize];
  const char* dir = ZidOda::g_szAppImageResDir;
  if (!FormatPopupAssetPath(up, kPathSize, dir, "buttons/ui_btn_help_page_up.png") ||
      !FormatPopupAssetPath(down, kPathSize, dir, "buttons/ui_btn_help_page_down.png") ||
      !FormatPopupAssetPath(dim, kPathSize, dir, "buttons/ui_btn_help_page_disabled.png"))
    return nullptr;
  CMobButton* button = CMobButton::createWithFile(dim, down, up);
  if (!button) return nullptr;
  button->setHandler(onPress);
  button->setTag(kMenuTagHelpPageFirst + nPage);
  // The buttons stand 80 units apart, from x 184 for page 0 to 584 for page 5.
  MobSetNodePosAnchor(button, 184 + 80 * nPage, 850, 0.5f, 0.5f);
  button->setScale(ZidOda::g_fContentScaleX);
  return button;
}

}  // namespace

CMenuHelpPopup::~CMenuHelpPopup() { StopPageSlide(); }

bool CMenuHelpPopup::Build(engine::Node* root, const engine::Handler& onPress) {
  Clear();
  if (!root || !AddPopupImage(root, "ui_help_popup.png", 378, 552, kFrameZ)) return false;
  if (!BuildPages(root) || !BuildButtons(root, onPress)) return false;
  // Needs both the strip and the buttons, so it comes last. The book opens at the page left in
  // g_nHelpPage.
  UpdateHelpPage();
  return true;
}

bool CMenuHelpPopup::BuildPages(engine::Node* root) {
  using namespace ZidOda;
  CMobClippingNode* clip = CMobClippingNode::create();
  engine::Node* strip = engine::Node::create();
  if (!clip || !strip) return false;
  clip->SetClippingRegion(engine::Rect(kClipLeft * g_fPosScaleX, 0, kClipWidth * g_fPosScaleX,
                                       kDesignHeight * g_fPosScaleY));
  root->addChild(clip, kClipZ);
  strip->setPosition(0, 0);
  clip->addChild(strip, kStripZ);
  m_pHelpStrip = strip;
  for (int page = 0; page < kPageCount; ++page) {
    char picture[32];
    // Files count from 1 and pages from 0: page 5 shows ui_help_image_6.png, centred at x 378 +
    // 3840 = 4218 on the strip.
    std::snprintf(picture, sizeof picture, "ui_help_image_%d.png", page + 1);
    if (!AddPopupImage(strip, picture, 378 + kDesignWidth * page, 552, kPageZ) ||
        !AddPopupLabel(strip, kCaptions[page], kCaptionFont, 386 + kDesignWidth * page, 640, kPageZ,
                       engine::Rgb(0, 0, 0), g_fCommonScaleX, g_fCommonScaleY))
      return false;
  }
  return true;
}

bool CMenuHelpPopup::BuildButtons(engine::Node* root, const engine::Handler& onPress) {
  CMobMenu* menu = CMobMenu::createWithList({});
  if (!menu) return false;
  menu->setPosition(0.0f, 0.0f);
  // The menu joins the root while still empty, so each button has a parent as soon as it is added,
  // even if a later one fails.
  root->addChild(menu, kMenuZ);
  m_pPopupMenu = menu;
  for (int page = 0; page < kPageCount; ++page) {
    m_pPageButtons[page] = makePageButton(page, onPress);
    if (!m_pPageButtons[page]) return false;
    menu->addChild(m_pPageButtons[page], kPageButtonZ);
  }
  CMobButton* close = MakePopupButton("ui_btn_close", false, 738, 198, kMenuTagHelpClose, onPress);
  if (!close) return false;
  menu->addChild(close, kCloseZ);
  return true;
}

void CMenuHelpPopup::Clear() {
  StopPageSlide();
  m_pHelpStrip = nullptr;
  m_pPopupMenu = nullptr;
  for (engine::MenuItem*& button : m_pPageButtons) button = nullptr;
}

void CMenuHelpPopup::UpdateHelpPage() {
  if (m_pHelpStrip) m_pHelpStrip->setPositionX(stripXForPage(static_cast<int>(g_nHelpPage)));
  for (int page = 0; page < kPageCount; ++page) {
    // The null checks let this run on a partly built popup or after Clear.
    if (m_pPageButtons[page]) m_pPageButtons[page]->setEnabled(page != static_cast<int>(g_nHelpPage));
  }
}

void CMenuHelpPopup::ShowPage(int nPage) {
  if (nPage < 0 || nPage > lastPage()) return;
  // A slide left running would move the strip away from the position set below.
  StopPageSlide();
  g_nHelpPage = static_cast<uint32_t>(nPage);
  UpdateHelpPage();
}

void CMenuHelpPopup::FinishPageSlide() {
  if (!m_pPageSlide || !m_pPageSlide->isDone()) return;
  StopPageSlide();
  // During the slide the buttons still mark the old page; this switches them and puts the strip
  // exactly on its page.
  UpdateHelpPage();
}

void CMenuHelpPopup::StopPageSlide() {
  if (!m_pPageSlide) return;
  // Through the action manager: the strip may already be gone.
  engine::Director::get().getActionManager().remove(m_pPageSlide);
  // Gives back the reference taken in TouchEnded, which kept the pointer valid for the removal
  // above even after the slide had ended.
  m_pPageSlide->release();
  m_pPageSlide = nullptr;
}

bool CMenuHelpPopup::TouchBegan(engine::Vec2 where) {
  if (!m_pHelpStrip || IsPageSliding() || !inSwipeArea(where)) return false;
  // The start point measures the whole swipe at release; the last point measures each single move.
  m_ptTouchStart = m_ptTouchLast = where;
  return true;
}

void CMenuHelpPopup::TouchMoved(engine::Vec2 where) {
  if (!m_pHelpStrip || !inSwipeArea(where)) return;
  const float dx = where.x - m_ptTouchLast.x;
  const int page = static_cast<int>(g_nHelpPage);
  // Nothing lies before the first page or after the last.
  if ((page == 0 && dx >= 0) || (page == lastPage() && dx < 0)) return;
  m_pHelpStrip->setPositionX(m_pHelpStrip->getPositionX() + dx);
  // Only applied moves advance this point. On page 0 with a start at x 300, a move to 330 is
  // ignored, and so is one back to 310; at 290 the strip follows by -10.
  m_ptTouchLast = where;
}

void CMenuHelpPopup::TouchEnded(engine::Vec2 where) {
  if (!m_pHelpStrip) return;
  const float dx = where.x - m_ptTouchStart.x;
  // At scale 1, a release exactly 64 units away still snaps back; 65 turns the page.
  if (std::fabs(dx) <= kSwipeDistance * ZidOda::g_fPosScaleX) {
    UpdateHelpPage();
    return;
  }
  int page = static_cast<int>(g_nHelpPage);
  // A left swipe goes forward. On the first or last page an outward swipe keeps the number, and
  // the slide just returns the strip to that page.
  if (dx < 0 && page < lastPage()) ++page;
  if (dx > 0 && page > 0) --page;
  g_nHelpPage = static_cast<uint32_t>(page);
  StopPageSlide();
  auto* slide = engine::MoveTo::create(kPageSlideSeconds,
                                       engine::Vec2(stripXForPage(page), m_pHelpStrip->getPositionY()));
  m_pPageSlide = m_pHelpStrip->runAction(slide);
  // The reference keeps the action readable for isDone after it has finished; StopPageSlide
  // releases it.
  if (m_pPageSlide) m_pPageSlide->retain();
}

// The page number changes only on release, so this puts the dragged strip back.
void CMenuHelpPopup::TouchCancelled() { UpdateHelpPage(); }
