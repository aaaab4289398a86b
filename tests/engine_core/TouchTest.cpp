#include "CoreFixture.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class TouchTest : public CoreTest {
 protected:
  TouchDispatcher& touches() { return Director::get().getTouchDispatcher(); }
  std::vector<std::string> log;  // outlives the receivers, which are torn down in TearDown
};

// A layer that logs every touch phase and claims according to `claims`.
class Probe : public Layer {
 public:
  static Probe* make(std::vector<std::string>* log, const std::string& name, bool claims = true) {
    auto* p = makeAutoreleased<Probe>();
    p->log_ = log;
    p->name_ = name;
    p->claims_ = claims;
    return p;
  }
  bool onTouchBegan(Touch* t) override {
    log_->push_back(name_ + " began");
    seen = t;
    if (onBegan) onBegan();
    return claims_;
  }
  void onTouchMoved(Touch*) override { log_->push_back(name_ + " moved"); }
  void onTouchEnded(Touch* t) override {
    log_->push_back(name_ + " ended");
    endedAt = t->getLocation();
    if (onEnded) onEnded();
  }
  void onTouchCancelled(Touch*) override { log_->push_back(name_ + " cancelled"); }
  void onBackKey() override { log_->push_back(name_ + " back"); }

  std::function<void()> onBegan, onEnded;
  Touch* seen = nullptr;
  Vec2 endedAt;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
  bool claims_ = true;
};

Probe* addProbe(Node* parent, std::vector<std::string>* log, const std::string& name, bool claims = true,
                int priority = TouchDispatcher::kLayerPriority, bool swallows = true) {
  Probe* p = Probe::make(log, name, claims);
  p->setTouchPriority(priority);
  p->setSwallowsTouches(swallows);
  p->setTouchEnabled(true);
  parent->addChild(p);
  return p;
}

// The game scene claims every touch at priority 0; a menu added earlier at the
// widget priority and a mothership added later at 0 must still be asked first.
TEST_F(TouchTest, WidgetsFirstThenNewestAmongEqualPriorities) {
  Scene* s = runScene();
  addProbe(s, &log, "menu", false, TouchDispatcher::kWidgetPriority);
  addProbe(s, &log, "game", true);
  addProbe(s, &log, "mothership", false);
  host->tap(Vec2(5, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"menu began", "mothership began", "game began", "game ended"}));
}

// Changing a receiver's swallowing re-registers it without making it the newest.
TEST_F(TouchTest, ReRegisteringKeepsTheReceiversAge) {
  Scene* s = runScene();
  Probe* older = addProbe(s, &log, "older", false);
  addProbe(s, &log, "newer", false);
  older->setSwallowsTouches(false);
  host->tap(Vec2(5, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"newer began", "older began"}));
}

TEST_F(TouchTest, SwallowedTouchStopsAndLaterPhasesGoOnlyToClaimants) {
  Scene* s = runScene();
  addProbe(s, &log, "under", true);
  Probe* top = addProbe(s, &log, "top", true);
  host->touchDown(1, Vec2(1, 2));
  host->touchMove(1, Vec2(3, 4));
  host->touchUp(1, Vec2(5, 6));
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "top moved", "top ended"}));
  EXPECT_EQ(top->endedAt, Vec2(5, 6));

  // Not swallowing: the search goes on, both claimants get the later phases.
  log.clear();
  top->setSwallowsTouches(false);
  host->touchDown(2, Vec2(0, 0));
  host->touchCancel(2);
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "under began", "top cancelled", "under cancelled"}));
}

TEST_F(TouchTest, UnclaimedTouchDeliversNothingMore) {
  Scene* s = runScene();
  addProbe(s, &log, "only", false);
  host->touchDown(0, Vec2(0, 0));
  host->touchMove(0, Vec2(1, 1));
  host->touchUp(0, Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"only began"}));
  EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(TouchTest, TouchObjectIsStableAndTracksLocations) {
  Scene* s = runScene();
  Probe* p = addProbe(s, &log, "p");
  Probe* second = addProbe(s, &log, "q", true, -1);  // asked first; claims finger 8
  host->touchDown(7, Vec2(10, 10));
  Touch* first = second->seen;
  first->retain();
  host->touchDown(8, Vec2(50, 50));
  EXPECT_NE(second->seen, first);  // each finger its own object
  host->touchMove(7, Vec2(20, 30));
  EXPECT_EQ(first->getId(), 7);
  EXPECT_EQ(first->getLocation(), Vec2(20, 30));
  EXPECT_EQ(first->getPreviousLocation(), Vec2(10, 10));
  EXPECT_EQ(first->getStartLocation(), Vec2(10, 10));
  first->release();
  (void)p;
}

