/*
 * These tests pin down how actions change a node over time: when they start, finish, combine and
 * stop. Each test runs actions on nodes and moves time forward through the host, by single frames
 * or longer advances, then compares node state with values worked out from the elapsed share of
 * the duration. Actions that are queried after they may have finished are retained first, because
 * the engine drops its own reference at that point.
 */
#include <cmath>

#include "CoreFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBounceOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

// `node` already hangs in the running scene, so an action started on it advances with the next
// step.
class ActionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }
  // Frames until `a` reports finished (bounded).
  int framesUntilDone(Action* a, int limit = 10000) {
    // The caller must hold a reference to `a`, since isDone() is read after the step in which the
    // engine may let go of it. The result counts from 1, and -1 means that the limit was reached.
    for (int i = 1; i <= limit; ++i) {
      host->step(kFrame);
      if (a->isDone()) return i;
    }
    return -1;
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

TEST_F(ActionTest, FinishesOnTheFrameElapsedReachesTheDuration) {
  // The durations are whole numbers of frames, from 6 for 0.1 s to 180 for 3 s. Rounding errors
  // that pile up in the elapsed time would show as one frame too many or too few.
  for (float d : {0.1f, 0.2f, 0.4f, 0.8f, 1.0f, 3.0f}) {
    Action* a = node->runAction(DelayTime::create(d));
    a->retain();
    EXPECT_EQ(framesUntilDone(a), static_cast<int>(std::lround(d * 60))) << d;
    a->release();
  }
}

TEST_F(ActionTest, StartValuesAreCapturedWhenRunAndFirstAdvanceIsNextFrame) {
  Action* move = MoveTo::create(1, Vec2(60, 0));
  node->setPosition(Vec2(30, 0));  // made earlier, run now: starts from here
  node->runAction(move);
  EXPECT_EQ(node->getPosition(), Vec2(30, 0));  // nothing applied at run time
  host->step(kFrame);
  // One frame covers 1/60 of the 30 units left, which is 0.5. A start value captured at creation
  // would have given 1 instead.
  EXPECT_NEAR(node->getPositionX(), 30.5f, 1e-4);
}

TEST_F(ActionTest, EndValuesLandExactly) {
  node->setScale(0);
  node->setOpacity(10);
  node->runAction(MoveBy::create(0.8f, Vec2(0, -1024)));
  node->runAction(ScaleTo::create(0.8f, 1.5f));
  node->runAction(FadeTo::create(0.8f, 200));
  host->advance(0.8f);
  // The comparisons are exact on purpose: the last step has to land on the end value itself, not
  // on an interpolation close to it.
  EXPECT_EQ(node->getPosition(), Vec2(0, -1024));
  EXPECT_EQ(node->getScaleX(), 1.5f);
  EXPECT_EQ(node->getScaleY(), 1.5f);
  EXPECT_EQ(node->getOpacity(), 200);
  EXPECT_EQ(node->getRunningActionCount(), 0u);
}

TEST_F(ActionTest, ZeroDurationAppliesAtFirstAdvance) {
  node->setScaleX(1);
  Action* a = node->runAction(ScaleTo::create(0, 0.25f, 1));
  a->retain();
  // Even with no duration the action waits for a step, so code that starts it can still see the
  // old scale and an unfinished action.
  EXPECT_FALSE(a->isDone());
  EXPECT_EQ(node->getScaleX(), 1);
  host->step(kFrame);
  EXPECT_TRUE(a->isDone());
  EXPECT_EQ(node->getScaleX(), 0.25f);
  a->release();
}

TEST_F(ActionTest, FadesStartFromTheCurrentOpacity) {
  node->setOpacity(146);
  node->runAction(FadeOut::create(1));
  host->step(kFrame);
  // A frame takes 146/60, about 2.4, off the opacity; a fade that began at 255 would still be near
  // 251.
  EXPECT_LT(node->getOpacity(), 146);
  EXPECT_GT(node->getOpacity(), 140);  // no jump to 255 first

  Node* other = Node::create();
  scene->addChild(other);
  other->setOpacity(100);
  other->runAction(FadeIn::create(1));
  host->step(kFrame);
  // The fade covers the 155 missing steps, so one frame adds about 2.6; starting from 0 would
  // leave it near 4.
  EXPECT_GT(other->getOpacity(), 100);
  EXPECT_LT(other->getOpacity(), 106);  // no jump to 0 first
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndStartsStepsFromWhereTheLastEnded) {
  // 0.25 s steps at 0.1 s frames: the second move starts 0.05 s into frame 3.
  Action* seq = node->runAction(
      Sequence::create({MoveBy::create(0.25f, Vec2(100, 0)), MoveTo::create(0.25f, Vec2(100, 100))}));
  seq->retain();
  host->step(0.1f);
  host->step(0.1f);
  host->step(0.1f);
  // After 0.3 s the first move has ended at x = 100 and 0.05 s are left over. That is a fifth of
  // the second move, so y is 20. Dropping the leftover would leave y at 0.
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
  host->step(0.1f);
  host->step(0.1f);
  EXPECT_TRUE(seq->isDone());
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
  seq->release();
}

// The hint arrow: up, back, twice, then a wait; the whole thing for ever.
TEST_F(ActionTest, RepeatRebasesMoveByEachRoundAndRepeatForeverKeepsGoing) {
  // One up and down takes 0.4 s, so two rounds and the wait make a cycle of 1.2 s.
  Action* updown = Sequence::create({MoveBy::create(0.2f, Vec2(0, 18)), MoveBy::create(0.2f, Vec2(0, -18))});
  Action* hint = RepeatForever::create(Sequence::create({Repeat::create(updown, 2), DelayTime::create(0.4f)}));
  node->setPosition(Vec2(0, 100));
  node->runAction(hint);
  host->advance(0.2f);
  EXPECT_NEAR(node->getPositionY(), 118, 1e-3);
  host->advance(1.0f);  // one full cycle ends at 1.2 s
  EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
  host->advance(0.6f);  // 1.8 s: 0.6 s into the next cycle, the top of the second round
  EXPECT_NEAR(node->getPositionY(), 118, 0.05);
  // The endless action is still held by the node after its first cycle.
  EXPECT_EQ(node->getRunningActionCount(), 1u);

  // Repeat n: MoveBy adds up over the rounds.
  Node* other = Node::create();
  scene->addChild(other);
  Action* rep = other->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3));
  rep->retain();
  host->advance(0.3f);
  EXPECT_TRUE(rep->isDone());
  // Each round starts where the last one ended: 10, 20, then 30. Going back to the first start
  // value would end at 10.
  EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
  rep->release();
}

