/*
 * Builds the small world the item tests run in: a screen with known globals, a scene of a root
 * with a play layer on top, and the zibble and item managers set up on it. One callback on the
 * layer updates both managers, so time passes for them only as the tests step the harness.
 * SetUpScreen has to come before the scene and the managers, and TearDown clears the managers,
 * which are reached through GetManager and not owned by the fixture. The helpers place items and
 * zibbles, run the clock and look up sounds.
 */
#include "ItemWorld.h"

#include <cstdlib>

#include "Globals.h"
#include "PowerUpCatalog.h"
#include "RewardInfo.h"
#include "SoundTable.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/headless/RecordingAudio.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace itemtest {

float S(float c) { return static_cast<float>(MobScaleCoord(c, kScale)); }

// Design y runs down from the top and engine y up from the bottom, so Design(0, 0) is the top left
// corner, {0, kHeight}.
engine::Vec2 Design(float x, float y) { return {S(x), kHeight - S(y)}; }

namespace {

testsupport::HarnessConfig Config() {
  testsupport::HarnessConfig config;
  config.winW = kWidth;
  config.winH = kHeight;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  return config;
}

}  // namespace

// Can be called again within a test to get the starting globals back, as the shop's table of
// refusals does for each case.
void SetUpScreen() {
  using namespace ZidOda;
  engine::Director::get().createView(kWidth, kHeight);
  g_nWidth = g_nContentWidth = kWidth;
  g_nHeight = g_nContentHeight = kHeight;
  g_fContentScaleX = g_fContentScaleY = kScale;
  g_fCommonScaleX = g_fCommonScaleY = kScale;
  g_fPosScaleX = g_fPosScaleY = kScale;
  FillAssetDirectories();
  BuildSoundTable();

  g_eGameMode = eGameModeStory;
  g_nLevelReached = 49;
  g_nHealthLeft = 100;
  g_bGameOver = false;
  g_nCoins = g_nCrystals = 0;
  g_nTotalZibbles = g_nDeadZibbles = g_nTotalDeadZibbles = 0;
  g_fScreenShakeTime = 0;
  g_bMothershipActive = false;
  InitRewardInfo();
  // A fixed seed, so that numbers drawn from this generator repeat from run to run.
  srand48(11);
  MobRandInit();
}

ItemWorld::ItemWorld() : harness(std::make_unique<testsupport::Harness>(Config())) {}

ItemWorld::~ItemWorld() = default;

void ItemWorld::SetUp() {
  SetUpScreen();
  harness->audio().clearLog();
  scene = engine::Scene::create();
  root = engine::Node::create();
  layer = engine::Node::create();
  scene->addChild(root);
  root->addChild(layer, 101);
  engine::Director::get().runWithScene(scene);
  zibbles = CZibbleManager::GetManager();
  items = CPowerUpManager::GetManager();
  zibbles->Init(layer);
  items->init(root, layer, g_sPowerUpCatalog, kNumPowerUpTypes);
  // Zibbles move first and the items follow, so within a frame the items see the zibbles' new
  // places.
  layer->schedule("play", [this](float dt) {
    zibbles->update(dt);
    items->update(dt);
  });
}

void ItemWorld::TearDown() {
  items->RemoveAll();
  zibbles->RemoveAll();
}

void ItemWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) harness->step(kDt);
}

// Adding a half rounds to the nearest frame; a quotient of 11.99 would otherwise lose one and give
// 11.
void ItemWorld::Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

bool ItemWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  return harness->runUntil(pred, maxSeconds, kDt);
}

CPowerUp* ItemWorld::FirstFree(ePowerUpType type) const {
  for (int i = 0; i < items->GetItemCount(); ++i) {
    CPowerUp* item = items->GetItem(i);
    if (item->GetType() == type && !item->IsActive()) return item;
  }
  return nullptr;
}

// Drops an item and lets play go on, or returns null when the manager refuses. The free item is
// looked up first because it no longer counts as free once activated. Resume is needed since a
// dropped item is held until then.
CPowerUp* ItemWorld::Drop(ePowerUpType type, engine::Vec2 where) {
  CPowerUp* item = FirstFree(type);
  if (!items->ActivatePowerUp(type, where)) return nullptr;
  items->Resume();
  return item;
}

CZibble* ItemWorld::MovingAt(eZibbleType type, engine::Vec2 design) {
  CZibble* zibble = zibbles->CreateZibble(type, 0);
  if (!zibble) return nullptr;
  layer->addChild(zibble);
  zibble->Start();
  EXPECT_TRUE(RunUntil([&] { return zibble->GetState() == CZibble::kStateMove; }, 5)) << type;
  // Placed only after its start is over, so that the way in cannot carry it off the spot. A
  // timeout is reported, but the zibble is still placed and returned.
  zibble->SetPos(design);
  return zibble;
}

bool ItemWorld::IsLooping(const std::string& file) const {
  const engine::RecordingAudio& audio = harness->audio();
  for (const auto& entry : audio.log()) {
    // Finds a looped play whose path contains the name and whose id still sounds. Since it
    // searches the log, a loop begun before clearLog would not be found.
    if (entry.op == engine::RecordingAudio::Op::PlayEffect && entry.flag && entry.path.find(file) != std::string::npos &&
        audio.looping(entry.id))
      return true;
  }
  return false;
}

}  // namespace itemtest
