/*
 * Turns the engine's quads, lines and points into GLES2 calls. The draws of a frame are appended
 * to vertices_ and batches_, and submit() uploads and draws them in the order they came. The
 * context's program, texture, blend and scissor are mirrored in bound_ to skip redundant calls, so
 * code that changes one of them directly has to update the mirror as well. ensureDevice() builds
 * programs and buffers on first need, and restore() does it again in steps after a lost context. A
 * capture sends draws to an off-screen texture, with the window's target saved in outer_ and
 * outerPlaced_, which hold a single level.
 */
#include "platform/gles/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/RenderWarmUp.h"

namespace {

// One batch draws at most this many quads: their indices fit 16 bits.
constexpr size_t kMaxBatchQuads = 16384;
// That is 65536 vertices, so the highest index is 65535, the largest a GLushort holds; one more
// quad would wrap round to vertex 0.
constexpr size_t kMaxBatchVertices = kMaxBatchQuads * 4;

// Colours are interpolated between the corners, so four zero alphas leave nothing to see anywhere
// in the quad.
bool allTransparent(const engine::Vertex v[4]) {
  return v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 && v[3].color.a == 0;
}

bool allOpaque(const engine::Vertex v[4]) {
  return v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255 && v[3].color.a == 255;
}

bool allWhite(const engine::Vertex v[4]) {
  for (int i = 0; i < 4; ++i) {
    const engine::Rgba& c = v[i].color;
    // The AND of the four channels is 255 only when all of them are; a single 254 clears the
    // lowest bit.
    if ((c.r & c.g & c.b & c.a) != 255) return false;
  }
  return true;
}

bool everyPixelOpaque(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    if (rgba[i * 4 + 3] != 255) return false;
  }
  return true;
}

// Compares with the first pixel, so a 1 x 1 image is uniform without a comparison.
bool everyPixelSame(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 1; i < pixels; ++i) {
    if (std::memcmp(rgba, rgba + i * 4, 4) != 0) return false;
  }
  return true;
}

// Texel x vertex colour as the textured program computes it (each channel a
// product of two unorm values, rounded to the nearest).
engine::Rgba modulate(engine::Rgba texel, engine::Rgba color) {
  // Integer form of a * b / 255 rounded to the nearest: 128 x 128 gives (32768 + 255) / 510 = 64,
  // and 255 leaves the other factor as it is.
  auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * b * 2 + 255) / 510); };
  return engine::Rgba{times(texel.r, color.r), times(texel.g, color.g), times(texel.b, color.b),
                      times(texel.a, color.a)};
}

void log(const char* what, const std::string& detail) { std::fprintf(stderr, "gles: %s %s\n", what, detail.c_str()); }

