/*
 * Creates sprites from files, sprite frames, textures, URLs or a plain colour, and keeps a running
 * total of their texture memory. The factories pass their own init step as a lambda to
 * MakeCounted, directly or through MakeRecorded, which adds the error record. For a URL, Download
 * collects the bytes in a DownloadBuffer through WriteMemoryCallback before they are decoded into
 * a texture. Each sprite remembers the amount it added, and the destructor subtracts that same
 * amount.
 */
#include "zidoda/CMobSprite.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

#include "engine/SpriteFrameCache.h"
#include "engine/StartValues.h"
#include "engine/Texture.h"
#include "zidoda/MobCurlGlobal.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobDesignPoint.h"
#include "zidoda/MobFramework.h"
#include "zidoda/MobLayout.h"

namespace ZidOda {
uint32_t g_dwTextureMemory = 0;
const engine::StartValues kStartValues(g_dwTextureMemory);
}  // namespace ZidOda

using namespace ZidOda;

namespace {

// Received bytes, kept NUL-terminated.
struct DownloadBuffer {
  char* data = nullptr;
  size_t size = 0;
  ~DownloadBuffer() { std::free(data); }
};

// libcurl calls this for each piece received; returning a number other than the bytes offered
// makes the transfer fail.
size_t WriteMemoryCallback(void* contents, size_t size, size_t nmemb, void* userp) {
  const size_t bytes = size * nmemb;
  auto* buffer = static_cast<DownloadBuffer*>(userp);
  // Compares with the room left instead of adding, so the sum cannot overflow; size never exceeds
  // the limit, so the subtraction cannot wrap. With 16777000 of 16777216 bytes stored, 216 more
  // are accepted and 217 are refused.
  if (bytes > CMobSprite::kMaxUrlImageBytes - buffer->size) return 0;  // stops the transfer
  // Kept in a separate pointer because a failed realloc leaves the old block allocated, and the
  // buffer's destructor must still free it. The extra byte holds the NUL.
  char* grown = static_cast<char*>(std::realloc(buffer->data, buffer->size + bytes + 1));
  if (!grown) {
    MobDebugLog("WriteMemoryCallback  not enough memory (realloc returned NULL)\n");
    return 0;  // stops the transfer
  }
  buffer->data = grown;
  std::memcpy(buffer->data + buffer->size, contents, bytes);
  buffer->size += bytes;
  buffer->data[buffer->size] = '\0';
  return bytes;
}

bool Download(const char* url, DownloadBuffer& buffer) {
  // libcurl's global setup has to be done before the first easy handle is made.
  if (!MobCurlGlobalInit()) return false;
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url);
  // The address comes from downloaded content: web transfers only, no local files.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteMemoryCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "libcurl-agent/1.0");
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // an error page is no image
  // Keeps libcurl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, CMobSprite::ms_nUrlTimeoutMs);
  // Stops a file early when the server announces its size; WriteMemoryCallback enforces the limit
  // when it does not.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(CMobSprite::kMaxUrlImageBytes));
  const std::string caBundle = MobGetCaBundle();
  // Without a bundle, libcurl keeps its own default certificates.
  if (!caBundle.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

}  // namespace

template <class Init>
CMobSprite* CMobSprite::MakeCounted(Init init) {
  auto* sprite = new CMobSprite();
  if (!init(sprite)) {
    // Nothing has been counted yet, so the destructor subtracts 0 from the total.
    delete sprite;
    return nullptr;
  }
  sprite->CountTextureMemory();
  sprite->autorelease();
  return sprite;
}

template <class Init>
CMobSprite* CMobSprite::MakeRecorded(const char* name, Init init) {
  // Cleared before init runs, so a success leaves no error from an earlier load.
  MobSetLastError(0, nullptr);
  CMobSprite* sprite = MakeCounted(init);
  if (!sprite) MobSetLastError(1, name);
  return sprite;
}

CMobSprite::CMobSprite() = default;

CMobSprite::~CMobSprite() { g_dwTextureMemory -= m_dwCountedMemory; }

void CMobSprite::CountTextureMemory() {
  // Taking the old amount off first makes a repeated call harmless: a sprite counted at 1000 bytes
  // and now using 4000 raises the total by 3000.
  g_dwTextureMemory -= m_dwCountedMemory;
  m_dwCountedMemory = GetMemoryUsage();
  g_dwTextureMemory += m_dwCountedMemory;
}

uint32_t CMobSprite::GetMemoryUsage() const {
  const engine::Texture* texture = getTexture();
  if (!texture) return 0;
  // With 4 bytes per pixel a 256 x 256 texture gives 262144. A texture shared by two sprites is
  // counted once for each.
  return static_cast<uint32_t>(texture->getPixelsWide()) * static_cast<uint32_t>(texture->getPixelsHigh()) *
         static_cast<uint32_t>(MobGetBPP(static_cast<int>(texture->getPixelFormat())));
}

CMobSprite* CMobSprite::create(const char* file) {
  // A null name fails before init is tried, and is recorded as an error like any other failed
  // load.
  return MakeRecorded(file, [&](CMobSprite* s) { return file && s->initWithFile(file); });
}

CMobSprite* CMobSprite::createWithSpriteFrameName(const char* name) {
  return MakeRecorded(name, [&](CMobSprite* s) { return name && s->initWithSpriteFrameName(name); });
}

CMobSprite* CMobSprite::createWithTexture(engine::Texture* texture) {
  return MakeCounted([&](CMobSprite* s) { return s->initWithTexture(texture); });
}

CMobSprite* CMobSprite::createWithUrl(const char* url) {
  return MakeRecorded(url, [&](CMobSprite* s) { return s->initWithUrl(url); });
}

CMobSprite* CMobSprite::CreateTexture(int x, int y, int width, int height, unsigned char r, unsigned char g,
                                      unsigned char b, unsigned char a) {
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  return MakeCounted([&](CMobSprite* s) {
    if (!s->initWithTexture(engine::Texture::createWithPixels(kWhite, 1, 1, "white pixel"))) return false;
    // The rectangle's size comes from this rect, not from the texture, which stays one pixel and
    // is counted as such. A width of 100 at scale 2 gives 200.
    s->setTextureRect(engine::Rect(0, 0, static_cast<float>(width) * g_fCommonScaleX,
                                   static_cast<float>(height) * g_fCommonScaleY));
    s->setColor(engine::Rgb(r, g, b));
    s->setOpacity(a);
    // Anchors the top-left corner, so the position set next places that corner and not the centre.
    s->setAnchorPoint(engine::Vec2(0, 1));
    s->setPosition(MobDesignPoint(x, y));
    return true;
  });
}

// Read at the start of each download, so a change applies from the next one. To libcurl, 0 means
// no time limit.
long CMobSprite::ms_nUrlTimeoutMs = 10000;

bool CMobSprite::initWithUrl(const char* url) {
  if (!url) return false;
  DownloadBuffer buffer;
  // A transfer can succeed with an empty body, which leaves nothing to decode.
  if (!Download(url, buffer) || buffer.size == 0) return false;
  engine::Texture* texture =
      engine::Texture::createWithImageData(reinterpret_cast<const uint8_t*>(buffer.data), buffer.size, url);
  return texture && initWithTexture(texture);
}
