/*
 * Checks a manager that loads atlases and plain images into slots addressed by type and slot
 * number, and keeps them loaded until RemoveAll. Results are compared on two sides: the manager's
 * own flags and byte count, and the engine's texture and frame caches, where the data really
 * lives.
 */
#include <string>

#include "SpritesTest.h"
#include "engine/internal/MediaCaches.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "zidoda/CAnimationManager.h"
#include "zidoda/CMobSpriteSheet.h"

namespace {

class AnimationManager : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    testsupport::AtlasSpec spec;
    spec.frames = 5;  // texture 40 x 8
    spec.prefix = "walk_";
    testsupport::writeAtlas(dir, sheetPath("walk.plist"), spec);
    testsupport::writePng(dir, imagePath("idle.png"), 10, 10);
  }
  // Gives null when the texture is not in the cache, which is how the tests see that it was let
  // go.
  engine::Texture* cached(const std::string& path) { return engine::TextureCache::instance().find(path); }

  CAnimationManager* manager = CAnimationManager::GetManager();
};

TEST_F(AnimationManager, CachedAtlasesSurviveThePurgeUntilRemoveAll) {
  EXPECT_EQ(manager->CacheAnimation("walk.plist", 3, 2), 1);
  EXPECT_EQ(manager->CacheAnimation("idle.png", 3, 0), 1);
  EXPECT_TRUE(manager->IsCached(3, 2));
  EXPECT_TRUE(manager->IsCached(3, 0));
  EXPECT_EQ(manager->GetTextureBytes(), 40 * 8 * 2);  // plain images are not counted

  engine::purgeMediaCaches();  // nothing shows them, yet they stay loaded
  ASSERT_TRUE(cached(sheetPath("walk.png")));
  ASSERT_TRUE(cached(imagePath("idle.png")));
  CMobSpriteSheet* walk = manager->CreateAnimation("walk.plist", 3, 2);
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->getFrameCount(), 5);
  EXPECT_EQ(walk->getTexture(), cached(sheetPath("walk.png")));
  drain();

  manager->RemoveAll();
  EXPECT_FALSE(manager->IsCached(3, 2));
  EXPECT_FALSE(manager->IsCached(3, 0));
  EXPECT_EQ(manager->GetTextureBytes(), 0);
  EXPECT_EQ(cached(sheetPath("walk.png")), nullptr);  // let go and purged
  EXPECT_EQ(cached(imagePath("idle.png")), nullptr);
  // The atlas's frames must leave the frame cache along with its texture.
  EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrame("walk_0001.png"), nullptr);
}

TEST_F(AnimationManager, AFlaggedSlotAnswersWithoutTouchingTheCaches) {
  ASSERT_EQ(manager->CacheAnimation("walk.plist", 0, 7), 1);
  // Empties the list of requested names, so that a file looked up by the three calls below would
  // show.
  engine::FileUtils::instance().clearRequestedNames();
  const size_t textures = engine::TextureCache::instance().count();
  EXPECT_EQ(manager->CacheAnimation("walk.plist", 0, 7), 1);
  // A filled slot answers 1 before the name matters: null passes, and so does other.plist, which
  // was never written.
  EXPECT_EQ(manager->CacheAnimation(nullptr, 0, 7), 1);
  EXPECT_EQ(manager->CacheAnimation("other.plist", 0, 7), 1);
  EXPECT_TRUE(engine::FileUtils::instance().requestedNames().empty());
  EXPECT_EQ(engine::TextureCache::instance().count(), textures);
  EXPECT_EQ(manager->GetTextureBytes(), 40 * 8 * 2);
}

TEST_F(AnimationManager, FailuresLeaveTheSlotClearForALaterTry) {
  EXPECT_EQ(manager->CacheAnimation(nullptr, 1, 1), 0);
  EXPECT_EQ(manager->CacheAnimation("hop.plist", 1, 1), 0);
  EXPECT_EQ(manager->CacheAnimation("hop.png", 1, 2), 0);
  EXPECT_FALSE(manager->IsCached(1, 1));
  EXPECT_FALSE(manager->IsCached(1, 2));
  // walk.plist exists, so the index alone causes the 0. The pairs step outside at both ends: type
  // 13 and -1, slot 8 and -1. Slot 7 is accepted in the test above.
  for (auto [type, slot] : {std::pair{13, 0}, {-1, 0}, {0, 8}, {0, -1}})
    EXPECT_EQ(manager->CacheAnimation("walk.plist", type, slot), 0) << type << "," << slot;
  EXPECT_EQ(manager->GetTextureBytes(), 0);

  // The same names and slots succeed once the files exist, so a failed try leaves nothing behind
  // that blocks the next.
  testsupport::writeAtlas(dir, sheetPath("hop.plist"), {});
  testsupport::writePng(dir, imagePath("hop.png"), 4, 4);
  EXPECT_EQ(manager->CacheAnimation("hop.plist", 1, 1), 1);
  EXPECT_EQ(manager->CacheAnimation("hop.png", 1, 2), 1);
}

}  // namespace
