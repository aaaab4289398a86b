#pragma once
#include <vector>

namespace assetgen {

struct PackedRect {
  int x = 0;
  int y = 0;
};

// Places rectangles in rows ("shelves"), tallest first, within a page of a
// given width; reports the height used. Used for atlas and font pages.
class ShelfPacker {
 public:
  // sizes: (width, height) per rectangle; spacing: free pixels around each.
  // Returns false if a rectangle is wider than the page.
  static bool pack(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int spacing,
                   std::vector<PackedRect>& out, int& usedHeight);
  // A page width that keeps the page roughly square (power of two, 64..4096).
  static int suggestWidth(const std::vector<std::pair<int, int>>& sizes, int spacing);
};

}  // namespace assetgen
