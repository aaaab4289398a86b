#pragma once
// Bitmap-font text with a drop shadow: two labels of the same text and font in an
// empty sprite, the shadow (black, z 1) slightly left of and below the text
// (white, z 2).
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

class CMobShadowLabelBMFont : public engine::Sprite {
 public:
  // Autoreleased; null when either argument is null or the font cannot be loaded.
  static CMobShadowLabelBMFont* create(const char* text, const char* fontFile);
  using engine::Sprite::init;
  bool init(const char* text, const char* fontFile);

  // The text's colour; the shadow keeps its own.
  void setColor(const engine::Rgb& color) override;
  engine::Rgb getColor() const override;
  virtual void setString(const char* text);
  // needUpdate is passed on to both labels' own text update.
  virtual void setString(const char* text, bool needUpdate);
  virtual void setShadowColor(const engine::Rgb& color);
  // The shadow's position relative to the text.
  virtual void setShadowOffset(const engine::Vec2& offset);
  virtual void setAlignment(engine::TextAlignment alignment);

  engine::LabelBMFont* getLabel() const { return m_pLabel; }
  engine::LabelBMFont* getShadowLabel() const { return m_pShadowLabel; }

 private:
  engine::LabelBMFont* m_pLabel = nullptr;        // child
  engine::LabelBMFont* m_pShadowLabel = nullptr;  // child
};
