/*
 * Turns the command line into a DesktopOptions and produces the texts for a refusal and for
 * --help. parse() walks the words once, splits off a value written with '=', and sends each option
 * to a flag or a checked value. Rules that tie several options together run after the loop, so the
 * order of the words does not matter to them. The first error ends the parse, and the caller's
 * options change only on success.
 */
#include "platform/desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

#include "zidoda/MobLocalName.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr int kLevelCount = 50;

// Accepts a whole decimal number within lo..hi and leaves `out` alone otherwise. "12x" fails
// because strtol stops at the 'x' instead of the end of the string.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a leftover value from an
  // earlier call would refuse a good number.
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < lo || value > hi) return false;
  // The cast cannot lose anything: lo and hi are ints and the value lies between them.
  out = static_cast<int>(value);
  return true;
}

bool parseWindowSize(const std::string& text, int& w, int& h) {
  // Splits at the first 'x': "576x768" gives 576 and 768, while "576x768x2" fails because "768x2"
  // is not a number. A good width is stored even when the height is then refused, which does no
  // harm as parse() drops its working copy.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return parseInt(text.substr(0, x), kMinWindowSide, kMaxWindowSide, w) &&
         parseInt(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, h);
}

bool parseMode(const std::string& text, int& mode) {
  // The position in this list is the mode number, so "survival" and "1" both give 1. Reordering
  // the names changes what the numbers mean.
  static const char* const kNames[] = {"story", "survival", "littleones"};
  for (int i = 0; i < 3; ++i) {
    if (text == kNames[i] || text == std::to_string(i)) {
      mode = i;
      return true;
    }
  }
  return false;
}

}  // namespace

bool DesktopOptions::parse(int argc, const char* const* argv, DesktopOptions& out, std::string& error) {
  // Options are gathered in a local copy that starts from the defaults, so a refused command line
  // leaves `out` as it was.
  DesktopOptions parsed;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    size_t eq = arg.find('=');
    // "--window=640x480" becomes the option "--window" and the value "640x480". Only the first '='
    // splits, so a value such as a URL may contain more of them.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.erase(eq);
      inlineValue = true;
    }
    // The next word is the value unless it is the next option: "--screenshot
    // --headless" lacks a file name, it does not name a file "--headless".
    auto takeValue = [&]() -> bool {
      // An inline value may be empty, as in "--screenshot=", which is why the options that take a
      // file or folder test for that themselves.
      if (inlineValue) return true;
      // rfind with position 0 asks whether the word starts with "--". A value that really starts
      // that way can still be given with '='. A single dash passes, so "--frames -5" gets as far
      // as the range check.
      if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
        error = arg + " needs a value";
        if (i + 1 < argc) error += std::string(" before the option ") + argv[i + 1];
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option.
      value = argv[++i];
      return true;
    };
    auto flag = [&](bool& target) -> bool {
      // "--mute=0" is refused rather than taken as switching mute on.
      if (inlineValue) {
        error = arg + " takes no value";
        return false;
      }
      target = true;
      return true;
    };

    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option later on the line still makes the whole
      // parse fail.
      ok = flag(parsed.help);
    } else if (arg == "--fullscreen") {
      ok = flag(parsed.fullscreen);
    } else if (arg == "--reset-save") {
      ok = flag(parsed.resetSave);
    } else if (arg == "--mute") {
      ok = flag(parsed.mute);
    } else if (arg == "--autoplay") {
      ok = flag(parsed.autoplay);
    } else if (arg == "--ad-now") {
      ok = flag(parsed.adNow);
    } else if (arg == "--headless") {
      ok = flag(parsed.headless);
    } else if (arg == "--window") {
      ok = takeValue();
      // The value is tested only when there is one; otherwise the message from takeValue() would
      // be overwritten.
      if (ok && !parseWindowSize(value, parsed.windowWidth, parsed.windowHeight)) {
        error = "--window wants WIDTHxHEIGHT, each " + std::to_string(kMinWindowSide) + ".." +
                std::to_string(kMaxWindowSide) + ", got '" + value + "'";
        ok = false;
      }
      parsed.windowSizeGiven = ok;
    } else if (arg == "--renderer") {
      ok = takeValue();
      if (ok && value == "gles") {
        parsed.renderer = Renderer::Gles;
      } else if (ok && value == "sdl") {
        parsed.renderer = Renderer::Sdl;
      } else if (ok) {
        error = "--renderer wants gles or sdl, got '" + value + "'";
        ok = false;
      }
    } else if (arg == "--mode") {
      ok = takeValue();
      if (ok && !parseMode(value, parsed.startMode)) {
        error = "--mode wants story, survival or littleones (or 0, 1, 2), got '" + value + "'";
        ok = false;
      }
    } else if (arg == "--level") {
      int level = 0;
      ok = takeValue();
      if (ok && !parseInt(value, 1, kLevelCount, level)) {
        error = "--level wants 1.." + std::to_string(kLevelCount) + ", got '" + value + "'";
        ok = false;
      }
      // Players count levels from 1, the program from 0: "--level 1" stores 0 and "--level 50"
      // stores 49. A negative startLevel means that none was given.
      if (ok) parsed.startLevel = level - 1;
    } else if (arg == "--frames") {
      ok = takeValue();
      // Zero is refused along with negative numbers; a negative `frames` is how the rest of the
      // code sees that no limit was set.
      if (ok && !parseInt(value, 1, 1000000, parsed.frames)) {
        error = "--frames wants a positive number, got '" + value + "'";
        ok = false;
      }
    } else if (arg == "--frame-log") {
      ok = takeValue();
      if (ok && value.empty()) {
        error = "--frame-log wants a file";
        ok = false;
      }
      if (ok) parsed.frameLogPath = value;
    } else if (arg == "--content") {
      ok = takeValue();
      if (ok && value.empty()) {
        error = "--content wants a folder";
        ok = false;
      }
      if (ok) parsed.contentDirs = value;
    } else if (arg == "--service") {
      ok = takeValue();
      if (ok && !MobIsWebUrl(value.c_str())) {
        error = "--service wants an http:// or https:// address, got '" + value + "'";
        ok = false;
      }
      if (ok) parsed.serviceUrl = value;
    } else if (arg == "--screenshot") {
      ok = takeValue();
      if (ok && value.empty()) {
        error = "--screenshot wants a file name";
        ok = false;
      }
      if (ok) parsed.screenshotPath = value;
    } else {
      error = "unknown option '" + arg + "'";
      ok = false;
    }
    if (!ok) return false;
  }
  // A level alone means story mode, the way the menu's level buttons start it.
  if (parsed.startLevel >= 0 && parsed.startMode < 0) parsed.startMode = 0;
  // Tested on the finished set, so the pair is refused whichever of the two came first.
  if (parsed.headless && parsed.screenshotMode()) {
    error = "--headless draws nothing; use --screenshot alone for an offscreen picture";
    return false;
  }
  // An offscreen run has no window to close, so it gets a frame count of its own unless --frames
  // gave one.
  if (parsed.screenshotMode() && parsed.frames < 0) parsed.frames = kDefaultScreenshotFrames;
  out = parsed;
  return true;
}

