// assetgen: writes placeholder art, fonts and sounds for every entry of the
// asset manifest.
//   assetgen --manifest FILE --out DIR [--font TTF] [--update] [--jobs N] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Generator.h"

namespace {

// Exit status 2 marks a bad command line; main returns 1 when the generator itself fails.
int usage() {
  std::fprintf(stderr, "usage: assetgen --manifest FILE --out DIR [--font TTF] [--update] [--jobs N] [--quiet]\n");
  return 2;
}

// The /proc link names the running binary even when it was started through PATH, where argv[0] may
// hold no directory. If the link cannot be read, argv[0] is used as it is.
std::string selfPath(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

}  // namespace

int main(int argc, char** argv) {
  assetgen::GeneratorOptions options;
  options.generatorPath = selfPath(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches none of the value branches and ends in
    // usage(), so argv[++i] stays within the arguments.
    const bool hasValue = i + 1 < argc;
    if (arg == "--manifest" && hasValue) {
      options.manifestPath = argv[++i];
    } else if (arg == "--out" && hasValue) {
      options.outputDir = argv[++i];
    } else if (arg == "--font" && hasValue) {
      options.fontPath = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      options.jobs = std::atoi(argv[++i]);
    } else if (arg == "--update") {
      options.updateOnly = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else {
      return usage();
    }
  }
  // The manifest and the output folder are required; the other options keep the defaults of
  // GeneratorOptions.
  if (options.manifestPath.empty() || options.outputDir.empty()) return usage();
  std::string error;
  if (!assetgen::Generator(options).run(error)) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
