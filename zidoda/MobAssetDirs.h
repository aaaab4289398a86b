#pragma once
// Asset directories of the application. Every asset path is one of these
// directories, a slash and the file name. The game fills them once at launch.

namespace ZidOda {

constexpr int kMobAssetDirSize = 256;
constexpr int kMobResDirSize = 5;

extern char g_szAssetBaseDir[kMobAssetDirSize];      // "assets"
extern char g_szAppFontDir[kMobAssetDirSize];        // "<base>/fonts"
extern char g_szAppSoundDir[kMobAssetDirSize];       // "<base>/sounds"
extern char g_szAppVideoCommonDir[kMobAssetDirSize]; // "<base>/videos"
extern char g_szAppImageCommonDir[kMobAssetDirSize]; // "<base>/images/co"
extern char g_szAppImageResDir[kMobAssetDirSize];    // "<base>/images/<res>"
extern char g_szAppVideoResDir[kMobAssetDirSize];    // "<base>/videos/<res>"
extern char g_szAppSheetCommonDir[kMobAssetDirSize]; // "<base>/sheets/co"
extern char g_szAppSheetResDir[kMobAssetDirSize];    // "<base>/sheets/<res>"
extern char g_szResDir[kMobResDirSize];              // resolution directory, "hi"

}  // namespace ZidOda

// Directory of an asset kind: 1 common images, 2 resolution images, 3 sounds,
// 4 common sheets, 5 resolution sheets, 6 common videos, 7 resolution videos;
// any other kind gives null.
const char* GetAssetPath(int nType);
