/*
 * Builds small node trees and checks draw order, ownership on removal, activation and clean-up
 * order, and the mapping from a node's own space to its parent, the world and the window. Drawing
 * is checked by stepping the headless host and reading the recorded frame; transforms and lookups
 * are asked of the nodes directly. Nodes are created autoreleased, so a test that goes on using a
 * removed subtree retains its root first, and a test that must see destruction at once drains the
 * pool before removing.
 */
#include <cmath>

#include "CoreFixture.h"
#include "engine/ActionManager.h"
#include "engine/DelayTime.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Scheduler.h"

using namespace engine;
using coretest::Box;
using coretest::CoreTest;
using coretest::Tracked;

namespace {

class NodeTreeTest : public CoreTest {};

// Records activation and deactivation calls into a shared log.
class Hooked : public Node {
 public:
  // The log and name are filled in after construction and must be there before the node is
  // activated or cleaned up, since the hooks use log_ unchecked.
  static Hooked* make(std::vector<std::string>* log, const std::string& name) {
    auto* h = makeAutoreleased<Hooked>();
    h->log_ = log;
    h->name_ = name;
    return h;
  }
  // The base call comes first because it activates the children; logging after it lets " kids-on"
  // prove that they were running by the time this node reports.
  void onActivate() override {
    Node::onActivate();
    log_->push_back("on " + name_ + (childrenRunning() ? " kids-on" : ""));
  }
  // The mirror of onActivate: the line is written before the base call, while the children are
  // still active. Swapping the two would lose the " kids-on" mark.
  void onDeactivate() override {
    log_->push_back("off " + name_ + (childrenRunning() ? " kids-on" : ""));
    Node::onDeactivate();
  }
  void cleanup() override {
    log_->push_back("cleanup " + name_);
    Node::cleanup();
  }

 private:
  // A node without children gives false, so a leaf never logs " kids-on" merely because there was
  // nothing to check.
  bool childrenRunning() const {
    for (Node* c : getChildren())
      if (!c->isRunning()) return false;
    return !getChildren().empty();
  }
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

TEST_F(NodeTreeTest, Defaults) {
  Node* n = Node::create();
  EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(n->getContentSize(), Size(0, 0));
  EXPECT_EQ(n->getScaleX(), 1);
  EXPECT_EQ(n->getScaleY(), 1);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getColor(), Rgb(255, 255, 255));
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getTag(), Node::kNoTag);

  // Scenes and layers fill the 768 x 1024 view and keep their origin at the world's. The casts
  // give the braced list a single element type, which the loop needs to deduce it.
  for (Node* whole : {static_cast<Node*>(Scene::create()), static_cast<Node*>(Layer::create())}) {
    EXPECT_EQ(whole->getContentSize(), Size(768, 1024));
    EXPECT_EQ(whole->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(whole->isIgnoringAnchorForPosition());
    EXPECT_EQ(whole->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
  }
}

// Children sort by z and keep the order of adding where z is equal: neg at -1, then a and b at 0,
// then c and d at 5, although c was added first.
TEST_F(NodeTreeTest, ChildrenDrawInZOrderStableForEqualZ) {
  Scene* s = runScene();
  s->addChild(Box::make(1, 1, "c"), 5);
  s->addChild(Box::make(1, 1, "a"), 0);
  s->addChild(Box::make(1, 1, "d"), 5);
  s->addChild(Box::make(1, 1, "neg"), -1);
  Box* moved = Box::make(1, 1, "b");
  s->addChild(moved, 0);
  host->step();
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"neg", "a", "b", "c", "d"}));

  // A change of z after adding must sort the children again; at 6000 b moves from the middle to
  // the end.
  moved->setZOrder(6000);
  host->step();
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"neg", "a", "c", "d", "b"}));
}

// A parent draws between its children: those with negative z come before it, those from 0 up after
// it.
TEST_F(NodeTreeTest, NegativeZChildrenDrawBeforeTheirParent) {
  Scene* s = runScene();
  Box* parent = Box::make(10, 10, "parent");
  parent->addChild(Box::make(1, 1, "under"), -5);
  parent->addChild(Box::make(1, 1, "over"), 0);
  s->addChild(parent);
  host->step();
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"under", "parent", "over"}));
}

TEST_F(NodeTreeTest, HiddenSubtreeIsNotDrawnButKeepsRunning) {
  Scene* s = runScene();
  Box* parent = Box::make(10, 10, "parent");
  Box* child = Box::make(10, 10, "child");
  parent->addChild(child);
  s->addChild(parent);
  int ticks = 0;
  child->schedule("tick", [&](float) { ++ticks; });
  child->runAction(MoveBy::create(1, Vec2(60, 0)));
  parent->setVisible(false);
  host->step();
  EXPECT_TRUE(drawnNames().empty());
  // One step ran the callback once and moved the child by 60 units a second for 1/60 s, which is
  // 1, although nothing was drawn.
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(child->getPositionX(), 1, 1e-4);
  // The child's own flag was never changed; the answer comes from its hidden parent.
  EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTreeTest, TagsAndLookups) {
  Node* root = Node::create();
  Node* a = Node::create();
  // The arguments after the child are its z order and its tag.
  root->addChild(a, 3, 4660);
  EXPECT_EQ(root->getChildByTag(4660), a);
  EXPECT_EQ(a->getParent(), root);
  EXPECT_EQ(a->getZOrder(), 3);
  EXPECT_EQ(root->getChildByTag(1), nullptr);
  root->removeChildByTag(4660);
  EXPECT_EQ(root->getChildrenCount(), 0u);
}