// GL reads rows bottom-up; the engine's images are top row first.
void flipRows(std::vector<uint8_t>& rgba, int widthPx, int heightPx) {
  const size_t row = static_cast<size_t>(widthPx) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the middle
  // one stays.
  for (int y = 0; y < heightPx / 2; ++y) {
    uint8_t* top = &rgba[static_cast<size_t>(y) * row];
    uint8_t* bottom = &rgba[static_cast<size_t>(heightPx - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
}

}  // namespace

GlesRenderer::GlesRenderer(bool smooth) : smooth_(smooth) {}

GlesRenderer::~GlesRenderer() { deleteObjects(); }

// --- device ------------------------------------------------------------------------

bool GlesRenderer::ensureDevice() {
  if (deviceReady_) return true;
  if (!deviceError_.empty()) return false;  // shaders that failed once fail again
  if (!textured_.valid() || !plain_.valid() || !flat_.valid()) createPrograms();
  if (vertexBuffer_ == 0) createBuffers();
  // True after createPrograms(), which clears `known`: the GL state is then set from scratch
  // rather than trusted from the mirror.
  if (!bound_.known) applyDefaults();
  deviceReady_ = textured_.valid() && plain_.valid() && flat_.valid() && vertexBuffer_ != 0 && indexBuffer_ != 0;
  return deviceReady_;
}

void GlesRenderer::createPrograms() {
  std::string error;
  // Stops at the first program that fails, so `error` holds that one's log. Once stored in
  // deviceError_ it keeps ensureDevice() from trying again until forgetObjects() clears it.
  if (!textured_.build(GlesProgram::kTexturedFragment, error) || !plain_.build(GlesProgram::kPlainFragment, error) ||
      !flat_.build(GlesProgram::kFlatFragment, error)) {
    deviceError_ = error;
    log("cannot build the shaders:", error);
  }
  bound_.program = 0;
  bound_.known = false;
}

void GlesRenderer::createBuffers() {
  // Every batch of quads uses the same indices from its first vertex on.
  std::vector<GLushort> indices(kMaxBatchQuads * 6);
  for (size_t q = 0; q < kMaxBatchQuads; ++q) {
    const GLushort v = static_cast<GLushort>(q * 4);
    // Two triangles that share the diagonal from corner 0 to corner 2. Quad 1 starts at vertex 4
    // and gets 4, 5, 6 and 4, 6, 7.
    const GLushort quad[6] = {v, GLushort(v + 1), GLushort(v + 2), v, GLushort(v + 2), GLushort(v + 3)};
    std::memcpy(&indices[q * 6], quad, sizeof quad);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);
  // The new buffer has no storage yet; zero makes the next submit() allocate it.
  vertexBufferBytes_ = 0;
}

void GlesRenderer::applyDefaults() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  // Straight alpha, source over; the target's alpha gathers coverage the same way.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A fresh Bound holds program 0 and texture 0, which matches the binds above. Its blend and
  // scissor are -1, for unknown, and become 0 because both were just disabled.
  bound_ = Bound();
  bound_.blend = 0;
  bound_.scissor = 0;
  bound_.known = true;
}

// Makes no GL call, so it suits a context that is already gone. The texture slots are left to the
// callers, and clearing deviceError_ gives the shaders another chance in the new context.
void GlesRenderer::forgetObjects() {
  textured_.forget();
  plain_.forget();
  flat_.forget();
  vertexBuffer_ = indexBuffer_ = 0;
  capture_ = Capture();
  deviceReady_ = false;
  warm_ = false;
  deviceError_.clear();
  vertices_.clear();
  batches_.clear();
}

void GlesRenderer::deleteObjects() {
  for (const Texture& tex : textures_) {
    // A texture that GL refused has name 0 and owns nothing to delete.
    if (tex.name != 0) glDeleteTextures(1, &tex.name);
  }
  textures_.clear();
  if (capture_.framebuffer != 0) glDeleteFramebuffers(1, &capture_.framebuffer);
  if (capture_.texture != 0) glDeleteTextures(1, &capture_.texture);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
  textured_.destroy();
  plain_.destroy();
  flat_.destroy();
  // Zeroes the names just deleted, so that none is deleted twice.
  forgetObjects();
}

void GlesRenderer::restore(engine::ContextStep step) {
  // The context these names belonged to is gone: they are forgotten, never
  // deleted, since the new context may have given the same names to new objects.
  switch (step) {
    case engine::ContextStep::Primitives:
      // Forgets the programs as well, so this step has to come before DefaultShaders, whose new
      // programs would otherwise be lost.
      forgetObjects();
      createBuffers();
      break;
    case engine::ContextStep::StateCache: bound_ = Bound(); break;
    case engine::ContextStep::DefaultShaders: createPrograms(); break;
    case engine::ContextStep::Textures:
      // No pixels are kept here, so the textures have to be uploaded again after this.
      textures_.clear();
      break;
    // createPrograms() left the state marked unknown, so this is where applyDefaults() runs for
    // the new context.
    case engine::ContextStep::Defaults: ensureDevice(); break;
  }
}

// --- textures ----------------------------------------------------------------------

engine::TextureId GlesRenderer::upload(const std::string& key, int widthPx, int heightPx, const uint8_t* rgba) {
  // A texture GL refuses still gets an id; quads on it draw nothing rather than
  // falling back to a flat fill, which is what id 0 means.
  Texture tex;
  tex.used = true;
  tex.width = widthPx;
  tex.height = heightPx;
  if (widthPx > 0 && heightPx > 0 && ensureDevice()) {
    const size_t pixels = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx);
    std::vector<uint8_t> blank;
    // Null pixels mean a transparent black texture. Passing the null on to glTexImage2D would
    // leave the texels undefined.
    if (!rgba) blank.assign(pixels * 4, 0);
    tex.opaque = rgba && everyPixelOpaque(rgba, pixels);
    tex.uniform = rgba && everyPixelSame(rgba, pixels);
    if (tex.uniform) tex.texel = engine::Rgba{rgba[0], rgba[1], rgba[2], rgba[3]};
    // Drains errors left by earlier calls, so that the check below speaks for this texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &tex.name);
    glBindTexture(GL_TEXTURE_2D, tex.name);
    // The bind above went past bindTexture(), so the mirror is told here; otherwise a later batch
    // could skip a bind it needs.
    bound_.texture = tex.name;
    const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Any size: no mipmaps and no wrapping, as GLES2 wants of such textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba ? rgba : blank.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
      char detail[64];
      std::snprintf(detail, sizeof detail, "(GL error 0x%04x)", error);
      log(("cannot create texture '" + key + "'").c_str(), detail);
      glDeleteTextures(1, &tex.name);
      // With name 0, find() gives null for this id and quad() skips it.
      tex.name = 0;
      bound_.texture = 0;
    }
  }
  return textures_.add(tex);
}

