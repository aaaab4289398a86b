#pragma once
// The frame shared by the credits and More Games scenes: a chapter picture
// enlarged 1.6 times (optionally darkened), opaque bars at the top and bottom, the
// title in the top bar and a back button in the bottom bar.
#include "engine/Handler.h"

class CMobMenu;

namespace engine {
class Node;
}

struct sFrontEndFrame {
  const char* background;  // picture file under g_szAppImageResDir
  const char* title;
  bool bDarken;  // a black shade of alpha 160 over the picture
};

// Adds the frame to the layer, leaving out any piece that cannot be made; the
// button container (z 101) holding the back button when it could be made, null
// only when the container itself cannot.
CMobMenu* AddFrontEndFrame(engine::Node* layer, const sFrontEndFrame& frame, engine::Handler onBack);
