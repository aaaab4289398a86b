// Level files: parsed, then queued into a queue as deep as the zibble manager's,
// from the zibble count a level load starts with.
#include <cmath>
#include <cstdint>
#include <string>

#include "play/CZibbleManager.h"
#include "FuzzSupport.h"
#include "globals/Globals.h"
#include "play/LevelData.h"
#include "play/LevelQueue.h"

namespace {

class CountingTarget : public CLevelQueueTarget {
 public:
  void CacheAnimations(int type) override { fuzz::require(type >= 0 && type < kNumLevelZibbleTypes, "cached an unknown kind"); }
  bool QueueZibble(int type, float delay) override {
    fuzz::require(type >= 0 && type < kNumLevelZibbleTypes, "queued an unknown kind");
    fuzz::require(std::isfinite(delay), "a zibble at a time that is not finite");
    fuzz::require(refused == 0, "queuing went on after a refusal");
    if (queued == CZibbleManager::kMaxQueued) {
      ++refused;
      return false;
    }
    ++queued;
    return true;
  }
  long queued = 0;
  long refused = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SLevelData* level = ParseLevelData(text.c_str());
  fuzz::require(level != nullptr, "no record");
  for (int w = 0; w < level->m_nWaves; ++w) {
    const SLevelWave& wave = level->m_pWaves[w];
    fuzz::require(wave.m_nCount <= kMaxWaveZibbles, "count beyond the queue");
    fuzz::require(std::fabs(wave.m_fStart) <= kMaxLevelSeconds && std::fabs(wave.m_fInterval) <= kMaxLevelSeconds,
                  "time out of range");
  }
  CountingTarget target;
  // Loading a level starts the count afresh; without this it would add up over
  // millions of inputs and overflow, which no game can do.
  g_nTotalZibbles = 0;
  const int counted = QueueLevel(level, target);
  fuzz::require(counted == g_nTotalZibbles && counted <= target.queued, "the level's zibble count is off");
  fuzz::require(target.queued <= long(level->m_nWaves) * kMaxWaveZibbles, "more zibbles than the waves ask for");
  fuzz::require(target.refused <= 1, "queuing went on after a refusal");
  ReleaseLevelData(level);
  return 0;
}
