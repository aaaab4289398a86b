#pragma once
// The real game booted headless (the tests' harness, on the generated content and
// the source tree's level files) at a window of w x h, drawing into a
// FrameRecorder, from the process state of a fresh start and with the random
// sources seeded alike for every recording.

#include <memory>
#include <set>
#include <vector>

#include "render/FrameRecorder.h"
#include "render/RecordedFrame.h"
#include "support/Harness.h"

class CZibble;

namespace renderbench {

// The game scene's state, -1 without a game scene.
int gameState();
// The zibbles of the manager's list that are alive and pass `is`.
int aliveZibbles(bool (*is)(const CZibble&));

class RecordingRun {
 public:
  RecordingRun(int widthPx, int heightPx);
  ~RecordingRun();
  RecordingRun(const RecordingRun&) = delete;
  RecordingRun& operator=(const RecordingRun&) = delete;

  testsupport::Harness& harness() { return *harness_; }
  const FrameRecorder& recorder() const { return recorder_; }
  // One frame with the player's health held full: what a recording waits for
  // never ends in the level lost.
  void stepAtFullHealth();
  // A frame of this window's size from these calls and these textures.
  RecordedFrame frame(std::vector<RecordedCall> calls, const std::set<engine::TextureId>& textures) const;

 private:
  int width_, height_;
  FrameRecorder recorder_;
  std::unique_ptr<testsupport::Harness> harness_;
};

}  // namespace renderbench
