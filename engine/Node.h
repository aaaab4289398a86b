#pragma once
// The scene-graph node. Parents own their children (one reference each). A node is
// "running" while it belongs to the running scene's tree; its actions and schedules
// only advance while it runs (started earlier, they wait; deactivation pauses them;
// removal with clean-up stops them for good).
//
// Local transform (child space is measured from the parent's bottom-left corner):
//   translate(position) * rotate(clockwise degrees) * scale * translate(-anchor * size)
// where the anchor term is dropped for nodes that ignore their anchor (scenes, layers).
// Defaults: anchor (0, 0), scale 1, rotation 0, visible, colour white, opacity 255,
// content size 0 x 0, tag kNoTag, z 0. Colour and opacity apply to the node's own
// drawing only; they do not pass to children.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Action;
class RenderContext;
class Touch;

class Node : public Object {
 public:
  static constexpr int kNoTag = -1;
  using Callback = std::function<void(float dt)>;

  static Node* create();
  Node();
  ~Node() override;

  // Nodes alive in the process.
  static size_t liveCount();
  virtual bool init();

  // --- tree ---------------------------------------------------------------------
  // Children draw in ascending z; equal z keeps the order of adding. Adding under a
  // running node activates the child (and its subtree) at once.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  // With clean-up the child's (and its subtree's) actions and schedules stop. The
  // child is deactivated first, its parent pointer cleared, then released, so it is
  // destroyed right here when the parent held the last reference.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* getParent() const { return parent_; }
  // In drawing order. The list itself changes when children are added or removed:
  // loop over a copy when the loop body changes the tree.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  // Room for `count` children in all, made ahead (a layer that will take many).
  void reserveChildren(size_t count) { children_.reserve(count); }
  Node* getChildByTag(int tag) const;

  // Cheap: only marks the parent's child order for re-sorting before the next use.
  void setZOrder(int z);
  int getZOrder() const { return z_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  // --- geometry -----------------------------------------------------------------
  virtual void setPosition(const Vec2& pos);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  virtual void setPositionX(float x);
  virtual void setPositionY(float y);
  virtual Vec2 getPosition() const;
  float getPositionX() const { return getPosition().x; }
  float getPositionY() const { return getPosition().y; }

  void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  void setIgnoreAnchorForPosition(bool ignore);
  bool isIgnoringAnchorForPosition() const { return ignoreAnchor_; }

  void setScale(float s);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees; positive turns clockwise on screen.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return size_; }

  // Axis-aligned box of the transformed content rectangle, in the parent's space.
  Rect getBoundingBox() const;
  const Affine& nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;

  // --- look ---------------------------------------------------------------------
  // Hidden nodes and their subtrees are not drawn; their actions and schedules go on.
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and all its ancestors are visible.
  bool isVisibleInTree() const;
  virtual void setColor(const Rgb& color) { color_ = color; }
  virtual Rgb getColor() const { return color_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  virtual uint8_t getOpacity() const { return opacity_; }

  // --- actions ------------------------------------------------------------------
  // Starts the action now (it captures its start values here) and returns it; it
  // first advances in the next frame's action pass. Held by the engine while it runs.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopAllActions();
  size_t getRunningActionCount() const;

  // --- schedules ----------------------------------------------------------------
  // update(dt) every frame (interval 0) or whenever `interval` seconds have passed.
  void scheduleUpdate(float interval = 0);
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  // A named callback, for nodes that need more than update().
  void schedule(const std::string& key, Callback fn, float interval = 0);
  void unschedule(const std::string& key);
  void unscheduleAll();
  virtual void update(float dt);

  // --- activation ---------------------------------------------------------------
  // Called when the node joins / leaves the running tree. Overrides call the base
  // first in onActivate (children are active before the node's own code runs) and
  // last in onDeactivate (children are still active while the node's code runs).
  virtual void onActivate();
  virtual void onDeactivate();
  bool isRunning() const { return running_; }
  // Stops actions and schedules of this node and its subtree.
  virtual void cleanup();

  // --- drawing ------------------------------------------------------------------
  // visit: children with z < 0, then draw(), then the rest; each in this node's space.
  virtual void visit(RenderContext& ctx);
  // Draws the node's own content in its local space (ctx carries the transform).
  virtual void draw(RenderContext& ctx);

 protected:
  void markTransformDirty() { transformDirty_ = true; }

 private:
  void sortChildren() const;
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenSorted_ = true;
  unsigned arrival_ = 0;       // order of adding, breaks ties between equal z
  unsigned nextArrival_ = 0;   // for this node's own children
  int z_ = 0;
  int tag_ = kNoTag;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  mutable Affine transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  bool running_ = false;
  Rgb color_;
  uint8_t opacity_ = 255;
};

}  // namespace engine
