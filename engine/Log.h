#pragma once
// The engine's own log: single lines for failures the player cannot see but the
// person running the game must (an unusable data folder). Lines go to stderr
// unless the host installs a sink (the system log on Android, a recorder in tests).

namespace engine {

class Log {
 public:
  using Sink = void (*)(const char* line);

  // printf-style; the line is cut at 511 bytes and needs no trailing newline.
  static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Null restores stderr.
  static void setSink(Sink sink);
};

}  // namespace engine
