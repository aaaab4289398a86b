#pragma once
// Starting a level without the menu, for the desktop's --mode/--level, the tests
// and the benchmarks. The shipped game always starts play from the menu.
#include "globals/Globals.h"

class CDirectStart {
 public:
  // Chooses the mode and level as the menu does, then makes the game scene the
  // running scene: at once when none runs yet, else at the next frame. False
  // when the mode is unknown or the scene could not be made.
  static bool RunLevel(eGameMode mode, int levelIndex);
};
