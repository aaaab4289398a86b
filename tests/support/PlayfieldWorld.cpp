/*
 * Builds and drives a small running scene for tests. The harness has to be opened first; SetUp
 * then writes the globals and builds the node tree. After that each harness step runs the play
 * layer's scheduled callback, which ends in the virtual UpdateField.
 */
#include "support/PlayfieldWorld.h"

#include <cstdlib>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "play/RewardInfo.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace testsupport {

void PlayfieldWorld::SetScreenGlobals() {
  using namespace ZidOda;
  FillAssetDirectories();
  g_nWidth = g_nContentWidth = kWidth;
  g_nHeight = g_nContentHeight = kHeight;
  g_fContentScaleX = g_fContentScaleY = kScale;
  g_fCommonScaleX = g_fCommonScaleY = kScale;
  g_fPosScaleX = g_fPosScaleY = kScale;
}

void PlayfieldWorld::SetLevelGlobals() {
  g_eGameMode = eGameModeStory;
  g_nHealthLeft = 100;
  g_bGameOver = false;
  g_nCoins = 0;
  g_nTotalZibbles = g_nDeadZibbles = g_nTotalDeadZibbles = 0;
  g_fScreenShakeTime = 0;
  g_bMothershipActive = false;
  InitRewardInfo();
  // A fixed seed gives the drand48 family the same sequence in each test.
  srand48(11);
  MobRandInit();
}

void PlayfieldWorld::OpenHarness(const std::string& resourceRoot) {
  HarnessConfig config;
  config.winW = kWidth;
  config.winH = kHeight;
  config.resourceRoot = resourceRoot.empty() ? assets.path() : resourceRoot;
  harness = std::make_unique<Harness>(config);
}

void PlayfieldWorld::SetUp() {
  SetScreenGlobals();
  SetLevelGlobals();
  BuildField();
}

void PlayfieldWorld::BuildField() {
  scene = engine::Scene::create();
  root = engine::Node::create();
  layer = engine::Node::create();
  scene->addChild(root);
  root->addChild(layer, CSceneGame::kZibbleLayerZ);
  engine::Director::get().runWithScene(scene);
  zibbles = CZibbleManager::GetManager();
  zibbles->Init(layer);
  // Going through the virtual UpdateField lets a derived fixture update more than the zibbles. The
  // callback holds this, so it must not run once the fixture is gone.
  layer->schedule("play", [this](float dt) { UpdateField(dt); });
}

void PlayfieldWorld::UpdateField(float dt) { zibbles->update(dt); }

void PlayfieldWorld::TearDown() { zibbles->RemoveAll(); }

void PlayfieldWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) harness->step(kDt);
}

void PlayfieldWorld::Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

bool PlayfieldWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  return harness->runUntil(pred, maxSeconds, kDt);
}

}  // namespace testsupport
