/*
 * Exercises three separate framework services: the last-error slot, the purge of the engine caches
 * and the reading of shader text. The error slot is shared state that keeps its value until the
 * next set, while the purge works on singleton caches that have to be refilled for each case. The
 * cache and shader tests need a live Harness; the error test runs without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/internal/AutoreleasePool.h"
#include "engine/FontCache.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/Fixtures.h"
#include "support/Harness.h"
#include "zidoda/MobFramework.h"

using namespace ZidOda;

TEST(Framework, LastErrorIsBoundedAndNullSafe) {
  MobSetLastError(7, "missing.png");
  char out[kMobLastErrorSize] = "x";
  EXPECT_EQ(MobGetLastError(out), 7);
  EXPECT_STREQ(out, "missing.png");
  EXPECT_EQ(MobGetLastError(nullptr), 7);  // number only

  // A null text replaces the stored one with an empty string, so "missing.png" must not survive
  // next to the new number.
  MobSetLastError(1, nullptr);
  EXPECT_EQ(MobGetLastError(out), 1);
  EXPECT_STREQ(out, "");

  const std::string longText(400, 'a');
  MobSetLastError(2, longText.c_str());
  EXPECT_EQ(MobGetLastError(out), 2);
  // Text that is too long is cut, not refused, and the last place stays free for the terminator.
  EXPECT_EQ(std::string(out), longText.substr(0, kMobLastErrorSize - 1));
}

TEST(Framework, PurgeBitsAreIndependent) {
  testsupport::Harness harness;
  testsupport::TempDir dir;
  const std::string png = testsupport::writePng(dir, "a.png", 4, 4);
  const std::string fnt = testsupport::writeFont(dir, "f.fnt");

  // Puts an entry in each of the three caches. An ASSERT that fails in here leaves only the
  // lambda, not the test.
  auto load = [&] {
    engine::Texture* tex = engine::TextureCache::instance().addImage(png);
    ASSERT_NE(tex, nullptr);
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(tex, engine::Rect(0, 0, 4, 4)), "frame");
    ASSERT_NE(engine::FontCache::instance().font(fnt), nullptr);
  };
  struct Case {
    int flags;
    bool framesGone, texturesGone, fontsGone;
  };
  // Bit 1 drops sprite frames, bit 2 textures and bit 4 fonts, so 5 = 1 + 4 must spare the
  // textures.
  const Case cases[] = {{1, true, false, false}, {2, false, true, false}, {4, false, false, true},
                        {5, true, false, true},  {7, true, true, true},   {0, false, false, false}};
  for (const Case& c : cases) {
    load();
    MobPurgeData(c.flags);
    // Comparing two booleans checks both directions: a cache whose bit is off must still hold its
    // entry.
    EXPECT_EQ(engine::SpriteFrameCache::instance().count() == 0, c.framesGone) << c.flags;
    EXPECT_EQ(engine::TextureCache::instance().count() == 0, c.texturesGone) << c.flags;
    EXPECT_EQ(engine::FontCache::instance().size() == 0, c.fontsGone) << c.flags;
    // Empties all the caches and lets go of autoreleased objects, so the next case starts from
    // what load() adds.
    MobPurgeData(7);
    engine::AutoreleasePool::get().drain();
  }
}

TEST(Framework, ShaderDataIsTheWholeFileOrNull) {
  testsupport::TempDir root;
  // The file is in place before the Harness takes the directory as its resource root. As root is
  // declared first, it also outlives the Harness.
  root.write("assets/shaders/blur.fsh", "void main() {}\n// end\n");
  testsupport::HarnessConfig config;
  config.resourceRoot = root.path();
  testsupport::Harness harness(config);

  const char* text = MobGetShaderData("assets/shaders/blur.fsh");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "void main() {}\n// end\n");
  EXPECT_EQ(MobGetShaderData("assets/shaders/missing.fsh"), nullptr);
  EXPECT_EQ(MobGetShaderData(nullptr), nullptr);
}
