/*
 * Gives tests a play field with creatures in a known state. Construction writes a picture or atlas
 * for each named animation, then opens the harness. The spawn helpers build on each other: one
 * creates and starts a creature, the next runs the world until it moves, the last places and stuns
 * it. A failed creation passes up through them as nullptr, so callers must check the result.
 */
#include "ZibbleWorld.h"

#include <cstring>
#include <string>

#include "globals/Globals.h"
#include "support/Fixtures.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace zibbletest {

namespace {

void WriteCreatureAssets(const testsupport::TempDir& dir) {
  FillAssetDirectories();
  for (int type = 0; type < kNumZibbleTypes; ++type) {
    for (int slot = 0; slot < kNumZibbleAnimSlots; ++slot) {
      // A slot without a name has nothing to draw and gets no file. A name containing ".png" is a
      // single picture; any other is an atlas.
      const char* name = GetZibbleAnimInfo(static_cast<eZibbleType>(type), slot).m_szName;
      if (!name) continue;
      if (std::strstr(name, ".png")) {
        testsupport::writePng(dir, std::string(ZidOda::g_szAppImageResDir) + "/" + name, 8, 16);
        continue;
      }
      testsupport::AtlasSpec spec;
      // For a name "walk" the prefix is "walk_" and the atlas goes to "walk.plist" in the sheet
      // directory.
      spec.prefix = std::string(name) + "_";
      spec.frames = kAtlasFrames;
      testsupport::writeAtlas(dir, std::string(ZidOda::g_szAppSheetResDir) + "/" + name + ".plist", spec);
    }
  }
}

}  // namespace

ZibbleWorld::ZibbleWorld() {
  // The files must be on disk before the harness opens and anything looks for them.
  WriteCreatureAssets(assets);
  OpenHarness();
}

CZibble* ZibbleWorld::Spawn(eZibbleType type, float delay) {
  CZibble* zibble = zibbles->CreateZibble(type, delay);
  if (!zibble) return nullptr;
  layer->addChild(zibble);
  zibble->Start();
  return zibble;
}

CZibble* ZibbleWorld::SpawnMoving(eZibbleType type) {
  CZibble* zibble = Spawn(type);
  if (!zibble) return nullptr;
  // A timeout only records a failure: the creature is still returned, in whatever state it
  // reached.
  EXPECT_TRUE(RunUntil([&] { return zibble->GetState() == CZibble::kStateMove; }, 5)) << type;
  return zibble;
}

CZibble* ZibbleWorld::StunnedAt(eZibbleType type, engine::Vec2 design) {
  CZibble* zibble = SpawnMoving(type);
  if (!zibble) return nullptr;
  zibble->SetPos(design);
  zibble->Stun();
  EXPECT_TRUE(RunUntil([&] { return zibble->GetState() == CZibble::kStateStunned; }, 1));
  return zibble;
}

engine::Vec2 ZibbleWorld::TouchOn(const CZibble* zibble) {
  const CMobSpriteSheet* anim = zibble->GetAnimation(zibble->GetCurAnim());
  if (!anim) return {-1000, -1000};
  // Engine y runs up and touch y runs down, so y is flipped: with a height of 1024, a sprite at y
  // 300 is touched at 724.
  return {anim->getPositionX(), static_cast<float>(ZidOda::g_nHeight) - anim->getPositionY()};
}

int ZibbleWorld::CountListed(eZibbleType type) const {
  int count = 0;
  for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
    if (zibbles->GetZibble(i)->GetType() == type) ++count;
  }
  return count;
}

}  // namespace zibbletest
