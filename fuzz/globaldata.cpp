// The framework's global-data file (keychain and analytics switches).
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "zidoda/MobGlobalData.h"

// Makes the engine's writable path the same folder writeFile uses, before the first input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::FileUtils::instance().setWritablePath(fuzz::workDir());
  return 0;
}

// Whatever loads has to survive saving and loading again; input that does not load ends the run
// without a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeFile("global.dat", data, size);
  if (!MobLoadGlobalData("global.dat")) return 0;
  // Copied because the comparison below reads the same globals after the second load.
  const bool keychain = ZidOda::g_bDisableKeychain;
  const bool analytics = ZidOda::g_bDisableAnalytics;
  MobSaveGlobalData("again.dat");
  fuzz::require(MobLoadGlobalData("again.dat"), "a written file cannot be read");
  fuzz::require(ZidOda::g_bDisableKeychain == keychain && ZidOda::g_bDisableAnalytics == analytics,
                "the switches changed on the way through the file");
  return 0;
}
