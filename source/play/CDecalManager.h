#pragma once
// Short-lived flat images on the play field: splats, knife slashes, saucer trails,
// mallet and shoe prints and bug-spray clouds. Requests made during a tick wait in a
// queue; the next update turns them into sprites, holds each for a while, fades it
// out and removes it. Queue and live list are fixed arrays; all decals of one type
// share one texture and one frame, loaded once and kept for the life of the manager,
// and the sprites come from a pool of kMaxLive made with them, so showing a decal
// allocates nothing.
//
// Held bug-spray clouds are also hit areas: the zibble manager walks them with
// GetFirstBugSpray / GetNextBugSpray.

#include "engine/Types.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
class Texture;
}  // namespace engine

// A fixed underlying type: values from outside (files, callers) that name no
// enumerator stay well-defined, so the range checks that refuse them are too.
enum eDecalType : int {
  eDecalGroundSplat = 0,     // "decal_ground_splat.png", a crushed zibble
  eDecalBloodSplat = 1,      // "decal_blood_splat.png", a crushed zibble
  eDecalScreenSplat = 2,     // "decal_screen_splat.png", a zibble blown into the glass
  eDecalKnifeSlash = 3,      // "decal_knife_slash.png"
  eDecalSaucerZipTrail = 4,  // "decal_saucer_zip_trail.png", a saucer jump
  eDecalMallet = 5,          // "items/decal_mallet.png"
  eDecalShoe = 6,            // "items/decal_shoe.png"
  eDecalBugSpray = 7,        // "decal_bug_spray.png"
};

class CDecalManager {
 public:
  static constexpr int kNumTypes = 8;
  static constexpr int kMaxQueued = 48;
  static constexpr int kMaxLive = 48;

  static CDecalManager* GetManager();
  // Deletes the manager with all it holds; the next GetManager makes a fresh one.
  static void DestroyManager();
  CDecalManager();
  virtual ~CDecalManager();

  // The first call loads the eight images from the application image folder; every
  // call sets the play layer decals go on (null stops updating). Called at level load.
  void Init(engine::Node* layer);

  // Queues a decal for the next update. `position` is a screen point (y up) in the
  // play layer; `second` is only used by bug spray, where it is the stroke's previous
  // point in design space. `size` multiplies the content scale; `angle` (degrees) is
  // used by knife slashes and saucer trails. False when the queue is full or the
  // type is unknown.
  bool AddToQueue(eDecalType type, const engine::Vec2& position, const engine::Vec2& second,
                  float size, float angle);

  // Shows the queued decals, then ages, fades and removes the live ones. Does
  // nothing while no layer is set.
  void update(float dt);

  // Walk the bug-spray clouds still being held, in list order: the cloud sprite's
  // screen position and its second point. False, outputs untouched, when none is left.
  bool GetFirstBugSpray(engine::Vec2& position, engine::Vec2& second);
  bool GetNextBugSpray(engine::Vec2& position, engine::Vec2& second);

  // Empties the queue, removes every decal from the node it was added to, and
  // forgets the layer. Called when a level ends and when the game scene is left.
  void RemoveAll();

  bool IsInit() const { return m_bInit; }
  int GetQueuedCount() const { return m_nQueued; }
  int GetLiveCount() const { return m_nLive; }
  int GetSprayCloudCount() const { return m_nSprayClouds; }

 private:
  struct SDecalRequest {
    int m_nType = -1;
    engine::Vec2 m_ptPosition;
    engine::Vec2 m_ptSecond;
    float m_fSize = 0;
    float m_fAngle = 0;
  };
  struct SDecal {
    int m_nType = -1;
    engine::Sprite* m_pSprite = nullptr;  // retained while listed
    engine::Vec2 m_ptSecond;
    float m_fHold = 0;
    float m_fFade = 0;
  };

  void ShowRequest(const SDecalRequest& request);
  void AgeDecal(int index, float dt);
  void RemoveDecal(int index);
  bool FindBugSpray(int from, engine::Vec2& position, engine::Vec2& second);
  void SetLayer(engine::Node* layer);
  void LoadLooks();
  // Takes the sprite off the node it went on and back into the pool.
  void DropSprite(engine::Sprite* sprite);

  bool m_bInit = false;
  engine::Node* m_pLayer = nullptr;  // retained while set
  int m_nSprayClouds = 0;
  int m_nSprayIter = 0;
  engine::Texture* m_pTextures[kNumTypes] = {};
  engine::SpriteFrame* m_pFrames[kNumTypes] = {};  // the whole texture, retained
  engine::Sprite* m_pFree[kMaxLive] = {};          // retained, off any node
  int m_nFree = 0;
  int m_nQueued = 0;
  SDecalRequest m_Queue[kMaxQueued];
  int m_nLive = 0;
  SDecal m_Live[kMaxLive];
};
