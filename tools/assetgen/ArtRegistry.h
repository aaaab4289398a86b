#pragma once
#include <string>
#include <vector>

namespace assetgen {

class Canvas;
struct PaintContext;

using PaintFunction = void (*)(Canvas&, const PaintContext&);

// Maps the manifest's paint= names to the painters.
class ArtRegistry {
 public:
  static PaintFunction find(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace assetgen
