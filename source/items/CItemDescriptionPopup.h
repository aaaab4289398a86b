#pragma once
// The card the item popup shows for a tapped item: its big picture, name, price
// with the currency icon (centred together), description and a pulsing line that
// says whether and why it can be bought. Its nodes go straight into the scene.
#include "items/PowerUpType.h"

namespace engine {
class Action;
class LabelBMFont;
class Node;
}  // namespace engine
class CMobSprite;

class CItemDescriptionPopup {
 public:
  static constexpr int kBoxZ = 3101;
  static constexpr int kImageZ = 3105;
  static constexpr int kTextZ = 3110;

  CItemDescriptionPopup() = default;
  ~CItemDescriptionPopup();
  CItemDescriptionPopup(const CItemDescriptionPopup&) = delete;
  CItemDescriptionPopup& operator=(const CItemDescriptionPopup&) = delete;

  // The card of the type in pScene; an earlier card is removed first. False when
  // an image or a font cannot be made; what was built stays until Destroy.
  bool Create(engine::Node* pScene, ePowerUpType type);
  // Removes the card, releases the pulse and purges the engine's unused media.
  void Destroy();

  bool IsShown() const { return m_bDescShown; }
  CMobSprite* GetBox() const { return m_pDescBox; }
  CMobSprite* GetImage() const { return m_pDescImage; }
  CMobSprite* GetCurrencyIcon() const { return m_pDescCurrencyIcon; }
  engine::LabelBMFont* GetPriceLabel() const { return m_pDescPriceLabel; }
  engine::LabelBMFont* GetNameLabel() const { return m_pDescNameLabel; }
  engine::LabelBMFont* GetTextLabel() const { return m_pDescTextLabel; }
  engine::LabelBMFont* GetMessageLabel() const { return m_pDescMessageLabel; }
  engine::Action* GetMessageAction() const { return m_pDescMessageAction; }

 private:
  bool CreatePrice(engine::Node* pScene, ePowerUpType type);
  void CentrePrice();
  void ReleaseMessageAction();

  CMobSprite* m_pDescBox = nullptr;
  CMobSprite* m_pDescImage = nullptr;
  CMobSprite* m_pDescCurrencyIcon = nullptr;
  engine::LabelBMFont* m_pDescPriceLabel = nullptr;
  engine::LabelBMFont* m_pDescNameLabel = nullptr;
  engine::LabelBMFont* m_pDescTextLabel = nullptr;
  engine::LabelBMFont* m_pDescMessageLabel = nullptr;
  engine::Action* m_pDescMessageAction = nullptr;  // retained while kept
  bool m_bDescShown = false;
};
