#pragma once
// What the page tells a test about the running game, through functions it
// exports to the page's script (Module._PogwumpWeb...): the scene and its state,
// the level and the counters of play, where a button is, the save's writes to
// the browser's database, and a read-back of one drawn frame (at a given frame
// of the game scene, so that a test can compare it with the desktop's picture of
// the same moment).
namespace web {

class WebHost;

class WebTestProbe {
 public:
  // The host the probe reads; null before start. `saveFound`: a save file was in
  // the browser's database when the page started.
  static void attach(WebHost* host, bool saveFound);
  // After each drawn frame: notes when the first frame and the menu were first
  // drawn (milliseconds since the page began to load) and counts the frames of the game scene; takes
  // the capture asked for.
  static void frameDrawn();
};

}  // namespace web