TEST_F(ActionTest, SeveralActionsOnOneNodeStepInStartOrderLastWriteWins) {
  node->runAction(MoveTo::create(1, Vec2(600, 0)));
  node->runAction(MoveTo::create(1, Vec2(0, 600)));  // the newer sequence on the same node
  host->step(kFrame);
  // Both moves captured (0, 0) as their start. The first writes (10, 0) in this frame, then the
  // second overwrites it with (0, 10); the offsets are not added.
  EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(ActionTest, FinishedActionStaysValidWithItsTarget) {
  Action* a = node->runAction(MoveBy::create(0.1f, Vec2(1, 1)));
  a->retain();
  host->advance(0.2f);
  EXPECT_TRUE(a->isDone());
  EXPECT_EQ(a->getTarget(), node);
  EXPECT_EQ(a->refCount(), 1);  // the engine let go; ours is the last reference
  node->stopAction(a);          // stopping again is harmless
  node->stopAllActions();
  a->release();
}

TEST_F(ActionTest, StoppedOrCleanedUpActionNeverReportsFinished) {
  Action* stopped = node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
  stopped->retain();
  host->step(kFrame);
  node->stopAction(stopped);
  host->advance(1);
  // Being stopped is not the same as finishing, so code that waits for isDone() on a stopped
  // action would wait for ever.
  EXPECT_FALSE(stopped->isDone());

  Node* doomed = Node::create();
  scene->addChild(doomed);
  Action* a = doomed->runAction(FadeOut::create(0.5f));
  // Keeps the action readable after its node has been removed and cleaned up.
  a->retain();
  doomed->removeFromParent(true);
  host->advance(1);
  EXPECT_FALSE(a->isDone());
  a->release();
  stopped->release();
}

TEST_F(ActionTest, ActionsOfNodesOutsideTheRunningTreeWait) {
  Node* later = Node::create();
  // Without a parent the node would be freed when the autorelease pool is drained at the end of
  // the frame.
  later->retain();
  later->runAction(MoveBy::create(1, Vec2(60, 0)));  // e.g. started in init
  host->step(kFrame);
  EXPECT_EQ(later->getPositionX(), 0);
  scene->addChild(later);
  host->step(kFrame);
  // Only the frame spent in the tree counts: 60 units in 1 s make 1 unit per frame, and the
  // earlier wait is not caught up.
  EXPECT_NEAR(later->getPositionX(), 1, 1e-4);
  later->release();
}

TEST_F(ActionTest, BounceOutCurve) {
  struct Point {
    float t, f;
  };
  // The points between the ends lie on the curve's four arcs in turn. The first arc is 7.5625 * t
  // * t, so 0.2 gives 0.3025; the later ones are the same parabola shifted, so 0.5 gives 0.75 +
  // 0.015625.
  for (Point p : {Point{0, 0}, Point{0.2f, 0.3025f}, Point{0.5f, 0.765625f}, Point{0.8f, 0.94f},
                  Point{0.95f, 0.984531f}, Point{1, 1}})
    EXPECT_NEAR(EaseBounceOut::curve(p.t), p.f, 1e-5) << p.t;
}

// The popup drop: from one screen above to (0, 0) in 0.8 s, sampled every frame.
TEST_F(ActionTest, BouncedMoveFollowsTheCurveAndLandsOnFrame48) {
  node->setPosition(Vec2(0, 1024));
  Action* drop = node->runAction(EaseBounceOut::create(MoveTo::create(0.8f, Vec2(0, 0))));
  drop->retain();
  for (int frame = 1; frame <= 48; ++frame) {
    host->step(kFrame);
    const float t = std::min(1.0f, frame * kFrame / 0.8f);
    // The height left is 1024 * (1 - f): at frame 24 t is 0.5, which leaves 240. The last frame is
    // set to 0 by hand, so rounding in t cannot blur the expected landing.
    const float expected = frame == 48 ? 0 : 1024 * (1 - EaseBounceOut::curve(t));
    EXPECT_NEAR(node->getPositionY(), expected, 0.05f) << "frame " << frame;
    EXPECT_EQ(drop->isDone(), frame == 48) << "frame " << frame;
  }
  drop->release();
}

TEST_F(ActionTest, CallFuncMayRemoveItsOwnNode) {
  int calls = 0;
  Node* doomed = Node::create();
  scene->addChild(doomed);
  // The callback removes the node while that node's own action is being stepped, so the engine has
  // to get through the rest of the step without relying on either still being in place.
  doomed->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                        ++calls;
                                        doomed->removeFromParent(true);
                                      })}));
  host->advance(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left
}

TEST_F(ActionTest, FactoriesRefuseEmptyInput) {
  // A list holding nothing but null counts as empty. Factories answer with null instead of an
  // action that can never run, and runAction() passes null through, so a refused result can be
  // handed straight to it.
  EXPECT_EQ(Sequence::create({nullptr}), nullptr);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
  EXPECT_EQ(node->runAction(nullptr), nullptr);
}

}  // namespace
