/*
 * Formats each message into a stack buffer and hands it to one process-wide sink, which is never
 * null.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

void toStderr(const char* line) { std::fprintf(stderr, "pogwump: %s\n", line); }

Log::Sink g_sink = toStderr;

}  // namespace

void Log::write(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The buffer dies with this call, so a sink that keeps the line must copy it.
  g_sink(line);
}

void Log::setSink(Sink sink) { g_sink = sink ? sink : toStderr; }

}  // namespace engine
