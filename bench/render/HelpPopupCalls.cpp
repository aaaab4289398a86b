#include "render/HelpPopupCalls.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "render/RecordingRun.h"
#include "scenes/CSceneGame.h"
#include "scenes/CSceneMenu.h"
#include "devtools/CAutoPlayer.h"

namespace renderbench {

namespace {

constexpr float kSettleSeconds = CSceneBase::kPopupDropSeconds + 0.2f;
// A swipe held half way, in design units: the strip stands between the first two
// pages, so the clipping window cuts one at its left edge and one at its right.
constexpr float kSwipeFromX = 620, kSwipeToX = 270, kSwipeY = 550;
constexpr int kSwipeSteps = 10;

CSceneMenu* runningMenu() {
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  return dynamic_cast<CSceneMenu*>(scene->getChildren().front());
}

bool menuIn(int state) {
  const CSceneMenu* menu = runningMenu();
  return menu && menu->GetState() == state;
}

// The menu waiting for a press, its fade in over (a fade refuses new touches).
bool menuReady() { return menuIn(CSceneMenu::kStateIdle) && !engine::Director::get().isInTransition(); }

// Under the shade or the popup root: the menu layer's children from z 4999 up.
bool inPopup(const engine::Node* node, const engine::Node* menu) {
  for (; node && node->getParent(); node = node->getParent()) {
    if (node->getParent() == menu) return node->getZOrder() >= CSceneBase::kPopupShadeZ;
  }
  return false;
}

}  // namespace

std::vector<RecordedCall> recordHelpPopup(RecordingRun& run, std::set<engine::TextureId>& textures) {
  testsupport::Harness& harness = run.harness();
  if (CSceneGame* game = CAutoPlayer::FindGameScene()) game->SetState(CSceneGame::kStateGameExit);
  if (!harness.runUntil(menuReady, 10.0f)) return {};
  g_nHelpPage = 0;
  engine::Node* help = harness.find([](engine::Node* node) {
    return node->getTag() == kMenuTagHelp && dynamic_cast<engine::MenuItem*>(node);
  });
  if (!help) return {};
  const engine::Size size = help->getContentSize();
  const engine::Vec2 centre = help->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  harness.down(0, centre);
  harness.up(0, centre);
  harness.advance(kSettleSeconds);
  if (!menuIn(CSceneMenu::kStateHelp)) return {};
  harness.down(0, testsupport::Harness::designToEngine({kSwipeFromX, kSwipeY}));
  for (int i = 1; i <= kSwipeSteps; ++i) {
    const float x = kSwipeFromX + (kSwipeToX - kSwipeFromX) * float(i) / kSwipeSteps;
    harness.move(0, testsupport::Harness::designToEngine({x, kSwipeY}));
    harness.step();
  }
  const CSceneMenu* menu = runningMenu();
  std::vector<RecordedCall> calls =
      run.recorder().lastFrameWhere([menu](const RecordedCall& call, const engine::Node* node) {
        // The menu clips nothing but its popups: every scissor call is the popup's.
        const bool scissor = call.kind == RecordedCall::ScissorOn || call.kind == RecordedCall::ScissorOff;
        return scissor || inPopup(node, menu);
      });
  harness.cancel(0);
  for (const RecordedCall& call : calls) {
    if (call.kind == RecordedCall::Quad && call.texture != engine::kNoTexture) textures.insert(call.texture);
  }
  return calls;
}

}  // namespace renderbench
