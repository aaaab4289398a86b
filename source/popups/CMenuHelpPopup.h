#pragma once
// The main menu's help: a book of six picture pages on a horizontal strip, seen
// through a clipping window, browsed with six page buttons or by swiping. The page
// shown is g_nHelpPage; the button of the current page is the only disabled one
// (its disabled image is the bright one). The scene owns the popup's root and
// passes touches in screen units (engine coordinates).
#include "engine/Handler.h"
#include "engine/Types.h"

namespace engine {
class Action;
class Menu;
class MenuItem;
class Node;
}  // namespace engine

class CMenuHelpPopup {
 public:
  static constexpr int kPageCount = 6;
  static constexpr float kPageSlideSeconds = 0.4f;

  CMenuHelpPopup() = default;
  ~CMenuHelpPopup();
  CMenuHelpPopup(const CMenuHelpPopup&) = delete;
  CMenuHelpPopup& operator=(const CMenuHelpPopup&) = delete;

  // The frame, the clipped page strip and the buttons under root, showing page
  // g_nHelpPage. False when a node cannot be made (what was added stays under root).
  bool Build(engine::Node* root, const engine::Handler& onPress);
  // Stops a page slide and forgets the nodes; the scene removes the root.
  void Clear();

  // Strip at g_nHelpPage at once, every page button enabled but the current one.
  void UpdateHelpPage();
  // A page button: that page at once (a running slide is dropped).
  void ShowPage(int nPage);
  bool IsPageSliding() const { return m_pPageSlide != nullptr; }
  // Once a page slide has finished: releases it and settles the buttons.
  void FinishPageSlide();

  // Swipe. Began claims a touch inside the page area (x 16-740, y 201-903 in
  // design units) unless a page slide runs. Moves drag the strip, but not past the
  // first or last page. A release more than 64 design units from the start turns
  // the page in the direction of the swipe with a 0.4 s slide; a shorter one snaps
  // back.
  bool TouchBegan(engine::Vec2 where);
  void TouchMoved(engine::Vec2 where);
  void TouchEnded(engine::Vec2 where);
  void TouchCancelled();

  engine::Node* GetStrip() const { return m_pHelpStrip; }
  engine::Menu* GetMenu() const { return m_pPopupMenu; }

 private:
  bool BuildPages(engine::Node* root);
  bool BuildButtons(engine::Node* root, const engine::Handler& onPress);
  void StopPageSlide();

  engine::Node* m_pHelpStrip = nullptr;
  engine::Menu* m_pPopupMenu = nullptr;
  engine::MenuItem* m_pPageButtons[kPageCount] = {};
  engine::Action* m_pPageSlide = nullptr;  // retained while set
  engine::Vec2 m_ptTouchStart;
  engine::Vec2 m_ptTouchLast;
};
