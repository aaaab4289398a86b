#pragma once
// Root of a screen: window-sized, ignores its anchor, at (0, 0). A scene can also be
// added under another running node (an overlay); it then activates like any child.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
