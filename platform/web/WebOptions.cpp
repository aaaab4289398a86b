/*
 * Builds the options from the module's arguments in one pass, starting from the struct's defaults.
 * A rejected value leaves its field as it was, and parsing goes on with the next argument.
 */
#include "platform/web/WebOptions.h"

#include <cstdio>
#include <cstring>

#include "zidoda/MobLocalName.h"

namespace web {

namespace {

bool parseSize(const char* text, int& width, int& height) {
  int w = 0, h = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "576x768" converts two items and passes, "576x768px"
  // converts three and "576" only one, so both fail.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &rest) != 2) return false;
  if (!WebOptions::SizeFits(w, h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

bool WebOptions::SizeFits(int width, int height) {
  return width >= kSmallestSide && height >= kSmallestSide && width <= kLargestSide && height <= kLargestSide;
}

WebOptions WebOptions::parse(int argc, const char* const* argv) {
  WebOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--autoplay") == 0) {
      options.autoplay = true;
    } else if (std::strcmp(arg, "--fixed-step") == 0) {
      options.fixedStep = true;
    } else if (std::strcmp(arg, "--mute") == 0) {
      options.mute = true;
    } else if (std::strcmp(arg, "--size") == 0 && i + 1 < argc) {
      if (!parseSize(argv[++i], options.width, options.height))
        std::fprintf(stderr, "pogwump: size %s ignored\n", argv[i]);
    } else if (std::strcmp(arg, "--service") == 0 && i + 1 < argc) {
      if (MobIsWebUrl(argv[++i])) options.serviceUrl = argv[i];
      else std::fprintf(stderr, "pogwump: service %s ignored: not an http or https address\n", argv[i]);
    } else {
      // A --size or --service that comes last, with no value after it, ends up here as well.
      std::fprintf(stderr, "pogwump: argument %s ignored\n", arg);
    }
  }
  return options;
}

}  // namespace web
