#pragma once
// The game's cache of creature atlases: which animation slot of which creature type
// is loaded. Each loaded texture is held by reference, so the engine's purge of
// unused textures keeps it while a level runs; RemoveAll lets go of all of them.
namespace engine {
class Texture;
}
class CMobSpriteSheet;

class CAnimationManager {
 public:
  static constexpr int kTypes = 13;  // eZibbleType
  static constexpr int kSlots = 8;   // idle, transport, stunned, walk, left, right, attack, crushed

  static CAnimationManager* GetManager();
  // Deletes the manager with all it holds; the next GetManager makes a fresh one.
  static void DestroyManager();
  CAnimationManager();
  virtual ~CAnimationManager();

  // Loads the atlas (".plist", sheet directory) or image (image directory) name for
  // creature type 0..12, slot 0..7. 1 when it is (or already was) loaded; 0 when
  // loading failed, name is null or type or slot is out of range.
  int CacheAnimation(const char* name, int type, int slot);
  // ::CreateAnimation(name, false); type and slot are not used.
  CMobSpriteSheet* CreateAnimation(const char* name, int type, int slot);
  // Forgets every slot, releases the held textures, then purges the engine's
  // unused media.
  void RemoveAll();

  bool IsCached(int type, int slot) const;
  // Width x height x 2 of every atlas texture loaded since the last RemoveAll.
  int GetTextureBytes() const { return m_nTextureBytes; }

 private:
  bool Hold(engine::Texture* texture, int type, int slot);

  int m_nTextureBytes = 0;
  unsigned char m_bCached[kTypes][kSlots] = {};
  engine::Texture* m_pTextures[kTypes][kSlots] = {};  // retained
};
