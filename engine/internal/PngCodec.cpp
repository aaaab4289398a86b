/*
 * Reads and writes PNG images through libpng, taking input from a memory buffer and sending output
 * to a named file. A read goes through one ReadSession: header first, then for decode the size
 * limit, then the pixels. libpng's callbacks share a Reader, which holds the input position and
 * the error text. A failure inside libpng jumps back to the setjmp of the helper then running,
 * which turns it into a false return.
 */
#include "engine/internal/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Sides beyond this are refused by libpng itself while it reads the header.
constexpr png_uint_32 kMaxSide = 16384;
// Ancillary chunks are few and small in real files; bounded so that a file of
// thousands of text chunks cannot make libpng hold them all.
constexpr png_uint_32 kMaxCachedChunks = 128;
// 1 << 20 is 1,048,576 bytes.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(1) << 20;

// The state libpng's callbacks reach through png_get_io_ptr / png_get_error_ptr.
struct Reader {
  const uint8_t* data;
  size_t size;
  // Never exceeds size, because readBytes checks before advancing; that keeps size - pos from
  // wrapping.
  size_t pos = 0;
  // Stays empty until onError or readPixels fills it, so the first byte tells callers whether to
  // use it or a fixed text.
  char error[160] = {};
};

// libpng does not allow its error handler to return, so the message is copied, cut to 159
// characters, before the jump.
void onError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
  std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "PNG error");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // Comparing with the bytes left avoids the overflow pos + length could have. With size 100 and
  // pos 96, a request for 8 finds 4 left and png_error leaves the function.
  if (length > reader->size - reader->pos) png_error(png, "image data is truncated");
  std::memcpy(out, reader->data + reader->pos, length);
  reader->pos += length;
}

// One libpng read structure for the span of a call.
class ReadSession {
 public:
  // info_ is created only when png_ was, so info_ alone tells whether both exist.
  explicit ReadSession(Reader& reader)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {
    if (!info_) return;
    png_set_read_fn(png_, &reader, readBytes);
    png_set_user_limits(png_, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png_, kMaxCachedChunks);
    png_set_chunk_malloc_max(png_, kMaxChunkBytes);
  }
  // Also covers a half-built session: libpng accepts a null png_, and info_ is passed only if it
  // exists.
  ~ReadSession() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  ReadSession(const ReadSession&) = delete;
  ReadSession& operator=(const ReadSession&) = delete;

  bool ready() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

// The parts that may longjmp; they hold no objects of their own that need
// destroying, everything they fill lives in the caller's frame.
bool readHeader(ReadSession& s, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(s.png()))) return false;
  png_read_info(s.png(), s.info());
  width = png_get_image_width(s.png(), s.info());
  height = png_get_image_height(s.png(), s.info());
  return true;
}

// After readHeader: every colour type and depth becomes 8-bit RGBA.
bool readPixels(ReadSession& s, Reader& reader, std::vector<uint8_t>& rgba, std::vector<png_bytep>& rows,
                png_uint_32 width, png_uint_32 height) {
  // Set again because the jump target made in readHeader became invalid when that function
  // returned.
  if (setjmp(png_jmpbuf(s.png()))) return false;
  png_structp png = s.png();
  // Palette and low-bit gray grow to 8-bit samples and tRNS becomes alpha; 16-bit samples lose
  // their low byte, gray is tripled, and images still without alpha get an opaque 0xFF.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, s.info());
  const size_t stride = size_t(width) * 4;
  // libpng writes this many bytes per row, so anything but width * 4, such as 400 for 100 pixels,
  // would not fit the row pointers set below.
  if (png_get_rowbytes(png, s.info()) != stride) {
    std::snprintf(reader.error, sizeof reader.error, "unexpected PNG row size");
    return false;
  }
  rgba.resize(stride * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + y * stride;
  png_read_image(png, rows.data());
  // Reads the chunks after the pixels too, so a file cut off behind its image data still fails.
  png_read_end(png, nullptr);
  return true;
}

void writeError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool writeRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
               const std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngCodec::readSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
  Reader reader{data, size};
  ReadSession session(reader);
  png_uint_32 w = 0, h = 0;
  if (!session.ready() || !readHeader(session, w, h)) {
    error = reader.error[0] ? reader.error : "unreadable PNG header";
    return false;
  }
  width = int(w);
  height = int(h);
  return true;
}

bool PngCodec::decode(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& rgba,
                      int& width, int& height, std::string& error) {
  Reader reader{data, size};
  ReadSession session(reader);
  png_uint_32 w = 0, h = 0;
  if (!session.ready() || !readHeader(session, w, h)) {
    error = reader.error[0] ? reader.error : "unreadable PNG header";
    return false;
  }
  // Both sides are at most 16384, so the product peaks at 1,073,741,824 and fits even a 32-bit
  // size_t.
  if (size_t(w) * size_t(h) * 4 > maxBytes) {
    error = "image too large";
    return false;
  }
  std::vector<png_bytep> rows;
  if (!readPixels(session, reader, rgba, rows, w, h)) {
    // Drops half-decoded rows; the earlier refusals leave rgba as it came in.
    rgba.clear();
    error = reader.error[0] ? reader.error : "cannot decode PNG";
    return false;
  }
  width = int(w);
  height = int(h);
  return true;
}

// Once the file opens, any former contents at path are gone, and a failed write removes the file
// as well.
bool PngCodec::write(const std::string& path, int width, int height, const uint8_t* rgba) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, writeError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4);
  bool ok = info && writeRows(png, info, file, width, height, rows);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // A close that fails lost buffered bytes.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace engine
