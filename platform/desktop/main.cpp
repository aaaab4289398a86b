// pogwump: the game on the desktop. Option parsing only; the rest is RunGame.
#include <cstdio>
#include <string>

#include "platform/desktop/DesktopGame.h"
#include "platform/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
  DesktopOptions options;
  std::string error;
  if (!DesktopOptions::parse(argc, argv, options, error)) {
    std::fprintf(stderr, "%s", DesktopOptions::refusal(argv[0], error).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", DesktopOptions::usage(argv[0]).c_str());
    return 0;
  }
  if (options.headless && options.frames < 0) {
    std::fprintf(stderr, "pogwump: --headless needs --frames N\n");
    return 2;
  }
  return desktop::RunGame(options);
}
