#include "platform/desktop/DesktopNotice.h"

#include <cstdio>

#ifdef POGWUMP_HAVE_SDL
#include <SDL.h>
#endif

namespace desktop {

#ifdef POGWUMP_HAVE_SDL
namespace {

// A message box does not wrap: lines of at most about `width` characters, broken
// at spaces (a longer word, such as a path, keeps its own line).
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      flushWord();
    }
  }
  return out + line;
}

constexpr size_t kBoxLineWidth = 60;

}  // namespace
#endif

void TellPlayer(const DesktopOptions& options, const std::string& text) {
  std::fprintf(stderr, "pogwump: %s\n", text.c_str());
  ShowInWindow(options, text);
}

void ShowInWindow(const DesktopOptions& options, const std::string& text) {
#ifdef POGWUMP_HAVE_SDL
  // Without a display this fails at once, and stderr has said it. A run bounded
  // by --frames ends by itself: nobody is there to close a box.
  if (!options.headless && !options.screenshotMode() && options.frames < 0)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Pogwump", wrapped(text, kBoxLineWidth).c_str(), nullptr);
#else
  (void)options;
  (void)text;
#endif
}

}  // namespace desktop
