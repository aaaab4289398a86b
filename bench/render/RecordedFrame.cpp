/*
 * Plays a recorded frame back into a backend, or writes it out as files. upload() has to come
 * first: it gives one new id per texture, and replay() uses that list, in the same order, to
 * translate the ids in the calls. Neither changes the recording, so one upload serves many
 * replays. writeTo() needs no upload, as it keeps the recorded ids in both the file names and the
 * list.
 */
#include "render/RecordedFrame.h"

#include <cstdio>
#include <map>

namespace renderbench {

std::vector<engine::TextureId> RecordedFrame::upload(engine::RenderBackend& backend) const {
  std::vector<engine::TextureId> ids;
  ids.reserve(textures.size());
  // A texture recorded without pixels is handed on as null again, not as the data() of an empty
  // vector.
  for (const RecordedTexture& tex : textures)
    ids.push_back(backend.upload(tex.key, tex.width, tex.height, tex.rgba.empty() ? nullptr : tex.rgba.data()));
  return ids;
}

void RecordedFrame::replay(engine::RenderBackend& backend, const std::vector<engine::TextureId>& ids) const {
  // Recorded ids run 1, 2, ... in upload order, with gaps for freed ones.
  std::map<engine::TextureId, engine::TextureId> mapped;
  // If the recorded textures 3 and 7 were uploaded as 1 and 2, a quad of texture 7 is drawn with
  // 2.
  for (size_t i = 0; i < textures.size() && i < ids.size(); ++i) mapped[textures[i].id] = ids[i];
  backend.beginFrame(width, height);
  for (const RecordedCall& call : calls) {
    switch (call.kind) {
      case RecordedCall::Quad: {
        const auto found = mapped.find(call.texture);
        // A texture id without a mapping is drawn as kNoTexture; the node is null because a
        // recorded call does not hold one.
        backend.quad(found == mapped.end() ? engine::kNoTexture : found->second, call.vertices, nullptr);
        break;
      }
      case RecordedCall::Line: backend.line(call.vertices[0].pos, call.vertices[1].pos, call.vertices[0].color); break;
      case RecordedCall::Point: backend.point(call.vertices[0].pos, call.vertices[0].color); break;
      case RecordedCall::ScissorOn: backend.scissorOn(call.x, call.y, call.w, call.h); break;
      case RecordedCall::ScissorOff: backend.scissorOff(); break;
    }
  }
  backend.endFrame();
}

int countCalls(const std::vector<RecordedCall>& calls, RecordedCall::Kind kind) {
  int n = 0;
  for (const RecordedCall& call : calls) n += call.kind == kind ? 1 : 0;
  return n;
}

int RecordedFrame::quadCount() const { return countCalls(calls, RecordedCall::Quad); }

// Counts only the switching on, so a clip set and lifted again is one scissor.
int RecordedFrame::scissorCount() const { return countCalls(calls, RecordedCall::ScissorOn); }

bool RecordedFrame::writeTo(const std::string& folder) const {
  const std::string listPath = folder + "/frame.txt";
  FILE* list = std::fopen(listPath.c_str(), "w");
  if (!list) return false;
  std::fprintf(list, "size %d %d\n", width, height);
  for (const RecordedTexture& tex : textures) {
    char name[64];
    std::snprintf(name, sizeof name, "texture_%lu.rgba", static_cast<unsigned long>(tex.id));
    if (FILE* raw = std::fopen((folder + "/" + name).c_str(), "wb")) {
      std::fwrite(tex.rgba.data(), 1, tex.rgba.size(), raw);
      std::fclose(raw);
    }
    std::fprintf(list, "texture %lu %d %d %s\n", static_cast<unsigned long>(tex.id), tex.width, tex.height, name);
  }
  // Eight numbers a vertex, each after a space: a quad's line is its texture id and 32 numbers.
  auto vertex = [list](const engine::Vertex& v) {
    std::fprintf(list, " %g %g %g %g %d %d %d %d", v.pos.x, v.pos.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b,
                 v.color.a);
  };
  for (const RecordedCall& call : calls) {
    switch (call.kind) {
      case RecordedCall::Quad:
        std::fprintf(list, "quad %lu", static_cast<unsigned long>(call.texture));
        for (const engine::Vertex& v : call.vertices) vertex(v);
        break;
      case RecordedCall::Line:
        std::fprintf(list, "line");
        vertex(call.vertices[0]);
        vertex(call.vertices[1]);
        break;
      case RecordedCall::Point:
        std::fprintf(list, "point");
        vertex(call.vertices[0]);
        break;
      case RecordedCall::ScissorOn: std::fprintf(list, "scissor %d %d %d %d", call.x, call.y, call.w, call.h); break;
      case RecordedCall::ScissorOff: std::fprintf(list, "noscissor"); break;
    }
    std::fprintf(list, "\n");
  }
  // Buffered text may reach the disk only here, so a failed close counts as a failed write.
  return std::fclose(list) == 0;
}

}  // namespace renderbench
