// One fixed game played headless, the same on every processor the module is built
// for: three story levels and a stretch of Survival, the stand-in player seeded, the
// frames fixed. The digest of every frame's state and the save file written at the
// end must match the ones kept beside this file, to the bit; a processor whose
// arithmetic or byte handling differs fails here.
//
// After a deliberate change of the game, POGWUMP_GOLDEN_WRITE=1 rewrites the kept
// digests and save file from this build (then check the diff and commit them).
// POGWUMP_GOLDEN_TRACE=<file> writes every frame's values there, one line a frame:
// the traces of two processors, compared, show the first frame and value that differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "GameStateHash.h"
#include "save/SavedGame.h"
#include "devtools/CDirectStart.h"
#include "support/TempDir.h"

using gametest::GameSession;

namespace {

constexpr int kStoryLevels = 3;
constexpr float kStoryMaxSeconds = 600.0f;
constexpr float kSurvivalSeconds = 150.0f;

const std::string kDigestFile = POGWUMP_GOLDEN_DIR "/golden_run.txt";
const std::string kSaveFile = POGWUMP_GOLDEN_DIR "/pogwump.dat";

struct SSegment {
  std::string name;
  long frames;
  std::string digest;
};

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The trace file named by POGWUMP_GOLDEN_TRACE, or null.
std::FILE* Trace() {
  static std::FILE* trace = std::getenv("POGWUMP_GOLDEN_TRACE") ? std::fopen(std::getenv("POGWUMP_GOLDEN_TRACE"), "w")
                                                                 : nullptr;
  return trace;
}

// One frame of the session, folded into the digest.
void Step(GameSession& s, GameStateHash& hash) {
  s.step();
  hash.addFrame(s.game(), Trace());
}

SSegment EndSegment(const std::string& name, const GameStateHash& hash) {
  return {name, hash.frames(), Hex(hash.value())};
}

std::string Describe(const std::vector<SSegment>& segments) {
  std::string text;
  for (const SSegment& s : segments) text += s.name + " " + std::to_string(s.frames) + " " + s.digest + "\n";
  return text;
}

std::vector<SSegment> ReadSegments(const std::string& path) {
  std::vector<SSegment> segments;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    SSegment s;
    if (fields >> s.name >> s.frames >> s.digest) segments.push_back(s);
  }
  return segments;
}

// The values a save holds that come from the wall clock or the device, not from
// play: set alike on every run.
void FixClockAndDeviceValues() {
  g_dwRatePopupTime = 1700000000u;
  g_dwSharePopupTime = 1700000000u;
  g_dwCheckForUpdateTime = 1700000000u;
  g_nDayInterstitialShown = 19676;
  g_nNumInterstitialShownToday = 0;
  std::snprintf(g_szSupportGUID, sizeof g_szSupportGUID, "%s", "GOLDENRUN0000000000000000000000");
}

}  // namespace

TEST(GoldenRun, PlaysTheSameGameAndWritesTheSameSaveOnEveryProcessor) {
  testsupport::TempDir documents;
  GameSession s(eGameModeStory, 0, documents.path());
  GameStateHash hash;
  std::vector<SSegment> segments;

  SAutoPlayerConfig steady;
  steady.fReactionDelay = 0.5f;
  steady.fMissRate = 0.15f;
  steady.fTapInterval = 0.2f;
  steady.nSeed = 27;
  s.play(steady);
  float played = 0;
  for (int level = 1; level <= kStoryLevels; ++level) {
    while (g_nGameLevel[eGameModeStory] < level && played < kStoryMaxSeconds) {
      Step(s, hash);
      played += gametest::kFrame;
    }
    segments.push_back(EndSegment("story" + std::to_string(level), hash));
  }

  // Survival with a clumsier player, so that a run ends and its time is kept.
  SAutoPlayerConfig clumsy = steady;
  clumsy.fMissRate = 0.6f;
  clumsy.fReactionDelay = 1.0f;
  clumsy.nSeed = 28;
  s.play(clumsy);
  ASSERT_TRUE(CDirectStart::RunLevel(eGameModeSurvival, 0));
  for (float t = 0; t < kSurvivalSeconds; t += gametest::kFrame) Step(s, hash);
  segments.push_back(EndSegment("survival", hash));
  s.stopPlaying();

  FixClockAndDeviceValues();
  ASSERT_TRUE(SaveSettings());
  const std::string saved = testsupport::TempDir::read(documents.file("pogwump.dat"));
  ASSERT_FALSE(saved.empty());

  if (std::getenv("POGWUMP_GOLDEN_WRITE")) {
    std::ofstream(kDigestFile) << "# segment, frames played by its end, digest of all frames so far\n"
                               << Describe(segments);
    std::ofstream(kSaveFile, std::ios::binary) << saved;
    GTEST_SKIP() << "golden digests and save file written:\n" << Describe(segments);
  }
  EXPECT_EQ(Describe(segments), Describe(ReadSegments(kDigestFile)))
      << "the game played differently here (the first differing segment is where it began)";
  EXPECT_TRUE(saved == testsupport::TempDir::read(kSaveFile)) << "the save file differs from " << kSaveFile;
  // The run is worth keeping only if it played: levels won and lost, coins earned.
  EXPECT_GE(g_nLevelReached, 1);
  EXPECT_GT(g_nCoins, 0);
}
