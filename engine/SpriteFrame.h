#pragma once
// A rectangle of a texture shown by a sprite: the trimmed image of an atlas frame
// (possibly stored rotated) plus where it sits in the untrimmed image. Holds its
// texture.

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Texture;

class SpriteFrame : public Object {
 public:
  // `rect`: texture pixels, y down from the image top, with the upright (unrotated)
  // width and height; a rotated frame covers rect.height x rect.width in the texture,
  // turned 90 degrees clockwise. `offset`: centre of the trimmed image from the
  // centre of the untrimmed one, y up. Autoreleased; null without a texture.
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);
  // The whole rectangle, untrimmed and upright.
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  ~SpriteFrame() override;

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

  Texture* texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
