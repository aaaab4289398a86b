/*
 * Loads sprite atlases, each a plist of frame records plus an image, into the shared frame cache
 * and looks frames up by name. Loading picks the texture, parses the records and marks the sheet
 * as loaded, and a sheet so marked is not read again. Removal clears that mark, while frames still
 * held by sprites stay usable. Tests write their atlases into the fixture's directory and reach
 * the cache through its singleton.
 */
#include "MediaTest.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// Wraps frame records in the smallest complete atlas document. The metadata dictionary is present
// even when empty, so these plists name no texture unless the caller supplies one.
std::string plistWith(const std::string& frames, const std::string& metadata = "") {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

class SpriteFrameCacheTest : public MediaTest {
 protected:
  SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, ReadsFrameRecordsOfEveryFormat) {
  // One raw record and the values it has to produce, whichever key names the format uses.
  struct Case {
    const char* what;
    std::string record;
    engine::Rect rect;
    bool rotated;
    engine::Vec2 offset;
    engine::Size source;
  };
  // The three formats spell the same facts differently. In the first, an original width of -16
  // must be read as 16. In the second, the size stays {10,12} although the frame is rotated, and
  // spaces inside the braces are accepted. In the third, the source size comes from
  // spriteSourceSize {7,9} and not from spriteSize {5,6}.
  const Case cases[] = {
      {"format 0",
       "<key>x</key><integer>4</integer><key>y</key><integer>6</integer><key>width</key><integer>10</integer>"
       "<key>height</key><integer>12</integer><key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
       "<key>originalWidth</key><integer>-16</integer><key>originalHeight</key><integer>20</integer>",
       {4, 6, 10, 12}, false, {1.5f, -2}, {16, 20}},
      {"format 2 rotated",
       "<key>frame</key><string>{{2,3},{10,12}}</string><key>offset</key><string>{1,-1}</string>"
       "<key>rotated</key><true/><key>sourceColorRect</key><string>{{4,3},{10,12}}</string>"
       "<key>sourceSize</key><string>{ 16 , 20 }</string>",
       {2, 3, 10, 12}, true, {1, -1}, {16, 20}},
      {"format 3",
       "<key>textureRect</key><string>{{0,8},{5,6}}</string><key>spriteOffset</key><string>{0,2}</string>"
       "<key>textureRotated</key><false/><key>spriteSourceSize</key><string>{7,9}</string>"
       "<key>spriteSize</key><string>{5,6}</string><key>aliases</key><array/>",
       {0, 8, 5, 6}, false, {0, 2}, {7, 9}},
  };
  testsupport::writePng(dir, "assets/sheets/f.png", 32, 32);
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs its own plist name, because adding a path that is already loaded changes
    // nothing. The image is shared by all three.
    const std::string plist = "assets/sheets/f" + std::to_string(n++) + ".plist";
    dir.write(plist, plistWith("<key>only.png</key><dict>" + c.record + "</dict>"));
    std::string error;
    ASSERT_TRUE(cache.addSpriteFramesWithFile(plist, "assets/sheets/f.png", &error)) << c.what << ": " << error;
    // The frame name repeats in each sheet, so this lookup also shows that a later sheet replaces
    // an earlier frame of the same name.
    const SpriteFrame* f = cache.getSpriteFrame("only.png");
    ASSERT_TRUE(f) << c.what;
    EXPECT_EQ(f->getRect(), c.rect) << c.what;
    EXPECT_EQ(f->isRotated(), c.rotated) << c.what;
    EXPECT_EQ(f->getOffset(), c.offset) << c.what;
    EXPECT_EQ(f->getOriginalSize(), c.source) << c.what;
  }
}

