/*
 * Builds menu buttons from nodes, image files, sprite frames or a sprite sheet, and gives them a
 * pulsing scale and a caption. The create functions all end in make, which runs one of the init
 * functions. The bounce is one repeating action, held in m_pBounceAction while it runs; its scales
 * are multiples of the normal scale. Captions are labels added to each distinct state image,
 * rebuilt by setFont from the stored font and text, while setText changes the strings in place.
 */
#include "zidoda/CMobButton.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobString.h"

namespace {

constexpr int kCaptionZ = 1000;
const engine::Rgb kDisabledCaptionColor(166, 166, 166);

// The engine's image items take an empty name for "no such image".
std::string imageName(const char* name) { return name ? std::string(name) : std::string(); }

bool sameText(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

// Replaces a heap copy made with MobStrDup (null clears it).
void replaceCopy(char*& stored, const char* text) {
  // Frees first, so `text` must not point into the stored copy. setFont and setText return early
  // on equal text, which covers a caller passing the stored pointer itself.
  std::free(stored);
  stored = MobStrDup(text);
}

}  // namespace

// A failed init deletes the button before it reaches the autorelease pool, and the caller gets
// null. A successful one is autoreleased: add it to a parent or retain it to keep it.
template <class Init>
CMobButton* CMobButton::make(Init init) {
  auto* button = new CMobButton();
  if (!init(button)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

CMobButton* CMobButton::create(engine::Node* normal, engine::Node* selected, engine::Object* target,
                               engine::Selector selector) {
  return create(normal, selected, nullptr, target, selector);
}

CMobButton* CMobButton::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                               engine::Object* target, engine::Selector selector) {
  return make([&](CMobButton* b) {
    return b->initWithImages(normal, selected, disabled, engine::Handler(target, selector));
  });
}

CMobButton* CMobButton::createWithFile(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                       engine::Object* target, engine::Selector selector) {
  return make([&](CMobButton* b) {
    return b->initWithNormalFile(normalFile, selectedFile, disabledFile, target, selector);
  });
}

CMobButton* CMobButton::createWithFile(const char* normalFile, const char* selectedFile, engine::Object* target,
                                       engine::Selector selector) {
  return createWithFile(normalFile, selectedFile, nullptr, target, selector);
}

CMobButton* CMobButton::createWithFile(const char* normalFile, const char* selectedFile, const char* disabledFile) {
  return createWithFile(normalFile, selectedFile, disabledFile, nullptr, nullptr);
}

CMobButton* CMobButton::create(const char* normalFrame, const char* selectedFrame, const char* disabledFrame,
                               engine::Object* target, engine::Selector selector) {
  return make([&](CMobButton* b) {
    return b->initWithNormalImage(normalFrame, selectedFrame, disabledFrame, target, selector);
  });
}

CMobButton* CMobButton::create(const char* normalFrame, const char* selectedFrame, engine::Object* target,
                               engine::Selector selector) {
  return create(normalFrame, selectedFrame, nullptr, target, selector);
}

CMobButton* CMobButton::create(const char* normalFrame, const char* selectedFrame, const char* disabledFrame) {
  return create(normalFrame, selectedFrame, disabledFrame, nullptr, nullptr);
}

CMobButton* CMobButton::createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                        const char* disabledFrame, engine::Object* target,
                                        engine::Selector selector) {
  return make([&](CMobButton* b) {
    return b->initWithNormalSheet(sheetFile, normalFrame, selectedFrame, disabledFrame, target, selector);
  });
}

CMobButton* CMobButton::createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                        engine::Object* target, engine::Selector selector) {
  return createWithSheet(sheetFile, normalFrame, selectedFrame, nullptr, target, selector);
}

CMobButton* CMobButton::createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                        const char* disabledFrame) {
  return createWithSheet(sheetFile, normalFrame, selectedFrame, disabledFrame, nullptr, nullptr);
}

// The normal scale starts at the global content scale, not at the node's own scale; stopping a
// bounce writes it to the node.
CMobButton::CMobButton()
    : m_fNormalScaleX(ZidOda::g_fContentScaleX), m_fNormalScaleY(ZidOda::g_fContentScaleY) {}

CMobButton::~CMobButton() {
  setBouncing(false);
  std::free(m_szFont);
  std::free(m_szText);
}

bool CMobButton::initWithNormalFile(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                    engine::Object* target, engine::Selector selector) {
  return initWithFiles(imageName(normalFile), imageName(selectedFile), imageName(disabledFile),
                       engine::Handler(target, selector));
}

bool CMobButton::initWithNormalImage(const char* normalFrame, const char* selectedFrame, const char* disabledFrame,
                                     engine::Object* target, engine::Selector selector) {
  return initWithFrameNames(imageName(normalFrame), imageName(selectedFrame), imageName(disabledFrame),
                            engine::Handler(target, selector));
}

bool CMobButton::initWithNormalSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                     const char* disabledFrame, engine::Object* target, engine::Selector selector) {
  // The sheet's frames must be in the shared cache before the images are looked up by frame name.
  if (!sheetFile || !engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetFile)) return false;
  return initWithNormalImage(normalFrame, selectedFrame, disabledFrame, target, selector);
}

// --- bounce -------------------------------------------------------------------------

void CMobButton::setBouncing(bool bBouncing) {
  // m_bBouncing remembers the request, so setEnabled can stop the bounce on a disabled button and
  // start it again later.
  m_bBouncing = bBouncing;
  setBounce(bBouncing);
}

