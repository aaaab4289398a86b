/*
 * Draws the engine's quads, lines and points through an SDL_Renderer, turning the engine's upward
 * y into SDL's downward y with flipY. For each quad it chooses between a colour fill, a rectangle
 * copy and two triangles. beginFrame sets the target height that flipY depends on, so it has to
 * come before any drawing. Draw calls are counted in current_, which endFrame publishes as last_.
 * A capture swaps in its own target and height until endCapture puts the outer ones back.
 */
#include "platform/desktop/SdlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/RenderWarmUp.h"

namespace {

bool uniformColor(const engine::Vertex v[4]) {
  return v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
}

bool allTransparent(const engine::Vertex v[4]) {
  return v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 && v[3].color.a == 0;
}

bool everyPixelOpaque(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    if (rgba[i * 4 + 3] != 255) return false;
  }
  return true;
}

// Compares each pixel with the first one, so a single-pixel texture always counts as uniform.
bool everyPixelAlike(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 1; i < pixels; ++i) {
    if (std::memcmp(rgba, rgba + i * 4, 4) != 0) return false;
  }
  return true;
}

// Multiplies two channel values as fractions of 255, with rounding: 128 by 128 gives (16384 + 127)
// / 255 = 64, and 255 by any value gives that value back.
uint8_t times(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {}

SdlRenderer::~SdlRenderer() { destroyTextures(); }

engine::TextureId SdlRenderer::upload(const std::string& key, int widthPx, int heightPx, const uint8_t* rgba) {
  // A texture SDL refuses still gets an id; quads on it draw nothing rather than
  // falling back to a flat fill, which is what id 0 means.
  Texture tex;
  tex.width = widthPx;
  tex.height = heightPx;
  if (widthPx > 0 && heightPx > 0) {
    tex.sdl = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, widthPx, heightPx);
    if (!tex.sdl) SDL_Log("render: cannot create texture '%s' (%s)", key.c_str(), SDL_GetError());
  }
  if (tex.sdl) {
    const size_t pixels = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx);
    // Starts zeroed, so a texture uploaded without pixels is fully transparent, and its opaque and
    // uniform flags stay false.
    std::vector<uint8_t> converted(pixels * 4, 0);
    if (rgba) {
      tex.opaque = everyPixelOpaque(rgba, pixels);
      tex.uniform = everyPixelAlike(rgba, pixels);
      tex.texel = engine::Rgba(rgba[0], rgba[1], rgba[2], rgba[3]);
      // RGBA32 names the byte order R, G, B, A in memory, while kPixelFormat is a packed 32-bit
      // value, so the bytes need reordering.
      SDL_ConvertPixels(widthPx, heightPx, SDL_PIXELFORMAT_RGBA32, rgba, widthPx * 4, kPixelFormat,
                        converted.data(), widthPx * 4);
    }
    SDL_UpdateTexture(tex.sdl, nullptr, converted.data(), widthPx * 4);
    SDL_SetTextureScaleMode(tex.sdl, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return textures_.add(tex);
}

// Gives null both for an unknown id and for a texture SDL refused, so callers need only one test
// before drawing.
const SdlRenderer::Texture* SdlRenderer::find(engine::TextureId id) const {
  const Texture* tex = textures_.slot(id);
  return tex && tex->sdl ? tex : nullptr;
}

void SdlRenderer::free(engine::TextureId id) {
  Texture* tex = textures_.slot(id);
  // A texture SDL refused has no handle but keeps its size, so it passes this test and its slot is
  // still released.
  if (!tex || (tex->width == 0 && tex->height == 0 && !tex->sdl)) return;  // unknown or already free
  if (tex->sdl) SDL_DestroyTexture(tex->sdl);
  textures_.release(id);
}

size_t SdlRenderer::textureCount() const { return textures_.count(); }

// Drops the capture target as well as the uploaded textures; the next beginCapture creates a new
// one.
void SdlRenderer::destroyTextures() {
  for (Texture& tex : textures_) {
    if (tex.sdl) SDL_DestroyTexture(tex.sdl);
  }
  textures_.clear();
  if (capture_.target) SDL_DestroyTexture(capture_.target);
  capture_ = Capture();
}

void SdlRenderer::restore(engine::ContextStep step) {
  // SDL re-applies its state on every call; only textures can be lost.
  if (step != engine::ContextStep::Textures) return;
  destroyTextures();
  // Makes the next beginFrame repeat the warm-up draws.
  warm_ = false;
}

void SdlRenderer::beginFrame(int widthPx, int heightPx) {
  (void)widthPx;
  // Set before the warm-up, whose draws already go through flipY.
  targetHeight_ = heightPx;
  scissorOff();
  if (!warm_) {
    // SDL's GL renderers have Mesa compile a shader variant per kind of copy,
    // blend mode and target on first use: here, in the first frame, under the
    // clear below, instead of in the frame that first shows a decal.
    warm_ = true;
    engine::RenderWarmUp::draw(*this);
    engine::RenderWarmUp::drawInCapture(*this);
  }
  // Reset after the warm-up, so its draws do not count towards the first frame.
  current_ = FrameStats();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
  last_ = current_;
  finished_ = true;
}

bool SdlRenderer::takeFinishedFrame() {
  const bool finished = finished_;
  finished_ = false;
  return finished;
}

void SdlRenderer::quad(engine::TextureId id, const engine::Vertex corners[4], const engine::Node*) {
  if (scissorEmpty_ || allTransparent(corners)) return;
  if (id == engine::kNoTexture) {
    fillQuad(corners);
    return;
  }
  const Texture* tex = find(id);
  if (!tex) return;
  // A copy takes one colour for the whole texture, so corners of different colours need triangles,
  // which blend between them.
  if (!uniformColor(corners)) {
    geometryQuad(tex->sdl, corners);
    return;
  }
  QuadCopy::Corner c[4];
  // QuadCopy expects y to run down the screen, so the corners are flipped before the fit.
  for (int i = 0; i < 4; ++i) c[i] = {corners[i].pos.x, flipY(corners[i].pos.y), corners[i].uv.x, corners[i].uv.y};
  QuadCopy copy;
  switch (QuadCopy::fit(c, tex->width, tex->height, copy)) {
    case QuadCopy::Fit::Copy:
      // Turned half-way or mirrored, a single-colour rectangle covers the same pixels.
      if (tex->uniform && (copy.angle == 0 || copy.angle == 180)) {
        // Quarter turns are left to copyQuad because dst is the rectangle before rotation: 40 by
        // 10 turned by 90 degrees covers 10 by 40. The fill colour is the quad's colour times the
        // texel, the same product a copy would give.
        const engine::Rgba k = corners[0].color, t = tex->texel;
        fillRect(SDL_FRect{copy.dstX, copy.dstY, copy.dstW, copy.dstH},
                 engine::Rgba(times(k.r, t.r), times(k.g, t.g), times(k.b, t.b), times(k.a, t.a)));
      } else {
        copyQuad(*tex, copy, corners[0].color);
      }
      break;
    case QuadCopy::Fit::Geometry: geometryQuad(tex->sdl, corners); break;
    case QuadCopy::Fit::Empty: break;
  }
}

void SdlRenderer::fillQuad(const engine::Vertex v[4]) {
  // Corners run bottom-left, bottom-right, top-right, top-left.
  const bool axisAligned = v[0].pos.y == v[1].pos.y && v[2].pos.y == v[3].pos.y &&
                           v[0].pos.x == v[3].pos.x && v[1].pos.x == v[2].pos.x;
  if (!axisAligned || !uniformColor(v)) {
    geometryQuad(nullptr, v);
    return;
  }
  // The min and max accept mirrored corners. With a target 600 high, engine y from 100 to 150
  // becomes screen y from 450 to 500.
  const float x0 = std::min(v[0].pos.x, v[1].pos.x), x1 = std::max(v[0].pos.x, v[1].pos.x);
  const float y0 = std::min(flipY(v[0].pos.y), flipY(v[3].pos.y));
  const float y1 = std::max(flipY(v[0].pos.y), flipY(v[3].pos.y));
  if (x1 <= x0 || y1 <= y0) return;
  fillRect(SDL_FRect{x0, y0, x1 - x0, y1 - y0}, v[0].color);
}

void SdlRenderer::fillRect(const SDL_FRect& rect, engine::Rgba color) {
  // The colour can be transparent even when the quad is not, since quad multiplies in the texel's
  // alpha.
  if (color.a == 0) return;
  useColor(color);
  SDL_RenderFillRectF(renderer_, &rect);
  ++current_.fills;
  ++current_.drawCalls;
}

void SdlRenderer::copyQuad(const Texture& tex, const QuadCopy& copy, engine::Rgba color) {
  // SDL keeps these settings on the texture between draws, so each copy sets all three again.
  SDL_SetTextureColorMod(tex.sdl, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(tex.sdl, color.a);
  // Skipping the blend is right only when both the texels and the quad are fully opaque; otherwise
  // what lies behind has to show through.
  SDL_SetTextureBlendMode(tex.sdl, tex.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect src{copy.srcX, copy.srcY, copy.srcW, copy.srcH};
  const SDL_FRect dst{copy.dstX, copy.dstY, copy.dstW, copy.dstH};
  if (copy.plain()) {
    SDL_RenderCopyF(renderer_, tex.sdl, &src, &dst);
    ++current_.copies;
  } else {
    // The null centre makes SDL turn the copy about the middle of dst, which is the point QuadCopy
    // measures its angle around.
    SDL_RenderCopyExF(renderer_, tex.sdl, &src, &dst, copy.angle, nullptr,
                      copy.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++current_.copiesEx;
  }
  ++current_.drawCalls;
}

void SdlRenderer::geometryQuad(SDL_Texture* tex, const engine::Vertex corners[4]) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const engine::Vertex& c = corners[i];
    v[i].position = SDL_FPoint{c.pos.x, flipY(c.pos.y)};
    v[i].color = SDL_Color{c.color.r, c.color.g, c.color.b, c.color.a};
    v[i].tex_coord = SDL_FPoint{c.uv.x, c.uv.y};
  }
  if (tex) {
    // The vertex colours carry colour and opacity; the texture's own modulation
    // may still hold the last copy's.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  } else {
    // Without a texture SDL takes the blend mode from the renderer, where an earlier opaque fill
    // may have left blending off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex, v, 4, kQuadIndices, 6);
  ++current_.geometry;
  ++current_.drawCalls;
}

void SdlRenderer::useColor(engine::Rgba color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) {
  if (scissorEmpty_ || color.a == 0) return;
  useColor(color);
  SDL_RenderDrawLineF(renderer_, a.x, flipY(a.y), b.x, flipY(b.y));
  ++current_.lines;
  ++current_.drawCalls;
}

void SdlRenderer::point(engine::Vec2 p, engine::Rgba color) {
  if (scissorEmpty_ || color.a == 0) return;
  useColor(color);
  SDL_RenderDrawPointF(renderer_, p.x, flipY(p.y));
  ++current_.points;
  ++current_.drawCalls;
}

void SdlRenderer::scissorOn(int x, int y, int w, int h) {
  // SDL treats an empty clip rectangle as "no clipping"; an empty scissor must
  // hide everything instead.
  scissorEmpty_ = w <= 0 || h <= 0;
  // The old clip rectangle stays set in SDL, but quad, line and point return early while
  // scissorEmpty_ is true.
  if (scissorEmpty_) return;
  // SDL wants the top edge, and y is the bottom one: in a target 600 high, y 100 and h 50 give 600
  // - 150 = 450.
  const SDL_Rect rect{x, targetHeight_ - (y + h), w, h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::scissorOff() {
  scissorEmpty_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::beginCapture(int widthPx, int heightPx) {
  // The target is kept between captures and replaced only when the size changes.
  if (capture_.target && (capture_.width != widthPx || capture_.height != heightPx)) {
    SDL_DestroyTexture(capture_.target);
    capture_.target = nullptr;
  }
  if (!capture_.target && widthPx > 0 && heightPx > 0 && SDL_RenderTargetSupported(renderer_)) {
    capture_.target = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, widthPx, heightPx);
    if (!capture_.target) SDL_Log("render: no capture target (%s)", SDL_GetError());
  }
  capture_.width = widthPx;
  capture_.height = heightPx;
  // Saved before targetHeight_ is overwritten below. There is room for one height only, so
  // captures cannot be nested.
  capture_.outerHeight = targetHeight_;
  capturing_ = capture_.target && SDL_SetRenderTarget(renderer_, capture_.target) == 0;
  targetHeight_ = heightPx;
  if (!capturing_) return;
  // Cleared to transparent, so pixels that nothing draws on come back with alpha 0.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

bool SdlRenderer::endCapture(std::vector<uint8_t>& rgba) {
  bool ok = false;
  if (capturing_) {
    // Has to happen before the target is switched back, because readPixels reads whichever target
    // is current.
    ok = readPixels(capture_.width, capture_.height, rgba);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  capturing_ = false;
  // Restored even when the capture never started, since beginCapture changes the height in that
  // case too.
  targetHeight_ = capture_.outerHeight;
  if (!ok) rgba.clear();
  return ok;
}

bool SdlRenderer::readPixels(int widthPx, int heightPx, std::vector<uint8_t>& rgba) {
  // Returns before touching rgba, so the caller's old contents remain; a failed read further down
  // empties it instead.
  if (widthPx <= 0 || heightPx <= 0) return false;
  // SDL writes straight into this buffer, so it needs its full size first, at four bytes a pixel
  // with no padding between rows.
  rgba.assign(static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx) * 4, 0);
  const SDL_Rect all{0, 0, widthPx, heightPx};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), widthPx * 4) != 0) {
    SDL_Log("render: cannot read pixels (%s)", SDL_GetError());
    rgba.clear();
    return false;
  }
  return true;
}
