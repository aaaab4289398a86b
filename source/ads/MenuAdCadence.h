#pragma once
// When the main menu shows its own interstitial. Only while the player idles at
// the menu (never on the way in, so that it never stacks on the server check, an
// update notice or the news), only once the player has played a level, and never
// within the menu interval of the last attempt, across launches as well: the save
// does not keep that time, so every launch starts the menu's clock as if an ad
// had just been shown.

// Part of every launch (the loading scene): the menu's clock starts now.
void StartMenuAdClock();
// A level was started from the menu in this run.
void NoteGamePlayed();
// A level was started this run, or the save holds progress only play brings.
bool HasPlayedAGame();
// All of the above, and the menu form of the ad rules (an enabled network, the
// menu interval, today's count).
bool IsMenuAdDue();
