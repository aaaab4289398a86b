#pragma once
// Interface of a targeted touch receiver. onTouchBegan decides whether the receiver
// claims the touch; only claimants get the moved / ended / cancelled calls.

namespace engine {

class Touch;

class TouchReceiver {
 public:
  virtual ~TouchReceiver();
  virtual bool onTouchBegan(Touch* touch) = 0;
  virtual void onTouchMoved(Touch*) {}
  virtual void onTouchEnded(Touch*) {}
  virtual void onTouchCancelled(Touch*) {}
};

}  // namespace engine
