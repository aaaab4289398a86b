// Checks the fifty shipped level files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "play/LevelData.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "zidoda/MobAssetDirs.h"

namespace {

constexpr int kLevels = 50;
constexpr int kManagerCapacity = 512;  // zibbles the manager can create in one level
constexpr int kSplitterType = 5;
constexpr int kYoungPerSplitter = 3;
// The boss battle after the last level drops saucers and fires shots into the
// same list; the level's own zibbles leave it this much room.
constexpr int kBattleReserve = 256;

std::string RepoRoot() { return testsupport::testSourceDir() + "../"; }

std::string LevelPath(int level) {
  char name[64];
  std::snprintf(name, sizeof(name), "assets/level_data/level_%02d.txt", level);
  return RepoRoot() + name;
}

class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(ZidOda::g_szAssetBaseDir, sizeof(ZidOda::g_szAssetBaseDir), "assets");
    engine::FileUtils::instance().setResourceRoots({RepoRoot()});
    for (int level = 1; level <= kLevels; ++level) {
      m_pLevels[level] = LoadLevelData(level);
      ASSERT_NE(m_pLevels[level], nullptr) << "level " << level;
    }
  }
  void TearDown() override {
    for (SLevelData* data : m_pLevels) ReleaseLevelData(data);
    engine::FileUtils::instance().reset();
  }

  // Zibbles the level makes: the queued ones and the young of its splitters.
  int Created(int level) const {
    int created = 0;
    const SLevelData* data = m_pLevels[level];
    for (int w = 0; w < data->m_nWaves; ++w) {
      const SLevelWave& wave = data->m_pWaves[w];
      created += wave.m_nCount * (wave.m_eType == kSplitterType ? 1 + kYoungPerSplitter : 1);
    }
    return created;
  }

  SLevelData* m_pLevels[kLevels + 1] = {};
};

TEST_F(LevelFiles, EveryLineIsAWellFormedWave) {
  const std::regex waveLine(R"(\s*\d+,\d+,\d+(\.\d+)?,\d+(\.\d+)?\s*)");
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::ifstream in(LevelPath(level));
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      line = line.substr(0, line.find("//"));
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      EXPECT_TRUE(std::regex_match(line, waveLine)) << line;
      ++lines;
    }
    EXPECT_EQ(m_pLevels[level]->m_nWaves, lines);  // no wave dropped for an unknown kind
    for (int w = 0; w < m_pLevels[level]->m_nWaves; ++w) {
      EXPECT_GT(m_pLevels[level]->m_pWaves[w].m_nCount, 0) << "wave " << w + 1;
    }
  }
}

TEST_F(LevelFiles, EveryKindFirstAppearsInTheLevelThatAnnouncesIt) {
  // Level numbers (index + 1) before which each kind's intro popup is shown;
  // the plain walker opens the game, laser shots are only ever fired.
  const int kFirstLevel[kNumLevelZibbleTypes] = {
      1,   // walker
      14,  // saucer
      5,   // speedy
      3,   // yellow
      16,  // blue
      12,  // three-eyed splitter
      18,  // bomber
      9,   // spiked crossing flyer
      20,  // gunner
      40,  // big shooter
      7,   // teleporter
      22,  // jumping saucer
      0,   // laser shot: never in a level
  };
  int first[kNumLevelZibbleTypes] = {};
  for (int level = kLevels; level >= 1; --level) {
    const SLevelData* data = m_pLevels[level];
    for (int w = 0; w < data->m_nWaves; ++w) first[data->m_pWaves[w].m_eType] = level;
  }
  for (int type = 0; type < kNumLevelZibbleTypes; ++type) {
    EXPECT_EQ(first[type], kFirstLevel[type]) << "kind " << type;
  }
}

TEST_F(LevelFiles, NoLevelMakesMoreZibblesThanTheManagerHolds) {
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_LE(Created(level), kManagerCapacity) << "level " << level;
  }
  EXPECT_LE(Created(kLevels), kManagerCapacity - kBattleReserve);
}

TEST_F(LevelFiles, EachChapterHasMoreToCrushThanTheOneBefore) {
  int previous = 0;
  for (int chapter = 0; chapter < kLevels / 10; ++chapter) {
    int total = 0;
    for (int level = chapter * 10 + 1; level <= chapter * 10 + 10; ++level) total += Created(level);
    EXPECT_GT(total, previous) << "chapter " << chapter + 1;
    previous = total;
  }
}

}  // namespace
