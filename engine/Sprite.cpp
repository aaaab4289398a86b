/*
 * Draws a textured quad, with the source area and placement taken from a sprite frame or set
 * directly. The image, name and texture initialisers all end in show(), which copies the frame's
 * geometry into the sprite, and draw() reads only those copies. Setting a texture rectangle
 * therefore changes what is drawn without touching the frame.
 */
#include "engine/Sprite.h"

#include "engine/RenderContext.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

// Shared by the factories: a sprite whose init fails is deleted here, before it was ever
// autoreleased, so callers get either a usable sprite or null.
template <class Init>
Sprite* Sprite::make(Init init) {
  auto* sprite = new Sprite();
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create() {
  return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
  return make([&](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return make([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
  // The sprite holds its own reference to the texture besides the one held by the frame, so both
  // are released.
  if (frame_) frame_->release();
  if (texture_) texture_->release();
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& imageFile) {
  Texture* tex = TextureCache::instance().addImage(imageFile);
  return tex && initWithTexture(tex);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  // An unknown name yields a null frame, which initWithSpriteFrame turns into a failure.
  return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  show(frame);
  return true;
}

bool Sprite::initWithTexture(Texture* texture) {
  return texture && initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rectPx) {
  if (!texture || !init()) return false;
  // The new frame is autoreleased; show() retains it for the sprite.
  show(SpriteFrame::create(texture, rectPx));
  return true;
}

void Sprite::setTexture(Texture* texture) {
  if (texture == texture_) return;
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

void Sprite::show(SpriteFrame* frame) {
  // Retained before the old one is released, so showing the current frame again cannot destroy it
  // in between.
  frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  setTexture(frame->getTexture());
  rect_ = frame->getRect();
  rotated_ = frame->isRotated();
  const Size& full = frame->getOriginalSize();
  // Turns a centre offset into a bottom-left corner. A 60 x 40 image in a 100 x 80 frame with
  // offset (5, -10) starts at (20 + 5, 20 - 10) = (25, 10).
  trimOrigin_ = Vec2((full.width - rect_.size.width) / 2 + frame->getOffset().x,
                     (full.height - rect_.size.height) / 2 + frame->getOffset().y);
  setContentSize(full);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (frame) show(frame);
}

// frame_ stays as it was, so getDisplayFrame() still returns the frame shown before.
void Sprite::setTextureRect(const Rect& rectPx) {
  rect_ = rectPx;
  rotated_ = false;
  trimOrigin_ = Vec2();
  setContentSize(rectPx.size);
}

void Sprite::draw(RenderContext& ctx) {
  if (!texture_) return;
  const TextureId id = texture_->idFor(ctx.backend());
  if (id == kNoTexture) return;  // pixels gone (file removed since); draw nothing rather than a block
  const Rgba color(getColor(), getOpacity());
  const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
  const Rect local(trimOrigin_, rect_.size);
  if (!rotated_) {
    const Rect uv(rect_.minX() / tw, rect_.minY() / th, rect_.size.width / tw, rect_.size.height / th);
    ctx.quad(id, local, uv, color, this);
    return;
  }
  // Stored turned clockwise: the upright image's bottom-left is the stored area's
  // top-left, its bottom-right the area's bottom-left, and so on round.
  const float u0 = rect_.minX() / tw, u1 = (rect_.minX() + rect_.size.height) / tw;
  // Width and height swap in the texture: an upright 30 x 50 image stored at (10, 20) in a 100 x
  // 100 texture covers u 0.1 to 0.6 and v 0.2 to 0.5.
  const float v0 = rect_.minY() / th, v1 = (rect_.minY() + rect_.size.width) / th;
  // Corners go round from the bottom-left: bottom-right, top-right, top-left.
  const Vertex corners[4] = {
      {{local.minX(), local.minY()}, {u0, v0}, color},
      {{local.maxX(), local.minY()}, {u0, v1}, color},
      {{local.maxX(), local.maxY()}, {u1, v1}, color},
      {{local.minX(), local.maxY()}, {u1, v0}, color},
  };
  ctx.quad(id, corners, this);
}

}  // namespace engine
