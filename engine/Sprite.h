#pragma once
// A node that draws a rectangle of a texture, usually through a sprite frame.
// Defaults: anchor (0.5, 0.5). The content size is the frame's untrimmed size; the
// trimmed image is drawn at its offset inside it, so the anchor stays put across
// the frames of one animation. A sprite without a texture draws nothing (used as
// a plain container). Colour multiplies the texture; colour and opacity apply to
// this sprite only.

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
 public:
  // Each factory returns an autoreleased sprite, or null when the image, frame or
  // texture is missing.
  static Sprite* create();  // empty
  static Sprite* create(const std::string& imageFile);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);

  Sprite();
  ~Sprite() override;

  bool init() override;  // empty sprite
  virtual bool initWithFile(const std::string& imageFile);
  virtual bool initWithSpriteFrameName(const std::string& frameName);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithTexture(Texture* texture);
  virtual bool initWithTexture(Texture* texture, const Rect& rectPx);

  // Shows another frame (its texture too); null is ignored.
  void setDisplayFrame(SpriteFrame* frame);
  // The frame shown now (a whole-texture frame for sprites made from an image).
  SpriteFrame* getDisplayFrame() const { return frame_; }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }

  // Texture pixels to show, upright and untrimmed; the content size becomes its
  // size. A rectangle larger than the texture stretches it.
  void setTextureRect(const Rect& rectPx);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }
  Texture* getTexture() const { return texture_; }

  void draw(RenderContext& ctx) override;

 private:
  template <class Init>
  static Sprite* make(Init init);
  void setTexture(Texture* texture);
  void show(SpriteFrame* frame);

  Texture* texture_ = nullptr;
  SpriteFrame* frame_ = nullptr;
  Rect rect_;           // texture pixels, upright size
  bool rotated_ = false;
  Vec2 trimOrigin_;     // where the trimmed image starts inside the content rectangle
};

}  // namespace engine
