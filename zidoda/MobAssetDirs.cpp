/*
 * Defines the shared directory buffers and maps a kind number to one of them. GetAssetPath returns
 * the buffer itself, not a copy, so callers see later changes and must not free it.
 */
#include "engine/StartValues.h"
#include "zidoda/MobAssetDirs.h"

namespace ZidOda {

char g_szAssetBaseDir[kMobAssetDirSize];
char g_szAppFontDir[kMobAssetDirSize];
char g_szAppSoundDir[kMobAssetDirSize];
char g_szAppVideoCommonDir[kMobAssetDirSize];
char g_szAppImageCommonDir[kMobAssetDirSize];
char g_szAppImageResDir[kMobAssetDirSize];
char g_szAppVideoResDir[kMobAssetDirSize];
char g_szAppSheetCommonDir[kMobAssetDirSize];
char g_szAppSheetResDir[kMobAssetDirSize];
// Room for four characters and the terminator.
char g_szResDir[kMobResDirSize];
// Receives the arrays themselves, which are already zeroed, as static storage is before
// constructors run.
const engine::StartValues kStartValues(g_szAssetBaseDir, g_szAppFontDir, g_szAppSoundDir, g_szAppVideoCommonDir,
                                      g_szAppImageCommonDir, g_szAppImageResDir, g_szAppVideoResDir,
                                      g_szAppSheetCommonDir, g_szAppSheetResDir, g_szResDir);

}  // namespace ZidOda

const char* GetAssetPath(int nType) {
  using namespace ZidOda;
  switch (nType) {
    case 1: return g_szAppImageCommonDir;
    case 2: return g_szAppImageResDir;
    case 3: return g_szAppSoundDir;
    case 4: return g_szAppSheetCommonDir;
    case 5: return g_szAppSheetResDir;
    case 6: return g_szAppVideoCommonDir;
    case 7: return g_szAppVideoResDir;
    default: return nullptr;
  }
}
