#pragma once
// A frame recorded from the real game, replayed through any render backend: every
// texture's pixels and the frame's calls in order, as a recording backend was
// handed them (render/FrameRecorder.h). The frames themselves and what each is
// made of: render/Recordings.h.

#include <cstdint>
#include <string>
#include <utility>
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

// How many of `calls` are of this kind.
int countCalls(const std::vector<RecordedCall>& calls, RecordedCall::Kind kind);

struct RecordedFrame {
  int width = 0, height = 0;
  std::vector<RecordedTexture> textures;  // in upload order
  std::vector<RecordedCall> calls;
  // What the game had going, by name (e.g. "zibbles" alive), for the benchmark's counters.
  std::vector<std::pair<std::string, int>> counts;

  // Uploads every texture to `backend`; the ids it gave, in `textures` order.
  std::vector<engine::TextureId> upload(engine::RenderBackend& backend) const;
  // One whole frame through `backend`, with the ids upload() gave.
  void replay(engine::RenderBackend& backend, const std::vector<engine::TextureId>& ids) const;
  int quadCount() const;
  int scissorCount() const;

  // Raw pixels and a text list of the calls, for a peer program to draw the same.
  bool writeTo(const std::string& folder) const;
};

}  // namespace renderbench
