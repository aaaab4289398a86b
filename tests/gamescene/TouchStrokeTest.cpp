// Touches in play with the hand-held items: knife strokes cut into segments, the
// mallet's and shoe's blows.
#include <gtest/gtest.h>

#include "play/CDecalManager.h"
#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "GameSession.h"

using gametest::GameSession;

namespace {

// In play with the first zibble walking, the item of the type in hand.
CZibble* playWithItem(GameSession& s, ePowerUpType type) {
  CZibble* zibble = nullptr;
  EXPECT_TRUE(s.runUntil(
      [&] {
        if (s.state() != CSceneGame::kStateIdle) return false;
        CZibbleManager* m = CZibbleManager::GetManager();
        for (int i = 0; i < m->GetZibbleCount(); ++i) {
          CZibble* z = m->GetZibble(i);
          // On the field, away from its edges.
          if (z->IsAlive() && z->GetState() == CZibble::kStateMove && z->GetPos().y > 300 && z->GetPos().x > 150 &&
              z->GetPos().x < 618)
            zibble = z;
        }
        return zibble != nullptr;
      },
      60.0f));
  EXPECT_TRUE(CPowerUpManager::GetManager()->ActivatePowerUp(type, engine::Vec2(384, 512)));
  EXPECT_TRUE(CPowerUpManager::GetManager()->IsPowerUpActive(type));
  return zibble;
}

int queuedDecals() { return CDecalManager::GetManager()->GetQueuedCount(); }

}  // namespace

TEST(TouchStroke, AFastKnifeStrokeCutsOneSegmentFromTheLastPointAndTheNextWaitsForLengthOrTime) {
  GameSession s(eGameModeStory, 0);
  CZibble* zibble = playWithItem(s, ePowerUpKnife);
  ASSERT_NE(zibble, nullptr);
  const engine::Vec2 at = zibble->GetPos();
  auto& h = s.harness();
  // 300 design units across the zibble within one frame.
  h.down(0, h.designToEngine(engine::Vec2(at.x - 150, at.y)));
  const int before = queuedDecals();
  h.move(0, h.designToEngine(engine::Vec2(at.x + 150, at.y)));
  EXPECT_EQ(queuedDecals(), before + 1);
  EXPECT_EQ(zibble->GetState(), CZibble::kStateCrushEnter);
  // 100 more units at once: too short and too soon for a new segment.
  h.move(0, h.designToEngine(engine::Vec2(at.x + 250, at.y)));
  EXPECT_EQ(queuedDecals(), before + 1);
  // 128 units from the last cut: a segment.
  h.move(0, h.designToEngine(engine::Vec2(at.x + 278, at.y)));
  EXPECT_EQ(queuedDecals(), before + 2);
  // A slow finger: a segment once 0.12 s have passed since the last one.
  for (int i = 0; i < 3; ++i) s.step(gametest::kFrame);  // 0.1 s; the frames show the queued cuts
  h.move(0, h.designToEngine(engine::Vec2(at.x + 280, at.y + 5)));
  EXPECT_EQ(queuedDecals(), 0);
  s.step(gametest::kFrame);
  h.move(0, h.designToEngine(engine::Vec2(at.x + 282, at.y + 10)));
  EXPECT_EQ(queuedDecals(), 1);
  h.up(0, h.designToEngine(engine::Vec2(at.x + 282, at.y + 10)));
}

TEST(TouchStroke, MalletAndShoeBlowsPrintShakeAndCrushWithinTheirRadius) {
  const struct {
    ePowerUpType type;
    float shake;
  } cases[] = {{ePowerUpMallet, 0.3f}, {ePowerUpShoe, 0.4f}};
  for (const auto& c : cases) {
    GameSession s(eGameModeStory, 0);
    CZibble* zibble = playWithItem(s, c.type);
    ASSERT_NE(zibble, nullptr);
    g_fScreenShakeTime = 0;
    const engine::Vec2 at = zibble->GetPos();
    // Beside the zibble, outside a bare finger's reach but inside the item's.
    s.tapDesign(at.x + 70, at.y);
    EXPECT_EQ(zibble->GetState(), CZibble::kStateCrushEnter) << c.type;
    EXPECT_EQ(queuedDecals(), 1);
    EXPECT_FLOAT_EQ(g_fScreenShakeTime, c.shake);
    // Blows in a row shake at most a second.
    for (int i = 0; i < 4; ++i) s.tapDesign(100, 1000);
    EXPECT_FLOAT_EQ(g_fScreenShakeTime, 1.0f);
  }
}

// Lifting the finger ends the spray wherever it is lifted, over the top bar too:
// its clock waits for the next touch and its hiss stops.
TEST(TouchStroke, TheSprayEndsWhenTheFingerIsLiftedInTheFieldOrOverTheTopBar) {
  for (const float liftY : {500.0f, 50.0f}) {
    SCOPED_TRACE(liftY);
    GameSession s(eGameModeStory, 0);
    playWithItem(s, ePowerUpSpray);
    CPowerUp* spray = CPowerUpManager::GetManager()->GetActivePowerUp(ePowerUpSpray);
    ASSERT_NE(spray, nullptr);
    auto& h = s.harness();
    h.down(0, h.designToEngine(engine::Vec2(384, 500)));
    EXPECT_EQ(h.audio().liveLoops(), 1);
    EXPECT_FALSE(spray->IsDelayedStart());
    h.move(0, h.designToEngine(engine::Vec2(384, liftY)));
    h.up(0, h.designToEngine(engine::Vec2(384, liftY)));
    s.step();
    EXPECT_TRUE(spray->IsDelayedStart());
    EXPECT_EQ(h.audio().liveLoops(), 0);
  }
}
