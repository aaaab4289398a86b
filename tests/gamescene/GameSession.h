#pragma once
// A booted module playing one level of the game scene headless: the level files of
// the source tree first, then the generated placeholder art, fonts and sounds.
// Frames are 1/30 s (the game scene's clamp) unless a test asks for others.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "devtools/CAutoPlayer.h"
#include "support/Harness.h"

namespace gametest {

constexpr float kFrame = 1.0f / 30;

class GameSession {
 public:
  // Boots the module and starts the game scene at mode / level index; the first
  // state runs with the first frame. The save file lives in writableDir (empty: a
  // fresh temp directory).
  GameSession(eGameMode mode, int levelIndex, const std::string& writableDir = {});
  ~GameSession();

  testsupport::Harness& harness() { return *harness_; }
  // The running game scene's layer (null once it was left).
  CSceneGame* game() const;
  int state() const;

  // One frame; the state whose handler ran is appended to handled(). A popup that
  // waits for a press is moved on first, as the autoplayer does it.
  void step(float dt = kFrame);
  // Frames until pred() holds; false when maxSeconds of game time pass first.
  bool runUntil(const std::function<bool()>& pred, float maxSeconds, float dt = kFrame);
  bool runUntilState(int state, float maxSeconds) {
    return runUntil([&] { return this->state() == state; }, maxSeconds);
  }
  // States whose handlers ran, one entry per frame, repeats folded.
  std::vector<int> handledStates() const;
  void clearHandled() { handled_.clear(); }

  // A player tapping every frame (or as configured), started at once.
  CAutoPlayer& play(const SAutoPlayerConfig& config = {});
  void stopPlaying();

  // Taps at a design point (y down from the top).
  void tapDesign(float x, float y) { harness_->tapDesign(x, y); }

 private:
  std::unique_ptr<testsupport::Harness> harness_;
  std::vector<int> handled_;
  std::unique_ptr<CAutoPlayer> player_;
};

}  // namespace gametest
