#pragma once
// Scrolls a shadow label in from one side, holds it in the middle and scrolls it
// out: 4 s in, 2.6 s still, 4 s out, 0.8 s gap; the owner calls UpdateTickerTape
// every frame to start the next cycle. Not a node; the owner deletes it.
class CMobShadowLabelBMFont;

namespace engine {
class Action;
}

class CMobTickerTape {
 public:
  // label is not owned and must outlive the tape.
  static CMobTickerTape* create(CMobShadowLabelBMFont* label);
  explicit CMobTickerTape(CMobShadowLabelBMFont* label);
  virtual ~CMobTickerTape();

  // Design coordinates: the row y and the start, centre and end x of the label.
  void SetScrollPositions(int y, int startX, int centerX, int endX);
  // Shows and starts scrolling text; null hides the label and stops.
  void LoadTickerTape(const char* text);
  // Starts the next cycle once the current one has finished.
  void UpdateTickerTape();
  // Puts the label at the start and runs one cycle.
  void CreateAction();
  // Stops the running cycle and lets go of it.
  void DestroyAction();

  const char* GetText() const { return m_szText; }
  engine::Action* GetAction() const { return m_pAction; }

 private:
  int m_nY = 620;
  int m_nStartX = 1536;
  int m_nCenterX = 512;
  int m_nEndX = -512;
  char* m_szText = nullptr;                    // heap copy
  CMobShadowLabelBMFont* m_pLabel = nullptr;   // not owned
  engine::Action* m_pAction = nullptr;         // retained
};
