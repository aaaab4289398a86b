#pragma once
// A window-sized node that can receive touches and the back key. Both flags may be
// set at any time (typically in init); the registrations are only in effect while
// the layer is in the running tree.

#include "engine/BackKeyReceiver.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchReceiver.h"

namespace engine {

class Layer : public Node, public TouchReceiver, public BackKeyReceiver {
 public:
  static Layer* create();
  bool init() override;

  // Registers with the touch dispatcher while running, at the given priority.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setSwallowsTouches(bool swallows);
  bool isSwallowingTouches() const { return swallows_; }

  void setBackKeyEnabled(bool enabled);
  bool isBackKeyEnabled() const { return backKeyEnabled_; }

  void onActivate() override;
  void onDeactivate() override;

  bool onTouchBegan(Touch*) override { return false; }
  void onBackKey() override {}

 private:
  void syncTouchRegistration();
  void syncBackKeyRegistration();

  bool touchEnabled_ = false;
  int touchPriority_ = TouchDispatcher::kLayerPriority;
  bool swallows_ = true;
  bool backKeyEnabled_ = false;
};

}  // namespace engine
