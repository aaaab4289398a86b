/*
 * Keeps a tree of reference-counted nodes and turns it into drawing calls, while actions and timed
 * callbacks are passed on to the director's managers with the node as owner. Adding a child under
 * a running node activates its subtree; detaching one deactivates it before its parent pointer is
 * cleared. Child order and the local matrix are computed lazily: changes only mark them stale, and
 * the next reader rebuilds them. Hooks such as onActivate may change the tree, so the activation
 * and clean-up loops walk a retained copy of the child list.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/RenderContext.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
const char kUpdateKey[] = "update";

// Children may change while a hook runs; keep every one alive until the loop is done.
// A node's children are copied into the object itself, so that adding a creature
// or the boss (27 parts) to the running tree allocates nothing; only longer lists
// go to the heap.
class RetainedChildren {
 public:
  explicit RetainedChildren(const std::vector<Node*>& children) : count_(children.size()) {
    // The count is fixed here and begin() tests it again, so both pick the same storage: 32
    // children stay inline, 33 go to the heap.
    if (count_ > kInline) heap_.assign(children.begin(), children.end());
    else std::copy(children.begin(), children.end(), inline_);
    for (Node* c : *this) c->retain();
  }
  ~RetainedChildren() {
    // May destroy a child that was removed during the loop, as this can be its last reference.
    for (Node* c : *this) c->release();
  }
  // A copy would release the children a second time without having retained them.
  RetainedChildren(const RetainedChildren&) = delete;
  RetainedChildren& operator=(const RetainedChildren&) = delete;
  Node* const* begin() const { return count_ > kInline ? heap_.data() : inline_; }
  Node* const* end() const { return begin() + count_; }

 private:
  static constexpr size_t kInline = 32;
  size_t count_;
  Node* inline_[kInline] = {};
  std::vector<Node*> heap_;
};
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

namespace {
// Nodes alive in the process (main thread only), for leak checks over long runs.
size_t g_liveNodes = 0;
}  // namespace

size_t Node::liveCount() { return g_liveNodes; }

Node::Node() { ++g_liveNodes; }

// Actions and schedules are filed under this address, and the scheduled update callback holds a
// bare pointer to the node, so both must go before the memory does. A child that someone else
// still retains outlives its parent, hence its parent pointer is cleared first.
Node::~Node() {
  --g_liveNodes;
  Director& director = Director::get();
  director.getActionManager().removeAllFor(this);
  director.getScheduler().unscheduleAll(this);
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

bool Node::init() { return true; }

// --- tree -----------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kNoTag); }

// The other overloads end here, so an override sees every add. A null child, one that already has
// a parent, or the node itself is silently ignored; to move a child, remove it from its old parent
// first.
void Node::addChild(Node* child, int z, int tag) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  child->tag_ = tag;
  child->arrival_ = nextArrival_++;
  // While the list is sorted its last child has the highest z, so one comparison is enough. After
  // z 0 and 5, adding 3 marks the list unsorted; adding another 5 does not, since its later
  // arrival already puts it last.
  if (!children_.empty() && childrenSorted_) {
    const Node* last = children_.back();
    if (last->z_ > z) childrenSorted_ = false;
  }
  children_.push_back(child);
  // Comes last so that the child's hook finds its parent set and itself in the list.
  if (running_) child->onActivate();
}

void Node::detachChild(Node* child, bool cleanup) {
  child->retain();  // survives the hooks below even if they drop references
  if (child->running_) child->onDeactivate();
  if (cleanup) child->cleanup();
  // Searched only now, because the hooks above may have removed the child already; the parent's
  // reference must be dropped just once.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end() && child->parent_ == this) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();  // the parent's reference
  }
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

// Reads the list afresh each round, so children that a hook adds or removes meanwhile are handled
// too. Taking from the back spares shifting the rest.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return children_;
}

// Searches the list as it is stored, without sorting; with duplicate tags the first one found
// wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::setZOrder(int z) {
  if (z == z_) return;
  z_ = z;
  if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  // std::sort does not keep equal elements in order, so arrival decides between equal z. A child
  // whose z changes keeps its old arrival number.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

// --- geometry ---------------------------------------------------------------------

void Node::setPosition(const Vec2& pos) {
  position_ = pos;
  transformDirty_ = true;
}

void Node::setPositionX(float x) { setPosition(Vec2(x, position_.y)); }

void Node::setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

Vec2 Node::getPosition() const { return position_; }

void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
  transformDirty_ = true;
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformDirty_ = true;
}

void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
  transformDirty_ = true;
}

void Node::setScaleX(float sx) {
  scaleX_ = sx;
  transformDirty_ = true;
}

void Node::setScaleY(float sy) {
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
  size_ = size;
  transformDirty_ = true;
}

// Holds only this node's own matrix, so moving a parent leaves the children's caches valid.
const Affine& Node::nodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  const float rad = rotation_ * 3.14159265358979f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Clockwise rotation in a y-up space: (x, y) -> (x cos + y sin, -x sin + y cos).
  Affine m;
  // At 90 degrees cos is 0 and sin is 1, so at scale 1 the point (1, 0) goes to (0, -1), a
  // clockwise turn.
  m.a = cs * scaleX_;
  m.b = -sn * scaleX_;
  m.c = sn * scaleY_;
  m.d = cs * scaleY_;
  Vec2 pivot = ignoreAnchor_ ? Vec2() : Vec2(anchor_.x * size_.width, anchor_.y * size_.height);
  // Puts the pivot exactly on the position. Size 100 x 50, anchor (0.5, 0.5), scale 2 and position
  // (200, 100) give pivot (50, 25) and translation (100, 50).
  m.tx = position_.x - (m.a * pivot.x + m.c * pivot.y);
  m.ty = position_.y - (m.b * pivot.x + m.d * pivot.y);
  transform_ = m;
  transformDirty_ = false;
  return transform_;
}

Affine Node::nodeToWorldTransform() const {
  Affine m = nodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
  return m;
}

Rect Node::getBoundingBox() const {
  return boundsOf(nodeToParentTransform(), Rect(Vec2(), size_));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
  return nodeToWorldTransform().inverted().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// --- actions ----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  ActionManager& manager = Director::get().getActionManager();
  // An action that is already running is returned untouched; its start values are not captured
  // again.
  if (manager.isRunning(action)) return action;
  action->startWithTarget(this);
  manager.add(action, this);
  return action;
}

void Node::stopAction(Action* action) {
  // An action whose target is another node is left alone.
  if (action && action->getTarget() == this) Director::get().getActionManager().remove(action);
}

void Node::stopAllActions() { Director::get().getActionManager().removeAllFor(this); }

size_t Node::getRunningActionCount() const { return Director::get().getActionManager().countFor(this); }

// --- schedules --------------------------------------------------------------------

void Node::scheduleUpdate(float interval) {
  schedule(kUpdateKey, [this](float dt) { update(dt); }, interval);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

bool Node::isUpdateScheduled() const { return Director::get().getScheduler().isScheduled(this, kUpdateKey); }

void Node::schedule(const std::string& key, Callback fn, float interval) {
  Director::get().getScheduler().schedule(this, key, std::move(fn), interval);
}

void Node::unschedule(const std::string& key) { Director::get().getScheduler().unschedule(this, key); }

void Node::unscheduleAll() { Director::get().getScheduler().unscheduleAll(this); }

void Node::update(float) {}

// --- activation -------------------------------------------------------------------

void Node::onActivate() {
  // Set before the children are visited: a child added by a hook is then activated by addChild,
  // and the running check below keeps it from being activated twice.
  running_ = true;
  RetainedChildren kids(children_);
  for (Node* c : kids)
    if (c->parent_ == this && !c->running_) c->onActivate();
}

void Node::onDeactivate() {
  {
    RetainedChildren kids(children_);
    for (Node* c : kids)
      if (c->parent_ == this && c->running_) c->onDeactivate();
  }
  // Cleared only after the children's hooks, which can still see their parent running.
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  RetainedChildren kids(children_);
  for (Node* c : kids) c->cleanup();
}

// --- drawing ----------------------------------------------------------------------

void Node::visit(RenderContext& ctx) {
  if (!visible_) return;
  sortChildren();
  ctx.pushTransform(nodeToParentTransform());
  size_t i = 0;
  // With children at z -1, 0 and 2, this loop draws -1; the node itself follows, then 0 and 2 on
  // top of it.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(ctx);
  draw(ctx);
  for (; i < children_.size(); ++i) children_[i]->visit(ctx);
  ctx.popTransform();
}

void Node::draw(RenderContext&) {}

}  // namespace engine
