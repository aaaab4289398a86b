#pragma once
// The game scene's item popup, opened by the pause button: a strip of the eleven
// items with their prices along the top (scrolled by its arrows or by a sideways
// drag), the player's coins and crystals, and buttons to return to play, to leave
// for the menu (after the "End Game" question) and to open the settings. Tapping
// an item shows its description card; dragging a buyable item down onto the
// playfield buys it and drops it there.
//
// The scene keeps the states: it calls the operations below from its handlers and
// touch callbacks, and routes the popup's and the question box's buttons to
// PowerUpPopupButtonCallback (after its button sound). What a press or a drop asks
// the scene to do next comes back as an eItemPopupChoice; the popup has already
// done its own part (a scroll, the question box closed, the item bought).
//
// Touches take engine locations; the rules measure them as the scene does, in
// screen units x and Y = S(1024) - y (down from the top).
#include "popups/CGameMessageBox.h"
#include "items/CItemDescriptionPopup.h"
#include "items/PowerUpType.h"
#include "engine/Handler.h"
#include "engine/Types.h"

namespace engine {
class Action;
class LabelBMFont;
class Menu;
class Node;
class Object;
}  // namespace engine
class CMobButton;
class CMobSprite;

enum class eItemPopupChoice {
  None,
  ResumePlay,   // return button, or an item was bought: play resumes (state 26)
  ExitPrompt,   // home button: the "End Game" question (state 19)
  Settings,     // settings button: the settings overlay (state 31)
  LeaveGame,    // question answered yes: back to the menu (state 20)
  BackToPopup,  // question closed, popup buttons on again (state 25)
};

class CGameItemPopup {
 public:
  // Button tags.
  static constexpr int kTagHome = 0;
  static constexpr int kTagReturn = 1;
  static constexpr int kTagSettings = 4;
  static constexpr int kTagScrollRight = 6;  // the left arrow
  static constexpr int kTagScrollLeft = 7;   // the right arrow

  // Drag modes of a touch in the popup.
  enum eDragMode { kDragNone = 0, kDragPending = 1, kDragScroll = 2, kDragStart = 3, kDragItem = 4 };

  static constexpr int kPopupZ = 3100;
  // Design units: one arrow press, the strip's farthest scroll.
  static constexpr int kScrollStep = 102;
  static constexpr int kScrollLimit = 460;
  static constexpr float kScrollSeconds = 0.25f;

  CGameItemPopup() = default;
  ~CGameItemPopup();
  CGameItemPopup(const CGameItemPopup&) = delete;
  CGameItemPopup& operator=(const CGameItemPopup&) = delete;

  // The scene the popup's nodes go in, and what its buttons call with the pressed
  // button (the scene's PowerUpPopupButtonCallback).
  void Init(engine::Node* pScene, engine::Handler onPress);

  // --- what the scene's states call --------------------------------------------
  // State 25, every frame: the item manager's update (items dropped before the
  // pause keep animating), a finished arrow scroll released, the coin and crystal
  // counters refreshed.
  void Update(float dt);
  // State 19: the popup's buttons off and the "End Game" question shown.
  bool OpenExitMessageBox();
  // Everything still open goes (the scene is left).
  void DestroyAll();

  // --- the popup ---------------------------------------------------------------
  // False when an asset cannot be made; what was built stays until Destroy.
  bool CreatePowerUpPopup();
  void DestroyPowerUpPopup();
  // Which items can be bought now; icon tints and price colours to match.
  void UpdatePowerUpScrollBar();
  // Arrow scrolls of the strip, ignored while one is still running.
  void ScrollPowerUpScrollBarLeft();
  void ScrollPowerUpScrollBarRight();
  // Rebuild the counters only when the value changed.
  void UpdatePowerUpPopupCoins();
  void UpdatePowerUpPopupCrystals();
  // Dim (opacity 80) and restore the panel, counters and side buttons under a drag.
  void AlphaOutPowerUpPopupUI();
  void RestorePowerUpPopupUI();
  void DisableAllPopupButtons();
  void EnableAllPopupButtons();

  bool CreatePowerUpDescriptionPopup(int type);
  void DestroyPowerUpDescriptionPopup();

