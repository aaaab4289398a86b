/*
 * Keeps a layer's touch and back-key registrations in step with its flags and its running state.
 * Setters store a value and then call a sync method, which adds the layer to the dispatcher only
 * when the flag is set and the layer is running, and removes it otherwise. Activation calls the
 * same sync methods, so flags set earlier take effect at that point.
 */
#include "engine/Layer.h"

#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::get().getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  syncTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
  touchPriority_ = priority;
  syncTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
  swallows_ = swallows;
  syncTouchRegistration();
}

void Layer::setBackKeyEnabled(bool enabled) {
  if (enabled == backKeyEnabled_) return;
  backKeyEnabled_ = enabled;
  syncBackKeyRegistration();
}

void Layer::onActivate() {
  Node::onActivate();
  syncTouchRegistration();
  syncBackKeyRegistration();
}

void Layer::onDeactivate() {
  Director& director = Director::get();
  // Removes directly instead of syncing: isRunning() is still true here, because
  // Node::onDeactivate clears it later, so a sync would add an enabled layer again.
  director.getTouchDispatcher().removeReceiver(this);
  director.getBackKeyDispatcher().removeReceiver(this);
  Node::onDeactivate();
}

void Layer::syncTouchRegistration() {
  TouchDispatcher& touches = Director::get().getTouchDispatcher();
  if (touchEnabled_ && isRunning())
    touches.addReceiver(this, touchPriority_, swallows_);
  else
    touches.removeReceiver(this);
}

void Layer::syncBackKeyRegistration() {
  BackKeyDispatcher& keys = Director::get().getBackKeyDispatcher();
  if (backKeyEnabled_ && isRunning())
    keys.addReceiver(this);
  else
    keys.removeReceiver(this);
}

}  // namespace engine
