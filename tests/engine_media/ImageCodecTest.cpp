#include <gtest/gtest.h>

#include "engine/ImageCodec.h"
#include "support/Fixtures.h"

using engine::ImageCodec;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ImageCodecTest, ProbeReadsSizeAndDecodeReadsPixels) {
  const std::vector<uint8_t> png = bytesOf(testsupport::pngBytes(3, 5, 0x11223380));
  ImageCodec::Info info;
  ASSERT_TRUE(ImageCodec::probe(png.data(), png.size(), info));
  EXPECT_EQ(info.format, ImageCodec::Format::Png);
  EXPECT_EQ(info.width, 3);
  EXPECT_EQ(info.height, 5);

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(ImageCodec::decode(png.data(), png.size(), rgba, w, h));
  ASSERT_EQ(rgba.size(), 3u * 5u * 4u);
  EXPECT_EQ(rgba[0], 0x11);
  EXPECT_EQ(rgba[1], 0x22);
  EXPECT_EQ(rgba[2], 0x33);
  EXPECT_EQ(rgba[3], 0x80);
}

TEST(ImageCodecTest, BrokenImagesFailCleanly) {
  const std::string png = testsupport::pngBytes(16, 16);
  const struct { const char* what; std::string bytes; } cases[] = {
      {"empty", ""},
      {"not an image", "GIF89a and then some"},
      {"signature only", png.substr(0, 8)},
      {"header cut", png.substr(0, 20)},
      {"data cut", png.substr(0, png.size() - 16)},
      {"jpeg cut", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = bytesOf(c.bytes);
    ImageCodec::Info info;
    std::string error;
    EXPECT_FALSE(ImageCodec::probe(bytes.data(), bytes.size(), info, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    std::vector<uint8_t> rgba;
    int w = -1, h = -1;
    EXPECT_FALSE(ImageCodec::decode(bytes.data(), bytes.size(), rgba, w, h)) << c.what;
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(w, 0);
  }
}

TEST(ImageCodecTest, WritesPngAndJpegThatReadBack) {
  testsupport::TempDir dir;
  std::vector<uint8_t> pixels(4 * 2 * 4, 200);
  for (const char* name : {"shot.png", "shot.jpg"}) {
    const std::string path = dir.file(name);
    const bool png = std::string(name).find(".png") != std::string::npos;
    ASSERT_TRUE(png ? ImageCodec::writePng(path, 4, 2, pixels.data())
                    : ImageCodec::writeJpeg(path, 4, 2, pixels.data()));
    const std::vector<uint8_t> bytes = bytesOf(testsupport::TempDir::read(path));
    ImageCodec::Info info;
    ASSERT_TRUE(ImageCodec::probe(bytes.data(), bytes.size(), info)) << name;
    EXPECT_EQ(info.format, png ? ImageCodec::Format::Png : ImageCodec::Format::Jpeg);
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 2);
  }
  EXPECT_FALSE(ImageCodec::writePng(dir.file("no/such/dir/x.png"), 4, 2, pixels.data()));
}

}  // namespace
