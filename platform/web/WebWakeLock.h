#pragma once
// Keeps a phone's screen on while a level is played, as the game's activity does
// on the device: the page asks the browser for a screen wake lock when play starts
// and lets it go when the level is over or left. The browser drops the lock by
// itself when the page is hidden; it is asked for again when play goes on. Where
// the browser has no wake lock (or refuses it) the screen dims as it would.
namespace web {

class WebWakeLock {
 public:
  // Once a frame: true while the game scene runs a level that is not over.
  void update(bool levelInPlay);
  // The running scene is the game's, in a level that has not ended.
  static bool LevelInPlay();
  bool wanted() const { return wanted_; }

 private:
  bool wanted_ = false;
};

}  // namespace web
