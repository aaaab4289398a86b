#pragma once
// The settings window's message box: a dimmed screen, a window picture, a title and
// a body clipped to the window, and a row of two buttons (set 4: rate / not now).
#include "engine/Handler.h"
#include "engine/Types.h"

class CMobClippingNode;
class CMobSprite;

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
class Node;
}  // namespace engine

// The description of one message box; zero-initialise, then fill.
struct sPopupParms {
  const char* szWindowImage;  // under g_szAppImageResDir
  const char* szTitleFont;    // under g_szAppFontDir
  const char* szTitle;
  float fTitleAnchor[2];
  const engine::Rgb* pTitleColour;
  const char* szTextFont;
  const char* szText;
  float fTextAnchor[2];
  const engine::Rgb* pTextColour;
  int nButtonSet;        // 4: okay with the rate picture, cancel with the not-now picture
  bool bTextBelowTitle;  // true: the body starts 48 below the window's top; false: centred on the screen
  float fScale;          // the window picture's scale; also scales the insets and the button row
};

class CSettingsMessageBox {
 public:
  static constexpr int kDimZ = 4999;
  static constexpr int kWindowZ = 5000;
  static constexpr int kClipZ = 5001;
  static constexpr int kLabelZ = 5003;
  static constexpr int kMenuZ = 5500;
  static constexpr int kButtonSetRate = 4;
  static constexpr int kTagOkay = 1;
  static constexpr int kTagCancel = 2;

  ~CSettingsMessageBox();

  // Builds the box on the layer; false as soon as a part cannot be made (what was
  // made stays until Destroy).
  bool Create(engine::Node* layer, const sPopupParms& parms, engine::Handler onOkay, engine::Handler onCancel);
  // Removes every part; nothing when none is left.
  void Destroy();
  bool IsOpen() const { return m_pDim != nullptr; }

  engine::LabelBMFont* GetTitle() const { return m_pTitle; }
  engine::LabelBMFont* GetText() const { return m_pText; }
  engine::MenuItem* GetOkay() const { return m_pOkay; }
  engine::MenuItem* GetCancel() const { return m_pCancel; }

 private:
  engine::LabelBMFont* AddLabel(const char* font, const char* text, const float anchor[2],
                                const engine::Rgb* colour, int y, int hw, float s);

  CMobSprite* m_pDim = nullptr;
  CMobSprite* m_pWindow = nullptr;
  CMobClippingNode* m_pClip = nullptr;  // retained
  engine::Node* m_pContent = nullptr;
  engine::LabelBMFont* m_pTitle = nullptr;
  engine::LabelBMFont* m_pText = nullptr;
  engine::MenuItem* m_pOkay = nullptr;
  engine::MenuItem* m_pCancel = nullptr;
  engine::Menu* m_pMenu = nullptr;
};
