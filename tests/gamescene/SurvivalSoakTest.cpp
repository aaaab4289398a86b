// Half an hour of Survival played by the stand-in player. A run at its skill lasts a
// few minutes and Survival starts over after each, so the samples are taken where
// every level is alike: at the start of a level that is not a run's first, after
// each simulated minute. Once the first runs have been played (ten minutes), no
// sample may be above what they reached: neither the heap in use nor, where it is
// the program's alone, the resident size.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "play/CDecalManager.h"
#include "play/CZibbleManager.h"
#include "GameSession.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "support/ProgramCommand.h"
#include "support/SanitizedBuild.h"

using gametest::GameSession;

namespace {

constexpr int kMinutes = 30;
constexpr int kSettleMinutes = 10;
// Memory may move by allocator noise, not by a steady leak: 256 KiB over twenty
// minutes (36,000 frames) is less than 8 bytes a frame.
constexpr long kMemorySlackKiB = 256;
// A level start may still hold a node or two of a fading label or popup; a leak of
// one node a level goes past this within the twenty minutes.
constexpr long kNodeSlack = 5;
// A sanitizer owns the allocator (AddressSanitizer keeps freed memory in
// quarantine), so memory grows there by design: only the counts are compared.
#ifdef POGWUMP_SANITIZED
constexpr bool kCompareMemory = false;
#else
constexpr bool kCompareMemory = true;
#endif

struct SSample {
  long heapKiB;
  long rssKiB;
  long nodes;
  long textures;
  long zibbles;
  long decals;
};

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the C allocator has handed out and not had back, small blocks and mapped
// ones alike.
long HeapInUseKiB() {
  const struct mallinfo2 info = mallinfo2();
  return long((info.uordblks + info.hblkhd) / 1024);
}

SSample Take() {
  return {HeapInUseKiB(), ResidentKiB(), long(engine::Node::liveCount()), long(engine::Texture::liveCount()),
          CZibbleManager::GetManager()->GetZibbleCount(), CDecalManager::GetManager()->GetLiveCount()};
}

}  // namespace

TEST(Soak, ThirtyMinutesOfSurvivalGrowNothingAfterTheFirstRuns) {
  GameSession s(eGameModeSurvival, 0);
  SAutoPlayerConfig config;
  config.fReactionDelay = 2.0f;  // slow and clumsy: runs end and start over
  config.fMissRate = 0.7f;
  config.nSeed = 15;
  CAutoPlayer& player = s.play(config);
  std::vector<SSample> samples;
  for (int minute = 1; minute <= kMinutes; ++minute) {
    s.runUntil([] { return false; }, 60.0f);
    ASSERT_TRUE(s.runUntil(
        [&] { return s.state() == CSceneGame::kStateLoadLevelEnter && g_nGameLevel[eGameModeSurvival] > 0; },
        600.0f))
        << "no level start after minute " << minute;
    // The harness's own records grow with every frame and sound: not the game's.
    s.clearHandled();
    s.harness().audio().clearLog();
    samples.push_back(Take());
    const SSample& m = samples.back();
    std::printf("minute %2d: heap %ld KiB, rss %ld KiB, nodes %ld, textures %ld, zibbles %ld, decals %ld\n",
                minute, m.heapKiB, m.rssKiB, m.nodes, m.textures, m.zibbles, m.decals);
  }
  EXPECT_GT(player.GetTaps(), 1000);

  SSample settled = samples.front();
  for (int i = 0; i < kSettleMinutes; ++i) {
    const SSample& m = samples[size_t(i)];
    settled = {std::max(settled.heapKiB, m.heapKiB), std::max(settled.rssKiB, m.rssKiB),
               std::max(settled.nodes, m.nodes), std::max(settled.textures, m.textures),
               std::max(settled.zibbles, m.zibbles), std::max(settled.decals, m.decals)};
  }
  // Under qemu-user the emulator's code cache grows in this process as new paths
  // are translated: the resident size is then not the game's.
  const bool compareRss = kCompareMemory && !testsupport::runsUnderEmulator();
  for (int minute = kSettleMinutes + 1; minute <= kMinutes; ++minute) {
    const SSample& m = samples[size_t(minute - 1)];
    SCOPED_TRACE("minute " + std::to_string(minute));
    if (kCompareMemory) {
      EXPECT_LE(m.heapKiB, settled.heapKiB + kMemorySlackKiB);
    }
    if (compareRss) {
      EXPECT_LE(m.rssKiB, settled.rssKiB + kMemorySlackKiB);
    }
    EXPECT_LE(m.nodes, settled.nodes + kNodeSlack);
    EXPECT_LE(m.textures, settled.textures);
    EXPECT_LE(m.zibbles, settled.zibbles);
    EXPECT_LE(m.decals, settled.decals);
  }
}
