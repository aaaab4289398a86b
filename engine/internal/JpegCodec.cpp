/*
 * Reads and writes JPEG images as RGBA bytes through libjpeg, turning its fatal errors into a
 * false result. Each helper that calls the library sets its own jump point, and the error callback
 * stores a message and jumps there. The public methods own the library structs and destroy them on
 * success and failure alike. For a decode, the header comes first, then the size check, then the
 * pixels.
 */
#include "engine/internal/JpegCodec.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {

namespace {

// Progressive files may carry any number of scans, each a pass over the whole
// image; real encoders write about ten.
constexpr int kMaxScans = 256;
// Working memory of the decoder (coefficient buffers of progressive files) as a
// multiple of the output's pixel budget.
constexpr size_t kWorkMemoryFactor = 3;

// `base` must stay the first member: libjpeg keeps only a pointer to it, and the callbacks cast
// that pointer back to the whole struct.
struct ErrorHandler {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this callback does not return, and its default one ends the process. The
// message is formatted before the jump, while the error details are at hand.
[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* handler = reinterpret_cast<ErrorHandler*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, handler->message);
  std::longjmp(handler->jump, 1);
}

// Warnings (recoverable damage) are not printed; the decoder carries on as
// libjpeg does by default.
void onMessage(j_common_ptr, int) {}

// Called by libjpeg as decoding progresses. Scan 256 is still accepted; scan 257 ends the decode
// through the same jump as a library error.
void limitScans(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number <= kMaxScans) return;
  auto* handler = reinterpret_cast<ErrorHandler*>(cinfo->err);
  std::snprintf(handler->message, sizeof handler->message, "too many JPEG scans");
  std::longjmp(handler->jump, 1);
}

jpeg_error_mgr* installHandler(ErrorHandler& handler) {
  // Fills in all the default callbacks, so the replacements must come after it. The emptied
  // message lets `reason` tell whether an error left any text.
  jpeg_std_error(&handler.base);
  handler.base.error_exit = onError;
  handler.base.emit_message = onMessage;
  handler.message[0] = '\0';
  return &handler.base;
}

// The decompressor over the whole call; the functions that may longjmp keep
// their state in it and in the caller's objects only.
struct Decoder {
  // Zeroed so that destroying it is valid even when creation failed partway.
  jpeg_decompress_struct cinfo{};
  ErrorHandler handler;
  jpeg_progress_mgr progress{};
};

bool readHeader(Decoder& d, const uint8_t* data, size_t size) {
  // A jump target dies when its function returns, so `readPixels` has to set its own instead of
  // relying on this one.
  if (setjmp(d.handler.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  // The source reads from `data` without copying it, so the buffer must outlive the decoding.
  jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d.cinfo, TRUE);
  return true;
}

bool readPixels(Decoder& d, size_t maxBytes, std::vector<uint8_t>& rgba) {
  if (setjmp(d.handler.jump)) return false;
  jpeg_decompress_struct& cinfo = d.cinfo;
  // The memory manager exists only once the decompressor has been created, so the limit cannot be
  // set earlier.
  cinfo.mem->max_memory_to_use = long(maxBytes * kWorkMemoryFactor);
  d.progress.progress_monitor = limitScans;
  cinfo.progress = &d.progress;
  // Reading the header picks a default output format, so this must follow it and precede the start
  // of decompression.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  // The output size is final only after the start call. A 100 x 50 image gives a stride of 400 and
  // a buffer of 20000 bytes.
  const size_t stride = size_t(cinfo.output_width) * 4;
  rgba.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgba.data() + size_t(cinfo.output_scanline) * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

bool writeRows(jpeg_compress_struct& cinfo, ErrorHandler& handler, std::FILE* file, int width, int height,
               const uint8_t* rgba, int quality) {
  if (setjmp(handler.jump)) return false;
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on the input colour space, so that is set first; the quality follows
  // because the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgba + size_t(cinfo.next_scanline) * size_t(width) * 4);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

std::string reason(const ErrorHandler& handler, const char* fallback) {
  return handler.message[0] ? handler.message : fallback;
}

}  // namespace

bool JpegCodec::readSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
  Decoder d;
  d.cinfo.err = installHandler(d.handler);
  const bool ok = readHeader(d, data, size);
  if (ok) {
    width = int(d.cinfo.image_width);
    height = int(d.cinfo.image_height);
  } else {
    error = reason(d.handler, "unreadable JPEG header");
  }
  jpeg_destroy_decompress(&d.cinfo);
  return ok;
}

bool JpegCodec::decode(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& rgba,
                       int& width, int& height, std::string& error) {
  Decoder d;
  d.cinfo.err = installHandler(d.handler);
  bool ok = readHeader(d, data, size);
  // Checked from the header alone, before the pixel buffer is allocated: 1000 x 500 pixels need
  // 2000000 bytes.
  if (ok && size_t(d.cinfo.image_width) * size_t(d.cinfo.image_height) * 4 > maxBytes) {
    error = "image too large";
    jpeg_destroy_decompress(&d.cinfo);
    return false;
  }
  ok = ok && readPixels(d, maxBytes, rgba);
  if (ok) {
    width = int(d.cinfo.output_width);
    height = int(d.cinfo.output_height);
  } else {
    // Drops rows decoded before the error, so callers do not get a partial image.
    rgba.clear();
    error = reason(d.handler, "cannot decode JPEG");
  }
  jpeg_destroy_decompress(&d.cinfo);
  return ok;
}

bool JpegCodec::write(const std::string& path, int width, int height, const uint8_t* rgba, int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo{};
  ErrorHandler handler;
  cinfo.err = installHandler(handler);
  bool ok = writeRows(cinfo, handler, file, width, height, rgba, quality);
  jpeg_destroy_compress(&cinfo);
  // Closing flushes buffered data, so a full disk may show up only here. On any failure the
  // incomplete file is then removed.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace engine
