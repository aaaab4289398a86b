#pragma once
#include <string>

namespace testsupport {

// Fills `to` with links to every file under `from` (same relative paths) except
// those whose file name starts with missingPrefix: content with pieces removed,
// without copying it.
void MirrorContentWithout(const std::string& from, const std::string& to, const std::string& missingPrefix);

}  // namespace testsupport
