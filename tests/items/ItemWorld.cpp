/*
 * Builds a play field with live items for the tests to act on. SetUp prepares the screen and
 * globals, then the field, and only then hands the field's root and layer to the item manager.
 * Each frame the base field moves first and the items after it, and TearDown removes the items
 * while the field they sit in still exists. The sound query reads the harness's recorded audio
 * log.
 */
#include "ItemWorld.h"

#include "globals/Globals.h"
#include "items/PowerUpCatalog.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/headless/RecordingAudio.h"
#include "zidoda/MobLayout.h"

namespace itemtest {

float S(float c) { return static_cast<float>(MobScaleCoord(c, kScale)); }

// The y axis is flipped: a larger design y gives a smaller engine y.
engine::Vec2 Design(float x, float y) { return {S(x), kHeight - S(y)}; }

void SetUpScreen() {
  engine::Director::get().createView(kWidth, kHeight);
  testsupport::PlayfieldWorld::SetScreenGlobals();
  BuildSoundTable();
  testsupport::PlayfieldWorld::SetLevelGlobals();
  // These two come after SetLevelGlobals so that they stand whatever it wrote.
  g_nLevelReached = 49;
  g_nCrystals = 0;
}

ItemWorld::ItemWorld() { OpenHarness(POGWUMP_GENERATED_ASSET_ROOT); }

void ItemWorld::SetUp() {
  SetUpScreen();
  // Entries logged during screen setup are dropped, so IsLooping searches only what the test
  // itself causes.
  harness->audio().clearLog();
  BuildField();
  items = CPowerUpManager::GetManager();
  items->init(root, layer, g_sPowerUpCatalog, kNumPowerUpTypes);
}

void ItemWorld::UpdateField(float dt) {
  PlayfieldWorld::UpdateField(dt);
  items->update(dt);
}

void ItemWorld::TearDown() {
  items->RemoveAll();
  PlayfieldWorld::TearDown();
}

CPowerUp* ItemWorld::FirstFree(ePowerUpType type) const {
  for (int i = 0; i < items->GetItemCount(); ++i) {
    CPowerUp* item = items->GetItem(i);
    if (item->GetType() == type && !item->IsActive()) return item;
  }
  return nullptr;
}

CPowerUp* ItemWorld::Drop(ePowerUpType type, engine::Vec2 where) {
  // Looked up before activation because FirstFree skips active items. The returned item is the
  // dropped one only while ActivatePowerUp also takes the first free one.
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
  zibble->SetPos(design);
  return zibble;
}

bool ItemWorld::IsLooping(const std::string& file) const {
  const engine::RecordingAudio& audio = harness->audio();
  for (const auto& entry : audio.log()) {
    // A looped start in the log is not enough; the audio must still report that id as looping.
    if (entry.op == engine::RecordingAudio::Op::PlayEffect && entry.flag && entry.path.find(file) != std::string::npos &&
        audio.looping(entry.id))
      return true;
  }
  return false;
}

}  // namespace itemtest
