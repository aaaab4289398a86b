/*
 * Reads asset files back into plain structs for the tests: PNG pixels, sprite sheet plists, text
 * .fnt fonts and WAV sound. Each reader takes a path, fills the caller's struct and returns false
 * when the file cannot be read or lacks a part it needs; the struct may then be partly filled. The
 * plist, font and WAV readers add to what the struct already holds, so give them a fresh one for
 * each file.
 */
#include "AssetFiles.h"

#include <png.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assettest {

namespace {

// "{{x,y},{w,h}}" -> four numbers
bool parseRect(const std::string& text, PlistFrame& frame) {
  // sscanf returns how many numbers it converted, so a text cut short fails. "{{2,4},{30,40}}"
  // gives x 2, y 4, width 30 and height 40.
  return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &frame.x, &frame.y, &frame.width, &frame.height) == 4;
}

// A plist dict is a flat row of siblings, each key followed by its value. A missing key gives an
// empty node, which pugixml lets callers query further: its name and text are empty strings.
pugi::xml_node valueAfter(const pugi::xml_node& dict, const char* key) {
  for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
    if (std::strcmp(child.name(), "key") == 0 && std::strcmp(child.text().get(), key) == 0) return child.next_sibling();
  }
  return pugi::xml_node();
}

// Reads the key=value pairs left on a line once its tag is taken. A quoted value with spaces
// arrives in pieces and is joined again: face="My Font" comes as face="My and Font", and is stored
// as My Font. Words without '=' are skipped.
std::map<std::string, std::string> fields(std::istringstream& line) {
  std::map<std::string, std::string> result;
  std::string token;
  while (line >> token) {
    const size_t eq = token.find('=');
    if (eq == std::string::npos) continue;
    std::string value = token.substr(eq + 1);
    if (!value.empty() && value.front() == '"') {
      // The size test is for a lone quote, which is both first and last character but does not
      // close the value.
      while (value.size() < 2 || value.back() != '"') {
        std::string more;
        if (!(line >> more)) break;
        value += " " + more;
      }
      value = value.substr(1, value.size() - 2);
    }
    result[token.substr(0, eq)] = value;
  }
  return result;
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool decodePng(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer size from it: four
  // bytes per pixel here.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

bool readPlist(const std::string& path, Plist& out) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return false;
  const pugi::xml_node root = doc.child("plist").child("dict");
  const pugi::xml_node frames = valueAfter(root, "frames");
  const pugi::xml_node metadata = valueAfter(root, "metadata");
  if (!frames || !metadata) return false;
  for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node dict = key.next_sibling();
    PlistFrame frame;
    if (!parseRect(valueAfter(dict, "frame").text().get(), frame)) return false;
    // A plist stores a boolean as an empty element named true or false, so the name is compared,
    // not the text. A missing key reads as not rotated.
    frame.rotated = std::strcmp(valueAfter(dict, "rotated").name(), "true") == 0;
    // These two only have to be present; their values are not kept.
    if (!valueAfter(dict, "offset") || !valueAfter(dict, "sourceSize")) return false;
    out.frames[key.text().get()] = frame;
  }
  out.textureFileName = valueAfter(metadata, "textureFileName").text().get();
  out.format = valueAfter(metadata, "format").text().as_int();
  return true;
}

bool readFnt(const std::string& path, Fnt& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string text;
  bool sawInfo = false;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string tag;
    line >> tag;
    const std::map<std::string, std::string> f = fields(line);
    // Gives -1 for a missing key, which keeps it apart from a written 0.
    const auto number = [&](const char* key) { return f.count(key) ? std::atoi(f.at(key).c_str()) : -1; };
    if (tag == "info") {
      sawInfo = true;
    } else if (tag == "common") {
      out.common = f;
    } else if (tag == "page") {
      out.pageFile = f.count("file") ? f.at("file") : "";
    } else if (tag == "chars") {
      out.declaredChars = number("count");
    } else if (tag == "char") {
      std::map<std::string, int> values;
      for (const auto& kv : f) values[kv.first] = std::atoi(kv.second.c_str());
      // Stored by id, so a repeated id replaces the earlier glyph and chars.size() can be lower
      // than the number of char lines.
      out.chars[number("id")] = values;
    } else if (tag == "kernings") {
      out.declaredKernings = number("count");
    } else if (tag == "kerning") {
      ++out.kerningLines;
    }
  }
  // Only the info, common and page lines are required. The declared counts are handed on without
  // being compared with the lines found.
  return sawInfo && !out.common.empty() && !out.pageFile.empty();
}

bool readWav(const std::string& path, Wav& out) {
  const std::string bytes = readFile(path);
  // Low byte first: 44 AC 00 00 in hex gives 44100. The casts to unsigned char matter because a
  // plain char may be signed, and bytes from 0x80 up would then spill ones into the higher bits.
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  const auto u16 = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at])) |
           static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // The size is tested first because the reads below go up to byte 43 without checks of their own.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  // The RIFF size leaves out its own first 8 bytes. Fixed offsets serve for the rest, since "data"
  // must stand at 36, right after a 16-byte fmt chunk.
  if (u32(4) + 8 != bytes.size() || bytes.compare(12, 4, "fmt ") != 0 || bytes.compare(36, 4, "data") != 0) return false;
  out.format = u16(20);
  out.channels = u16(22);
  out.sampleRate = static_cast<int>(u32(24));
  out.bits = u16(34);
  const uint32_t dataBytes = u32(40);
  if (dataBytes + 44 != bytes.size()) return false;
  // Counts single 16-bit values, so one stereo frame counts as two.
  out.samples = dataBytes / 2;
  for (size_t i = 0; i < out.samples; ++i) {
    // The cast brings back the sign: 65535 becomes -1. Widening to int before abs lets -32768 give
    // 32768, which an int16_t cannot hold.
    const int16_t s = static_cast<int16_t>(u16(44 + 2 * i));
    out.peak = std::max(out.peak, std::abs(static_cast<int>(s)));
  }
  return true;
}

}  // namespace assettest
