#pragma once
// What the fuzz targets share: a private folder for the files a parser reads (made
// once per process), and a crash that names the broken promise.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A fresh directory under $TMPDIR, else /dev/shm, else /tmp, ending with '/';
// removed at exit.
const std::string& workDir();
// Writes size bytes to workDir() + name; aborts when it cannot.
std::string writeFile(const std::string& name, const uint8_t* data, size_t size);
std::string readFile(const std::string& path);
// Removes everything below path (not path itself).
void clearDir(const std::string& path);

// Aborts with the message when ok is false: a finding for libFuzzer.
void require(bool ok, const char* what);

}  // namespace fuzz
