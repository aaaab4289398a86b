#pragma once
// An entry of a Menu: a node that can be highlighted while a finger is on it and
// activated (firing its handler with itself as sender) when the finger lifts on
// it. A disabled item cannot be hit and does not fire. Anchor (0.5, 0.5).

#include <string>

#include "engine/Handler.h"
#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  static MenuItem* create(Handler handler = {});
  MenuItem();
  virtual bool initWithHandler(Handler handler);

  void setHandler(Handler handler) { handler_ = std::move(handler); }
  void setTarget(Object* target, Selector sel) { handler_ = Handler(target, sel); }

  virtual void highlight() { highlighted_ = true; }
  virtual void unhighlight() { highlighted_ = false; }
  bool isHighlighted() const { return highlighted_; }
  // Fires the handler when enabled; the item stays alive while it runs even if the
  // handler removes it.
  virtual void activate();

  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Whether a point in world space (engine coordinates) lies on the item, through
  // the transforms of all its ancestors.
  bool containsWorldPoint(Vec2 world) const;

  // Font file and size for items that caption themselves with a system font. The
  // game sets them at launch; no item of ours draws such a caption yet.
  static void setDefaultFont(const std::string& file, int size);
  static const std::string& defaultFontFile();
  static int defaultFontSize();

 private:
  Handler handler_;
  bool highlighted_ = false;
  bool enabled_ = true;
};

}  // namespace engine
