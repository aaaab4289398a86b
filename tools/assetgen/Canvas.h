#pragma once
#include <string>
#include <vector>

#include "Colour.h"
#include "Image.h"

namespace assetgen {

class TrueTypeFont;

struct Point {
  float x = 0;
  float y = 0;
};

// Anti-aliased flat shapes on an Image. Shapes are given in local coordinates
// that the current transform maps to pixels (y down); edges are smoothed over
// one pixel from their signed distance.
class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {}

  Image& image() { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // Transform: pixel = origin + rotate(angle) * (scale * local).
  void resetTransform();
  void setTransform(float originX, float originY, float scaleX, float scaleY, float angleDegrees = 0);

  void fill(Colour colour);
  void verticalGradient(Colour top, Colour bottom);
  void rect(float x0, float y0, float x1, float y1, Colour colour);
  void roundRect(float x0, float y0, float x1, float y1, float radius, Colour colour);
  void roundRectOutline(float x0, float y0, float x1, float y1, float radius, float width, Colour colour);
  void circle(float cx, float cy, float r, Colour colour);
  void ring(float cx, float cy, float r, float width, Colour colour);
  void ellipse(float cx, float cy, float rx, float ry, Colour colour);
  void line(float x0, float y0, float x1, float y1, float width, Colour colour);
  void polygon(const std::vector<Point>& points, Colour colour);
  // Clears a rectangle to full transparency (pixel coordinates).
  void clear(int x0, int y0, int x1, int y1);

  // Text centred on (cx, cy) in pixels, glyphs pixelHeight tall, with an
  // optional outline of the given width. Long text is shrunk to maxWidth.
  void text(const TrueTypeFont& font, const std::string& text, float cx, float cy, float pixelHeight, Colour colour,
            float outlineWidth = 0, Colour outline = Colour{0, 0, 0, 255}, float maxWidth = 0);

 private:
  template <class Sdf>
  void shape(float x0, float y0, float x1, float y1, Colour colour, Sdf sdf);
  Point toLocal(float px, float py) const;

  Image& image_;
  float ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1, cos_ = 1, sin_ = 0;
};

}  // namespace assetgen
