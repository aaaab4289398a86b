/*
 * Every recorder shares one file-wide list, so making a second one empties what the first
 * gathered, and destroying either detaches the sink.
 */
#include "support/LogRecorder.h"

#include "engine/Log.h"

namespace testsupport {

namespace {

std::vector<std::string> s_lines;

void record(const char* line) { s_lines.emplace_back(line); }

}  // namespace

LogRecorder::LogRecorder() {
  s_lines.clear();
  engine::Log::setSink(record);
}

LogRecorder::~LogRecorder() { engine::Log::setSink(nullptr); }

const std::vector<std::string>& LogRecorder::lines() const { return s_lines; }

}  // namespace testsupport
