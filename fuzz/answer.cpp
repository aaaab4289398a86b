// The cloud service's JSON query answer and the local name derived from the URL it
// names: whatever the server says, the name is a plain, unreserved file name.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/MobLocalName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string url;
  char name[CMobFile::kMaxPath];
  if (CMobNetDownload::StoredFileOfAnswer(text.c_str(), url, name, sizeof name)) {
    fuzz::require(MobIsWebUrl(url.c_str()), "a URL that is not a web address");
    fuzz::require(MobIsSafeLocalName(name), "an unsafe local name");
    fuzz::require(!std::strchr(name, '/') && std::strcmp(name, "..") != 0, "a name with a path in it");
  }
  // The same text taken as a URL by itself.
  CMobNetDownload::LocalNameFromUrl(text.c_str(), name, sizeof name);
  fuzz::require(name[0] == '\0' || MobIsPlainFileName(name), "a derived name that is not plain");
  return 0;
}
