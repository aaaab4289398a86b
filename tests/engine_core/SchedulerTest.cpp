/*
 * Registers callbacks on nodes and on a plain object, steps the host by known times and checks
 * which callbacks ran, in what order and with what dt. Per-frame callbacks run before those with
 * an interval, and an entry is known by its target and name together. Pausing works on a whole
 * target, and changes made inside a callback must not upset the pass that is running it.
 */
#include "CoreFixture.h"
#include "engine/Scheduler.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

class SchedulerTest : public CoreTest {
 protected:
  Scheduler& sched() { return Director::get().getScheduler(); }
};

struct Service : Object {};  // a non-node target (the HTTP client, the cloud client)

TEST_F(SchedulerTest, PerFrameInRegistrationOrderThenIntervals) {
  Scene* s = runScene();
  std::vector<std::string> log;
  Node* a = Node::create();
  Node* b = Node::create();
  s->addChild(a);
  s->addChild(b);
  Service svc;
  b->schedule("b", [&](float) { log.push_back("b"); });
  // Registered second but logged last, because interval callbacks follow the per-frame ones. The
  // interval is shorter than a frame, so it is due on the first step.
  a->schedule("a-interval", [&](float) { log.push_back("a-interval"); }, 0.001f);
  sched().schedule(&svc, "svc", [&](float) { log.push_back("svc"); });
  a->schedule("a", [&](float) { log.push_back("a"); });
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "svc", "a", "a-interval"}));
  // svc lives on the stack, so its entry must go before it does.
  sched().unscheduleAll(&svc);
}

TEST_F(SchedulerTest, IntervalFiresOnceWithTheAccumulatedTime) {
  Scene* s = runScene();
  std::vector<float> got;
  s->schedule("sheet", [&](float dt) { got.push_back(dt); }, 0.0333333f);
  host->step(kFrame);
  EXPECT_TRUE(got.empty());
  host->step(kFrame);  // 2/60 reaches 1/30 within the tolerance
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0], 2 * kFrame, 1e-6);
  // Three intervals fit into 0.1 s, yet there is one call, and it receives the full 0.1 and not
  // 1/30.
  host->step(0.1f);  // one long frame fires once, with all of it
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[1], 0.1f, 1e-6);
}

// The half-second step arrives whole, so the scheduler neither clamps nor splits it; the second
// step comes after the unschedule and leaves no entry.
TEST_F(SchedulerTest, UpdateGetsRawDtAndStopsWhenUnscheduled) {
  struct Ticker : Node {
    void update(float dt) override { seen.push_back(dt); }
    std::vector<float> seen;
  };
  Scene* s = runScene();
  auto* t = makeAutoreleased<Ticker>();
  s->addChild(t);
  t->scheduleUpdate();
  host->step(0.5f);
  t->unscheduleUpdate();
  host->step(0.5f);
  EXPECT_EQ(t->seen, (std::vector<float>{0.5f}));
}

TEST_F(SchedulerTest, NonNodeTargetPauseAndResume) {
  Service svc;
  int calls = 0;
  sched().schedule(&svc, "dispatch", [&](float) { ++calls; });
  sched().pause(&svc);  // registered, then paused at once
  host->step(kFrame);
  EXPECT_EQ(calls, 0);
  sched().resume(&svc);
  host->step(kFrame);
  EXPECT_EQ(calls, 1);
  sched().pause(&svc);
  // The pause belongs to the target and so covers names added later. Had "other" started active,
  // calls would be 2 after the next step.
  sched().schedule(&svc, "other", [&](float) { ++calls; });  // paused target: starts paused
  host->step(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sched().isPaused(&svc, "other"));
  sched().unscheduleAll(&svc);
  EXPECT_FALSE(sched().isScheduled(&svc));
}

// In one pass the callback destroys a target that is still waiting, adds an entry and removes its
// own. The victim never logs, and "late" waits for the next step although it was added during this
// one.
TEST_F(SchedulerTest, ChangesDuringAPassAreSafe) {
  Scene* s = runScene();
  std::vector<std::string> log;
  Node* victim = Node::create();
  s->addChild(victim);
  s->schedule("killer", [&](float) {
    log.push_back("killer");
    victim->removeFromParent(true);  // destroys it: its callback must not run
    s->schedule("late", [&](float) { log.push_back("late"); });
    s->unschedule("killer");  // removing itself while running
  });
  victim->schedule("victim", [&](float) { log.push_back("victim"); });
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "late"}));
}

// The replacement has the same target and name, so it takes over the old entry's place ahead of
// "second". It first runs in the next pass, not in the one that installed it.
TEST_F(SchedulerTest, ReplacingACallbackFromInsideItselfKeepsItsPlace) {
  Scene* s = runScene();
  std::vector<std::string> log;
  s->schedule("first", [&](float) {
    log.push_back("first");
    s->schedule("first", [&](float) { log.push_back("first again"); });
  });
  s->schedule("second", [&](float) { log.push_back("second"); });
  host->step(kFrame);
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first again", "second"}));
}

}  // namespace
