#pragma once
// Levels: lists of zibble waves, read from the level files shipped with the
// assets, with one built-in level standing in when a file is missing.

// One wave: `m_nCount` zibbles of kind `m_eType` (0-based), the first one
// `m_fInterval` seconds after `m_fStart`, the rest `m_fInterval` apart.
struct SLevelWave {
  int m_eType;
  int m_nCount;
  float m_fStart;
  float m_fInterval;
};

struct SLevelData {
  int m_nWaves;
  SLevelWave* m_pWaves;
};

// Number of zibble kinds a wave may name (types 0..12).
constexpr int kNumLevelZibbleTypes = 13;
// A wave never asks for more zibbles than the zibble manager's queue can hold...
constexpr int kMaxWaveZibbles = 512;
// ...nor for times beyond this many seconds either way (a day and more).
constexpr float kMaxLevelSeconds = 100000.0f;

// The built-in level: ten waves of the first kind.
extern SLevelWave Level1Wave[10];
extern SLevelData Level1Data;

// Parses the text of a level file (NUL-terminated). Each line
// "type,count,start,interval" (type 1-based) gives one wave; "//" starts a
// comment; blank lines are skipped; a field a line leaves out keeps the value
// of the line before. Waves of unknown kinds are dropped. Counts above
// kMaxWaveZibbles are cut to it; a line with a time that is not finite or beyond
// kMaxLevelSeconds is dropped and carries nothing over. The result is a heap
// record for ReleaseLevelData, never null.
SLevelData* ParseLevelData(const char* text);

// Reads "<asset base>/level_data/level_NN.txt" for `level` (1-based); null when
// the file cannot be read.
SLevelData* LoadLevelData(int level);

// The built-in level, whatever `level` is.
SLevelData* GetLevelData(int level);

// Frees a record from LoadLevelData or ParseLevelData; the built-in record and
// null are left alone.
void ReleaseLevelData(SLevelData* data);

// Number of the level file played for level index `levelIndex` in `mode`:
// index + 1, except that Survival past the fiftieth level keeps drawing one of
// the last chapter's levels (41..50) at random.
int GetLevelFileNumber(int mode, int levelIndex);
