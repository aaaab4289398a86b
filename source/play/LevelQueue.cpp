/*
 * Turns the waves of a level record into single zibbles in the target's queue. One pass asks for
 * the atlases of the kinds used, a second queues the zibbles with their delays. Accepted zibbles
 * that count towards the level's end are added to the shared g_nTotalZibbles in one step after the
 * loops.
 */
#include "play/LevelQueue.h"

#include "globals/Globals.h"

namespace {

constexpr int kCrossingFlyerType = 7;
constexpr int kLaserShotType = 12;

bool IsKnownType(int type) { return type >= 0 && type < kNumLevelZibbleTypes; }

}  // namespace

bool IsCountedZibbleType(int type) {
  return IsKnownType(type) && type != kCrossingFlyerType && type != kLaserShotType;
}

int QueueLevel(const SLevelData* level, CLevelQueueTarget& target) {
  if (level == nullptr) return 0;

  bool used[kNumLevelZibbleTypes] = {};
  for (int w = 0; w < level->m_nWaves; ++w) {
    const int type = level->m_pWaves[w].m_eType;
    if (IsKnownType(type)) used[type] = true;
  }
  for (int type = 0; type < kNumLevelZibbleTypes; ++type) {
    if (used[type]) target.CacheAnimations(type);
  }

  int counted = 0;
  bool full = false;
  for (int w = 0; w < level->m_nWaves && !full; ++w) {
    const SLevelWave& wave = level->m_pWaves[w];
    if (!IsKnownType(wave.m_eType)) continue;
    const int count = wave.m_nCount < kMaxWaveZibbles ? wave.m_nCount : kMaxWaveZibbles;
    // Counting from 1 makes even the first zibble wait one interval: the built-in wave {0, 2,
    // 7.0f, 1.0f} queues delays of 8 and 9 seconds. A count of 0 or less queues nothing.
    for (int i = 1; i <= count; ++i) {
      // A refused zibble never arrives, so it must not be waited for either.
      if (!target.QueueZibble(wave.m_eType, wave.m_fStart + static_cast<float>(i) * wave.m_fInterval)) {
        full = true;
        break;
      }
      if (IsCountedZibbleType(wave.m_eType)) ++counted;
    }
  }
  g_nTotalZibbles += counted;
  return counted;
}
