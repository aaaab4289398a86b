#pragma once
// An image menu item (normal, selected and disabled image) that can pulse with an
// endless scale animation and carry a centred bitmap-font caption on each image.
//
// Bounce: one cycle is four scale-to steps of m_fBounceTime each: low, rest, high,
// rest (rest = m_fNormalScale, low / high = the factors times the rest scale). The
// setters only store values; a running animation keeps the ones it was built with
// until it is stopped and started again. A disabled button that wants the bounce
// rests at its normal scale until it is enabled again.
//
// Factories return an autoreleased button or null (the half-built object deleted)
// when an image cannot be loaded. A null image argument means no such image; the
// variants without target and selector fire nothing.

#include "engine/Handler.h"
#include "engine/MenuItemImage.h"

namespace engine {
class Action;
class LabelBMFont;
}  // namespace engine

class CMobButton : public engine::MenuItemImage {
 public:
  // Ready image nodes.
  static CMobButton* create(engine::Node* normal, engine::Node* selected, engine::Object* target,
                            engine::Selector selector);
  static CMobButton* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                            engine::Object* target, engine::Selector selector);
  // One sprite per image file path.
  static CMobButton* createWithFile(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                    engine::Object* target, engine::Selector selector);
  static CMobButton* createWithFile(const char* normalFile, const char* selectedFile, engine::Object* target,
                                    engine::Selector selector);
  static CMobButton* createWithFile(const char* normalFile, const char* selectedFile, const char* disabledFile);
  // One sprite per sprite-frame name, from the sprite-frame cache.
  static CMobButton* create(const char* normalFrame, const char* selectedFrame, const char* disabledFrame,
                            engine::Object* target, engine::Selector selector);
  static CMobButton* create(const char* normalFrame, const char* selectedFrame, engine::Object* target,
                            engine::Selector selector);
  static CMobButton* create(const char* normalFrame, const char* selectedFrame, const char* disabledFrame);
  // Loads the atlas property list into the sprite-frame cache first, then as the
  // frame-name variants.
  static CMobButton* createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                     const char* disabledFrame, engine::Object* target, engine::Selector selector);
  static CMobButton* createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                     engine::Object* target, engine::Selector selector);
  static CMobButton* createWithSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                     const char* disabledFrame);

  CMobButton();
  ~CMobButton() override;

  virtual bool initWithNormalFile(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                  engine::Object* target, engine::Selector selector);
  virtual bool initWithNormalImage(const char* normalFrame, const char* selectedFrame, const char* disabledFrame,
                                   engine::Object* target, engine::Selector selector);
  virtual bool initWithNormalSheet(const char* sheetFile, const char* normalFrame, const char* selectedFrame,
                                   const char* disabledFrame, engine::Object* target, engine::Selector selector);

  // What scenes call: remembers the wish (consulted by setEnabled) and starts or
  // stops the animation.
  void setBouncing(bool bBouncing);
  // Starts or stops the animation only. Starting while it runs does nothing;
  // stopping puts the button back at its rest scale.
  void setBounce(bool bBounce);
  bool isBouncing() const { return m_pBounceAction != nullptr; }

  // With the bounce wanted, disabling stops it and enabling restarts it.
  void setEnabled(bool bEnabled) override;

  void setBounceNormalScale(float fScale);
  void setBounceNormalScaleX(float fScale) { m_fNormalScaleX = fScale; }
  void setBounceNormalScaleY(float fScale) { m_fNormalScaleY = fScale; }
  void setBounceScale(float fLow, float fHigh);
  void setBounceScaleX(float fLow, float fHigh);
  void setBounceScaleY(float fLow, float fHigh);
  void setBounceTime(float fSeconds) { m_fBounceTime = fSeconds; }

  // Captions: one label per image in this font, showing the stored text. The same
  // font again does nothing; another font replaces the captions; null removes them.
  // False (and no captions) when a label cannot be made.
  bool setFont(const char* font);
  // Shows text on every caption ("" for null); the same text again does nothing.
  void setText(const char* text);
  const char* getFont() const { return m_szFont; }
  const char* getText() const { return m_szText; }
  engine::LabelBMFont* getNormalLabel() const { return m_pNormalLabel; }
  engine::LabelBMFont* getSelectedLabel() const { return m_pSelectedLabel; }
  engine::LabelBMFont* getDisabledLabel() const { return m_pDisabledLabel; }

 protected:
  bool m_bBouncing = false;
  float m_fNormalScaleX;
  float m_fNormalScaleY;
  float m_fBounceLowScaleX = 0.95f;
  float m_fBounceLowScaleY = 0.95f;
  float m_fBounceHighScaleX = 1.05f;
  float m_fBounceHighScaleY = 1.05f;
  float m_fBounceTime = 0.6f;
  char* m_szFont = nullptr;
  char* m_szText = nullptr;
  engine::LabelBMFont* m_pNormalLabel = nullptr;
  engine::LabelBMFont* m_pSelectedLabel = nullptr;
  engine::LabelBMFont* m_pDisabledLabel = nullptr;
  engine::Action* m_pBounceAction = nullptr;

 private:
  template <class Init>
  static CMobButton* make(Init init);
  engine::Action* createBounceAction() const;
  engine::LabelBMFont* addCaption(engine::Node* image, float x, float y);
  void removeCaptions();
};
