/*
 * Moves the scene on from a popup state with one switch on its current state; a state not listed
 * stays as it is.
 */
#include "CGamePopupStandIn.h"

#include "CSceneGame.h"
#include "Globals.h"

void CGamePopupStandIn::CloseAtOnce(CSceneGame& scene) {
  switch (scene.GetState()) {
    case CSceneGame::kStateShowStoryEnter:
    case CSceneGame::kStateGameWonEnter:
      scene.ContinueAfterIntro();
      break;
    case CSceneGame::kStateLevelSummaryEnter:
      // Only the state changes here; next or replay is chosen in a later call, made in the summary
      // state.
      scene.SetState(CSceneGame::kStateLevelSummary);
      break;
    case CSceneGame::kStateLevelSummary:
      // Both conditions are needed: a Survival run with health left still replays.
      if (g_eGameMode == eGameModeStory && g_nHealthLeft > 0)
        scene.NextLevel();
      else
        scene.ReplayLevel();
      break;
    case CSceneGame::kStateSurvivalSummaryEnter:
      scene.SetState(CSceneGame::kStateSurvivalSummary);
      break;
    case CSceneGame::kStateSurvivalSummary:
      scene.ReplayLevel();
      break;
    case CSceneGame::kStateShowSharePopupEnter:
      scene.SetState(CSceneGame::kStateLevelSummary);
      break;
    default:
      break;
  }
}
