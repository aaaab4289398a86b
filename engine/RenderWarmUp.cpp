#include "engine/RenderWarmUp.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// A w x h texture whose texels vary, of alpha `alpha`, or all alike.
TextureId Upload(RenderBackend& backend, int w, int h, uint8_t alpha, bool alike) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint8_t shade = alike ? 200 : static_cast<uint8_t>(i * 37);
    rgba[i] = shade;
    rgba[i + 1] = static_cast<uint8_t>(255 - shade);
    rgba[i + 2] = 128;
    rgba[i + 3] = alpha;
  }
  return backend.upload("warm-up", w, h, backend.wantsPixels() ? rgba.data() : nullptr);
}

// The target's bottom-left pixel, turned by `degrees` about its centre, its
// texture mirrored left to right when `mirrored`.
void Corners(float degrees, bool mirrored, const Rgba colors[4], Vertex out[4]) {
  static const Vec2 kSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float turn = degrees * 3.14159265f / 180.0f, c = std::cos(turn), s = std::sin(turn);
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = kSquare[i] - Vec2(0.5f, 0.5f);
    out[i].pos = Vec2(0.5f + d.x * c - d.y * s, 0.5f + d.x * s + d.y * c);
    out[i].uv = Vec2(mirrored ? 1 - kSquare[i].x : kSquare[i].x, 1 - kSquare[i].y);
    out[i].color = colors[i];
  }
}

}  // namespace

void RenderWarmUp::draw(RenderBackend& backend) {
  // Power-of-two sides and others are sampled by different code on some
  // drivers. One-colour textures may be drawn as plain fills, like no texture:
  // they sit between the others so that every quad changes the texture and so
  // gets a draw call (and a blend state) of its own.
  std::vector<TextureId> textures{kNoTexture};
  for (const int w : {2, 3}) {
    for (const int h : {2, 3}) {
      textures.push_back(Upload(backend, w, h, 255, false));
      textures.push_back(Upload(backend, w, h, 128, false));
    }
  }
  textures.insert(textures.begin() + 2, Upload(backend, 1, 1, 255, true));
  textures.insert(textures.begin() + 4, Upload(backend, 1, 1, 128, true));

  const Rgba white(255, 255, 255, 255), tint(200, 120, 40, 255), faded(255, 255, 255, 100), dark(0, 0, 0, 160);
  const Rgba kColorSets[][4] = {{white, white, white, white},
                                {tint, tint, tint, tint},
                                {faded, faded, faded, faded},
                                {white, tint, faded, dark}};
  struct Shape {
    float degrees;
    bool mirrored;
  };
  const Shape kShapes[] = {{0, false}, {0, true}, {90, false}, {180, false}, {30, false}};

  for (const bool clipped : {false, true}) {
    if (clipped) backend.scissorOn(0, 0, 1, 1);
    for (const auto& colors : kColorSets) {
      for (const Shape& shape : kShapes) {
        Vertex corners[4];
        Corners(shape.degrees, shape.mirrored, colors, corners);
        for (const TextureId tex : textures) backend.quad(tex, corners, nullptr);
      }
    }
    for (const Rgba color : {white, faded}) {
      backend.line(Vec2(0, 0), Vec2(1, 1), color);
      backend.point(Vec2(0, 0), color);
    }
    if (clipped) backend.scissorOff();
  }
  for (const TextureId tex : textures) {
    if (tex != kNoTexture) backend.free(tex);
  }
}

void RenderWarmUp::drawInCapture(RenderBackend& backend) {
  backend.beginCapture(1, 1);
  draw(backend);
  std::vector<uint8_t> pixels;
  backend.endCapture(pixels);
}

}  // namespace engine