const GlesRenderer::Texture* GlesRenderer::find(engine::TextureId id) const {
  const Texture* tex = textures_.slot(id);
  return tex && tex->name != 0 ? tex : nullptr;
}

void GlesRenderer::free(engine::TextureId id) {
  Texture* tex = textures_.slot(id);
  if (!tex || !tex->used) return;  // unknown or already free
  if (tex->name != 0) {
    submit();  // a waiting batch may still sample it
    glDeleteTextures(1, &tex->name);
    // GL unbinds a deleted texture and may hand its name out again. A stale entry here would make
    // bindTexture() skip the bind of a new texture with the same name.
    if (bound_.texture == tex->name) bound_.texture = 0;
  }
  textures_.release(id);
}

size_t GlesRenderer::textureCount() const { return textures_.count(); }

// --- frames ------------------------------------------------------------------------

void GlesRenderer::startTarget(GLuint framebuffer, const Viewport& placed, int widthPx, int heightPx,
                               float clearAlpha) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  placed_ = placed;
  glViewport(placed.x, placed.y, placed.w, placed.h);
  // The target's size is the frame's own and scales the vertex positions, while the viewport says
  // which pixels they land on. A 640 x 360 frame placed in 1280 x 720 covers 2 x 2 framebuffer
  // pixels with each of its own.
  target_ = Target{widthPx, heightPx, Scissor()};
  useScissor(Scissor());  // the clear covers the whole framebuffer, bars included
  glClearColor(0, 0, 0, clearAlpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::beginFrame(int widthPx, int heightPx) {
  current_ = FrameStats();
  // Draws collected since the last submit() are dropped, not carried into this frame.
  vertices_.clear();
  batches_.clear();
  if (!ensureDevice()) return;
  // A frame drawn while capturing (a screenshot of the game as it stands) goes
  // into the capture, cleared like a window.
  if (capturing_) {
    // The frame's size arguments go unused here: beginCapture() fixed the size, and placed_
    // already holds the capture's viewport. Without a capture target nothing is bound or cleared,
    // so the window stays as it is.
    if (!dropDraws_) startTarget(capture_.framebuffer, placed_, capture_.width, capture_.height, 1);
    return;
  }
  const Viewport placed = viewport_.w > 0 ? viewport_ : Viewport{0, 0, widthPx, heightPx};
  startTarget(windowFramebuffer_, placed, widthPx, heightPx, 1);
  if (!warm_) warmUp(placed, widthPx, heightPx);
}

void GlesRenderer::warmUp(const Viewport& placed, int widthPx, int heightPx) {
  // Mesa compiles a variant per program, blend state, texture shape and target
  // format on first use: here, in the first frame of a context, instead of in
  // the frame that first shows a decal. The window's pixels are cleared again.
  warm_ = true;
  engine::RenderWarmUp::draw(*this);
  engine::RenderWarmUp::drawInCapture(*this);
  useBlend(false);  // the frame starts from the default state, as without it
  startTarget(windowFramebuffer_, placed, widthPx, heightPx, 1);
  // Keeps the warm-up's draws out of the frame's stats.
  current_ = FrameStats();
}

void GlesRenderer::endFrame() {
  // Has to come before the copy, since drawing the batches is what counts draw calls, binds and
  // switches in current_.
  submit();
  last_ = current_;
  finished_ = true;
}

bool GlesRenderer::takeFinishedFrame() {
  const bool finished = finished_;
  finished_ = false;
  return finished;
}

// --- collecting --------------------------------------------------------------------

GlesRenderer::Batch& GlesRenderer::batchFor(Primitive primitive, GLuint texture, bool blend, bool tinted,
                                            size_t vertices) {
  // Looks at the last batch alone, since joining an earlier one would change what is painted over
  // what. Quads on textures 5, 5, 7, 5 therefore give three batches, of 8, 4 and 4 vertices.
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.primitive == primitive && last.texture == texture && last.scissor == target_.scissor &&
        last.count + vertices <= kMaxBatchVertices) {
      last.blend = last.blend || blend;
      last.tinted = last.tinted || tinted;
      last.count += vertices;
      return last;
    }
  }
  // The batch starts at the present end of vertices_ and already counts the new vertices, so the
  // caller has to push exactly that many right after this call.
  batches_.push_back(Batch{primitive, texture, target_.scissor, blend, tinted, vertices_.size(), vertices});
  return batches_.back();
}

