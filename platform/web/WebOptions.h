#pragma once
// What the page asks of the module (index.html reads it from the address's query:
// ?autoplay=1&fixedstep=1&mute=1&size=576x768&service=http://127.0.0.1:8081).
#include <string>

namespace web {

struct WebOptions {
  static constexpr int kSmallestSide = 64;
  static constexpr int kLargestSide = 4096;

  // Surface in pixels; the page picks one that fills its window at start.
  int width = 576;
  int height = 768;
  bool autoplay = false;   // a computer player taps the zibbles in every level
  bool fixedStep = false;  // every animation frame advances the game by 1/60 s
  bool mute = false;
  // The cloud file service to ask instead of the build's (empty: the build's).
  std::string serviceUrl;

  // The page's arguments: --autoplay, --fixed-step, --mute, --size WxH (each side
  // 64-4096), --service URL (http or https only). Unknown arguments, bad sizes
  // and addresses are skipped with a message on stderr, keeping the defaults: a
  // link with a typo still plays.
  static WebOptions parse(int argc, const char* const* argv);
  // Both sides within kSmallestSide..kLargestSide.
  static bool SizeFits(int width, int height);
};

}  // namespace web