  // Buys the item and drops it at `where` (screen point, engine space); false,
  // nothing charged, when it cannot be bought.
  bool DropPowerUp(ePowerUpType type, const engine::Vec2& where);

  bool CreateMessageBox(const char* title, const char* text);
  void DestoryMessageBox();

  // Buttons of the popup and the question box, by tag.
  eItemPopupChoice PowerUpPopupButtonCallback(engine::Object* sender);

  // Touches in state 25. A drop that bought an item ends in ResumePlay.
  void TouchBegan(const engine::Vec2& location);
  void TouchMoved(const engine::Vec2& location);
  eItemPopupChoice TouchEnded(const engine::Vec2& location);

  // --- for the scene and tests -------------------------------------------------
  bool IsShown() const { return m_pItemPopup != nullptr; }
  engine::Node* GetPopup() const { return m_pItemPopup; }
  engine::Node* GetItemBar() const { return m_pItemBar; }
  engine::Action* GetItemBarAction() const { return m_pItemBarAction; }
  engine::Menu* GetPopupMenu() const { return m_pPopupMenu; }
  CMobSprite* GetItemIcon(int type) const;
  CMobSprite* GetDragSprite(int type) const;
  engine::LabelBMFont* GetPriceLabel(int type) const;
  bool IsItemBuyable(int type) const;
  engine::LabelBMFont* GetCoinsLabel() const { return m_pPopupCoinsLabel; }
  engine::LabelBMFont* GetCrystalsLabel() const { return m_pPopupCrystalsLabel; }
  CMobSprite* GetCoinsPanel() const { return m_pCoinsPanel; }
  CMobButton* GetHomeButton() const { return m_pHomeButton; }
  CMobButton* GetSettingsButton() const { return m_pSettingsButton; }
  const CItemDescriptionPopup& GetDescription() const { return m_desc; }
  int GetDescItem() const { return m_nDescItem; }
  const CGameMessageBox& GetMessageBox() const { return m_msgBox; }
  int GetDragMode() const { return m_nDragMode; }
  int GetTouchedItem() const { return m_nTouchedItem; }

 private:
  bool CreateStrip();
  bool CreateButtons();
  bool CreateCounters();
  void ScrollBy(int designUnits);
  void ReleaseItemBarAction();
  void SetSideOpacity(unsigned char opacity);
  // Touch location -> screen units, Y measured down from the top.
  static engine::Vec2 ToScreenDown(const engine::Vec2& location);
  int ItemAt(const engine::Vec2& location) const;
  void MoveStrip(const engine::Vec2& point);
  void StartItemDrag();
  void ToggleDescription(const engine::Vec2& point);

  engine::Node* m_pScene = nullptr;
  engine::Handler m_onPress;

  engine::Node* m_pItemPopup = nullptr;
  engine::Node* m_pItemBar = nullptr;
  engine::Action* m_pItemBarAction = nullptr;  // retained while kept
  CMobSprite* m_pItemIcons[kNumPowerUpTypes] = {};
  CMobSprite* m_pItemDragSprites[kNumPowerUpTypes] = {};
  engine::LabelBMFont* m_pItemPriceLabels[kNumPowerUpTypes] = {};
  bool m_bItemBuyable[kNumPowerUpTypes] = {};
  long m_nShownPopupCoins = -1;
  long m_nShownPopupCrystals = -1;
  CMobButton* m_pHomeButton = nullptr;
  CMobButton* m_pSettingsButton = nullptr;
  CMobSprite* m_pCoinsPanel = nullptr;
  engine::LabelBMFont* m_pPopupCoinsLabel = nullptr;
  engine::LabelBMFont* m_pPopupCrystalsLabel = nullptr;
  engine::Menu* m_pPopupMenu = nullptr;

  CItemDescriptionPopup m_desc;
  CGameMessageBox m_msgBox;

  int m_nTouchedItem = -1;
  int m_nDescItem = -1;
  engine::Vec2 m_ptTouchStart;  // screen units, Y down
  engine::Vec2 m_ptLastMove;    // screen units, Y down
  int m_nDragMode = kDragNone;
};