void GlesRenderer::push(float x, float y, float u, float v, engine::Rgba c) {
  vertices_.push_back(GpuVertex{x, y, u, v, c.r, c.g, c.b, c.a});
}

// The draws ask this before they collect anything. An empty or negative scissor area therefore
// never gets into a batch, and glScissor, which refuses negative sizes, is not handed one.
bool GlesRenderer::drawsNothing() const {
  return dropDraws_ || !deviceReady_ ||
         (target_.scissor.on && (target_.scissor.w <= 0 || target_.scissor.h <= 0));
}

void GlesRenderer::quad(engine::TextureId id, const engine::Vertex corners[4], const engine::Node*) {
  if (drawsNothing() || allTransparent(corners)) return;
  const Texture* tex = nullptr;
  if (id != engine::kNoTexture) {
    tex = find(id);
    if (!tex) return;
  }
  // One texel colour for the whole quad can be multiplied into the corners here. White at alpha
  // 128 under opaque white corners gives four corners of alpha 128, and allOpaque() then judges
  // the product, not the inputs.
  if (tex && tex->uniform) {
    engine::Vertex flat[4];
    for (int i = 0; i < 4; ++i) {
      flat[i] = engine::Vertex{corners[i].pos, corners[i].uv, modulate(tex->texel, corners[i].color)};
    }
    // Texture 0 picks the flat program and lets the quad join a running batch of plain fills.
    pushQuad(0, flat, allOpaque(flat));
  } else {
    // Blending can be left out only if neither the texture nor a corner is translucent.
    pushQuad(tex ? tex->name : 0, corners, (!tex || tex->opaque) && allOpaque(corners));
  }
  ++current_.quads;
}

void GlesRenderer::pushQuad(GLuint texture, const engine::Vertex corners[4], bool opaque) {
  // Called before the pushes because it records the size of vertices_ as the batch's start. The
  // corners have to run round the quad's edge, as the shared indices expect.
  batchFor(Primitive::Quads, texture, !opaque, !allWhite(corners), 4);
  for (int i = 0; i < 4; ++i) {
    const engine::Vertex& c = corners[i];
    push(c.pos.x, c.pos.y, c.uv.x, c.uv.y, c.color);
  }
}

// Lines and points name pixels, as the SDL renderer draws them: (x, y) is the
// pixel whose bottom-left corner it is, and GL wants that pixel's centre.
void GlesRenderer::line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) {
  if (drawsNothing() || color.a == 0) return;
  // `tinted` matters only to textured batches; with texture 0 drawBatch() takes the flat program
  // whatever it says.
  batchFor(Primitive::Lines, 0, color.a != 255, true, 2);
  push(a.x + 0.5f, a.y - 0.5f, 0, 0, color);
  push(b.x + 0.5f, b.y - 0.5f, 0, 0, color);
  ++current_.lines;
}

void GlesRenderer::point(engine::Vec2 p, engine::Rgba color) {
  if (drawsNothing() || color.a == 0) return;
  batchFor(Primitive::Points, 0, color.a != 255, true, 1);
  push(p.x + 0.5f, p.y - 0.5f, 0, 0, color);
  ++current_.points;
}

// Only notes the rectangle, in frame pixels. Batches copy it and useScissor() applies it when they
// are drawn, so draws already collected keep the one they were made under.
void GlesRenderer::scissorOn(int x, int y, int w, int h) { target_.scissor = Scissor{true, x, y, w, h}; }

