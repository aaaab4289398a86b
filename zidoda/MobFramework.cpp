/*
 * Keeps the last error in one process-wide buffer, clears engine caches by bit mask and lends out
 * file text whose lifetime is tied to the autorelease pool.
 */
#include "zidoda/MobFramework.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Object.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StartValues.h"
#include "engine/TextureCache.h"

namespace ZidOda {

int g_nLastErrorValue = 0;
char g_szLastErrorStr[kMobLastErrorSize] = "";
const engine::StartValues kStartValues(g_nLastErrorValue, g_szLastErrorStr);

}  // namespace ZidOda

using namespace ZidOda;

namespace {

// A file's text owned by the autorelease pool.
class PooledText : public engine::Object {
 public:
  std::string text;
};

}  // namespace

void MobSetLastError(int nError, const char* text) {
  g_nLastErrorValue = nError;
  // Passing the text through "%s" keeps percent signs in it literal. At most 255 characters and
  // the terminator are stored.
  std::snprintf(g_szLastErrorStr, sizeof(g_szLastErrorStr), "%s", text ? text : "");
}

int MobGetLastError(char* out) {
  // Copies only the used part: a text of 5 characters writes 6 bytes.
  if (out) std::memcpy(out, g_szLastErrorStr, std::strlen(g_szLastErrorStr) + 1);
  return g_nLastErrorValue;
}

void MobPurgeData(int nFlags) {
  if (nFlags & kMobPurgeSpriteFrames) engine::SpriteFrameCache::instance().removeSpriteFrames();
  if (nFlags & kMobPurgeTextures) engine::TextureCache::instance().removeAllTextures();
  if (nFlags & kMobPurgeFonts) engine::FontCache::instance().purge();
}

const char* MobGetShaderData(const char* file) {
  if (!file) return nullptr;
  engine::FileUtils& files = engine::FileUtils::instance();
  auto* pooled = new PooledText();
  if (!files.readText(files.fullPath(file), pooled->text)) {
    // The object has not joined the pool yet, so a failed read must free it here.
    delete pooled;
    return nullptr;
  }
  pooled->autorelease();
  // Points into the pooled string, so a caller that needs the text for longer must copy it.
  return pooled->text.c_str();
}
