#pragma once
// The frames of the render benchmark, each recorded once from the real game at
// a window of w x h (render/RecordingRun.h) and replayed through every backend:
//  - "busiest": the busiest frame of play. The last story level with the zibble
//    list filled to capacity, every decal slot live, four items running (gum,
//    camera, fan, health), the HUD, and the full-screen quad of a scene fade,
//    half way, appended on top.
//  - "boss": the mothership battle of the same level at its busiest. The level
//    played clear, then a player who only hits the ship's doors and gun (so the
//    saucers and laser shots it launches stay on the field); of every frame of
//    the battle the one with the most quads: the ship with its lights, doors,
//    portals, gun, sparks and fires, what it launched, the HUD. During play the
//    game clips nothing, so the calls of a clipped popup go on top: the game is
//    left for the menu in the same run, its help opened and, once it has landed,
//    its page strip swiped half way to the second page and held; the calls of
//    its shade, frame, buttons and page strip, clipped to the book's window
//    (the frame's one scissor), are appended.

#include "render/RecordedFrame.h"

namespace renderbench {

RecordedFrame recordBusiestFrame(int widthPx, int heightPx);
RecordedFrame recordBossFrame(int widthPx, int heightPx);

struct Recording {
  const char* name;  // in the benchmark's case names, e.g. gles_fbo/boss/576/768
  RecordedFrame (*record)(int widthPx, int heightPx);
};
constexpr Recording kRecordings[] = {{"busiest", recordBusiestFrame}, {"boss", recordBossFrame}};

}  // namespace renderbench