void GlesRenderer::scissorOff() { target_.scissor = Scissor(); }

// --- drawing -----------------------------------------------------------------------

void GlesRenderer::submit() {
  // With no device there is nothing to draw with, so the collected draws are thrown away rather
  // than left to pile up.
  if (batches_.empty() || !deviceReady_) {
    vertices_.clear();
    batches_.clear();
    return;
  }
  // Batches do not say which target they belong to: they are drawn with the bound framebuffer,
  // target_ and placed_ of this moment. Whoever changes those has to submit first, as
  // beginCapture() and endCapture() do.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // New storage only when a frame outgrows it: a store each frame would have
  // the driver allocate a buffer each frame.
  const size_t bytes = vertices_.size() * sizeof(GpuVertex);
  if (bytes > vertexBufferBytes_) {
    // At least doubles, so a slowly growing scene reallocates seldom: from 1000 bytes, a need of
    // 1200 gives 2000, and a need of 5000 gives 5000.
    vertexBufferBytes_ = std::max(bytes, 2 * vertexBufferBytes_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(GlesProgram::kPosition);
  glEnableVertexAttribArray(GlesProgram::kColor);
  for (const Batch& batch : batches_) drawBatch(batch);
  // clear() keeps the vectors' capacity, so the next frame collects without allocating afresh.
  vertices_.clear();
  batches_.clear();
}

void GlesRenderer::drawBatch(const Batch& batch) {
  const bool textured = batch.texture != 0;
  useProgram(!textured ? flat_ : batch.tinted ? textured_ : plain_);
  if (textured) bindTexture(batch.texture);
  useBlend(batch.blend);
  useScissor(batch.scissor);

  // GLES2 has no base vertex for indexed draws, so the attribute pointers move to the batch's
  // first vertex and the indices start from 0 again. At 20 bytes a vertex, a batch from vertex 8
  // begins at byte 160.
  const size_t offset = batch.first * sizeof(GpuVertex);
  const GLsizei stride = sizeof(GpuVertex);
  auto at = [offset](size_t field) { return reinterpret_cast<const void*>(offset + field); };
  glVertexAttribPointer(GlesProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, x)));
  // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
  glVertexAttribPointer(GlesProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, r)));
  if (textured) {
    glEnableVertexAttribArray(GlesProgram::kTexCoord);
    glVertexAttribPointer(GlesProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, u)));
  } else {
    glDisableVertexAttribArray(GlesProgram::kTexCoord);
  }
  const GLsizei count = static_cast<GLsizei>(batch.count);
  switch (batch.primitive) {
    // Four vertices become six indices: a batch of 8 vertices draws 12. The null is an offset into
    // the bound index buffer, not a missing pointer.
    case Primitive::Quads: glDrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr); break;
    case Primitive::Lines: glDrawArrays(GL_LINES, 0, count); break;
    case Primitive::Points: glDrawArrays(GL_POINTS, 0, count); break;
  }
  ++current_.drawCalls;
}

void GlesRenderer::useProgram(GlesProgram& program) {
  if (bound_.program != program.name()) {
    glUseProgram(program.name());
    bound_.program = program.name();
  }
  // Each program keeps its own uniforms; the target may have changed under it.
  program.setTargetSize(target_.width, target_.height);
}

