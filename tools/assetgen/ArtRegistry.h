#pragma once
#include <string>

namespace assetgen {

class Canvas;
struct PaintContext;

using PaintFunction = void (*)(Canvas&, const PaintContext&);

// Maps the manifest's paint= names to the painters.
class ArtRegistry {
 public:
  static PaintFunction find(const std::string& name);
};

}  // namespace assetgen