TEST_F(SpriteFrameCacheTest, KeepsNamesAsWrittenAndFindsTheTextureBesideThePlist) {
  testsupport::AtlasSpec spec;
  spec.frames = 3;
  spec.reversed = true;
  spec.textureFileName = "renamed_by_packer.png";  // the sibling .png still wins
  testsupport::writeAtlas(dir, "assets/sheets/hi/zib.plist", spec);
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/hi/zib.plist"));
  EXPECT_EQ(cache.count(), 3u);
  SpriteFrame* first = cache.getSpriteFrame("frame_0001.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getRect(), engine::Rect(0, 0, 8, 8));
  // No texture path was passed, so the key found here proves that the image was derived from the
  // plist's own path by swapping the extension.
  EXPECT_EQ(engine::TextureCache::instance().find("assets/sheets/hi/zib.png"), first->getTexture());

  // Re-adding a loaded atlas changes nothing.
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/hi/zib.plist"));
  // Comparing pointers shows that the frame object itself survived, which an equal but rebuilt
  // frame would not.
  EXPECT_EQ(cache.getSpriteFrame("frame_0001.png"), first);
}

TEST_F(SpriteFrameCacheTest, UsesTheMetadataTextureWhenNoSiblingImageExists) {
  testsupport::AtlasSpec spec;
  spec.textureFileName = "packed.png";
  // Only the plist is written under the name a, so there is no a.png and the lookup has to fall
  // back to the metadata name, taken relative to the plist's directory.
  dir.write("assets/sheets/a.plist", testsupport::atlasPlist(spec));
  testsupport::writePng(dir, "assets/sheets/packed.png", 32, 8);
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/a.plist"));
  EXPECT_EQ(cache.getSpriteFrame("frame_0002.png")->getTexture()->getKey(), dir.file("assets/sheets/packed.png"));
}

TEST_F(SpriteFrameCacheTest, BrokenAtlasesAddNothing) {
  // A valid image sits beside the broken plist, so a missing texture cannot be the cause of the
  // failures in the loop.
  testsupport::writePng(dir, "assets/sheets/x.png", 8, 8);
  const std::string full = testsupport::atlasPlist();
  const struct { const char* what; std::string plist; } cases[] = {
      {"cut off", full.substr(0, full.size() - 40)},
      {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
      {"frames not a dictionary", "<plist><dict><key>frames</key><array/></dict></plist>"},
      {"bad rectangle", plistWith("<key>a.png</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>")},
      {"negative rectangle", plistWith("<key>a.png</key><dict><key>frame</key><string>{{-1,2},{3,3}}</string></dict>")},
      {"record without rectangle", plistWith("<key>a.png</key><dict><key>rotated</key><true/></dict>")},
  };
  for (const auto& c : cases) {
    // The same path is rewritten for each case. That works because a failed load does not mark the
    // sheet as loaded, so the next call reads the new content.
    dir.write("assets/sheets/x.plist", c.plist);
    std::string error;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("assets/sheets/x.plist", &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_FALSE(cache.isSheetLoaded("assets/sheets/x.plist")) << c.what;
  }
  EXPECT_FALSE(cache.addSpriteFramesWithFile("assets/sheets/none.plist"));
  dir.write("assets/sheets/notex.plist", testsupport::atlasPlist());
  EXPECT_FALSE(cache.addSpriteFramesWithFile("assets/sheets/notex.plist"));  // no image beside it
  // The count covers all the failures above, including the last atlas, whose records are valid but
  // whose image is absent.
  EXPECT_EQ(cache.count(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovesBySheetAndUnusedWhileSpritesKeepTheirFrames) {
  testsupport::AtlasSpec a, b;
  // Different prefixes keep the two sheets' frame names from replacing each other in the one
  // cache.
  a.prefix = "a_";
  b.prefix = "b_";
  testsupport::writeAtlas(dir, "assets/sheets/a.plist", a);
  testsupport::writeAtlas(dir, "assets/sheets/b.plist", b);
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/a.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/b.plist"));
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("a_0002.png");
  ASSERT_TRUE(sprite);
  // This reference keeps the sprite alive across the drain() calls below, and it is given back by
  // release() near the end.
  sprite->retain();

  cache.removeSpriteFramesFromFile("assets/sheets/a.plist");
  EXPECT_EQ(cache.getSpriteFrame("a_0002.png"), nullptr);
  EXPECT_TRUE(cache.getSpriteFrame("b_0001.png"));
  EXPECT_FALSE(cache.isSheetLoaded("assets/sheets/a.plist"));
  drain();
  // The cache no longer knows the frame, so the quad depends on the reference the sprite holds.
  EXPECT_EQ(draw(sprite).quads.size(), 1u);  // the removed frame still draws

  // Unused frames go, and their atlas then loads again in full.
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/a.plist"));
  SpriteFrame* shown = cache.getSpriteFrame("a_0001.png");
  // The sprite moves from the old frame of the removed sheet to one of the newly loaded frames,
  // which makes a_0001 the frame in use and leaves a_0002 without a user.
  sprite->setDisplayFrame(shown);
  drain();
  cache.removeUnusedSpriteFrames();
  EXPECT_EQ(cache.getSpriteFrame("a_0001.png"), shown);
  EXPECT_EQ(cache.getSpriteFrame("a_0002.png"), nullptr);
  // Losing even one frame ends the sheet's loaded state. If it stayed marked, the next add would
  // be skipped and a_0002 could not come back.
  EXPECT_FALSE(cache.isSheetLoaded("assets/sheets/a.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("assets/sheets/a.plist"));
  EXPECT_TRUE(cache.getSpriteFrame("a_0002.png"));
  sprite->release();

  cache.removeSpriteFrames();
  EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