void GlesRenderer::bindTexture(GLuint texture) {
  if (bound_.texture == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  bound_.texture = texture;
  ++current_.textureBinds;
}

void GlesRenderer::useBlend(bool on) {
  // After a reset the mirror holds -1, which equals neither 0 nor 1, so the first call reaches GL.
  if (bound_.blend == int(on)) return;
  if (on)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  bound_.blend = on;
  ++current_.blendSwitches;
}

void GlesRenderer::useScissor(const Scissor& scissor) {
  Scissor mapped = scissor;
  if (scissor.on) {
    // Frame pixels to framebuffer pixels, as the viewport maps the frame.
    const float sx = float(placed_.w) / float(target_.width), sy = float(placed_.h) / float(target_.height);
    auto map = [](int at, float scale, int origin) { return origin + int(std::lround(float(at) * scale)); };
    mapped.x = map(scissor.x, sx, placed_.x);
    mapped.y = map(scissor.y, sy, placed_.y);
    // Both edges are mapped and the width is their difference, so neighbouring rectangles still
    // meet after rounding. At scale 1.5, spans 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9;
    // rounding the widths themselves would give 5 and 5, an overlap.
    mapped.w = map(scissor.x + scissor.w, sx, placed_.x) - mapped.x;
    mapped.h = map(scissor.y + scissor.h, sy, placed_.y) - mapped.y;
  }
  // Compares the mapped rectangle, because the same frame rectangle lands on other pixels once the
  // placement changes.
  if (bound_.scissor == int(mapped.on) && bound_.rect == mapped) return;
  if (mapped.on) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(mapped.x, mapped.y, mapped.w, mapped.h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  bound_.scissor = mapped.on;
  bound_.rect = mapped;
  ++current_.scissorSwitches;
}

// --- off-screen --------------------------------------------------------------------

bool GlesRenderer::ensureCaptureTarget(int widthPx, int heightPx) {
  if (capture_.framebuffer != 0 && capture_.width == widthPx && capture_.height == heightPx) return true;
  if (capture_.framebuffer != 0) glDeleteFramebuffers(1, &capture_.framebuffer);
  if (capture_.texture != 0) glDeleteTextures(1, &capture_.texture);
  capture_ = Capture();
  if (widthPx <= 0 || heightPx <= 0) return false;
  glGenTextures(1, &capture_.texture);
  glBindTexture(GL_TEXTURE_2D, capture_.texture);
  bound_.texture = capture_.texture;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Allocates without contents; beginCapture() clears the target before anything is drawn into it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &capture_.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, capture_.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, capture_.texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Bound again whether or not the target is complete, so after a failure the window is still what
  // GL draws into.
  glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
  capture_.width = widthPx;
  capture_.height = heightPx;
  if (!complete) log("no capture target", std::to_string(widthPx) + " x " + std::to_string(heightPx));
  return complete;
}

void GlesRenderer::beginCapture(int widthPx, int heightPx) {
  // Keeps the scissor along with the size, so the frame goes on under its own clip after the
  // capture.
  outer_ = target_;
  capturing_ = true;
  // Set before the early returns: if there is no device or no target, the capture's draws are
  // dropped instead of landing in the window.
  dropDraws_ = true;
  if (!ensureDevice()) return;
  submit();  // what the frame drew so far goes to the window
  if (!ensureCaptureTarget(widthPx, heightPx)) return;
  dropDraws_ = false;
  outerPlaced_ = placed_;
  // Clears to alpha 0, so whatever the capture does not cover stays transparent.
  startTarget(capture_.framebuffer, Viewport{0, 0, widthPx, heightPx}, widthPx, heightPx, 0);
}

bool GlesRenderer::endCapture(std::vector<uint8_t>& rgba) {
  bool ok = false;
  if (capturing_ && !dropDraws_) {
    // Draws what is still waiting while the capture framebuffer is bound; after the rebind below
    // it would land in the window.
    submit();
    ok = readTarget(capture_.width, capture_.height, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
    placed_ = outerPlaced_;
    glViewport(placed_.x, placed_.y, placed_.w, placed_.h);
  }
  // Done for a dropped capture too, since scissor calls made during it changed target_. GL's own
  // scissor is left to the next batch, where useScissor() sees the difference.
  if (capturing_) target_ = outer_;
  capturing_ = false;
  dropDraws_ = false;
  if (!ok) rgba.clear();
  return ok;
}

bool GlesRenderer::readPixels(int widthPx, int heightPx, std::vector<uint8_t>& rgba) {
  if (!ensureDevice()) return false;
  // Draws still waiting have to be in the framebuffer before it is read.
  submit();
  return readTarget(widthPx, heightPx, rgba);
}

bool GlesRenderer::readTarget(int widthPx, int heightPx, std::vector<uint8_t>& rgba) {
  if (widthPx <= 0 || heightPx <= 0) return false;
  rgba.assign(static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4, 0);
  // An older error would otherwise be taken for a failed read.
  while (glGetError() != GL_NO_ERROR) {
  }
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    log("cannot read pixels", std::to_string(widthPx) + " x " + std::to_string(heightPx));
    // A failed read leaves the vector empty, not full of the zeros it was sized with.
    rgba.clear();
    return false;
  }
  flipRows(rgba, widthPx, heightPx);
  return true;
}
