#pragma once
// Readers for the generated file kinds, so tests check real, loadable files.
#include <map>
#include <string>
#include <vector>

namespace assettest {

struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // 4 bytes per pixel
  unsigned char alphaAt(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Decodes a PNG with libpng; false when it is not an image.
bool decodePng(const std::string& path, Rgba& out);

struct PlistFrame {
  int x = 0, y = 0, width = 0, height = 0;
  bool rotated = true;
};
struct Plist {
  std::map<std::string, PlistFrame> frames;
  std::string textureFileName;
  int format = 0;
};
// Reads an atlas property list; false when it does not parse.
bool readPlist(const std::string& path, Plist& out);

struct Fnt {
  std::map<std::string, std::string> common;  // keys of the "common" line
  std::string pageFile;
  int declaredChars = -1;
  std::map<int, std::map<std::string, int>> chars;  // id -> fields
  int declaredKernings = -1;
  int kerningLines = 0;
};
bool readFnt(const std::string& path, Fnt& out);

struct Wav {
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  size_t samples = 0;
  int peak = 0;
};
// Reads a RIFF/WAVE file whose sizes agree with the file's length.
bool readWav(const std::string& path, Wav& out);

std::string readFile(const std::string& path);

}  // namespace assettest
