#pragma once
// The animated framework sprite: a list of frames stepped on a 1/30 s tick. The
// stepping rules live in CMobSpriteSheet, the one concrete animation.
#include "zidoda/MobAssetDirs.h"
#include "zidoda/CMobSprite.h"

class CMobSpriteSheet;

// Play modes. "Continue" modes start from the frame shown now. A fixed underlying
// type: values from outside (files, callers) that name no enumerator stay
// well-defined, so the range checks that refuse them are too.
enum eMobSpriteAnimPlay : int {
  eAnimPlayOnce = 1,
  eAnimPlayLoop = 2,  // counted: loops k > 0 plays k times and rests on the last frame
  eAnimPlayPingPong = 3,
  eAnimPlayReverseOnce = 4,
  eAnimPlayReverseLoop = 5,
  eAnimContinueOnce = 6,
  eAnimContinueLoop = 7,
  eAnimContinuePingPong = 8,
  eAnimContinueReverseOnce = 9,
  eAnimContinueReverseLoop = 10,
};

namespace ZidOda {
// Directories of content outside the application's own assets; while empty, the
// application's directories (g_szAppSheetResDir, g_szAppImageResDir) are used.
extern char g_szGameSheetResDir[kMobAssetDirSize];
extern char g_szGameImageResDir[kMobAssetDirSize];
}  // namespace ZidOda

class CMobSpriteAnimation : public CMobSprite {
 public:
  // Seconds of one frame when play() gets fps 0, and of the tick.
  static constexpr float kDefaultFrameTime = 0.0333333f;

  // An animation of name (".plist": atlas in the sheet directory; ".bik": a video,
  // null; anything else: an image in the image directory), from the application's
  // directories when appAssets is set, else from the game-content ones. loop is
  // accepted for callers and has no effect.
  static CMobSpriteSheet* CreateAnimation(const char* name, bool appAssets, bool loop);

  // False for a mode outside 1..10 (the animation is then stopped) or without frames.
  virtual bool play(eMobSpriteAnimPlay mode, int fps, int loops) = 0;
  // Stops stepping; the frame shown stays.
  virtual void stop() = 0;
  // Shows frame (1-based), clamped to 1..frame count.
  virtual void setFrame(int frame) = 0;

  int getCurFrame() const { return m_nCurFrame; }
  int getFrameCount() const { return m_nFrameCount; }
  // True while a play mode steps the frames.
  bool isPlaying() const { return m_nDirection != 0; }

 protected:
  bool m_bScheduled = false;
  int m_nFrameCount = 1;
  int m_nCurFrame = 0;
  int m_nDirection = 0;   // +1 forward, -1 backward, 0 stopped
  int m_nLoopsLeft = 0;   // counted loops; 0 or less loops for ever
  int m_nPlayMode = 0;    // stepping rule 1..5, 0 none
  float m_fElapsed = 0;
  float m_fFrameTime = 0; // 0: kDefaultFrameTime
};

// The game's factory: CMobSpriteAnimation::CreateAnimation with the application's
// directories.
CMobSpriteSheet* CreateAnimation(const char* name, bool loop);
