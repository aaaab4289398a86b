/*
 * Ties a texture rectangle to its placement data and keeps the texture retained for as long as the
 * frame lives.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {
  texture_->retain();
}

SpriteFrame::~SpriteFrame() { texture_->release(); }

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  // Checked here because the constructor retains the texture without a test of its own.
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
  // With the original size equal to the rectangle and no offset, a sprite draws it from its own
  // corner.
  return create(texture, rect, false, Vec2(), rect.size);
}

}  // namespace engine
