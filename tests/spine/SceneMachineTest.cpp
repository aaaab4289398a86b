/*
 * Tests how CSceneBase runs its states and how scenes replace one another. One scene walks through
 * a short list of states and logs the number and frame time of its handler calls; another asks
 * once for a switch to a prepared scene. The tests drive both with a Harness and compare the log,
 * the director's running scene and static flags. Those statics configure a scene before it is made
 * or outlive it afterwards, so a test sets them ahead of creation and puts back the ones that
 * would disturb later tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/CSceneBase.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "support/Harness.h"

namespace {

// A scene with a small step list: 1 Enter, 2 running (0.05 s), 3 Exit, 4 waits
// (no handler); the back key goes to state 1. Every handler call is logged.
class CSceneSteps : public CSceneBase {
 public:
  static CSceneSteps* create() { return CreateLayer<CSceneSteps>(); }
  static engine::Scene* scene() { return CreateScene<CSceneSteps>(); }
  // Counted in a static, so the tests can see a deletion after the layer itself is gone.
  ~CSceneSteps() override { ++s_nDestroyed; }

  bool init() override {
    // The forced failure comes after the base init, so creation has a partly set up layer to
    // dispose of.
    if (!CSceneBase::init() || s_bFailInit) return false;
    if (!SetStateHandlers<CSceneSteps>("CSceneSteps", {1, 4},
                                       {{1, &CSceneSteps::OnStateStepEnter},
                                        {2, &CSceneSteps::OnStateStep},
                                        {3, &CSceneSteps::OnStateStepExit},
                                        {4, nullptr}}))
      return false;
    // The clamp is read once, here; changing s_fClamp later does not affect a scene that already
    // exists.
    SetFrameTimeClamp(s_fClamp);
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    m_nState = 1;
    return true;
  }
  void onBackKey() override { m_nState = 1; }

  virtual void OnStateStepEnter(float dt) {
    log.push_back({1, dt});
    // Cleared on entry, so a restart through the back key times the running state from zero again.
    m_fStateTime = 0;
    m_nState = 2;
  }
  virtual void OnStateStep(float dt) {
    log.push_back({2, dt});
    m_fStateTime += dt;
    // With steps of 0.02 s the sum goes 0.02, 0.04, 0.06, so the third call passes the limit and
    // moves on to Exit.
    if (m_fStateTime >= 0.05f) m_nState = 3;
  }
  virtual void OnStateStepExit(float dt) {
    log.push_back({3, dt});
    m_nState = s_nExitTo;
  }
  // Sets the number without any check, which lets a test choose a state the table does not know.
  void SetState(int state) { m_nState = state; }

  struct Call {
    int state;
    float dt;
  };
  std::vector<Call> log;

  static inline float s_fClamp = 0;
  static inline int s_nExitTo = 4;
  static inline bool s_bFailInit = false;
  static inline int s_nDestroyed = 0;
};

// Gives null for a null scene, for a child count other than one and for a child of another type,
// so callers can assert on the result.
CSceneSteps* layerOf(engine::Scene* scene) {
  return scene && scene->getChildrenCount() == 1 ? dynamic_cast<CSceneSteps*>(scene->getChildren()[0]) : nullptr;
}

std::vector<int> states(const CSceneSteps* s) {
  std::vector<int> out;
  for (const auto& call : s->log) out.push_back(call.state);
  return out;
}

// A scene that, in state 1, leaves for `next` with a fade, then waits in 2.
class CSceneLeaving : public CSceneBase {
 public:
  static CSceneLeaving* create() { return CreateLayer<CSceneLeaving>(); }
  ~CSceneLeaving() override { s_bDestroyed = true; }
  bool init() override {
    if (!CSceneBase::init()) return false;
    m_nState = 1;
    return SetStateHandlers<CSceneLeaving>("CSceneLeaving", {1, 2}, {{1, &CSceneLeaving::OnStateLeave}, {2, nullptr}});
  }
  virtual void OnStateLeave(float) {
    ++leaveCalls;
    // The check sits inside the handler, so a refused switch shows up in the frame that asked for
    // it.
    EXPECT_TRUE(ReplaceScene(s_pNext, s_fFade));
    // Moves to the waiting state, so the switch is asked for once even if this scene gets further
    // updates.
    m_nState = 2;
  }
  int leaveCalls = 0;
  static inline engine::Scene* s_pNext = nullptr;
  static inline float s_fFade = 0;
  // Static because it is read after the layer has been destroyed.
  static inline bool s_bDestroyed = false;
};

}  // namespace

TEST(SceneMachine, HandlersRunByStateNumberAndAnUnknownStateWaits) {
  testsupport::Harness h;
  engine::Scene* scene = CSceneSteps::scene();
  CSceneSteps* steps = layerOf(scene);
  ASSERT_NE(steps, nullptr);
  engine::Director::get().runWithScene(scene);

  for (int i = 0; i < 6; ++i) h.step(0.02f);
  // Enter once, running until 0.05 s have passed (three frames), Exit once, then state 4
  // has no handler.
  EXPECT_EQ(states(steps), (std::vector<int>{1, 2, 2, 2, 3}));
  EXPECT_EQ(steps->GetState(), 4);

  // A state with no table entry is not an error: a second of frames adds nothing to the five
  // logged calls.
  steps->SetState(99);  // outside the table
  h.advance(1.0f);
  EXPECT_EQ(steps->log.size(), 5u);
  EXPECT_TRUE(h.back());  // the frozen scene still takes the back key
  // The back key only set the state to 1; the Enter handler runs with this frame.
  h.step(0.02f);
  EXPECT_EQ(steps->log.back().state, 1);
}

TEST(SceneMachine, FrameTimeClampsReachTheHandlers) {
  struct Case {
    float clamp, dt, expected;
  };
  const Case cases[] = {
      {CSceneBase::kFrameClampPlay, 0.5f, 0.033333335f},     // game scene, menu
      {CSceneBase::kFrameClampLoading, 0.5f, 0.06666667f},   // loading scene
      {0, 0.5f, 0.5f},                                       // settings, credits, more games
      {CSceneBase::kFrameClampPlay, 0.01f, 0.01f},           // short frames pass unchanged
  };
  for (const Case& c : cases) {
    testsupport::Harness h;
    // Has to come before scene(), because init() hands the clamp over.
    CSceneSteps::s_fClamp = c.clamp;
    engine::Scene* scene = CSceneSteps::scene();
    engine::Director::get().runWithScene(scene);
    h.step(c.dt);
    // A single step makes a single call, the Enter handler's, and its logged time is the clamped
    // one.
    ASSERT_EQ(layerOf(scene)->log.size(), 1u);
    EXPECT_EQ(layerOf(scene)->log[0].dt, c.expected) << c.clamp << " " << c.dt;
  }
  // Zero means no clamp; it is restored because the static is shared with the other tests.
  CSceneSteps::s_fClamp = 0;
}

TEST(SceneMachine, UpdatesAndTouchesOnlyWhileInTheRunningTree) {
  testsupport::Harness h;
  engine::Scene* scene = CSceneSteps::scene();
  // Keeps the scene and its layer alive after the director lets go of them, so the log can still
  // be read. The release at the end balances it.
  scene->retain();
  CSceneSteps* steps = layerOf(scene);
  engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();

  h.step();
  EXPECT_TRUE(steps->log.empty());
  EXPECT_FALSE(touches.hasReceiver(steps));

  engine::Director::get().runWithScene(scene);
  h.step();
  EXPECT_EQ(steps->log.size(), 1u);
  EXPECT_TRUE(touches.hasReceiver(steps));

  engine::Director::get().replaceScene(engine::Scene::create());
  h.step();
  EXPECT_FALSE(touches.hasReceiver(steps));
  // Counted after the step that makes the switch, so only calls from later frames would raise it.
  const size_t calls = steps->log.size();
  h.advance(0.5f);
  EXPECT_EQ(steps->log.size(), calls);
  scene->release();
}

TEST(SceneMachine, CreateFailureGivesNullForTheLayerAndTheScene) {
  testsupport::Harness h;
  CSceneSteps::s_bFailInit = true;
  // The counter runs on across tests, so the checks compare with its value at this point.
  const int destroyed = CSceneSteps::s_nDestroyed;
  EXPECT_EQ(CSceneSteps::create(), nullptr);
  EXPECT_EQ(CSceneSteps::s_nDestroyed, destroyed + 1);  // the half-built layer is deleted
  EXPECT_EQ(CSceneSteps::scene(), nullptr);  // not an empty scene that shows nothing
  // scene() makes a layer of its own, which fails and is deleted in the same way.
  EXPECT_EQ(CSceneSteps::s_nDestroyed, destroyed + 2);
  // Must be cleared before the next scene is made, or that creation would fail too.
  CSceneSteps::s_bFailInit = false;

  // A scene the factory cannot make leaves the running scene in place.
  engine::Scene* current = CSceneSteps::scene();
  engine::Director::get().runWithScene(current);
  EXPECT_FALSE(CSceneBase::SwitchToScene(static_cast<eGameScene>(8), CSceneBase::kFadeCreditsToMenu));
  EXPECT_FALSE(CSceneBase::ReplaceScene(nullptr, 0));
  h.advance(0.5f);
  EXPECT_EQ(engine::Director::get().getRunningScene(), current);
}

TEST(SceneMachine, FadesFinishAndDestroyTheOldSceneOnlyAfterwards) {
  for (float fade : {CSceneBase::kFadeFromState, CSceneBase::kFadeSettingsToCredits,
                     CSceneBase::kFadeCreditsToMenu}) {
    testsupport::Harness h;
    CSceneLeaving::s_bDestroyed = false;
    engine::Scene* from = engine::Scene::create();
    CSceneLeaving* leaving = CSceneLeaving::create();
    from->addChild(leaving);
    engine::Scene* to = CSceneSteps::scene();
    CSceneSteps* arriving = layerOf(to);
    CSceneLeaving::s_pNext = to;
    CSceneLeaving::s_fFade = fade;
    engine::Director& director = engine::Director::get();
    director.runWithScene(from);

    h.step();  // the handler asks for the switch; the fade starts at the end of the frame
    EXPECT_EQ(leaving->leaveCalls, 1);
    EXPECT_TRUE(director.isInTransition());
    // The new scene counts as the running one from the start of the fade, not from its end.
    EXPECT_EQ(director.getRunningScene(), to);
    EXPECT_FALSE(leaving->isRunning());  // already deactivated

    // Rounded to the nearest whole frame: a fade of 0.5 s would give 30. The loop below runs one
    // frame fewer, so the step after it is the one that ends the fade.
    const int frames = static_cast<int>(fade * 60 + 0.5f);
    for (int i = 1; i < frames; ++i) h.step();
    EXPECT_FALSE(CSceneLeaving::s_bDestroyed) << fade;  // not before the fade ends
    EXPECT_TRUE(director.isInTransition()) << fade;
    EXPECT_EQ(leaving->leaveCalls, 1);
    EXPECT_FALSE(arriving->log.empty());  // the new scene runs during the fade

    h.step();
    EXPECT_TRUE(CSceneLeaving::s_bDestroyed) << fade;
    EXPECT_FALSE(director.isInTransition()) << fade;
  }
}

TEST(SceneMachine, SwitchWithoutFadeHappensInTheSameFrame) {
  testsupport::Harness h;
  CSceneLeaving::s_bDestroyed = false;
  engine::Scene* from = engine::Scene::create();
  from->addChild(CSceneLeaving::create());
  engine::Scene* to = CSceneSteps::scene();
  CSceneLeaving::s_pNext = to;
  CSceneLeaving::s_fFade = 0;
  engine::Director::get().runWithScene(from);
  // One step covers the request, the switch and the destruction of the old scene. Its layer is
  // gone after this, so only the static flag is read.
  h.step();
  EXPECT_EQ(engine::Director::get().getRunningScene(), to);
  EXPECT_FALSE(engine::Director::get().isInTransition());
  EXPECT_TRUE(CSceneLeaving::s_bDestroyed);
}
