/*
 * Builds small PNG, bitmap font and atlas files from a few numbers. The text builders and the
 * image writers share one layout, a single row of equal cells starting at x = 0, so the
 * coordinates in a .fnt or plist match the size of the page written beside it. The two write
 * functions derive the image name from the text file's name, and all output goes through
 * TempDir::write. Pages are plain filled rectangles, without glyph or frame shapes.
 */
#include "support/Fixtures.h"

#include <cstdio>

// Fixtures encode through libpng's simple interface, not through the engine's
// image code they are used to test.
#include <png.h>

namespace testsupport {

namespace {

std::string withExtension(const std::string& name, const char* ext) {
  // The last dot is where the extension starts, so "ui/main.fnt" with ".png" gives "ui/main.png";
  // a name without a dot just gets the extension added.
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string pngBytes(int width, int height, uint32_t rgba) {
  // Widening each factor to size_t first keeps the product from overflowing int.
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Red is the highest byte and alpha the lowest: 0xFF000080 is stored as 255, 0, 0, 128, the
    // byte order PNG_FORMAT_RGBA expects on any machine.
    pixels[i] = uint8_t(rgba >> 24);
    pixels[i + 1] = uint8_t(rgba >> 16);
    pixels[i + 2] = uint8_t(rgba >> 8);
    pixels[i + 3] = uint8_t(rgba);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures the encoded size, which the buffer needs before the second call
  // fills it. A failure in either returns an empty string.
  if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::string writePng(const TempDir& dir, const std::string& name, int width, int height, uint32_t rgba) {
  return dir.write(name, pngBytes(width, height, rgba));
}

std::string fntText(const std::string& pageFile, const FontSpec& spec) {
  // The page is exactly one cell per character: the default 68 characters at width 10 give
  // scaleW=680. writeFont must use the same product for its PNG.
  const int width = int(spec.chars.size()) * spec.glyphWidth;
  std::string out = "info face=\"Fixture Sans\" size=" + std::to_string(spec.lineHeight) + " bold=0\n";
  out += "common lineHeight=" + std::to_string(spec.lineHeight) + " base=" + std::to_string(spec.glyphHeight) +
         " scaleW=" + std::to_string(width) + " scaleH=" + std::to_string(spec.glyphHeight) + " pages=1 packed=0\n";
  out += "page id=0 file=\"" + pageFile + "\"\n";
  out += "chars count=" + std::to_string(spec.chars.size()) + "\n";
  char line[160];
  // Glyph i starts at i * glyphWidth, so 'C', at index 2 of the default set, has x=20. Its yoffset
  // is 16 - 12 = 4, which puts the bottom of the glyph on the bottom of the line. Going through
  // unsigned char keeps ids of bytes above 127 positive.
  for (size_t i = 0; i < spec.chars.size(); ++i) {
    std::snprintf(line, sizeof line,
                  "char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=%d xadvance=%d page=0 chnl=15\n",
                  int(static_cast<unsigned char>(spec.chars[i])), int(i) * spec.glyphWidth, spec.glyphWidth,
                  spec.glyphHeight, spec.lineHeight - spec.glyphHeight, spec.advance);
    out += line;
  }
  if (!spec.kernings.empty()) {
    out += "kernings count=" + std::to_string(spec.kernings.size()) + "\n";
    for (const FontSpec::Kerning& k : spec.kernings) {
      std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=%d\n",
                    int(static_cast<unsigned char>(k.first)), int(static_cast<unsigned char>(k.second)), k.amount);
      out += line;
    }
  }
  return out;
}

std::string writeFont(const TempDir& dir, const std::string& name, const FontSpec& spec) {
  const std::string page = withExtension(name, ".png");
  writePng(dir, page, int(spec.chars.size()) * spec.glyphWidth, spec.glyphHeight);
  // The page entry carries the bare file name, without folders, because the image lies in the same
  // folder as the .fnt.
  return dir.write(name, fntText(baseName(page), spec));
}

std::string atlasFrameName(const AtlasSpec& spec, int index) {
  char number[16];
  // Pads to at least four digits: 3 becomes "0003", while 12345 keeps all five.
  std::snprintf(number, sizeof number, "%04d", index);
  return spec.prefix + number + ".png";
}

std::string atlasPlist(const AtlasSpec& spec) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  char record[400];
  for (int n = 0; n < spec.frames; ++n) {
    // Reversing changes the order of the records, not which rectangle a name has. With four frames
    // of width 8, the first reversed record has i = 3: frame_0004.png at x = 24. Names count from
    // 1, positions from 0.
    const int i = spec.reversed ? spec.frames - 1 - n : n;
    std::snprintf(record, sizeof record,
                  "    <key>%s</key>\n    <dict>\n"
                  "      <key>frame</key><string>{{%d,0},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n"
                  "      <key>rotated</key><false/>\n"
                  "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n",
                  atlasFrameName(spec, i + 1).c_str(), i * spec.frameWidth, spec.frameWidth, spec.frameHeight,
                  spec.frameWidth, spec.frameHeight, spec.frameWidth, spec.frameHeight);
    out += record;
  }
  out += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
  // Without a name the key is left out altogether, so a reader has to derive the texture from the
  // plist's own name.
  if (!spec.textureFileName.empty()) {
    out += "    <key>textureFileName</key><string>" + spec.textureFileName + "</string>\n";
  }
  out += "  </dict>\n</dict>\n</plist>\n";
  return out;
}

std::string writeAtlas(const TempDir& dir, const std::string& name, const AtlasSpec& spec) {
  // With no frames the width falls back to 1, since a PNG cannot be zero pixels wide.
  const int width = spec.frames > 0 ? spec.frames * spec.frameWidth : 1;
  writePng(dir, withExtension(name, ".png"), width, spec.frameHeight);
  return dir.write(name, atlasPlist(spec));
}

}  // namespace testsupport
