#pragma once
// The game scene's question box over the item popup ("End Game" / "Return to Main
// Menu?"): a shade, a window with a title and a text, and a continue and a close
// button. Its nodes go straight into the scene; presses reach the handler given
// to Create with the pressed button (tags kTagContinue and kTagClose).
#include "engine/Handler.h"

namespace engine {
class LabelBMFont;
class Menu;
class Node;
}  // namespace engine
class CMobSprite;

class CGameMessageBox {
 public:
  static constexpr int kTagContinue = 12;
  static constexpr int kTagClose = 13;
  static constexpr int kShadeZ = 4999;
  static constexpr int kWindowZ = 5000;
  static constexpr int kTextZ = 5003;
  static constexpr int kMenuZ = 5500;

  CGameMessageBox() = default;
  ~CGameMessageBox() = default;
  CGameMessageBox(const CGameMessageBox&) = delete;
  CGameMessageBox& operator=(const CGameMessageBox&) = delete;

  // Builds the box in pScene (an earlier one is removed first). False when an
  // image, a font or a button cannot be made; what was built stays until Destroy.
  bool Create(engine::Node* pScene, const char* szTitle, const char* szText, const engine::Handler& onPress);
  // Removes whatever was built and purges the engine's unused media.
  void Destroy();

  bool IsShown() const { return m_pMsgShade || m_pMsgWindow || m_pMsgTitle || m_pMsgText || m_pMsgMenu; }
  engine::Menu* GetMenu() const { return m_pMsgMenu; }
  engine::LabelBMFont* GetTitle() const { return m_pMsgTitle; }
  engine::LabelBMFont* GetText() const { return m_pMsgText; }

 private:
  CMobSprite* m_pMsgShade = nullptr;
  CMobSprite* m_pMsgWindow = nullptr;
  engine::LabelBMFont* m_pMsgTitle = nullptr;
  engine::LabelBMFont* m_pMsgText = nullptr;
  engine::Menu* m_pMsgMenu = nullptr;
};
