/*
 * Turns a touch position into a value and a value into the look of three child sprites. Touches go
 * through valueFromTouch to setValue, which clamps and calls layoutParts; code that calls setValue
 * joins the same path after the point where the handler is told. The receiver is registered while
 * the node is active.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile) {
  auto* slider = new Slider();
  if (!slider->initWithFiles(trackFile, progressFile, thumbFile)) {
    delete slider;
    return nullptr;
  }
  slider->autorelease();
  return slider;
}

Slider::Slider() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Slider::initWithFiles(const std::string& trackFile, const std::string& progressFile,
                           const std::string& thumbFile) {
  if (!Node::init()) return false;
  track_ = Sprite::create(trackFile);
  progress_ = Sprite::create(progressFile);
  thumb_ = Sprite::create(thumbFile);
  if (!track_ || !progress_ || !thumb_) return false;
  // Saved before the first layoutParts, which overwrites the sprite's own rectangle with the
  // shortened one.
  progressRect_ = progress_->getTextureRect();
  const Size size = track_->getContentSize();
  setContentSize(size);
  track_->setPosition(size.width / 2, size.height / 2);
  // Anchored at its left edge, so the bar keeps its start when layoutParts changes its width.
  progress_->setAnchorPoint(Vec2(0, 0.5f));
  progress_->setPosition(0, size.height / 2);
  addChild(track_, 0);
  addChild(progress_, 1);
  addChild(thumb_, 2);
  layoutParts();
  return true;
}

void Slider::setMinimumValue(float v) {
  min_ = v;
  // A minimum above the maximum pulls the maximum up with it, so min_ <= max_ holds for the clamp
  // in setValue.
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void Slider::setMaximumValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

void Slider::setValue(float v) {
  value_ = std::clamp(v, min_, max_);
  layoutParts();
}

void Slider::layoutParts() {
  // The setters can be called before initWithFiles has made the sprites.
  if (!track_) return;
  const Size size = getContentSize();
  // An empty range would divide by zero; the thumb then rests at the left end.
  const float fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  Rect shown = progressRect_;
  shown.size.width = progressRect_.size.width * fraction;
  progress_->setTextureRect(shown);
  thumb_->setPosition(size.width * fraction, size.height / 2);
}

void Slider::onActivate() {
  Node::onActivate();
  Director::get().getTouchDispatcher().addReceiver(this, TouchDispatcher::kWidgetPriority, true);
}

void Slider::onDeactivate() {
  Director::get().getTouchDispatcher().removeReceiver(this);
  Node::onDeactivate();
}

bool Slider::onTouchBegan(Touch* touch) {
  if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  const Size size = getContentSize();
  const Rect track(0, 0, size.width, size.height);
  // At the minimum the thumb is centred on x = 0, so half of it lies outside the track and needs
  // its own test.
  const Rect thumb = thumb_->getBoundingBox();
  if (!track.contains(local) && !thumb.contains(local)) return false;
  valueFromTouch(touch);
  return true;
}

void Slider::onTouchMoved(Touch* touch) { valueFromTouch(touch); }

void Slider::onTouchEnded(Touch* touch) { valueFromTouch(touch); }

void Slider::valueFromTouch(const Touch* touch) {
  if (!enabled_) return;
  const float width = getContentSize().width;
  const float x = convertToNodeSpace(touch->getLocation()).x;
  // On a width of 200, x = 50 gives 0.25, which in a range of 0 to 10 sets 2.5. A drag past either
  // end stays at that end.
  const float fraction = width > 0 ? std::clamp(x / width, 0.0f, 1.0f) : 0;
  const float before = value_;
  setValue(min_ + fraction * (max_ - min_));
  if (value_ != before && handler_) {
    // The handler may drop the last other reference to the slider; this one keeps it alive until
    // the call returns.
    retain();
    handler_(this);
    release();
  }
}

}  // namespace engine
