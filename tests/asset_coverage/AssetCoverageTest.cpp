// Plays the headless game from launch (loading scene, menu) into levels of every
// chapter and mode with a computer player, then checks that every asset the code
// asked the engine for is listed in assets/manifest: an unlisted name would have no
// placeholder and show nothing on a machine without the artist's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "Manifest.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "engine/FileUtils.h"
#include "support/Harness.h"
#include "zidoda/MobRandom.h"

namespace {

struct PlayRun {
  const char* name;
  eGameMode mode;
  int level;  // index
};

class AssetCoverage : public ::testing::TestWithParam<PlayRun> {};

std::vector<std::string> unlistedRequests(const assetgen::Manifest& manifest) {
  std::vector<std::string> unlisted;
  for (const std::string& name : engine::FileUtils::instance().requestedNames()) {
    if (!manifest.findFile(name)) unlisted.push_back(name);
  }
  return unlisted;
}

TEST_P(AssetCoverage, EveryRequestedAssetIsInTheManifest) {
  assetgen::Manifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.loadFile(POGWUMP_ASSET_MANIFEST, error)) << error;

  testsupport::HarnessConfig config;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  testsupport::Harness harness(config);
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  harness.boot();
  srand48(20261223);
  MobRandInit();
  harness.advance(3.0f, 1.0f / 30);  // the loading scene hands over to the menu

  const PlayRun& run = GetParam();
  ASSERT_TRUE(CDirectStart::RunLevel(run.mode, run.level));
  CAutoPlayer player{SAutoPlayerConfig()};
  player.Start();
  harness.advance(150.0f, 1.0f / 30);  // the level, its summary and the next one
  player.Stop();

  // The run reached play: the room and the HUD were asked for.
  const auto& requested = engine::FileUtils::instance().requestedNames();
  EXPECT_GT(requested.count("assets/images/hi/ui_dash_top.png"), 0u);
  EXPECT_GT(g_nTotalZibbles, 0);
  const std::vector<std::string> unlisted = unlistedRequests(manifest);
  std::string list;
  for (const std::string& name : unlisted) list += "\n  " + name;
  EXPECT_TRUE(unlisted.empty()) << "asked for but not in assets/manifest:" << list;
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssetCoverage,
                         ::testing::Values(PlayRun{"Chapter1", eGameModeStory, 0}, PlayRun{"Chapter2", eGameModeStory, 13},
                                           PlayRun{"Chapter3", eGameModeStory, 23}, PlayRun{"Chapter4", eGameModeStory, 35},
                                           PlayRun{"Chapter5", eGameModeStory, 44}, PlayRun{"Boss", eGameModeStory, 49},
                                           PlayRun{"Survival", eGameModeSurvival, 0},
                                           PlayRun{"LittleOnes", eGameModeLittleOnes, 0}),
                         [](const ::testing::TestParamInfo<PlayRun>& info) { return std::string(info.param.name); });

}  // namespace