// One cycle is low, normal, high, normal, each step taking m_fBounceTime. With a normal scale of
// 2, a low of 0.9 and a high of 1.1 it goes 1.8, 2, 2.2, 2. The products are computed here, so
// later changes to time or scales need a new action.
engine::Action* CMobButton::createBounceAction() const {
  auto step = [this](float fx, float fy) {
    return engine::ScaleTo::create(m_fBounceTime, fx * m_fNormalScaleX, fy * m_fNormalScaleY);
  };
  return engine::RepeatForever::create(engine::Sequence::create({
      step(m_fBounceLowScaleX, m_fBounceLowScaleY),
      step(1, 1),
      step(m_fBounceHighScaleX, m_fBounceHighScaleY),
      step(1, 1),
  }));
}

void CMobButton::setBounce(bool bBounce) {
  if (bBounce) {
    // A second start keeps the running action; to apply new settings, stop the bounce first.
    if (m_pBounceAction) return;
    m_pBounceAction = runAction(createBounceAction());
    // The extra reference keeps the pointer valid for stopAction even if the engine has already
    // dropped the action.
    if (m_pBounceAction) m_pBounceAction->retain();
    return;
  }
  if (!m_pBounceAction) return;
  stopAction(m_pBounceAction);
  m_pBounceAction->release();
  m_pBounceAction = nullptr;
  // The action may stop in mid-step, at a scale between low and high, so the resting scale is put
  // back.
  setScaleX(m_fNormalScaleX);
  setScaleY(m_fNormalScaleY);
}

void CMobButton::setEnabled(bool bEnabled) {
  if (m_bBouncing) setBounce(bEnabled);
  engine::MenuItemImage::setEnabled(bEnabled);
}

// Sets the scale the bounce multiplies and returns to; the node itself changes when a bounce next
// starts or stops.
void CMobButton::setBounceNormalScale(float fScale) {
  m_fNormalScaleX = fScale;
  m_fNormalScaleY = fScale;
}

void CMobButton::setBounceScale(float fLow, float fHigh) {
  setBounceScaleX(fLow, fHigh);
  setBounceScaleY(fLow, fHigh);
}

void CMobButton::setBounceScaleX(float fLow, float fHigh) {
  m_fBounceLowScaleX = fLow;
  m_fBounceHighScaleX = fHigh;
}

void CMobButton::setBounceScaleY(float fLow, float fHigh) {
  m_fBounceLowScaleY = fLow;
  m_fBounceHighScaleY = fHigh;
}

// --- captions -----------------------------------------------------------------------

engine::LabelBMFont* CMobButton::addCaption(engine::Node* image, float x, float y) {
  // The label becomes a child of the image, which owns it and places it in its own coordinates;
  // the returned pointer adds no reference.
  engine::LabelBMFont* label =
      engine::LabelBMFont::create(m_szText ? m_szText : "", m_szFont, engine::TextAlignment::Center);
  if (!label) return nullptr;
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(x, y);
  image->addChild(label, kCaptionZ);
  return label;
}

// The images own the labels, so the pointers must be cleared once these are detached.
void CMobButton::removeCaptions() {
  for (engine::LabelBMFont** label : {&m_pNormalLabel, &m_pSelectedLabel, &m_pDisabledLabel}) {
    if (*label) (*label)->removeFromParent();
    *label = nullptr;
  }
}

// The same font returns true at once, and null leaves the button without captions. A missing
// selected or disabled image is no failure; a label that cannot be created is, and the others are
// removed with it.
bool CMobButton::setFont(const char* font) {
  if (sameText(font, m_szFont)) return true;
  removeCaptions();
  replaceCopy(m_szFont, font);
  if (!m_szFont) return true;

  // A 100 by 40 button puts the normal caption at (50, 20) and the selected one at (51, 19).
  const engine::Size& size = getContentSize();
  const float cx = size.width / 2;
  const float cy = size.height / 2;
  engine::Node* normal = getNormalImage();
  engine::Node* selected = getSelectedImage();
  engine::Node* disabled = getDisabledImage();
  m_pNormalLabel = addCaption(normal, cx, cy);
  bool made = m_pNormalLabel != nullptr;
  // The selected caption sits one pixel right and down, moving with the pressed image.
  if (made && selected && selected != normal) {
    m_pSelectedLabel = addCaption(selected, cx + 1, cy - 1);
    made = m_pSelectedLabel != nullptr;
  }
  // States may share one image node. Skipping a shared one keeps it from carrying two captions
  // drawn over each other.
  if (made && disabled && disabled != normal && disabled != selected) {
    m_pDisabledLabel = addCaption(disabled, cx, cy);
    made = m_pDisabledLabel != nullptr;
    if (made) m_pDisabledLabel->setColor(kDisabledCaptionColor);
  }
  if (made) return true;
  removeCaptions();
  replaceCopy(m_szFont, nullptr);  // so that a later call tries again
  return false;
}

// The text is stored even while there are no captions, and the labels setFont makes later pick it
// up. Null shows as an empty caption.
void CMobButton::setText(const char* text) {
  if (sameText(text, m_szText)) return;
  replaceCopy(m_szText, text);
  for (engine::LabelBMFont* label : {m_pNormalLabel, m_pSelectedLabel, m_pDisabledLabel}) {
    if (label) label->setString(m_szText ? m_szText : "");
  }
}
