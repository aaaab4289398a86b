#include "play/LevelData.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "globals/Globals.h"
#include "engine/FileUtils.h"
#include "zidoda/MobRandom.h"

SLevelWave Level1Wave[10] = {
    {0, 1, 1.0f, 0.0f},  {0, 1, 4.0f, 0.0f},  {0, 2, 7.0f, 1.0f},  {0, 2, 8.0f, 1.0f},
    {0, 4, 11.0f, 0.4f}, {0, 2, 14.0f, 0.8f}, {0, 2, 17.0f, 0.6f}, {0, 4, 21.0f, 0.8f},
    {0, 6, 25.0f, 0.8f}, {0, 2, 34.0f, 0.5f},
};
SLevelData Level1Data = {10, Level1Wave};

namespace {

constexpr int kLastStoryLevelIndex = kNumStoryLevels - 1;
constexpr int kFirstLastChapterLevel = 41;
constexpr int kLevelsPerChapter = 10;

bool IsBlank(const std::string& line) {
  for (char c : line) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The four fields of a line; those a line leaves out keep their values.
struct SWaveFields {
  int type = 0;
  int count = 0;
  float start = 0.0f;
  float interval = 0.0f;
};

int SaturatedInt(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Reads "type,count,start,interval" as the pattern "%d,%d,%f,%f" would, stopping
// at the first field that does not parse, but with defined results for numbers out
// of range: integers saturate, floats become infinite.
void ReadFields(const char* text, SWaveFields& fields) {
  const char* p = text;
  for (int field = 0; field < 4; ++field) {
    if (field > 0) {
      if (*p != ',') return;
      ++p;
    }
    char* end = nullptr;
    if (field < 2) {
      const int value = SaturatedInt(std::strtol(p, &end, 10));
      if (end == p) return;
      (field == 0 ? fields.type : fields.count) = value;
    } else {
      const float value = std::strtof(p, &end);
      if (end == p) return;
      (field == 2 ? fields.start : fields.interval) = value;
    }
    p = end;
  }
}

bool IsUsableTime(float seconds) { return std::isfinite(seconds) && std::fabs(seconds) <= kMaxLevelSeconds; }

}  // namespace

SLevelData* ParseLevelData(const char* text) {
  // Files written on either system: with any "\r\n" in the text both characters
  // separate lines, otherwise only '\n' does. Runs of separators make no lines.
  const char* separators = std::strstr(text, "\r\n") ? "\r\n" : "\n";

  // Carried from line to line: a field a line does not supply keeps its value.
  SWaveFields carried;

  std::vector<SLevelWave> waves;
  const char* p = text;
  for (;;) {
    p += std::strspn(p, separators);
    if (*p == '\0') break;
    const size_t length = std::strcspn(p, separators);
    std::string line(p, length);
    p += length;

    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
    if (IsBlank(line)) continue;

    SWaveFields fields = carried;
    ReadFields(line.c_str(), fields);
    if (!IsUsableTime(fields.start) || !IsUsableTime(fields.interval)) continue;
    if (fields.count > kMaxWaveZibbles) fields.count = kMaxWaveZibbles;
    carried = fields;
    // Unknown kinds could never be spawned, so they would never die either and
    // the level could not end: drop them here (before the 1-based type is shifted).
    if (fields.type < 1 || fields.type > kNumLevelZibbleTypes) continue;
    waves.push_back(SLevelWave{fields.type - 1, fields.count, fields.start, fields.interval});
  }

  SLevelData* data = new SLevelData{static_cast<int>(waves.size()), nullptr};
  if (!waves.empty()) {
    data->m_pWaves = new SLevelWave[waves.size()];
    std::memcpy(data->m_pWaves, waves.data(), waves.size() * sizeof(SLevelWave));
  }
  return data;
}

SLevelData* LoadLevelData(int level) {
  char path[ZidOda::kMobAssetDirSize + 32];
  const int length = std::snprintf(path, sizeof(path), "%s/level_data/level_%02d.txt",
                                   ZidOda::g_szAssetBaseDir, level);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) return nullptr;

  std::string text;
  if (!engine::FileUtils::instance().readText(path, text)) return nullptr;
  return ParseLevelData(text.c_str());
}

SLevelData* GetLevelData(int /*level*/) { return &Level1Data; }

void ReleaseLevelData(SLevelData* data) {
  if (data == nullptr || data == &Level1Data) return;
  delete[] data->m_pWaves;
  delete data;
}

int GetLevelFileNumber(int mode, int levelIndex) {
  if (mode == eGameModeSurvival && levelIndex > kLastStoryLevelIndex) {
    return kFirstLastChapterLevel + static_cast<int>(MobRandom(kLevelsPerChapter));
  }
  return levelIndex + 1;
}
