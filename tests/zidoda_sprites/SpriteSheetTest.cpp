/*
 * Creates sheets from atlases, single images and damaged files, and checks frame order, choice of
 * directory, and lifetime. Tests write their files into the temp directory and then load them
 * through create or the CreateAnimation factories. Where the frame-list cache could change the
 * result, the same checks run with g_bSupportFrameLists off and then on. The engine's sprite frame
 * cache holds frames by name across loads, so it has to be emptied before the same names are
 * loaded with other contents.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "SpritesTest.h"
#include "engine/CallFunc.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobFramework.h"

namespace {

class SpriteSheet : public SpritesTest {
 protected:
  // The x of each frame's rectangle in the atlas texture, in the sheet's order.
  static std::vector<float> frameXs(const CMobSpriteSheet* sheet) {
    // Atlas frames are 8 pixels wide in one row, so x divided by 8 tells which picture stands at
    // each place.
    std::vector<float> xs;
    for (const engine::SpriteFrame* f : sheet->getFrames()) xs.push_back(f->getRect().minX());
    return xs;
  }

  static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
};

TEST_F(SpriteSheet, FramesComeInByteWiseOrderOfTheirNames) {
  // Ten frames listed from 0010 down to 0001.
  testsupport::AtlasSpec ten;
  ten.frames = 10;
  // Picture 0001 still lies at x 0, so a sheet in name order reads 0, 8, up to 72, while one left
  // in listing order would start at 72.
  ten.reversed = true;
  testsupport::writeAtlas(dir, sheetPath("ten.plist"), ten);
  // Listed as e-acute, "B", "a" (at x 0, 8, 16): byte order is "B" < "a" < 0xC3.
  testsupport::AtlasSpec three;
  three.frames = 3;
  three.prefix = "X";
  std::string plist = testsupport::atlasPlist(three);
  // Names are compared as unsigned bytes: 0xC3 is 195 and comes after "a" (97). Compared as signed
  // chars it would be -61 and come first. The expected x order is therefore 8 ("B"), 16 ("a"), 0.
  replaceAll(plist, "X0001.png", "\xC3\xA9.png");
  replaceAll(plist, "X0002.png", "B.png");
  replaceAll(plist, "X0003.png", "a.png");
  // The plist was edited after it was made, so it and its texture are written one by one here
  // instead of through writeAtlas. Three frames of 8 pixels need a width of 24.
  testsupport::writePng(dir, sheetPath("names.png"), 24, 8);
  dir.write(sheetPath("names.plist"), plist);
  testsupport::writePng(dir, sheetPath("other.png"), 80, 8);

  const std::vector<float> tenXs = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72};
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "through the frame-list cache" : "read directly");
    ZidOda::g_bSupportFrameLists = cached;
    CMobSpriteSheet* sheet = CMobSpriteSheet::create(sheetPath("ten.plist").c_str(), nullptr);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(frameXs(sheet), tenXs);
    // A new sheet shows its first frame before any call to play.
    EXPECT_EQ(sheet->getDisplayFrame(), sheet->getFrames().front());
    EXPECT_EQ(sheet->getCurFrame(), 1);
    CMobSpriteSheet* names = CMobSpriteSheet::create(sheetPath("names.plist").c_str(), nullptr);
    ASSERT_TRUE(names);
    EXPECT_EQ(frameXs(names), (std::vector<float>{8, 16, 0}));
  }
  // Four sheets came from two plists, so the cache holds two lists.
  EXPECT_EQ(CMobFrameList::GetManager()->GetCount(), 2);

  // An explicit texture file: same order, frames on that texture.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  // The frames cached by the loop belong to the texture of ten.plist. With them gone, the same
  // names can be bound to other.png.
  CMobSpriteSheet* sheet = CMobSpriteSheet::create(sheetPath("ten.plist").c_str(), sheetPath("other.png").c_str());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(frameXs(sheet), tenXs);
  EXPECT_EQ(sheet->getTexture()->getPixelsWide(), 80);
}

TEST_F(SpriteSheet, FilesThatCannotBeLoadedGiveASheetWithoutFrames) {
  const std::string png = testsupport::pngBytes(16, 8);
  const std::string atlas = testsupport::atlasPlist();
  // Each bad file breaks a different step: half an image, half a plist, a well-formed plist
  // without frames, and a good plist whose texture ends after 30 bytes, inside the PNG header
  // chunk. cut.plist and noframes.plist get an intact texture, so the plist alone can be the
  // cause.
  dir.write(imagePath("cut.png"), png.substr(0, png.size() / 2));
  dir.write(sheetPath("cut.plist"), atlas.substr(0, atlas.size() / 2));
  dir.write(sheetPath("cut.png"), png);
  dir.write(sheetPath("noframes.plist"), "<plist><dict><key>metadata</key><dict/></dict></plist>");
  dir.write(sheetPath("noframes.png"), png);
  dir.write(sheetPath("badtex.plist"), atlas);
  dir.write(sheetPath("badtex.png"), png.substr(0, 30));

  const std::string files[] = {imagePath("none.png"),       imagePath("cut.png"),
                               sheetPath("none.plist"),     sheetPath("cut.plist"),
                               sheetPath("noframes.plist"), sheetPath("badtex.plist")};
  for (bool cached : {false, true}) {
    ZidOda::g_bSupportFrameLists = cached;
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      CMobSpriteSheet* sheet = CMobSpriteSheet::create(file.c_str(), nullptr);
      // A failed load still returns a sheet, unlike CMobSprite::create, which returns null.
      // Callers learn of the failure from a frame count of 0 or from play returning false.
      ASSERT_TRUE(sheet);
      EXPECT_TRUE(sheet->getFrames().empty());
      EXPECT_EQ(sheet->getFrameCount(), 0);
      EXPECT_FALSE(sheet->play(eAnimPlayLoop, 15, -1));
      EXPECT_FALSE(sheet->isUpdateScheduled());
      // A sheet without frames has no frame 1 to clamp to and none to advance to. These calls must
      // leave it empty, and drawing it must add no quad.
      sheet->setFrame(1);
      sheet->update(1.0f);
      EXPECT_EQ(sheet->getDisplayFrame(), nullptr);
      EXPECT_TRUE(draw(sheet).quads.empty());
    }
  }
  // The image that failed is named in the last-error record.
  CMobSpriteSheet::create(imagePath("none.png").c_str(), nullptr);
  // The value is 1 for a failed load, and the text is the path exactly as it was passed in.
  EXPECT_EQ(ZidOda::g_nLastErrorValue, 1);
  EXPECT_EQ(std::string(ZidOda::g_szLastErrorStr), imagePath("none.png"));
}

TEST_F(SpriteSheet, AnImageMakesAOneFrameSheet) {
  testsupport::writePng(dir, imagePath("coin.png"), 12, 10);
  CMobSpriteSheet* sheet = CMobSpriteSheet::create(imagePath("coin.png").c_str(), nullptr);
  ASSERT_TRUE(sheet);
  // Keeps the sheet alive through the drain, which would otherwise take it along with the
  // temporaries. The release at the end of the test pairs with this.
  sheet->retain();
  drain();  // the sprite the frame came from goes; the sheet keeps the frame
  ASSERT_EQ(sheet->getFrameCount(), 1);
  EXPECT_EQ(sheet->getContentSize(), engine::Size(12, 10));
  // With one frame there is nowhere to turn, so the sheet must stay on 1 and not step to 0 or 2.
  ASSERT_TRUE(sheet->play(eAnimPlayPingPong, 0, 0));
  sheet->update(1.0f / 30);
  EXPECT_EQ(sheet->getCurFrame(), 1);
  EXPECT_EQ(draw(sheet).quads.at(0).texture, dir.file(imagePath("coin.png")));
  sheet->release();
}

TEST_F(SpriteSheet, FactoriesPickTheDirectoryByKind) {
  using namespace ZidOda;
  testsupport::AtlasSpec spec;
  spec.frames = 2;
  testsupport::writeAtlas(dir, sheetPath("fire.plist"), spec);
  testsupport::writePng(dir, imagePath("star.png"), 6, 6);
  // The same names again with other sizes: 2 or 4 frames and 6 by 6 or 9 by 9 pixels tell which
  // directory a sheet was loaded from.
  testsupport::writeAtlas(dir, "content/sheets/fire.plist", {});  // 4 frames
  testsupport::writePng(dir, "content/images/star.png", 9, 9);

  // The extension decides between the sheet and the image directory, so a bare file name is
  // enough.
  CMobSpriteSheet* atlas = CreateAnimation("fire.plist", false);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->getFrameCount(), 2);
  CMobSpriteSheet* image = CreateAnimation("star.png", true);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getContentSize(), engine::Size(6, 6));
  // An extension that is neither atlas nor image gives null, as do a null name and one of 304
  // characters. This differs from create, which returns an empty sheet for a file it cannot load.
  EXPECT_EQ(CreateAnimation("intro.bik", false), nullptr);
  EXPECT_EQ(CMobSpriteAnimation::CreateAnimation("intro.bik", true, false), nullptr);
  EXPECT_EQ(CreateAnimation(nullptr, false), nullptr);
  EXPECT_EQ(CreateAnimation((std::string(300, 'n') + ".png").c_str(), false), nullptr);

  // Game content: its own directories once set, the application's until then.
  EXPECT_EQ(CMobSpriteAnimation::CreateAnimation("fire.plist", false, true)->getFrameCount(), 2);
  std::snprintf(g_szGameSheetResDir, sizeof(g_szGameSheetResDir), "content/sheets");
  std::snprintf(g_szGameImageResDir, sizeof(g_szGameImageResDir), "content/images");
  engine::SpriteFrameCache::instance().removeSpriteFrames();  // both atlases name frame_0001.png ...
  EXPECT_EQ(CMobSpriteAnimation::CreateAnimation("fire.plist", false, true)->getFrameCount(), 4);
  EXPECT_EQ(CMobSpriteAnimation::CreateAnimation("star.png", false, true)->getContentSize(), engine::Size(9, 9));
  // With both flags set, the application's directory wins over the game's: 6 by 6, not 9 by 9.
  EXPECT_EQ(CMobSpriteAnimation::CreateAnimation("star.png", true, true)->getContentSize(), engine::Size(6, 6));
}

TEST_F(SpriteSheet, RemoveObjectItselfEndsASequence) {
  testsupport::writeAtlas(dir, sheetPath("pop.plist"), {});
  engine::Scene* scene = engine::Scene::create();
  engine::Director::get().runWithScene(scene);
  CMobSpriteSheet* sheet = CMobSpriteSheet::create(sheetPath("pop.plist").c_str(), nullptr);
  ASSERT_TRUE(sheet);
  scene->addChild(sheet);
  ASSERT_TRUE(sheet->play(eAnimPlayLoop, 0, -1));
  // The sheet removes itself from inside its own running action, so it has to outlive that call
  // and still be gone when the step ends. The lambda holds a plain pointer and does not keep it
  // alive.
  sheet->runAction(engine::CallFunc::create([sheet] { sheet->removeObjectItself(); }));
  const uint32_t withSheet = ZidOda::g_dwTextureMemory;
  engine::Director::get().step(1.0f / 60);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // The default atlas has 4 frames of 8 by 8, a texture of 32 by 8 at 4 bytes a pixel. Those 1024
  // bytes come off the counter when the sheet is destroyed, within the same step.
  EXPECT_EQ(ZidOda::g_dwTextureMemory, withSheet - 32 * 8 * 4);  // destroyed
}

}  // namespace
