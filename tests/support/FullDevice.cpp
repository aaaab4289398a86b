/*
 * Answers whether /dev/full is a character device, with errors counting as no.
 */
#include "support/FullDevice.h"

#include <filesystem>

namespace testsupport {

bool haveFullDevice() {
  std::error_code ec;
  return std::filesystem::is_character_file("/dev/full", ec);
}

}  // namespace testsupport
