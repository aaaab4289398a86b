/*
 * Checks how the waves of a level record become queued zibbles. A recording target stands in for
 * the creatures: it notes the kinds to cache and each type with its delay, and can refuse when
 * full. QueueLevel returns the number it counted and also adds it to g_nTotalZibbles, so tests
 * that check the global set it first. Most records come from parsed text; two are built by hand to
 * get past the parser's limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "globals/Globals.h"
#include "play/LevelQueue.h"

namespace {

// Records what the level asks of the creatures; refuses after `capacity`.
class CRecordingTarget : public CLevelQueueTarget {
 public:
  explicit CRecordingTarget(size_t capacity = 512) : m_capacity(capacity) {}
  void CacheAnimations(int type) override { cached.push_back(type); }
  bool QueueZibble(int type, float delay) override {
    // A refusal leaves no entry, so queued.size() is the number accepted.
    if (queued.size() >= m_capacity) return false;
    queued.emplace_back(type, delay);
    return true;
  }
  std::vector<int> cached;
  std::vector<std::pair<int, float>> queued;

 private:
  size_t m_capacity;
};


void Queue(const std::string& text, CRecordingTarget& target, int* counted) {
  SLevelData* data = ParseLevelData(text.c_str());
  *counted = QueueLevel(data, target);
  ReleaseLevelData(data);
}

TEST(LevelQueue, WavesBecomeZibblesOneIntervalApartAfterTheStart) {
  g_nTotalZibbles = 0;
  CRecordingTarget target;
  int counted = 0;
  Queue("1,3,5,2\n2,5,10,0\n", target, &counted);

  // The first zibble already waits one interval: for 1,3,5,2 the delays are 5 + 2 = 7, then 9 and
  // 11. With interval 0 the whole wave arrives at its start time.
  const std::vector<std::pair<int, float>> want = {
      {0, 7.0f}, {0, 9.0f}, {0, 11.0f},                              // 1,3,5,2
      {1, 10.0f}, {1, 10.0f}, {1, 10.0f}, {1, 10.0f}, {1, 10.0f},  // interval 0
  };
  ASSERT_EQ(target.queued.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(target.queued[i].first, want[i].first) << i;
    EXPECT_FLOAT_EQ(target.queued[i].second, want[i].second) << i;
  }
  EXPECT_EQ(counted, 8);
  EXPECT_EQ(g_nTotalZibbles, 8);
}

TEST(LevelQueue, EachUsedKindIsCachedOnceBeforeQueuing) {
  CRecordingTarget target;
  int counted = 0;
  Queue("4,2,1,1\n1,1,1,0\n4,3,5,1\n12,1,9,0\n", target, &counted);
  // Kinds come out in ascending order, not in wave order, and file kind 4 appears once although
  // two waves use it.
  EXPECT_EQ(target.cached, (std::vector<int>{0, 3, 11}));
}

TEST(LevelQueue, OnlyZibblesThatCanLeaveTheLevelAreCounted) {
  g_nTotalZibbles = 5;  // added to, not replaced
  CRecordingTarget target;
  int counted = 0;
  // Crossing flyers (file kind 8) and laser shots (13) are queued but never
  // counted; counts of 0 or less queue nothing.
  Queue("8,2,1,1\n13,1,2,0\n1,0,3,1\n1,-4,3,1\n3,2,4,1\n", target, &counted);
  // 2 flyers, 1 laser shot and 2 of file kind 3 are queued. Only the last 2 count, which takes the
  // global from 5 to 7.
  EXPECT_EQ(target.queued.size(), 5u);
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(g_nTotalZibbles, 7);
}

TEST(LevelQueue, RefusedZibblesAreNotCounted) {
  g_nTotalZibbles = 0;
  CRecordingTarget target(512);
  int counted = 0;
  Queue("1,600,0,0.1\n", target, &counted);
  EXPECT_EQ(target.queued.size(), 512u);
  EXPECT_EQ(counted, 512);
  EXPECT_EQ(g_nTotalZibbles, 512);
}

TEST(LevelQueue, HugeCountsQueueNoMoreThanTheQueueCanHold) {
  // A record built in code bypasses the parser's cut; the loop must not count to 2^31.
  SLevelWave waves[] = {{0, 2147483647, 1, 0.5f}};
  SLevelData data = {1, waves};
  g_nTotalZibbles = 0;
  // This target never refuses, so the limit of 512 has to come from QueueLevel itself.
  CRecordingTarget target(SIZE_MAX);
  EXPECT_EQ(QueueLevel(&data, target), 512);
  ASSERT_EQ(target.queued.size(), 512u);
  // The last of 512 zibbles waits 1 + 512 * 0.5 = 257 seconds.
  EXPECT_FLOAT_EQ(target.queued.back().second, 1.0f + 512 * 0.5f);
}

TEST(LevelQueue, WavesOfUnknownKindsInARecordAreSkipped) {
  // Records built in code bypass the parser's check.
  SLevelWave waves[] = {{-1, 2, 0, 1}, {13, 2, 0, 1}, {2, 1, 3, 0}};
  SLevelData data = {3, waves};
  g_nTotalZibbles = 0;
  CRecordingTarget target;
  EXPECT_EQ(QueueLevel(&data, target), 1);
  EXPECT_EQ(target.cached, (std::vector<int>{2}));
  ASSERT_EQ(target.queued.size(), 1u);
  EXPECT_EQ(target.queued[0].first, 2);
  // A null record queues nothing and counts as 0.
  EXPECT_EQ(QueueLevel(nullptr, target), 0);
}

}  // namespace
