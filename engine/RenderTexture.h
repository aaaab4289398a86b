#pragma once
// An off-screen target of a given pixel size: what is drawn between begin() and
// end() goes there instead of the window, and end() reads it back, ready to be
// saved as PNG or JPEG (screenshots).

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Node;
class RenderContext;

class RenderTexture : public Object {
 public:
  enum class Format { Png, Jpeg };

  // Autoreleased; null for a size that is not positive.
  static RenderTexture* create(int widthPx, int heightPx);
  ~RenderTexture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }

  // The context to draw through, or null when no render backend is installed.
  // Every begin() needs its end().
  RenderContext* begin();
  // False when the target could not be read back.
  bool end();
  // begin(), root->visit(...), end().
  bool render(Node* root);

  // RGBA rows, top first, of the last successful end(); empty before.
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // Writes the last capture to a full path; false without a capture or when the
  // file cannot be written.
  bool saveToFile(const std::string& fullPath, Format format) const;

 private:
  RenderTexture(int w, int h);

  int width_, height_;
  std::unique_ptr<RenderContext> ctx_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
