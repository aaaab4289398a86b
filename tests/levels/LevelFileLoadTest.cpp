/*
 * Loads level files through the real file lookup, from a temporary directory set as the resource
 * root. Each test writes its own file first, then asks for a level by number.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "play/LevelData.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "zidoda/MobAssetDirs.h"

namespace {

class LevelFileLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(ZidOda::g_szAssetBaseDir, sizeof(ZidOda::g_szAssetBaseDir), "assets");
    engine::FileUtils::instance().setResourceRoots({dir.path()});
  }
  // FileUtils is shared by the whole process, so the temporary root must not outlive the test.
  void TearDown() override { engine::FileUtils::instance().reset(); }
  testsupport::TempDir dir;
};

TEST_F(LevelFileLoad, ReadsTheNumberedFileUnderTheAssetBase) {
  dir.write("assets/level_data/level_07.txt", "// two waves\r\n1,3,5,2\r\n3,4,12.5,0.75\r\n");
  SLevelData* data = LoadLevelData(7);
  ASSERT_NE(data, nullptr);
  // The comment line makes no wave, and file type 3 is stored as 2.
  ASSERT_EQ(data->m_nWaves, 2);
  EXPECT_EQ(data->m_pWaves[1].m_eType, 2);
  EXPECT_FLOAT_EQ(data->m_pWaves[1].m_fStart, 12.5f);
  ReleaseLevelData(data);
}

TEST_F(LevelFileLoad, MissingFileGivesNull) {
  dir.write("assets/level_data/level_07.txt", "1,3,5,2\n");
  EXPECT_EQ(LoadLevelData(8), nullptr);
  EXPECT_EQ(LoadLevelData(70), nullptr);
}

}  // namespace
