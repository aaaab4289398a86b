#pragma once
// The game scene's one-time hints: a dimmed screen, a box with a short text and an
// arrow bobbing at what the text is about. Each hint type is shown once per player:
// its bit (1 << type) in g_nHintsShown is set when it is shown and saved with the
// save file.
namespace engine {
class Action;
class Node;
}  // namespace engine

class CGameHints {
 public:
  static constexpr int kHintPauseButton = 1;  // "TAP THE PAUSE BUTTON ..."
  static constexpr int kHintItems = 2;        // "TAP ON ITEMS TO READ ..."
  static constexpr int kHintZ = 5000;

  CGameHints() = default;
  ~CGameHints();
  CGameHints(const CGameHints&) = delete;
  CGameHints& operator=(const CGameHints&) = delete;

  static bool WasShown(int type);

  // Builds the hint into pScene and marks it shown. Types without a hint only get
  // their bit. False when an image or the font is missing (nothing stays on
  // screen, the bit is still set, so a broken hint never blocks play again).
  bool Show(engine::Node* pScene, int type);
  // Stops the arrow and removes the hint; nothing when none is shown.
  void Stop();
  // True while a hint is on screen.
  bool IsRunning() const { return m_pHintAction != nullptr; }

  engine::Node* GetHintNode() const { return m_pHintNode; }
  engine::Node* GetHintArrow() const { return m_pHintArrow; }

 private:
  bool Build(int type);

  engine::Node* m_pHintNode = nullptr;
  engine::Node* m_pHintArrow = nullptr;
  engine::Action* m_pHintAction = nullptr;  // retained while shown
};
