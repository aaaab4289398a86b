#include "support/ProgramCommand.h"

#include <unistd.h>

#include <sstream>

namespace testsupport {

std::vector<std::string> programCommand(const std::string& program) {
  // Space-separated: CMake's emulator list with its ';' turned into spaces.
  std::istringstream emulator(POGWUMP_PROGRAM_EMULATOR);
  std::vector<std::string> words;
  for (std::string word; emulator >> word;) words.push_back(word);
  words.push_back(program);
  return words;
}

std::string programShellCommand(const std::string& program) {
  std::string line;
  for (const std::string& word : programCommand(program)) {
    if (!line.empty()) line += ' ';
    line += '\'';
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

bool runsUnderEmulator() { return programCommand("").size() > 1; }

std::string selfExecutable() {
  // Under qemu-user the link names the emulated program, not the emulator.
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string("/proc/self/exe");
}

}  // namespace testsupport