// A refused add changes nothing: b stays with its first parent and c ends with no children, having
// been offered a node that was taken and then itself.
TEST_F(NodeTreeTest, AddingTwiceOrToItselfIsRefused) {
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  Node* c = Node::create();
  c->addChild(b);  // already has a parent
  c->addChild(c);
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(c->getChildrenCount(), 0u);
}

// The pool keeps a reference to a new node until it is drained. Without the drain, removeChild
// would drop only the parent's reference and destroyed would still be 0.
TEST_F(NodeTreeTest, RemovalDestroysSynchronouslyWhenParentHeldLastReference) {
  Scene* s = runScene();
  int destroyed = 0;
  Tracked* t = Tracked::make(&destroyed);
  s->addChild(t);
  AutoreleasePool::get().drain();  // the parent now holds the only reference
  s->removeChild(t);
  EXPECT_EQ(destroyed, 1);
}

// A destructor that removes itself from its parent again must be harmless.
TEST_F(NodeTreeTest, DestructorCallingRemoveFromParentIsSafe) {
  struct SelfRemover : Node {
    ~SelfRemover() override { removeFromParent(); }
  };
  Scene* s = runScene();
  auto* n = makeAutoreleased<SelfRemover>();
  s->addChild(n);
  // Leaves the scene with the last reference, so the destructor runs inside removeChild and calls
  // back into a removal already under way.
  AutoreleasePool::get().drain();
  s->removeChild(n);
  EXPECT_EQ(s->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, CleanupStopsActionsAndSchedulesOfTheSubtree) {
  Scene* s = runScene();
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  s->addChild(parent);
  child->runAction(DelayTime::create(5));
  child->scheduleUpdate();
  // Keeps the parent, and through it the child, alive after the removal so that both can still be
  // asked about their state.
  parent->retain();
  // Clean-up is requested on the parent, yet the action and the update checked below belong to the
  // child.
  s->removeChild(parent, true);
  EXPECT_EQ(child->getRunningActionCount(), 0u);
  EXPECT_FALSE(child->isUpdateScheduled());

  // Without clean-up they are only paused and resume in a running tree again.
  Node* keep = Node::create();
  s->addChild(keep);
  keep->runAction(MoveBy::create(1, Vec2(60, 0)));
  keep->retain();
  s->removeChild(keep, false);
  host->step();
  EXPECT_EQ(keep->getPositionX(), 0);
  s->addChild(keep);
  host->step();
  // The result is 1 and not 2: the frame that passed while the node was out of the tree is not
  // made up afterwards.
  EXPECT_NEAR(keep->getPositionX(), 1, 1e-4);
  keep->release();
  parent->release();
}

TEST_F(NodeTreeTest, ActivationFollowsTreeMembershipChildrenFirst) {
  std::vector<std::string> log;
  Hooked* parent = Hooked::make(&log, "parent");
  Hooked* child = Hooked::make(&log, "child");
  // Gives child a child of its own; as a leaf it could not show whether its children were active
  // when it logged.
  child->addChild(Node::create());
  parent->addChild(child);
  EXPECT_TRUE(log.empty());  // not in the running tree yet

  Scene* s = runScene();
  s->addChild(parent);  // added under a running node
  EXPECT_EQ(log, (std::vector<std::string>{"on child kids-on", "on parent kids-on"}));
  EXPECT_TRUE(child->isRunning());

  log.clear();
  parent->retain();
  s->removeChild(parent, true);
  // Deactivation runs while the children are still active, then clean-up.
  EXPECT_EQ(log, (std::vector<std::string>{"off parent kids-on", "off child kids-on", "cleanup parent",
                                           "cleanup child"}));
  EXPECT_FALSE(child->isRunning());
  parent->release();
}

// One row of the table below: a node's settings, and a point given both in its own space and in
// its parent's.
struct TransformCase {
  const char* name;
  Vec2 anchor;
  Size size;
  Vec2 pos;
  float scaleX, scaleY, rotation;
  Vec2 local;     // a point in the node's own space
  Vec2 expected;  // where it lands in the parent
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformTest : public NodeTreeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, LocalPointLandsInParentSpace) {
  const TransformCase& c = GetParam();
  Node* n = Node::create();
  n->setAnchorPoint(c.anchor);
  n->setContentSize(c.size);
  n->setPosition(c.pos);
  n->setScaleX(c.scaleX);
  n->setScaleY(c.scaleY);
  n->setRotation(c.rotation);
  // The point is taken relative to the anchor, scaled, rotated, then moved to the position. For
  // "scale at anchor" the anchor lies at (0, 10), so (100, 10) becomes (100, 0), then (50, 0), and
  // lands at (55, 100). For "rotate about anchor" (20, 10) is (10, 0) from the centre, turns to
  // (-10, 0) and lands at (90, 100).
  const Vec2 got = n->nodeToParentTransform().apply(c.local);
  EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
  EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        // Child space starts at the bottom-left content corner, not at the anchor.
        TransformCase{"corner anchor", {0, 0}, {100, 50}, {10, 20}, 1, 1, 0, {54, 40}, {64, 60}},
        TransformCase{"centre anchor", {0.5f, 0.5f}, {100, 50}, {10, 20}, 1, 1, 0, {50, 25}, {10, 20}},
        // Scale pivots at the anchor: anchor (0, 1) grows the bar from its left end.
        TransformCase{"scale at anchor", {0, 1}, {100, 10}, {5, 100}, 0.5f, 1, 0, {100, 10}, {55, 100}},
        // Positive rotation turns clockwise on screen (y up): +x goes to -y.
        TransformCase{"clockwise", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"clockwise y", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, {0, 10}, {10, 0}},
        TransformCase{"rotate about anchor", {0.5f, 0.5f}, {20, 20}, {100, 100}, 1, 1, 180, {20, 10},
                      {90, 100}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
      std::string n = info.param.name;
      // Test names may not contain spaces or punctuation, so "corner anchor" becomes
      // "corner_anchor". Names must stay distinct after this. The cast avoids passing a negative
      // char to isalnum, which is undefined.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Scaled by 2 the 40 x 20 content measures 80 x 40, and centred on (100, 100) its lower left
// corner is (60, 80). A quarter turn swaps width and height.
TEST_F(NodeTreeTest, BoundingBoxIsAxisAlignedBoxOfTransformedContent) {
  Node* n = Node::create();
  n->setContentSize(Size(40, 20));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(Vec2(100, 100));
  n->setScale(2);
  Rect box = n->getBoundingBox();
  EXPECT_NEAR(box.minX(), 60, 1e-3);
  EXPECT_NEAR(box.minY(), 80, 1e-3);
  EXPECT_NEAR(box.size.width, 80, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
  n->setRotation(90);
  box = n->getBoundingBox();
  EXPECT_NEAR(box.size.width, 40, 1e-3);
  EXPECT_NEAR(box.size.height, 80, 1e-3);
}

// Hit tests convert through every ancestor: a button in a dropped, scaled popup.
TEST_F(NodeTreeTest, NodeSpaceConversionPassesThroughAllAncestors) {
  Scene* s = runScene();
  Node* root = Node::create();
  root->setPosition(Vec2(0, 300));
  Node* panel = Node::create();
  panel->setPosition(Vec2(100, 100));
  panel->setScale(2);
  Node* button = Node::create();
  button->setContentSize(Size(50, 20));
  button->setAnchorPoint(Vec2(0.5f, 0.5f));
  button->setPosition(Vec2(30, 40));
  panel->addChild(button);
  root->addChild(panel);
  s->addChild(root);

  // Button centre: panel (30,40) -> (160, 180) -> world (160, 480).
  const Vec2 centre = button->convertToWorldSpace(Vec2(25, 10));
  EXPECT_NEAR(centre.x, 160, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  // The same path backwards: less 300 in y gives (160, 180), less (100, 100) and halved gives (30,
  // 40), the button's position, which is its centre (25, 10).
  const Vec2 back = button->convertToNodeSpace(Vec2(160, 480));
  EXPECT_NEAR(back.x, 25, 1e-3);
  EXPECT_NEAR(back.y, 10, 1e-3);
}

TEST_F(NodeTreeTest, ColourAndOpacityDoNotPassToChildren) {
  Scene* s = runScene();
  Box* parent = Box::make(10, 10, "parent");
  Box* child = Box::make(10, 10, "child");
  parent->addChild(child);
  s->addChild(parent);
  parent->setColor(Rgb(200, 0, 0));
  parent->setOpacity(80);
  host->step();
  const auto& quads = lastFrame().quads;
  ASSERT_EQ(quads.size(), 2u);
  // The parent's quad comes first because its child has z 0. The child keeps its own default of
  // opaque white.
  EXPECT_EQ(quads[0].color(), Rgba(200, 0, 0, 80));
  EXPECT_EQ(quads[1].color(), Rgba(255, 255, 255, 255));
}

TEST_F(NodeTreeTest, DrawnCornersAreWindowPixelsThroughTheTree) {
  Scene* s = runScene();
  Node* holder = Node::create();
  holder->setPosition(Vec2(100, 200));
  Box* b = Box::make(40, 20, "b");
  b->setAnchorPoint(Vec2(0.5f, 0.5f));
  b->setPosition(Vec2(10, 10));
  holder->addChild(b);
  s->addChild(holder);
  host->step();
  // The anchor lands at (100 + 10, 200 + 10); half of 40 x 20 taken off that gives the corner (90,
  // 200).
  const Rect r = lastFrame().quads.at(0).bounds();
  EXPECT_EQ(r, Rect(90, 200, 40, 20));
}

}  // namespace
