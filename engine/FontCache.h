#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/BMFont.h"

namespace engine {

// Parsed bitmap fonts by full path, so many labels share one parse. Labels hold
// their font, so purging the cache never breaks a live label.
class FontCache {
 public:
  static FontCache& instance();

  // The font for a .fnt name or path; null when it cannot be read or parsed
  // (the reason in `error`). Failures are not remembered: a later call retries.
  std::shared_ptr<const BMFont> font(const std::string& fntName, std::string* error = nullptr);
  void purge() { fonts_.clear(); }
  size_t size() const { return fonts_.size(); }

 private:
  FontCache() = default;
  std::unordered_map<std::string, std::shared_ptr<const BMFont>> fonts_;
};

}  // namespace engine
