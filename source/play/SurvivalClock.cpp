/*
 * Counts the seconds of a Survival run and writes them and the best time to the HUD labels. Start
 * resets the clock and settles which minutes count as paid; Advance then adds each time step and
 * raises the shared g_nBestSurvivalTime once the run passes it. TakeNewMinute compares the same
 * clock with its own mark, apart from the best time.
 */
#include "play/SurvivalClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "globals/Globals.h"
#include "engine/LabelBMFont.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

void SurvivalClock::SetLabels(engine::LabelBMFont* pTime, engine::LabelBMFont* pBest, engine::LabelBMFont* pLevel) {
  m_pSurvivalTimeLabel = pTime;
  m_pBestTimeLabel = pBest;
  m_pLevelLabel = pLevel;
}

char* SurvivalClock::CreateTimeDisplay(char* out, size_t nOutSize, float fSeconds) {
  if (!out || nOutSize == 0) return out;
  double seconds = fSeconds;
  if (!(seconds > 0)) seconds = 0;  // also not-a-number
  // Converting a double beyond the range of uint32_t is undefined, so it is cut first. The limit
  // needs a double, as a float cannot hold 4294967295 exactly.
  seconds = std::min(seconds, 4294967295.0);
  const uint32_t whole = static_cast<uint32_t>(seconds);
  std::snprintf(out, nOutSize, "%02u:%02u", static_cast<unsigned>(whole / 60), static_cast<unsigned>(whole % 60));
  return out;
}

void SurvivalClock::Start() {
  m_fSurvivalTime = 0;
  // With a best of 150 seconds, minutes 1 and 2 count as paid and the first crystal is due at 180.
  m_nMinutesRewarded = static_cast<int>(g_nBestSurvivalTime / 60);
  if (m_pLevelLabel) m_pLevelLabel->setPositionX(static_cast<float>(MobScaleCoord(90, g_fPosScaleX)));
  char text[kTimeDisplaySize];
  if (m_pSurvivalTimeLabel) {
    m_pSurvivalTimeLabel->setString(CreateTimeDisplay(text, sizeof(text), 0));
    m_pSurvivalTimeLabel->setVisible(true);
  }
  if (m_pBestTimeLabel) m_pBestTimeLabel->setVisible(true);
  UpdateBestTime();
}

// Asking moves the mark, so a second call within the same minute returns false.
bool SurvivalClock::TakeNewMinute() {
  const int minutes = static_cast<int>(m_fSurvivalTime / 60);
  if (minutes <= m_nMinutesRewarded) return false;
  m_nMinutesRewarded = minutes;
  return true;
}

void SurvivalClock::Advance(float dt) {
  m_fSurvivalTime += dt;
  char text[kTimeDisplaySize];
  if (m_pSurvivalTimeLabel) m_pSurvivalTimeLabel->setString(CreateTimeDisplay(text, sizeof(text), m_fSurvivalTime));
  // The stored best has no fraction, so during a record run this holds on nearly every step: 90.4
  // is above the stored 90.
  if (static_cast<double>(m_fSurvivalTime) > static_cast<double>(g_nBestSurvivalTime)) {
    g_nBestSurvivalTime = static_cast<uint32_t>(std::min(static_cast<double>(m_fSurvivalTime), 4294967295.0));
    UpdateBestTime();
  }
}

void SurvivalClock::UpdateBestTime() {
  char time[kTimeDisplaySize];
  char text[kTimeDisplaySize + 8];
  std::snprintf(text, sizeof(text), "BEST  %s",
                CreateTimeDisplay(time, sizeof(time), static_cast<float>(g_nBestSurvivalTime)));
  if (m_pBestTimeLabel) m_pBestTimeLabel->setString(text);
}
