/*
 * Places rectangles on shelves and proposes a page width for them. suggestWidth looks only at
 * total area and the widest item, so pack still finds the real height; both need the same sizes
 * and spacing.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

bool ShelfPacker::pack(const std::vector<std::pair<int, int>>& sizes, int pageWidth, int spacing,
                       std::vector<PackedRect>& out, int& usedHeight) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices leaves sizes untouched and lets out follow the caller's order. Equal heights
  // keep their order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
  out.assign(sizes.size(), PackedRect{});
  int x = spacing;
  int y = spacing;
  int shelfHeight = 0;
  for (size_t i : order) {
    const int w = sizes[i].first;
    const int h = sizes[i].second;
    if (w + 2 * spacing > pageWidth) return false;
    // With width 64, spacing 2 and two items 30 wide, the second would need 34 + 30 + 2 = 66 and
    // starts a new shelf.
    if (x + w + spacing > pageWidth) {
      x = spacing;
      y += shelfHeight + spacing;
      shelfHeight = 0;
    }
    out[i] = PackedRect{x, y};
    x += w + spacing;
    shelfHeight = std::max(shelfHeight, h);
  }
  usedHeight = y + shelfHeight + spacing;
  return true;
}

int ShelfPacker::suggestWidth(const std::vector<std::pair<int, int>>& sizes, int spacing) {
  long area = 0;
  int widest = 0;
  for (const auto& s : sizes) {
    area += static_cast<long>(s.first + spacing) * (s.second + spacing);
    widest = std::max(widest, s.first + 2 * spacing);
  }
  int width = 64;
  while (width < 4096 && (width < widest || static_cast<long>(width) * width < area)) width *= 2;
  // The width stops at 4096, so pack can still refuse a wider item.
  return width;
}

}  // namespace assetgen
