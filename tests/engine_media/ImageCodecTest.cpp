/*
 * Tests reading and writing of PNG and JPEG images held in memory. Helpers build small PNG files
 * chunk by chunk and cut table segments out of a JPEG, giving inputs that a normal encoder would
 * not produce. The tests then check that probe and decode agree on good images, that bad or
 * oversized ones are refused with their outputs cleared, and that one decode leaves nothing behind
 * that alters the next.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/ImageCodec.h"
#include "support/Fixtures.h"

using engine::ImageCodec;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Most significant byte first, as PNG stores its numbers: 258 becomes 00 00 01 02. The shift must
// be signed, because the loop ends when it drops from 0 to -8.
void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(uint8_t(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data but not the length. An
// empty IEND therefore has length 0 and a checksum over its four type letters.
void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, uint32_t(data.size()));
  const std::string body = type + data;
  out += body;
  putBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A well-formed PNG header for a width x height RGBA image, a token IDAT and the end
// chunk: enough for every check that comes before the pixels.
std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  putBigEndian(ihdr, width);
  putBigEndian(ihdr, height);
  // The explicit length keeps the zero bytes, at which a plain literal would end. With the two
  // sizes this makes the 13 bytes of an IHDR.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  putChunk(png, "IHDR", ihdr);
  putChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  putChunk(png, "IEND", "");
  return png;
}

// The file with its Huffman table segments (DHT) cut out of the header.
std::string withoutHuffmanTables(const std::string& jpeg) {
  std::string out = jpeg.substr(0, 2);
  size_t pos = 2;
  // Walks marker by marker and stops at the start of scan (0xDA), because the compressed data
  // after it is not made of segments with lengths.
  while (pos + 4 <= jpeg.size() && uint8_t(jpeg[pos]) == 0xFF && uint8_t(jpeg[pos + 1]) != 0xDA) {
    // The stored length includes its own two bytes but not the marker, so a segment takes 2 +
    // length bytes: a stored 31 means stepping over 33.
    const size_t length = size_t(uint8_t(jpeg[pos + 2])) << 8 | uint8_t(jpeg[pos + 3]);
    if (uint8_t(jpeg[pos + 1]) != 0xC4) out += jpeg.substr(pos, 2 + length);
    pos += 2 + length;
  }
  return out + jpeg.substr(pos);
}

std::vector<uint8_t> decoded(const std::string& bytes) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rgba, w, h));
  return rgba;
}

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
  // The colour channels come back as written although alpha is 0x80, so decoding does not
  // premultiply them.
  EXPECT_EQ(rgba[0], 0x11);
  EXPECT_EQ(rgba[1], 0x22);
  EXPECT_EQ(rgba[2], 0x33);
  EXPECT_EQ(rgba[3], 0x80);
}

TEST(ImageCodecTest, BrokenImagesFailCleanly) {
  const std::string png = testsupport::pngBytes(16, 16);
  // The cut at 20 bytes falls right after the width: 8 of signature, 4 of length, 4 of type and 4
  // of width. Byte 29 is the first of the header's checksum, as 8 + 4 + 4 + 13 bytes come before
  // it.
  const struct { const char* what; std::string bytes; } cases[] = {
      {"empty", ""},
      {"not an image", "GIF89a and then some"},
      {"signature only", png.substr(0, 8)},
      {"header cut", png.substr(0, 20)},
      {"data cut", png.substr(0, png.size() - 16)},
      {"jpeg cut", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)},
      // A table segment whose length runs far past the data.
      {"jpeg 9 bytes", std::string("\xFF\xD8\xFF\xC4\xA2\x00\x00\xD9\xD9", 9)},
      {"png bad header crc", [&] { std::string b = png; b[29] ^= 1; return b; }()},
      {"png 0 wide", pngHeaderOnly(0, 10)},
      {"png side too long", pngHeaderOnly(ImageCodec::kMaxSide + 1, 1)},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = bytesOf(c.bytes);
    ImageCodec::Info info;
    std::string error;
    EXPECT_FALSE(ImageCodec::probe(bytes.data(), bytes.size(), info, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    std::vector<uint8_t> rgba;
    // Starting at -1 shows that a failed decode sets the size to 0 instead of leaving it alone.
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

namespace {

// Sides within the limit, pixels beyond the budget (1 GiB for the first): refused
// from the header, before anything is inflated or allocated.
TEST(ImageCodecTest, ImagesOverThePixelBudgetAreRefusedFromTheHeader) {
  // The second size is one column over the budget: 4097 x 4096 is 4096 pixels more than the 4096 x
  // 4096 accepted below, so the limit itself is allowed.
  for (const auto& size : {std::pair<uint32_t, uint32_t>{16384, 16384}, {4097, 4096}}) {
    const std::vector<uint8_t> bytes = bytesOf(pngHeaderOnly(size.first, size.second));
    ImageCodec::Info info;
    std::string error;
    EXPECT_FALSE(ImageCodec::probe(bytes.data(), bytes.size(), info, &error)) << size.first;
    EXPECT_EQ(error, "image too large");
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(ImageCodec::decode(bytes.data(), bytes.size(), rgba, w, h));
  }
  // Only probed, because the token IDAT holds no pixels to decode.
  const std::vector<uint8_t> largest = bytesOf(pngHeaderOnly(4096, 4096));
  ImageCodec::Info info;
  EXPECT_TRUE(ImageCodec::probe(largest.data(), largest.size(), info));
}

// A JPEG that uses tables it never defines decodes the same whatever was decoded
// before it: as with the standard tables its encoder used.
TEST(ImageCodecTest, JpegWithoutItsTablesDoesNotDependOnEarlierImages) {
  testsupport::TempDir dir;
  std::vector<uint8_t> gradient(32 * 16 * 4);
  // The product wraps at 256 (i = 37 gives 259, stored as 3), which makes a busy picture whose
  // data differs clearly from the flat one.
  for (size_t i = 0; i < gradient.size(); ++i) gradient[i] = uint8_t(i * 7);
  const std::vector<uint8_t> flat(32 * 16 * 4, 90);
  ASSERT_TRUE(ImageCodec::writeJpeg(dir.file("g.jpg"), 32, 16, gradient.data()));
  ASSERT_TRUE(ImageCodec::writeJpeg(dir.file("f.jpg"), 32, 16, flat.data()));
  const std::string full = testsupport::TempDir::read(dir.file("g.jpg"));
  const std::string bare = withoutHuffmanTables(full);
  // Makes sure tables were really removed; otherwise the comparison below would match without
  // testing anything.
  ASSERT_LT(bare.size(), full.size());

  const std::vector<uint8_t> expected = decoded(full);
  // A different image is decoded just before the bare one each time, so tables left over from it
  // would show up as different pixels.
  for (const char* before : {"g.jpg", "f.jpg"}) {
    decoded(testsupport::TempDir::read(dir.file(before)));
    EXPECT_EQ(decoded(bare), expected) << "after " << before;
  }
}

}  // namespace
