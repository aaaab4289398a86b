#pragma once

#include <string>

// Command line of the desktop executable. Parsing never touches SDL, so the
// headless build and the tests use the same options.
struct DesktopOptions {
  // Window in pixels; the 768 x 1024 design space is scaled to fit it. Without
  // --window the host shrinks the default to fit the display.
  int windowWidth = 576;
  int windowHeight = 768;
  bool windowSizeGiven = false;

  // Start a given game mode (0 story, 1 Survival, 2 Little Ones) and level
  // index (0-based; the player sees index + 1). -1 = not given.
  int startMode = -1;
  int startLevel = -1;

  // What draws: GlesRenderer in a GL ES window, or SdlRenderer on SDL's own
  // renderer. The default is the one that measured faster on a desktop with
  // Mesa's software GL (docs/rendering.md).
  enum class Renderer { Gles, Sdl };
  Renderer renderer = Renderer::Sdl;

  bool fullscreen = false;  // start in full screen (F11 / Alt+Enter toggle it)
  bool mute = false;
  bool resetSave = false;   // move the save aside before starting: a new game
  bool autoplay = false;     // a stand-in player taps the zibbles
  bool adNow = false;        // no waiting between interstitials this run
  bool headless = false;     // no window, no SDL: the module runs on the headless backends
  bool help = false;

  // Folders holding assets/ (colon-separated); empty = found beside the executable.
  std::string contentDirs;
  // The cloud file service to ask instead of the built-in one (http or https).
  std::string serviceUrl;

  std::string screenshotPath;  // non-empty: render offscreen and write this PNG
  int frames = -1;             // frames to run before stopping; -1 = until closed
  std::string frameLogPath;    // non-empty: the time of every present is written here

  bool screenshotMode() const { return !screenshotPath.empty(); }

  // Frames a screenshot run renders when --frames is not given: long enough
  // for the first scene's fade-in.
  static constexpr int kDefaultScreenshotFrames = 60;

  // Fills `out` from argv (argv[0] is skipped). Returns false with a message
  // in `error` on an unknown option or a bad value.
  static bool parse(int argc, const char* const* argv, DesktopOptions& out, std::string& error);
  static std::string usage(const std::string& program);
  // What a bad command line gets: the reason, and where the options are listed.
  static std::string refusal(const std::string& program, const std::string& error);
};
