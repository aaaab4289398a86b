#include "platform/android/TrustedCertificates.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

constexpr const char* kBegin = "-----BEGIN CERTIFICATE-----";
constexpr const char* kEnd = "-----END CERTIFICATE-----";
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;  // a certificate is a few kB

// Appends the certificate blocks of `text` to `bundle`; how many.
int appendBlocks(const std::string& text, std::string& bundle) {
  int found = 0;
  size_t at = 0;
  while ((at = text.find(kBegin, at)) != std::string::npos) {
    const size_t end = text.find(kEnd, at);
    if (end == std::string::npos) break;
    bundle.append(text, at, end + std::char_traits<char>::length(kEnd) - at);
    bundle += '\n';
    at = end;
    ++found;
  }
  return found;
}

// The blocks of every regular file in `folder`, in name order so the bundle is
// the same each time.
int collect(const std::string& folder, std::string& bundle) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && it->file_size(ignored) <= kMaxFileBytes) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  int found = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    found += appendBlocks(text.str(), bundle);
  }
  return found;
}

}  // namespace

std::vector<std::string> TrustedCertificates::SystemFolders() {
  return {"/apex/com.android.conscrypt/cacerts", "/system/etc/security/cacerts"};
}

int TrustedCertificates::WriteBundle(const std::vector<std::string>& folders, const std::string& bundlePath) {
  for (const std::string& folder : folders) {
    std::string bundle;
    const int found = collect(folder, bundle);
    if (found == 0) continue;
    // Written beside and renamed, so a transfer never reads half a bundle.
    const std::string part = bundlePath + ".part";
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out << bundle;
      if (!out.flush()) return 0;
    }
    return std::rename(part.c_str(), bundlePath.c_str()) == 0 ? found : 0;
  }
  return 0;
}
