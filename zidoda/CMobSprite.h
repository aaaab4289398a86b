#pragma once
// The framework's sprite. Every factory adds the sprite's texture memory to
// g_dwTextureMemory and the sprite takes exactly that amount back when it is
// destroyed, so the total only ever counts sprites alive now. Failed loads leave
// value 1 and the failing name in the last-error record (MobGetLastError).
#include <cstdint>

#include "engine/Sprite.h"

namespace engine {
class Texture;
}

namespace ZidOda {
// Bytes of the textures of all live framework sprites (width x height x MobGetBPP).
extern uint32_t g_dwTextureMemory;
}  // namespace ZidOda

class CMobSprite : public engine::Sprite {
 public:
  // Each returns an autoreleased sprite or null.
  static CMobSprite* create(const char* file);
  static CMobSprite* createWithSpriteFrameName(const char* name);
  // Records no error on failure.
  static CMobSprite* createWithTexture(engine::Texture* texture);
  // Fetches the image synchronously (see initWithUrl).
  static CMobSprite* createWithUrl(const char* url);
  // A solid rectangle of width x height design units (common scale) with its top-left
  // corner at the design point (x, y); colour (r, g, b), opacity a.
  static CMobSprite* CreateTexture(int x, int y, int width, int height, unsigned char r, unsigned char g,
                                   unsigned char b, unsigned char a);

  CMobSprite();
  ~CMobSprite() override;

  // Downloads the image at url (HTTP or HTTPS, on the calling thread) and shows it.
  // False when the transfer fails, takes longer than ms_nUrlTimeoutMs, brings more
  // than kMaxUrlImageBytes, or the bytes are not a complete image.
  bool initWithUrl(const char* url);

  // The transfer blocks the main thread, so it has a time limit (10 s)...
  static long ms_nUrlTimeoutMs;
  // ...and a size limit: far above any image the game shows.
  static constexpr size_t kMaxUrlImageBytes = size_t(16) << 20;

  // Bytes of the texture shown now: 0 without one.
  uint32_t GetMemoryUsage() const;

 protected:
  // Adds GetMemoryUsage() to the total and remembers it for the destructor.
  void CountTextureMemory();

 private:
  // The factories' common part: init, then count and autorelease, or delete.
  template <class Init>
  static CMobSprite* MakeCounted(Init init);
  // The same with the last-error record cleared first and (1, name) on failure.
  template <class Init>
  static CMobSprite* MakeRecorded(const char* name, Init init);

  uint32_t m_dwCountedMemory = 0;
};
