/*
 * Turns an animation's name into a path and creates a sprite sheet from it. The name's extension
 * and appAssets together choose one of four directories.
 */
#include "zidoda/CMobSpriteAnimation.h"

#include <cstdio>
#include <cstring>

#include "engine/StartValues.h"
#include "zidoda/CMobSpriteSheet.h"

namespace ZidOda {
char g_szGameSheetResDir[kMobAssetDirSize] = "";
char g_szGameImageResDir[kMobAssetDirSize] = "";
const engine::StartValues kStartValues(g_szGameSheetResDir, g_szGameImageResDir);
}  // namespace ZidOda

using namespace ZidOda;

namespace {

constexpr int kPathSize = 256;

// An empty game directory falls back to the application's, so the path never starts with a bare
// slash for that reason alone.
const char* DirOrApp(const char* dir, const char* appDir) { return dir[0] ? dir : appDir; }

}  // namespace

CMobSpriteSheet* CMobSpriteAnimation::CreateAnimation(const char* name, bool appAssets, bool /*loop*/) {
  if (!name || std::strstr(name, ".bik")) return nullptr;
  const bool atlas = std::strstr(name, ".plist") != nullptr;
  const char* dir = atlas ? (appAssets ? g_szAppSheetResDir : DirOrApp(g_szGameSheetResDir, g_szAppSheetResDir))
                          : (appAssets ? g_szAppImageResDir : DirOrApp(g_szGameImageResDir, g_szAppImageResDir));
  char path[kPathSize];
  // snprintf returns the length the whole path needs: 255 fits with its terminator, 256 is
  // refused.
  const int length = std::snprintf(path, sizeof(path), "%s/%s", dir, name);
  if (length < 0 || length >= kPathSize) return nullptr;  // a cut path would name another file
  return CMobSpriteSheet::create(path, nullptr);
}

CMobSpriteSheet* CreateAnimation(const char* name, bool loop) {
  return CMobSpriteAnimation::CreateAnimation(name, true, loop);
}
