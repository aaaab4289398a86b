#pragma once
// Every kind of drawing the game does, done once where nobody sees it, so that a
// driver compiling a shader variant on first use (Mesa does, per program, blend
// state, texture shape and target format) does it here rather than in the frame
// that first shows a reward number or a decal.
#include "engine/RenderBackend.h"

namespace engine {

class RenderWarmUp {
 public:
  // Into the target `backend` draws to now, at its bottom-left pixel: quads
  // untextured and on opaque, translucent and one-colour textures of
  // power-of-two and other sides, in opaque white, tinted, translucent and
  // per-corner colours, straight, turned and mirrored, each in a draw call of
  // its own, with and without a clip rectangle; lines and points opaque and
  // translucent. Its textures are freed again. The caller clears the target.
  static void draw(RenderBackend& backend);
  // The same into a 1 x 1 capture (a render texture's target and format).
  static void drawInCapture(RenderBackend& backend);
};

}  // namespace engine
