#pragma once
// A horizontal value control: a track image, a progress image filled from the
// left up to the value, and a thumb at the value. The value is linear in x over
// the track's width, between the minimum and maximum. Touches that begin on the
// track (or the thumb) move the value and report each change to the handler, with
// the slider as sender; setValue from code reports nothing. Asked for touches
// before scene layers, while enabled, visible and in the running tree.
// Anchor (0.5, 0.5); content size = the track's.

#include <string>

#include "engine/Handler.h"
#include "engine/Node.h"
#include "engine/TouchReceiver.h"

namespace engine {

class Sprite;

class Slider : public Node, public TouchReceiver {
 public:
  // Null when an image cannot be loaded.
  static Slider* create(const std::string& trackFile, const std::string& progressFile,
                        const std::string& thumbFile);
  Slider();
  virtual bool initWithFiles(const std::string& trackFile, const std::string& progressFile,
                             const std::string& thumbFile);

  void setMinimumValue(float v);
  void setMaximumValue(float v);
  float getMinimumValue() const { return min_; }
  float getMaximumValue() const { return max_; }
  // Clamped to the range.
  void setValue(float v);
  float getValue() const { return value_; }

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  void setTarget(Object* target, Selector sel) { handler_ = Handler(target, sel); }

  Sprite* getTrack() const { return track_; }
  Sprite* getProgress() const { return progress_; }
  Sprite* getThumb() const { return thumb_; }

  void onActivate() override;
  void onDeactivate() override;
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;

 private:
  void valueFromTouch(const Touch* touch);
  void layoutParts();

  Sprite* track_ = nullptr;
  Sprite* progress_ = nullptr;
  Sprite* thumb_ = nullptr;
  Rect progressRect_;  // the progress image's full texture rectangle
  float min_ = 0, max_ = 1, value_ = 0;
  bool enabled_ = true;
  Handler handler_;
};

}  // namespace engine
