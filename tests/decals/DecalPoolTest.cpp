// The request queue, the fixed live list, clearing, and what update costs.
#include "support/alloc/AllocationCount.h"
#include "DecalFixture.h"
#include "engine/internal/AutoreleasePool.h"

namespace decaltest {
namespace {

// Each request carries its index as x, so the order of the sprites can be read back from their
// positions.
TEST_F(DecalTest, QueueTakesFortyEightRequestsAndUpdateConsumesThemInOrder) {
  for (int i = 0; i < CDecalManager::kMaxQueued; ++i) {
    ASSERT_TRUE(Add(eDecalMallet, {float(i), 0})) << i;
  }
  EXPECT_FALSE(Add(eDecalMallet, {99, 0})) << "a full queue refuses";
  EXPECT_EQ(manager->GetQueuedCount(), CDecalManager::kMaxQueued);

  // One update empties the whole queue, however many requests it holds. All 48 can show because
  // the live list is empty and has the same capacity.
  manager->update(0);
  EXPECT_EQ(manager->GetQueuedCount(), 0);
  const std::vector<engine::Sprite*> shown = Decals(layer);
  ASSERT_EQ(shown.size(), size_t(CDecalManager::kMaxQueued));
  // Equal z values leave the sprites in the order they were added, so child i must be request i.
  for (int i = 0; i < CDecalManager::kMaxQueued; ++i) EXPECT_EQ(shown[i]->getPositionX(), float(i));
  EXPECT_TRUE(Add(eDecalMallet)) << "room again after the update";
}

// Valid types run from 0 to 7, so these two values sit just outside each end. A refused request
// must not take up a queue slot.
TEST_F(DecalTest, UnknownTypeIsRefused) {
  EXPECT_FALSE(manager->AddToQueue(static_cast<eDecalType>(8), {}, {}, 1, 0));
  EXPECT_FALSE(manager->AddToQueue(static_cast<eDecalType>(-1), {}, {}, 1, 0));
  EXPECT_EQ(manager->GetQueuedCount(), 0);
}

TEST_F(DecalTest, WithFortyEightLiveFurtherRequestsAreConsumedUnshownUntilRoomFrees) {
  // This fills the live list from a single queue load, so it relies on the queue being at least as
  // large as the live list.
  for (int i = 0; i < CDecalManager::kMaxLive; ++i) ASSERT_TRUE(Add(eDecalGroundSplat));
  manager->update(kDt);
  ASSERT_EQ(manager->GetLiveCount(), CDecalManager::kMaxLive);

  // Blood splats would be short-lived, but there is no room for them.
  ASSERT_TRUE(Add(eDecalBloodSplat));
  // A spray cloud has a count of its own, which must not rise for a cloud that was never shown.
  ASSERT_TRUE(Add(eDecalBugSpray));
  manager->update(kDt);
  EXPECT_EQ(manager->GetQueuedCount(), 0);
  EXPECT_EQ(manager->GetLiveCount(), CDecalManager::kMaxLive);
  EXPECT_EQ(manager->GetSprayCloudCount(), 0);
  EXPECT_EQ(Decals(layer).size(), size_t(CDecalManager::kMaxLive));

  // Once the splats are gone (2.0 s), new ones show again.
  for (float t = 0; t < 2.1f; t += kDt) manager->update(kDt);
  // Ground splats last 1.2 + 0.8 = 2.0 s, and the loop runs slightly longer. A count of 0 also
  // shows that the two dropped requests were not kept for later.
  EXPECT_EQ(manager->GetLiveCount(), 0);
  ASSERT_TRUE(Add(eDecalBloodSplat));
  manager->update(kDt);
  EXPECT_EQ(manager->GetLiveCount(), 1);
}

TEST_F(DecalTest, BusyPlayNeverGrowsTheListAndTheTreeMatchesIt) {
  // A few requests every frame for ten seconds: removal from the middle of the list
  // must keep list and sprites in step.
  const eDecalType kMix[] = {eDecalGroundSplat, eDecalBloodSplat, eDecalBugSpray, eDecalKnifeSlash,
                             eDecalSaucerZipTrail, eDecalScreenSplat, eDecalShoe};
  int maxLive = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // The index steps through the seven types in turn: frame 0 adds entries 0, 1 and 2, frame 2
    // adds 6, 0 and 1. Results are ignored because each update empties the queue, so three
    // requests fit.
    for (int k = 0; k < 3; ++k) Add(kMix[(frame * 3 + k) % 7]);
    manager->update(kDt);
    maxLive = std::max(maxLive, manager->GetLiveCount());
    ASSERT_LE(manager->GetLiveCount(), CDecalManager::kMaxLive);
    // Both parents are counted, since screen splats hang on the scene while the others hang on the
    // layer.
    ASSERT_EQ(AllDecals().size(), size_t(manager->GetLiveCount())) << "frame " << frame;
    int sprays = 0;
    // Each comparison adds 0 or 1. Fading clouds still have a sprite, so the cloud count must
    // include them.
    for (engine::Sprite* sprite : AllDecals()) sprays += TypeOf(sprite) == eDecalBugSpray;
    ASSERT_EQ(manager->GetSprayCloudCount(), sprays) << "frame " << frame;
  }
  // This proves that the limit was really tested. The seven types last about 1.33 s on average, so
  // 90 requests a second would need about 120 places, far more than 48.
  EXPECT_EQ(maxLive, CDecalManager::kMaxLive);
}

TEST_F(DecalTest, RemoveAllClearsQueueDecalsCloudsAndLayer) {
  ASSERT_TRUE(Add(eDecalBugSpray));
  ASSERT_TRUE(Add(eDecalScreenSplat));
  ASSERT_TRUE(Add(eDecalGroundSplat));
  manager->update(kDt);
  // The shoe stays in the queue, so RemoveAll has both waiting and visible decals to clear.
  ASSERT_TRUE(Add(eDecalShoe));
  ASSERT_EQ(AllDecals().size(), 3u);

  manager->RemoveAll();
  EXPECT_TRUE(AllDecals().empty()) << "from the layer and from its parent";
  EXPECT_EQ(manager->GetQueuedCount(), 0);
  EXPECT_EQ(manager->GetLiveCount(), 0);
  EXPECT_EQ(manager->GetSprayCloudCount(), 0);
  engine::Vec2 at, second;
  EXPECT_FALSE(manager->GetFirstBugSpray(at, second));

  // Without a layer nothing is shown; the next level's Init brings it back.
  ASSERT_TRUE(Add(eDecalShoe));
  // Without a layer, update leaves the queue alone instead of consuming it, and so the shoe can
  // still appear after the next Init.
  manager->update(kDt);
  EXPECT_EQ(manager->GetQueuedCount(), 1);
  EXPECT_TRUE(AllDecals().empty());
  manager->Init(layer);
  manager->update(kDt);
  EXPECT_EQ(Decals(layer).size(), 1u);
}

TEST_F(DecalTest, DecalsOutliveTheirLayerSafely) {
  // The scene tears its tree down before the manager is cleared.
  ASSERT_TRUE(Add(eDecalGroundSplat));
  ASSERT_TRUE(Add(eDecalScreenSplat));
  manager->update(kDt);
  // Both decals lose their place in the tree here, the ground splat along with its layer, but the
  // manager still lists them and goes on ageing them.
  scene->removeAllChildren();
  scene->release();
  // TearDown releases the scene, so a new one must take the place of the one just given up.
  scene = engine::Node::create();
  scene->retain();
  // Ninety frames are 3 s, past the 2.0 s life of both splats, so their removal runs with no tree
  // around them.
  for (int i = 0; i < 90; ++i) manager->update(kDt);
  EXPECT_EQ(manager->GetLiveCount(), 0);
  manager->RemoveAll();
}

TEST_F(DecalTest, TexturesAreHeldForTheManagersLifeAndReleasedAfter) {
  engine::TextureCache& cache = engine::TextureCache::instance();
  // The purge drops textures that nobody but the cache holds, so those found below must have
  // another holder.
  cache.removeUnusedTextures();
  for (const char* file : kFiles) {
    engine::Texture* texture = cache.find(std::string("assets/images/hi/") + file);
    ASSERT_NE(texture, nullptr) << file << " survives a purge of unused textures";
    // The cache accounts for one reference; anything above that belongs to someone else. After the
    // manager is gone the count must be back to exactly 1.
    EXPECT_GT(texture->refCount(), 1) << file << " is held by the manager";
  }
  manager.reset();
  engine::AutoreleasePool::get().drain();  // the decal frames made at load go with the frame's pool
  for (const char* file : kFiles) {
    EXPECT_EQ(cache.find(std::string("assets/images/hi/") + file)->refCount(), 1) << file;
  }
}

TEST_F(DecalTest, AgeingAndFadingAllocateNothing) {
  // Ten clouds and ten ground splats: even indices spray, odd ones splat.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Add(i % 2 ? eDecalGroundSplat : eDecalBugSpray));
  // Sprites are made in this update, so it must come before the first reading of the allocation
  // count.
  manager->update(kDt);
  engine::Vec2 at, second;
  const std::size_t before = testsupport::AllocationCount();
  // Eighty frames are about 2.7 s, so holding, fading and the removal of the longest-lived decals
  // all fall within the measured span.
  for (int frame = 0; frame < 80; ++frame) {
    manager->update(kDt);
    // The empty walk is here for its cost: visiting the clouds must not allocate either.
    for (bool more = manager->GetFirstBugSpray(at, second); more; more = manager->GetNextBugSpray(at, second)) {
    }
  }
  EXPECT_EQ(testsupport::AllocationCount(), before);
  EXPECT_EQ(manager->GetLiveCount(), 0) << "every decal ran its course";
}

// This uses no fixture, because the fixture builds a manager of its own. The empty state holds
// only while no other test in this program calls Init on the shared manager.
TEST(DecalManagerSingleton, GetManagerGivesOneManagerThatStartsEmpty) {
  CDecalManager* manager = CDecalManager::GetManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(CDecalManager::GetManager(), manager);
  EXPECT_FALSE(manager->IsInit());
  EXPECT_EQ(manager->GetLiveCount(), 0);
  EXPECT_EQ(manager->GetQueuedCount(), 0);
}

}  // namespace
}  // namespace decaltest
