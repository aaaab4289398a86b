#pragma once
// The Survival clock of the HUD: the run's time label, the best time label beside
// it and the minutes already paid with a crystal. A run longer than the best makes
// it the new best at once.
#include <cstddef>

namespace engine {
class LabelBMFont;
}  // namespace engine

class SurvivalClock {
 public:
  // Room for CreateTimeDisplay of any unsigned 32-bit number of seconds.
  static constexpr size_t kTimeDisplaySize = 16;

  // The labels the HUD made: the time, the best time and the level label, which
  // moves aside in Survival. Each may be null.
  void SetLabels(engine::LabelBMFont* pTime, engine::LabelBMFont* pBest, engine::LabelBMFont* pLevel);

  // Start of a run: the clock at 0, the time and best labels shown, the level
  // label moved to x 90, crystals only for minutes beyond the best run so far.
  void Start();
  // True once for each whole minute of the run beyond those already paid.
  bool TakeNewMinute();
  // The clock; a run longer than the best makes it the new best.
  void Advance(float dt);
  void UpdateBestTime();  // "BEST  mm:ss"
  float GetTime() const { return m_fSurvivalTime; }

  // "%02u:%02u" of whole minutes and the remaining whole seconds (negative or
  // not-a-number seconds count as 0, more than 2^32 - 1 as that), bounded by
  // nOutSize; returns out.
  static char* CreateTimeDisplay(char* out, size_t nOutSize, float fSeconds);

 private:
  engine::LabelBMFont* m_pSurvivalTimeLabel = nullptr;
  engine::LabelBMFont* m_pBestTimeLabel = nullptr;
  engine::LabelBMFont* m_pLevelLabel = nullptr;
  float m_fSurvivalTime = 0;
  int m_nMinutesRewarded = 0;
};
