/*
 * Draws a text twice, once as its shadow, and keeps the two labels in step. init creates both
 * labels and adds them as children; text and alignment then go to both, while colour goes to one
 * label at a time. The setters other than setColor use the labels unchecked, so init must have
 * succeeded before they are called.
 */
#include "zidoda/CMobShadowLabelBMFont.h"

#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr int kShadowZ = 1;
constexpr int kTextZ = 2;

// -2 design units on an axis, truncated toward zero after adding 0.5.
float ShadowShift(float scale) { return static_cast<float>(static_cast<int>(-2.0f * scale + 0.5f)); }

}  // namespace

CMobShadowLabelBMFont* CMobShadowLabelBMFont::create(const char* text, const char* fontFile) {
  return engine::makeAutoreleased<CMobShadowLabelBMFont>(text, fontFile);
}

bool CMobShadowLabelBMFont::init(const char* text, const char* fontFile) {
  if (!text || !fontFile || !engine::Sprite::init()) return false;
  m_pLabel = engine::LabelBMFont::create(text, fontFile);
  // Tried only when the first label exists, so the one null check below covers a failure of
  // either.
  m_pShadowLabel = m_pLabel ? engine::LabelBMFont::create(text, fontFile) : nullptr;
  if (!m_pShadowLabel) return false;
  m_pLabel->setColor(engine::Rgb(255, 255, 255));
  m_pShadowLabel->setColor(engine::Rgb(0, 0, 0));
  // At scale 1 the shift is int(-1.5) = -1 and at scale 2 it is int(-3.5) = -3. For positive
  // scales below 0.75 it is 0, and the shadow lies exactly behind the text on that axis.
  m_pShadowLabel->setPosition(ShadowShift(g_fPosScaleX), ShadowShift(g_fPosScaleY));
  addChild(m_pShadowLabel, kShadowZ);
  addChild(m_pLabel, kTextZ);
  return true;
}

void CMobShadowLabelBMFont::setColor(const engine::Rgb& color) {
  // The label is null until init has created it; a colour set before that is dropped.
  if (m_pLabel) m_pLabel->setColor(color);
}

engine::Rgb CMobShadowLabelBMFont::getColor() const {
  return m_pLabel ? m_pLabel->getColor() : engine::Sprite::getColor();
}

// Goes through the virtual two-argument form, so an override of that one sees these calls too.
void CMobShadowLabelBMFont::setString(const char* text) { setString(text, true); }

void CMobShadowLabelBMFont::setString(const char* text, bool needUpdate) {
  // A std::string must not be built from a null pointer, so null becomes an empty text.
  const std::string value = text ? text : "";
  m_pLabel->setString(value, needUpdate);
  m_pShadowLabel->setString(value, needUpdate);
}

void CMobShadowLabelBMFont::setShadowColor(const engine::Rgb& color) { m_pShadowLabel->setColor(color); }

void CMobShadowLabelBMFont::setShadowOffset(const engine::Vec2& offset) { m_pShadowLabel->setPosition(offset); }

void CMobShadowLabelBMFont::setAlignment(engine::TextAlignment alignment) {
  m_pLabel->setAlignment(alignment);
  m_pShadowLabel->setAlignment(alignment);
}
