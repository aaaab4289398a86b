#pragma once
// Until the game scene's popups exist (intro pages, level and short summaries,
// the story's end page and the share popup), each state that would open or
// wait on one moves on the way the popup's own flow goes when the player closes
// it at once:
//   3  intro             -> closed: the arrival (5), the countdown (11) or, after
//                           the story's end page, the menu
//   15 level summary     -> 16; 16 presses "next" after a won story level, "replay"
//                           after a lost one or a finished Survival run
//   17 story's end page  -> closed: the menu
//   33 short summary     -> 34; 34 presses "replay"
//   35 share popup       -> closed: back to the summary (16)
// The popups replace this class as a whole.
class CSceneGame;

class CGamePopupStandIn {
 public:
  // Called by the scene's handler of a popup state listed above.
  static void CloseAtOnce(CSceneGame& scene);
};
