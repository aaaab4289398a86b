#pragma once

// How one textured quad can be drawn as a single rectangle copy
// (SDL_RenderCopy / SDL_RenderCopyEx) instead of textured triangles, which the
// software renderer draws far more slowly. A quad qualifies when its texture
// coordinates span an axis-aligned texel rectangle and its corners form that
// rectangle moved, scaled, rotated and possibly mirrored on screen. Pure
// arithmetic, no SDL, so the rules are testable on their own.
struct QuadCopy {
  // One corner: screen pixels (y down) and texture coordinates (0..1, v down).
  struct Corner {
    float x, y, u, v;
  };

  enum class Fit {
    Copy,      // drawable as a copy; see the fields below
    Geometry,  // skewed, perspective or sub-texel: needs triangles
    Empty,     // no area on screen or in the texture: nothing to draw
  };

  // Source rectangle in texels.
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  // Destination before rotation: its centre is the quad's centre.
  float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
  // Clockwise degrees about the destination's centre, 0 when axis-aligned.
  double angle = 0;
  // Texture rows run upwards on screen (applied before the rotation).
  bool flipVertical = false;

  bool plain() const { return angle == 0 && !flipVertical; }

  static Fit fit(const Corner corners[4], int textureWidth, int textureHeight, QuadCopy& out);
};
