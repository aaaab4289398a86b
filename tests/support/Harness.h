#pragma once
// Drives the whole module the way the Android host would, without a window and
// without a wall clock: boot() answers JNI_OnLoad and hands the host core the
// window's surface (native init), then frames run only when the test steps them.
// Touches, the back key and background / foreground are delivered at once,
// between frames, through the same host core the platform hosts use. Sound and
// (optionally) drawing are recorded.
//
// Engine state and the framework's data folders are fresh for each Harness;
// module singletons and game globals are not (the test main resets them between
// test cases).

#include <functional>
#include <memory>
#include <string>

#include "engine/Types.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/headless/RecordingRenderer.h"
#include "support/TempDir.h"

namespace engine {
class Node;
}

namespace testsupport {

struct HarnessConfig {
  int winW = 768;
  int winH = 1024;
  std::string resourceRoot;  // empty: a fresh temp directory
  std::string writableDir;   // empty: a fresh temp directory
  bool recordFrames = false;  // RecordingRenderer instead of NullRenderer
};

class Harness {
 public:
  explicit Harness(HarnessConfig config = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // JNI_OnLoad with the current VM (null unless the test started one), then native
  // init with the window size: the application is created and launched.
  void boot();

  // Exactly one frame of dt (nothing while the animation is stopped).
  void step(float dt = 1.0f / 60);
  void advance(float seconds, float dt = 1.0f / 60);
  // Steps until pred() holds; false when maxSeconds pass first.
  bool runUntil(const std::function<bool()>& pred, float maxSeconds, float dt = 1.0f / 60);
  double elapsed() const { return host_.elapsed(); }

  // Input in engine coordinates (origin bottom-left, y up).
  void down(int id, engine::Vec2 where);
  void move(int id, engine::Vec2 where);
  void up(int id, engine::Vec2 where);
  void cancel(int id);
  // Input at design coordinates (y down from the top), converted like the layout
  // helpers: (S(x, g_fPosScaleX), g_nHeight - S(y, g_fPosScaleY)).
  static engine::Vec2 designToEngine(engine::Vec2 design);
  void tapDesign(float x, float y);
  void dragDesign(engine::Vec2 from, engine::Vec2 to, int steps, float dtPerStep);

  // False when no receiver took the key.
  bool back();
  void toBackground();
  void toForeground();
  // A second native init: the GL context was lost and the surface recreated.
  void loseContext();

  engine::RecordingAudio& audio() { return audio_; }
  // Only with recordFrames.
  engine::RecordingRenderer& frames() { return recording_; }
  const std::string& resourceRoot() const { return resourceRoot_; }
  const std::string& writableDir() const { return writableDir_; }

  // Depth-first search under the running scene, the scene itself included.
  engine::Node* find(const std::function<bool(engine::Node*)>& pred) const;
  engine::Node* findTag(int tag) const;

 private:
  HarnessConfig config_;
  std::unique_ptr<TempDir> resourceDir_, writableTemp_;
  std::string resourceRoot_, writableDir_;
  engine::RecordingAudio audio_;
  engine::RecordingRenderer recording_;
  engine::NullRenderer null_;
  engine::HeadlessHost host_;
};

}  // namespace testsupport
