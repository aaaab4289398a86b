/*
 * Packs a list of images into one texture, saves it as a PNG and then writes a property list
 * giving each frame's place in it. Sizes, places and frames are parallel lists, so one index
 * refers to the same frame in all three. The first step that fails sets the error text and ends
 * the work.
 */
#include "AtlasWriter.h"

#include "FileOutput.h"

#include <fstream>
#include <sstream>

#include "Manifest.h"
#include "PngWriter.h"
#include "ShelfPacker.h"

namespace assetgen {

namespace {

// Works one character at a time on the input, so the ampersands it adds are not escaped again:
// "a&b" becomes "a&amp;b". Quotes may stay, because the results are used only as element text, not
// in attributes.
std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool AtlasWriter::write(const std::string& plistPath, const std::vector<AtlasFrame>& frames, std::string& error) {
  constexpr int kSpacing = 2;
  std::vector<std::pair<int, int>> sizes;
  for (const AtlasFrame& f : frames) sizes.emplace_back(f.image.width(), f.image.height());
  const int width = ShelfPacker::suggestWidth(sizes, kSpacing);
  std::vector<PackedRect> places;
  int height = 0;
  if (!ShelfPacker::pack(sizes, width, kSpacing, places, height)) {
    error = "frames do not fit a texture for " + plistPath;
    return false;
  }
  Image texture(width, height);
  for (size_t i = 0; i < frames.size(); ++i) texture.paste(frames[i].image, places[i].x, places[i].y);
  const std::string texturePath = companionImage(plistPath);
  // The texture goes first, so a failed image write leaves the property list untouched.
  if (!PngWriter::write(texturePath, texture, error)) return false;

  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const int w = frames[i].image.width();
    const int h = frames[i].image.height();
    // Frames are stored whole and upright, hence the zero offset, no rotation and a source size
    // equal to the frame size. A 40 by 30 image at (2,2) gets {{2,2},{40,30}}.
    xml << "    <key>" << escapeXml(frames[i].name) << "</key>\n    <dict>\n"
        << "      <key>frame</key>\n      <string>{{" << places[i].x << "," << places[i].y << "},{" << w << "," << h
        << "}}</string>\n"
        << "      <key>offset</key>\n      <string>{0,0}</string>\n"
        << "      <key>rotated</key>\n      <false/>\n"
        << "      <key>sourceColorRect</key>\n      <string>{{0,0},{" << w << "," << h << "}}</string>\n"
        << "      <key>sourceSize</key>\n      <string>{" << w << "," << h << "}</string>\n"
        << "    </dict>\n";
  }
  xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key>\n    <integer>2</integer>\n"
      << "    <key>size</key>\n    <string>{" << width << "," << height << "}</string>\n"
      << "    <key>textureFileName</key>\n    <string>" << escapeXml(fileName(texturePath)) << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
  std::ofstream out(plistPath, std::ios::binary | std::ios::trunc);
  out << xml.str();
  // Also catches a failed open, since output to an unopened stream leaves it in a failed state.
  if (!out) {
    error = "cannot write " + plistPath;
    return false;
  }
  return true;
}

}  // namespace assetgen