// A button callback that removes its own menu (closing a popup) mid-dispatch.
TEST_F(TouchTest, ReceiverRemovedDuringDispatchIsNotCalledAgain) {
  Scene* s = runScene();
  Probe* under = addProbe(s, &log, "under", true);
  Probe* popup = addProbe(s, &log, "popup", false, -1, false);
  popup->onBegan = [&] {
    under->removeFromParent(true);  // destroyed right here
    addProbe(s, &log, "newcomer", true, -2);
  };
  host->tap(Vec2(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"popup began"}));
  log.clear();
  host->tap(Vec2(0, 0));
  EXPECT_EQ(log.front(), "newcomer began");  // asked from the next touch on

  // A claimant removed between began and ended hears the touch is cancelled,
  // then nothing more.
  log.clear();
  Probe* gone = addProbe(s, &log, "gone", true, -3);
  host->touchDown(3, Vec2(0, 0));
  gone->removeFromParent(true);
  host->touchUp(3, Vec2(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"gone began", "gone cancelled"}));
}

// Switching touches off in mid-press cancels the press (a menu must not stay
// tracking a finger it will never see lift); re-registering keeps the claim.
TEST_F(TouchTest, DisablingInMidPressCancelsAndReRegisteringKeepsTheClaim) {
  Scene* s = runScene();
  Probe* menu = addProbe(s, &log, "menu", true, TouchDispatcher::kWidgetPriority);
  host->touchDown(1, Vec2(0, 0));
  touches().addReceiver(menu, TouchDispatcher::kWidgetPriority + 1, true);
  host->touchMove(1, Vec2(1, 1));
  menu->setTouchEnabled(false);
  host->touchUp(1, Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"menu began", "menu moved", "menu cancelled"}));
}

TEST_F(TouchTest, EndHandlerMayDestroyItsOwnLayer) {
  Scene* s = runScene();
  Probe* p = addProbe(s, &log, "self");
  AutoreleasePool::get().drain();
  p->onEnded = [&] { p->removeFromParent(true); };
  host->tap(Vec2(0, 0));
  EXPECT_EQ(s->getChildrenCount(), 0u);
  EXPECT_FALSE(touches().hasReceiver(p));
}

TEST_F(TouchTest, LayerRegistersOnlyWhileRunning) {
  Probe* p = Probe::make(&log, "p");
  p->setTouchEnabled(true);  // as in init, before the layer is in any tree
  EXPECT_FALSE(touches().hasReceiver(p));
  Scene* s = runScene();
  s->addChild(p);
  EXPECT_TRUE(touches().hasReceiver(p));
  p->retain();
  s->removeChild(p, true);
  EXPECT_FALSE(touches().hasReceiver(p));
  p->release();
}

TEST_F(TouchTest, BackKeyGoesOnlyToTheNewestReceiverInTheRunningTree) {
  Scene* s = runScene();
  Probe* game = Probe::make(&log, "game");
  game->setBackKeyEnabled(true);
  s->addChild(game);

  Scene* overlay = Scene::create();
  Probe* settings = Probe::make(&log, "settings");
  settings->setBackKeyEnabled(true);
  overlay->addChild(settings);
  s->addChild(overlay, 5000);  // the settings overlay over the paused game

  EXPECT_TRUE(host->backKey());
  EXPECT_EQ(log, (std::vector<std::string>{"settings back"}));
  log.clear();
  s->removeChild(overlay, true);
  host->backKey();
  EXPECT_EQ(log, (std::vector<std::string>{"game back"}));

  // Enabled but not in the running tree: not a receiver.
  log.clear();
  Probe* stray = Probe::make(&log, "stray");
  stray->setBackKeyEnabled(true);
  host->backKey();
  EXPECT_EQ(log, (std::vector<std::string>{"game back"}));

  game->setBackKeyEnabled(false);
  EXPECT_FALSE(host->backKey());
}

}  // namespace
