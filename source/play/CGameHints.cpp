/*
 * Shows one hint at a time over a scene: a dark shade, a box, text and a bobbing arrow, all under
 * one node. Show clears the previous hint, marks the new one as shown in g_nHintsShown and lets
 * Build fill the node. When Build fails, Stop takes down whatever was already added. Stop is also
 * the way a hint is closed, and calling it with no hint up does nothing.
 */
#include "play/CGameHints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "globals/Globals.h"
#include "engine/ActionManager.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/MoveBy.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"

namespace {

// Centres of the text and the arrow in design units; the box takes its place from the text.
struct SHintLayout {
  int nTextX, nTextY;
  int nArrowX, nArrowY;
  const char* szText;
};

// The rows follow the hint types from kHintPauseButton to kHintItems. A new hint needs a row here
// and a wider range in LayoutOf.
const SHintLayout kHints[] = {
    {554, 218, 725, 110, "TAP THE PAUSE BUTTON\nTO SEE THE ITEMS\nYOU HAVE UNLOCKED"},
    {354, 248, 360, 140, "TAP ON ITEMS TO READ\nWHAT THEY ARE AND\nHOW TO USE THEM, ONCE\nTHEY ARE UNLOCKED"},
};

constexpr int kShadeAlpha = 128;
constexpr int kDesignWidth = 768;
constexpr int kArrowZ = 3;
constexpr float kArrowRise = 18.0f;  // design units
constexpr float kTextScale = 0.8f;
constexpr char kBoxImage[] = "ui_hint_box.png";
constexpr char kArrowImage[] = "ui_hint_arrow.png";
constexpr char kFont[] = "showcard_white_32_stroke_2_black.fnt";

const SHintLayout* LayoutOf(int type) {
  if (type < CGameHints::kHintPauseButton || type > CGameHints::kHintItems) return nullptr;
  return &kHints[type - CGameHints::kHintPauseButton];
}

// The array is taken by reference so that sizeof gives its full size, not that of a pointer.
void AssetPath(char (&out)[ZidOda::kMobAssetDirSize * 2], const char* dir, const char* file) {
  std::snprintf(out, sizeof(out), "%s/%s", dir, file);
}

// Up 18 design units and back twice, then a rest: the arrow bobs for ever.
engine::Action* CreateBobbing() {
  const float rise = static_cast<float>(MobScaleCoord(kArrowRise, ZidOda::g_fPosScaleY));
  // One bob takes 0.2 + 0.1 + 0.2 + 0.1 = 0.6 seconds, so a round of two and the rest lasts 1.6.
  // The moves are relative and cancel out, so the arrow does not drift.
  engine::Action* bob = engine::Sequence::create(
      {engine::MoveBy::create(0.2f, engine::Vec2(0, rise)), engine::DelayTime::create(0.1f),
       engine::MoveBy::create(0.2f, engine::Vec2(0, -rise)), engine::DelayTime::create(0.1f)});
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::Repeat::create(bob, 2), engine::DelayTime::create(0.4f)}));
}

}  // namespace

CGameHints::~CGameHints() { Stop(); }

// One bit per type: type 3 is tested with 1 << 3 = 8. The type must therefore be a valid bit
// position.
bool CGameHints::WasShown(int type) { return (g_nHintsShown & (1 << type)) != 0; }

bool CGameHints::Show(engine::Node* pScene, int type) {
  Stop();
  // Marked before anything is built, so a hint that fails to build still counts as shown. A type
  // without a layout is marked too and returns true.
  g_nHintsShown |= 1 << type;
  if (!LayoutOf(type) || !pScene) return true;
  m_pHintNode = engine::Node::create();
  if (!m_pHintNode) return false;
  m_pHintNode->setPosition(0, 0);
  pScene->addChild(m_pHintNode, kHintZ);
  if (!Build(type)) {
    Stop();
    return false;
  }
  return true;
}

// Needs a type that LayoutOf knows and a hint node already in place; Show checks both. On false
// the node may be half filled, and the caller clears it.
bool CGameHints::Build(int type) {
  const SHintLayout& layout = *LayoutOf(type);
  CMobSprite* shade = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, kShadeAlpha);
  if (!shade) return false;
  m_pHintNode->addChild(shade, 0);

  char path[ZidOda::kMobAssetDirSize * 2];
  AssetPath(path, ZidOda::g_szAppImageResDir, kBoxImage);
  CMobSprite* box = CMobSprite::create(path);
  if (!box) return false;
  // Under its text, but never past a side of the screen (the pause button's hint
  // sits near the right edge): a wide box moves in, the text stays.
  const int halfBox = static_cast<int>(
      std::ceil(box->getContentSize().width * ZidOda::g_fContentScaleX / ZidOda::g_fPosScaleX / 2));
  // A box as wide as the screen is centred at 384, because std::clamp needs its lower bound not
  // above the upper. With a half width of 250, text at 554 puts the box at 768 - 250 = 518, while
  // 354 stays.
  const int boxX = halfBox * 2 >= kDesignWidth ? kDesignWidth / 2
                                               : std::clamp(layout.nTextX, halfBox, kDesignWidth - halfBox);
  MobSetNodePosAnchorScaleContent(box, boxX, layout.nTextY, 0.5f, 0.5f, 1.0f, 1.0f);
  m_pHintNode->addChild(box, 1);

  AssetPath(path, ZidOda::g_szAppFontDir, kFont);
  engine::LabelBMFont* text = engine::LabelBMFont::create(layout.szText, path);
  if (!text) return false;
  MobSetNodePosAnchorScaleCommon(text, layout.nTextX, layout.nTextY, 0.5f, 0.5f, kTextScale, kTextScale);
  m_pHintNode->addChild(text, 2);

  AssetPath(path, ZidOda::g_szAppImageResDir, kArrowImage);
  CMobSprite* arrow = CMobSprite::create(path);
  if (!arrow) return false;
  MobSetNodePosAnchorScaleContent(arrow, layout.nArrowX, layout.nArrowY, 0.5f, 0.5f, 1.0f, 1.0f);
  m_pHintNode->addChild(arrow, kArrowZ);
  m_pHintArrow = arrow;
  m_pHintAction = arrow->runAction(CreateBobbing());
  // Our own reference keeps the action valid for Stop even when the arrow no longer exists.
  if (m_pHintAction) m_pHintAction->retain();
  return m_pHintAction != nullptr;
}

void CGameHints::Stop() {
  if (m_pHintAction) {
    // Through the action manager: the arrow may already be gone with its scene.
    engine::Director::get().getActionManager().remove(m_pHintAction);
    m_pHintAction->release();
    m_pHintAction = nullptr;
  }
  m_pHintArrow = nullptr;
  if (m_pHintNode) {
    // Shade, box, text and arrow are children of this node and leave the scene with it.
    m_pHintNode->removeFromParent();
    m_pHintNode = nullptr;
  }
}
