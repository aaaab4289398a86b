#pragma once
// What the desktop's game keys do, through the functions the on-screen controls
// call, so the game's own rules apply as they would to a finger.

namespace desktop {

// M: the settings' mute switch. With the settings window open its switch flips
// (the picture follows); elsewhere the same setting flips through the function
// the switch uses.
void PressMuteKey();

// P / Space: the pause button of the game scene, pressed as a tap would, when it
// is shown and can be pressed (visible, enabled, its menu enabled). False when
// there is no such button right now.
bool PressPauseKey();

}  // namespace desktop
