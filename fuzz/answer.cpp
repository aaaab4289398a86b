// The cloud service's JSON query answer: whatever the server says, the only thing
// taken from it is a web address to fetch from.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/MobLocalName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string url;
  if (CMobNetDownload::StoredFileOfAnswer(text.c_str(), url))
    fuzz::require(MobIsWebUrl(url.c_str()), "a URL that is not a web address");
  return 0;
}
