#pragma once
#include <string>

#include "Manifest.h"

namespace assetgen {

class TrueTypeFont;

struct GeneratorOptions {
  std::string manifestPath;
  std::string outputDir;
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string generatorPath;  // this program, whose age also makes outputs stale
  bool updateOnly = false;    // skip entries whose files exist and are newer than manifest and generator
  int jobs = 0;               // worker threads; 0: one per core
  bool quiet = false;
};

// Writes every asset of the manifest below the output directory, keeping the
// manifest's relative paths.
class Generator {
 public:
  explicit Generator(GeneratorOptions options) : options_(std::move(options)) {}
  bool run(std::string& error);

  // Writes the files of one entry below outputDir.
  static bool generate(const AssetEntry& entry, const std::string& outputDir, const TrueTypeFont& font,
                       std::string& error);

 private:
  GeneratorOptions options_;
};

}  // namespace assetgen
