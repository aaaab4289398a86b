#pragma once
// The busiest frame of play, recorded once and replayed through any render
// backend: the last story level with the zibble list filled to capacity, every
// decal slot live, items running, the HUD, and the full-screen quad of a scene
// fade on top. Recording runs the real game on a backend that keeps what it is
// handed (every texture's pixels and the frame's calls in order).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace renderbench {

struct RecordedTexture {
  engine::TextureId id;
  std::string key;
  int width, height;
  std::vector<uint8_t> rgba;
};

struct RecordedCall {
  enum Kind { Quad, Line, Point, ScissorOn, ScissorOff } kind;
  engine::TextureId texture;   // quads
  engine::Vertex vertices[4];  // quad corners; a line's ends; a point
  int x, y, w, h;              // scissor
};

struct BusiestFrame {
  int width = 0, height = 0;
  std::vector<RecordedTexture> textures;  // everything uploaded by then
  std::vector<RecordedCall> calls;
  int listed = 0, zibbles = 0, decals = 0, items = 0;  // what the game had going (zibbles: alive)

  // Plays level 50 at a window of w x h to the busiest moment and records its frame.
  static BusiestFrame record(int widthPx, int heightPx);

  // Uploads every texture to `backend`; the ids it gave, in `textures` order.
  std::vector<engine::TextureId> upload(engine::RenderBackend& backend) const;
  // One whole frame through `backend`, with the ids upload() gave.
  void replay(engine::RenderBackend& backend, const std::vector<engine::TextureId>& ids) const;
  int quadCount() const;

  // Raw pixels and a text list of the calls, for a peer program to draw the same.
  bool writeTo(const std::string& folder) const;
};

}  // namespace renderbench
