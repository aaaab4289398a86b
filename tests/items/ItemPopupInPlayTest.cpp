// The item popup inside the running game scene: the pause button opens it over
// the paused level, an item dragged onto the field is bought and play resumes
// with it, and the home button asks before leaving.
#include <cstdlib>
#include <memory>

#include "play/CGameHints.h"
#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "support/Harness.h"
#include "zidoda/MobRandom.h"

namespace itemtest {
namespace {

constexpr float kFrame = 1.0f / 30;

class ItemPopupInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::HarnessConfig config;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    harness = std::make_unique<testsupport::Harness>(config);
    harness->boot();
    srand48(7);
    MobRandInit();
    // A level inside a chapter: no arrival, no countdown; the items hint was seen.
    g_nHintsShown |= 1 << CGameHints::kHintItems;
    ASSERT_TRUE(CDirectStart::RunLevel(eGameModeStory, 12));
    harness->step(0);
    // The knife's intro page is closed as soon as it has landed.
    ASSERT_TRUE(harness->runUntil(
        [&] {
          CAutoPlayer::ClosePopup();
          return State() == CSceneGame::kStateIdle;
        },
        10, kFrame));
    g_nCoins = 1000;
    g_nCrystals = 0;
  }

  CSceneGame* Game() const { return CAutoPlayer::FindGameScene(); }
  int State() const { return Game() ? Game()->GetState() : -1; }
  bool RunUntilState(int state, float seconds) {
    return harness->runUntil([&] { return State() == state; }, seconds, kFrame);
  }
  // Presses a design point and lets the frame that acts on it run.
  void Tap(float x, float y) {
    harness->tapDesign(x, y);
    harness->step(kFrame);
  }
  // The design point at the middle of a node.
  static engine::Vec2 Middle(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return {at.x, static_cast<float>(engine::Director::get().getWinSize().height) - at.y};
  }

  std::unique_ptr<testsupport::Harness> harness;
};

TEST_F(ItemPopupInPlay, AGumPieceDraggedOntoTheFieldIsBoughtAndPlayResumesWithIt) {
  Tap(719, 38);  // pause
  ASSERT_TRUE(RunUntilState(CSceneGame::kStatePowerUpSelect, 1));
  CGameItemPopup& popup = Game()->GetItemPopup();
  ASSERT_TRUE(popup.IsShown());
  EXPECT_TRUE(CPowerUpManager::GetManager()->IsPaused());
  harness->advance(1, kFrame);
  EXPECT_EQ(State(), CSceneGame::kStatePowerUpSelect) << "the popup waits for the player";

  harness->dragDesign({127, 52}, {300, 640}, 12, kFrame);
  harness->step(kFrame);
  EXPECT_EQ(g_nCoins, 800);
  CPowerUp* gum = CPowerUpManager::GetManager()->GetActivePowerUp(ePowerUpGum);
  ASSERT_NE(gum, nullptr);
  EXPECT_EQ(gum->getPosition(), testsupport::Harness::designToEngine({300, 640}));
  ASSERT_TRUE(RunUntilState(CSceneGame::kStateIdle, 0.5f));
  EXPECT_FALSE(popup.IsShown());
  EXPECT_FALSE(CPowerUpManager::GetManager()->IsPaused());
  EXPECT_FALSE(gum->IsHeld());
  EXPECT_TRUE(Game()->CanPause());
}

TEST_F(ItemPopupInPlay, HomeAsksBeforeLeavingAndCloseGoesBackToThePopup) {
  Tap(719, 38);
  ASSERT_TRUE(RunUntilState(CSceneGame::kStatePowerUpSelect, 1));
  Tap(50, 332);  // home
  ASSERT_TRUE(RunUntilState(CSceneGame::kStateGameExitWait, 0.5f));
  const CGameMessageBox& box = Game()->GetItemPopup().GetMessageBox();
  ASSERT_TRUE(box.IsShown());
  const engine::Vec2 close = Middle(box.GetMenu()->getChildByTag(CGameMessageBox::kTagClose));
  Tap(close.x, close.y);
  EXPECT_EQ(State(), CSceneGame::kStatePowerUpSelect);
  EXPECT_FALSE(box.IsShown());

  Tap(50, 332);
  ASSERT_TRUE(RunUntilState(CSceneGame::kStateGameExitWait, 0.5f));
  const engine::Vec2 yes = Middle(box.GetMenu()->getChildByTag(CGameMessageBox::kTagContinue));
  harness->tapDesign(yes.x, yes.y);
  EXPECT_EQ(State(), CSceneGame::kStateGameExit);
}

}  // namespace
}  // namespace itemtest
