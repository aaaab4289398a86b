#pragma once
// The game module booted headless-style for benchmarks: the real level files and
// the generated placeholder assets, a save file in a temporary folder, the game
// scene at a level, stepped by hand with fixed frames through any render backend.
#include <memory>
#include <string>

#include "devtools/CAutoPlayer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/NullAudio.h"

namespace engine {
class AudioBackend;
class RenderBackend;
}

namespace bench {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetSeconds = 1.0 / 60;

// A document directory of its own for each run's save file.
class Documents {
 public:
  Documents();
  ~Documents();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class GameRun {
 public:
  // mode is a game mode (0 story, 1 Survival); levelIndex is 0-based; the module
  // starts with a surface of width x height pixels. Sound goes to `audio` when
  // given (not owned), else to a silent backend.
  GameRun(int mode, int levelIndex, engine::RenderBackend* renderer, int width = 768, int height = 1024,
          engine::AudioBackend* audio = nullptr);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  void step(float dt = kFrame) { host_.step(dt); }
  // The game scene's state, -1 when it is not running.
  int state() const;
  void play(const SAutoPlayerConfig& config);
  // Steps until the scene is in state, at most maxSeconds of game time.
  bool runToState(int wanted, float maxSeconds);
  // Effects the silent backend was given (0 with another backend).
  unsigned long soundsPlayed() const { return audio_.effectsPlayed(); }

 private:
  Documents documents_;
  engine::NullAudio audio_;  // records nothing, so it allocates nothing
  engine::HeadlessHost host_;
  std::unique_ptr<CAutoPlayer> player_;
};

// A slow player lets zibbles pile up and still crushes them all the time.
SAutoPlayerConfig SlowPlayer();

// The 0-based story level whose file queues the most zibbles.
int MostQueuedStoryLevel(int* queued = nullptr);

}  // namespace bench
