/*
 * Builds a small running game around the zibble manager so that tests can spawn creatures and step
 * time by hand. The constructor writes the asset files before it makes the harness that uses them;
 * SetUp then resets the game's globals and ties the manager to a layer's schedule. Stepping the
 * harness therefore drives the manager, and the spawning helpers rely on that to wait for a state.
 */
#include "ZibbleWorld.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Globals.h"
#include "RewardInfo.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/Fixtures.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace zibbletest {

namespace {

// The directories are filled first because the paths below are built from them. A name containing
// .png becomes one image; another name becomes an atlas whose frame names start with that name and
// an underscore.
void WriteCreatureAssets(const testsupport::TempDir& dir) {
  FillAssetDirectories();
  for (int type = 0; type < kNumZibbleTypes; ++type) {
    for (int slot = 0; slot < kNumZibbleAnimSlots; ++slot) {
      const char* name = GetZibbleAnimInfo(static_cast<eZibbleType>(type), slot).m_szName;
      if (!name) continue;
      if (std::strstr(name, ".png")) {
        testsupport::writePng(dir, std::string(ZidOda::g_szAppImageResDir) + "/" + name, 8, 16);
        continue;
      }
      testsupport::AtlasSpec spec;
      spec.prefix = std::string(name) + "_";
      spec.frames = kAtlasFrames;
      testsupport::writeAtlas(dir, std::string(ZidOda::g_szAppSheetResDir) + "/" + name + ".plist", spec);
    }
  }
}

testsupport::HarnessConfig Config(const testsupport::TempDir& dir) {
  testsupport::HarnessConfig config;
  config.winW = 576;
  config.winH = 768;
  config.resourceRoot = dir.path();
  return config;
}

}  // namespace

ZibbleWorld::ZibbleWorld() {
  WriteCreatureAssets(assets);
  harness = std::make_unique<testsupport::Harness>(Config(assets));
}

ZibbleWorld::~ZibbleWorld() = default;

void ZibbleWorld::SetUp() {
  using namespace ZidOda;
  FillAssetDirectories();
  g_nWidth = g_nContentWidth = 576;
  g_nHeight = g_nContentHeight = 768;
  g_fContentScaleX = g_fContentScaleY = kScale;
  g_fCommonScaleX = g_fCommonScaleY = kScale;
  g_fPosScaleX = g_fPosScaleY = kScale;

  // Globals outlive a single test, so leftovers from the one before are cleared here.
  g_eGameMode = eGameModeStory;
  g_nHealthLeft = 100;
  g_bGameOver = false;
  g_nCoins = 0;
  g_nTotalZibbles = g_nDeadZibbles = g_nTotalDeadZibbles = 0;
  g_fScreenShakeTime = 0;
  g_bMothershipActive = false;
  InitRewardInfo();
  srand48(11);
  MobRandInit();

  scene = engine::Scene::create();
  root = engine::Node::create();
  layer = engine::Node::create();
  scene->addChild(root);
  root->addChild(layer, 101);
  engine::Director::get().runWithScene(scene);
  manager = CZibbleManager::GetManager();
  manager->Init(layer);
  layer->schedule("zibbles", [this](float dt) { manager->update(dt); });
}

// Runs before the fixture's destructor, so the harness still exists while the zibbles are removed.
void ZibbleWorld::TearDown() { manager->RemoveAll(); }

void ZibbleWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) harness->step(kDt);
}

// Adding 0.5 rounds to the nearest frame: 0.5 s gives 15 frames, even if the division lands just
// under 15.
void ZibbleWorld::Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

bool ZibbleWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  return harness->runUntil(pred, maxSeconds, kDt);
}

CZibble* ZibbleWorld::Spawn(eZibbleType type, float delay) {
  CZibble* zibble = manager->CreateZibble(type, delay);
  if (!zibble) return nullptr;
  layer->addChild(zibble);
  zibble->Start();
  return zibble;
}

CZibble* ZibbleWorld::SpawnMoving(eZibbleType type) {
  CZibble* zibble = Spawn(type);
  if (!zibble) return nullptr;
  // A timeout records a failure but does not stop the test, and the zibble is still returned.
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

// Node y runs upwards, so it is subtracted from the height: 200 becomes 568. Without an animation
// the point lies far off the screen.
engine::Vec2 ZibbleWorld::TouchOn(const CZibble* zibble) {
  const CMobSpriteSheet* anim = zibble->GetAnimation(zibble->GetCurAnim());
  if (!anim) return {-1000, -1000};
  return {anim->getPositionX(), static_cast<float>(ZidOda::g_nHeight) - anim->getPositionY()};
}

int ZibbleWorld::CountListed(eZibbleType type) const {
  int count = 0;
  for (int i = 0; i < manager->GetZibbleCount(); ++i) {
    if (manager->GetZibble(i)->GetType() == type) ++count;
  }
  return count;
}

}  // namespace zibbletest
