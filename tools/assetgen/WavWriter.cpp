/*
 * Builds a complete mono 16-bit WAV file in memory, a 44-byte header followed by the samples, and
 * hands it to writeBytes in one call. Errors and the result come from there.
 */
#include "WavWriter.h"

#include "FileOutput.h"


namespace assetgen {

namespace {

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // Lowest byte first: value 0x1234 with bytes = 2 appends 0x34, then 0x12. A count above 4 would
  // shift past the 32-bit value.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavWriter::write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> file;
  file.reserve(44 + dataBytes);
  putTag(file, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field, hence 44 - 8 = 36: 1000 samples
  // give 2000 data bytes and 2036 here.
  putLittleEndian(file, 36 + dataBytes, 4);
  putTag(file, "WAVE");
  putTag(file, "fmt ");
  putLittleEndian(file, 16, 4);
  putLittleEndian(file, 1, 2);  // PCM
  putLittleEndian(file, 1, 2);  // mono
  putLittleEndian(file, static_cast<uint32_t>(sampleRate), 4);
  putLittleEndian(file, static_cast<uint32_t>(sampleRate) * 2, 4);
  putLittleEndian(file, 2, 2);
  putLittleEndian(file, 16, 2);
  putTag(file, "data");
  putLittleEndian(file, dataBytes, 4);
  // The cast keeps the two's complement bits, so -2 is stored as FE FF.
  for (int16_t s : samples) putLittleEndian(file, static_cast<uint16_t>(s), 2);

  return writeBytes(path, file, error);
}

}  // namespace assetgen
