#pragma once
// The calls of a clipped popup, recorded from the real menu: the game is left
// for the menu, the menu's help opened on its first page and, once the popup
// has landed, a finger swipes the page strip half way to the second page and
// holds it there; the calls of the popup's own nodes are kept from that frame.

#include <set>
#include <vector>

#include "render/RecordedFrame.h"

namespace renderbench {

class RecordingRun;

// The popup's calls (the shade, the frame, the buttons and the page strip,
// clipped); the textures they draw with are added to `textures`. Empty when the
// menu or its help could not be reached.
std::vector<RecordedCall> recordHelpPopup(RecordingRun& run, std::set<engine::TextureId>& textures);

}  // namespace renderbench
