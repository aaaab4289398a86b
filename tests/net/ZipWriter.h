#pragma once
// Writes real ZIP archives for the extraction tests through minizip's writer,
// including the hostile kinds of entry a server could send.
#include <string>
#include <vector>

struct ZipEntry {
  std::string name;  // a name ending in '/' is a directory entry
  std::string data;  // for a symbolic link: its target
  bool symlink = false;
  bool stored = false;  // no compression
};

// False when minizip refused something.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