std::string DesktopOptions::refusal(const std::string& program, const std::string& error) {
  return "pogwump: " + error + "\nTry '" + program + " --help' for the options.\n";
}

// The default window size, the level range and the 60 screenshot frames are written out by hand
// here, so a change to those values, kLevelCount and kDefaultScreenshotFrames among them, has to
// be repeated in this text.
std::string DesktopOptions::usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --window WxH        window size in pixels (default 576x768; resizable)\n"
         "  --fullscreen        start in full screen\n"
         "  --renderer R        sdl (SDL's renderer, the default) or gles (OpenGL ES 2)\n"
         "  --mode M            start mode: story, survival or littleones\n"
         "  --level N           start level 1..50 (story mode unless --mode says otherwise)\n"
         "  --mute              no music and no effects\n"
         "  --reset-save        start a new game; the old save is kept beside it as\n"
         "                      reset_<date>_<time>_pogwump.dat\n"
         "  --autoplay          a stand-in player taps the zibbles (story level 1 unless\n"
         "                      --mode or --level say otherwise)\n"
         "  --ad-now            interstitials without waiting: the house ad comes at the\n"
         "                      first menu and after every level (at most 5 a day)\n"
         "  --frames N          stop after N frames\n"
         "  --frame-log FILE    write the time of every presented frame to FILE\n"
         "  --screenshot FILE   no window: render offscreen, write the last frame as PNG\n"
         "                      (default 60 frames)\n"
         "  --headless          no window and no SDL; needs --frames\n"
         "  --content DIR       the folder holding assets/ (also POGWUMP_CONTENT; a list\n"
         "                      with ':'); default: found beside the executable\n"
         "  --service URL       the cloud file service to ask (e.g. the local one of\n"
         "                      tools/fileservice: http://127.0.0.1:PORT)\n"
         "  --help              this text\n"
         "keys:\n"
         "  left mouse button   the finger\n"
         "  Escape, Backspace   the device's back key (it leaves a level, as on the phone)\n"
         "  M                   mute switch of the settings, on and off\n"
         "  P, Space            the pause button during play (opens the item popup)\n"
         "  F11, Alt+Enter      full screen on and off\n"
         "  F12                 screenshot into the data folder\n";
}
