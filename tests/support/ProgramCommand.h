#pragma once
// Starting a program of this build from a test. In a cross build the program is
// the target's, so it runs under the emulator CMake was given (qemu-user) rather
// than through a system-wide registration of the target's binaries.
#include <string>
#include <vector>

namespace testsupport {

// The words that start program: the emulator's, if any, then the program.
std::vector<std::string> programCommand(const std::string& program);

// The same as one shell command line, each word in single quotes.
std::string programShellCommand(const std::string& program);

// Whether this build's programs run under an emulator: its own memory (qemu's code
// cache) is then counted in this process's resident size.
bool runsUnderEmulator();

// The path of the running test executable itself (what /proc/self/exe names).
std::string selfExecutable();

}  // namespace testsupport
