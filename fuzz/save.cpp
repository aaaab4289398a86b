// The save file, as read at start-up. Most inputs stop at the CRC, so half of them
// get a correct one first and reach the record walk. Every accepted file must save
// and load again, and the second save must give the same bytes as the first.
#include <cstdint>
#include <cstring>
#include <string>

#include "save/CSettings.h"
#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "zidoda/MobCrc32.h"
#include "zidoda/MobGlobalData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::FileUtils::instance().setWritablePath(fuzz::workDir());
  ZidOda::g_bDisableKeychain = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) && bytes.size() >= 4) {
    const uint32_t crc = MobCrc32(reinterpret_cast<const unsigned char*>(bytes.data()) + 4,
                                  static_cast<unsigned int>(bytes.size() - 4));
    std::memcpy(bytes.data(), &crc, 4);
  }
  fuzz::writeFile("in.dat", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (!CSettings().LoadBinary("in.dat")) return 0;
  fuzz::require(CSettings().SaveBinary("first.dat"), "an accepted file cannot be saved");
  fuzz::require(CSettings().LoadBinary("first.dat"), "a saved file cannot be loaded");
  fuzz::require(CSettings().SaveBinary("second.dat"), "a reloaded file cannot be saved");
  fuzz::require(fuzz::readFile(fuzz::workDir() + "first.dat") == fuzz::readFile(fuzz::workDir() + "second.dat"),
                "save, load and save again changed the file");
  return 0;
}
