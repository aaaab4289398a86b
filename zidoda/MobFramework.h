#pragma once
// Small framework services: the last-error record, cache purging and shader text.

namespace ZidOda {

constexpr int kMobLastErrorSize = 256;

extern int g_nLastErrorValue;
extern char g_szLastErrorStr[kMobLastErrorSize];

}  // namespace ZidOda

// Bits of MobPurgeData, applied in this order.
enum : int {
  kMobPurgeSpriteFrames = 1 << 0,
  kMobPurgeTextures = 1 << 1,
  kMobPurgeFonts = 1 << 2,
};

// Records an error number and text (null text: empty; long text is cut to fit).
void MobSetLastError(int nError, const char* text);
// Copies the text with its terminator into out (kMobLastErrorSize bytes always
// suffice) unless out is null;
// returns the number.
int MobGetLastError(char* out);

// Drops the engine caches named by the bits above.
void MobPurgeData(int nFlags);

// The whole text of a resource file, held by the engine until the end of the frame;
// null when the file cannot be read.
const char* MobGetShaderData(const char* file);
