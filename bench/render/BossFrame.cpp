// The "boss" recording (render/Recordings.h).
#include "boss/CMothership.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "globals/Globals.h"
#include "play/CZibble.h"
#include "render/HelpPopupCalls.h"
#include "render/Recordings.h"
#include "render/RecordingRun.h"
#include "scenes/CSceneGame.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"

namespace renderbench {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kClearSeconds = 300;     // the autoplayer clears the level in about 107 s of play
constexpr float kBattleSeconds = 60;     // the ship-only player wrecks the ship in about 15 s
// A hit every 0.3 s: the battle lasts long enough for every part's fire, door and
// gun phase. (Slower players, up to a hit every 1.2 s, find no frame busier than
// 47 quads.)
constexpr float kShipTapSeconds = 0.3f;

const CMothership* findShip(testsupport::Harness& harness) {
  return dynamic_cast<const CMothership*>(
      harness.find([](engine::Node* node) { return dynamic_cast<CMothership*>(node) != nullptr; }));
}

// What the ship and its battle show in the frame.
std::vector<std::pair<std::string, int>> battleCounts(const CMothership& ship) {
  const CMothershipPictures& pictures = ship.GetPictures();
  int sparks = 0, fires = 0;
  for (int part = 0; part < CMothershipPictures::kParts; ++part) {
    sparks += pictures.GetSpark(part) && pictures.GetSpark(part)->isVisible() ? 1 : 0;
    fires += pictures.GetFire(part) && pictures.GetFire(part)->isVisible() ? 1 : 0;
  }
  return {{"saucers", aliveZibbles([](const CZibble& z) { return z.GetType() == eZibbleSaucer; })},
          {"shots", aliveZibbles([](const CZibble& z) { return z.GetType() == eZibbleLaserShot; })},
          {"sparks", sparks},
          {"fires", fires}};
}

struct Busiest {
  std::vector<RecordedCall> calls;
  std::set<engine::TextureId> textures;  // those uploaded and not freed by then
  std::vector<std::pair<std::string, int>> counts;
  int quads = -1;
};

}  // namespace

RecordedFrame recordBossFrame(int widthPx, int heightPx) {
  RecordingRun run(widthPx, heightPx);
  CDirectStart::RunLevel(eGameModeStory, CSceneGame::kBossLevelIndex);
  {
    CAutoPlayer clearing;  // taps every frame, closes the popups
    clearing.Start();
    for (float t = 0; t < kClearSeconds && !g_bMothershipActive; t += kFrame) run.stepAtFullHealth();
  }
  SAutoPlayerConfig shipOnly;
  shipOnly.fReactionDelay = 1e9f;  // never a zibble
  shipOnly.fTapInterval = kShipTapSeconds;
  CAutoPlayer player(shipOnly);
  player.Start();
  Busiest busiest;
  const CMothership* ship = findShip(run.harness());
  for (float t = 0; ship && t < kBattleSeconds && g_nMothershipStage <= CMothership::kStageBattle; t += kFrame) {
    run.stepAtFullHealth();
    if (g_nMothershipStage != CMothership::kStageBattle) continue;
    const std::vector<RecordedCall>& calls = run.recorder().lastFrame();
    const int quads = countCalls(calls, RecordedCall::Quad);
    if (quads <= busiest.quads) continue;
    busiest = Busiest{calls, run.recorder().liveTextures(), battleCounts(*ship), quads};
  }
  player.Stop();

  std::vector<RecordedCall> calls = busiest.calls;
  const std::vector<RecordedCall> popup = recordHelpPopup(run, busiest.textures);
  // Without the battle or the popup there is no such frame to draw.
  if (calls.empty() || popup.empty()) return run.frame({}, {});
  calls.insert(calls.end(), popup.begin(), popup.end());
  RecordedFrame out = run.frame(std::move(calls), busiest.textures);
  out.counts = busiest.counts;
  out.counts.emplace_back("popup_calls", int(popup.size()));
  return out;
}

}  // namespace renderbench
