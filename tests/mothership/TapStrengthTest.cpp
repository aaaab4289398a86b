// Taps on the ship with a mallet or shoe in hand: stronger blows, each one used up.
#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "MothershipWorld.h"
#include "items/PowerUpCatalog.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace mothershiptest {
namespace {

class TapStrengthTest : public MothershipWorld {
 protected:
  void SetUp() override {
    MothershipWorld::SetUp();
    // The ship's own files first, the items' placeholder art behind them.
    engine::FileUtils::instance().setResourceRoots({assets.path(), POGWUMP_GENERATED_ASSET_ROOT});
    items = CPowerUpManager::GetManager();
    items->init(scene, layer, g_sPowerUpCatalog, kNumPowerUpTypes);
    layer->schedule("items", [this](float dt) { items->update(dt); });
  }
  void TearDown() override {
    items->RemoveAll();
    MothershipWorld::TearDown();
  }
  CPowerUpManager* items = nullptr;
};

TEST_F(TapStrengthTest, MalletHitsTwiceShoeThriceAndEachBlowIsCounted) {
  ASSERT_TRUE(LaunchIntoBattle());
  struct Case {
    ePowerUpType type;
    int door, strength;
  } const cases[] = {{ePowerUpMallet, 0, 2}, {ePowerUpShoe, 2, 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(items->ActivatePowerUp(c.type, engine::Vec2(300, 300))) << c.type;
    items->Resume();
    CPowerUp* item = items->GetActivePowerUp(c.type);
    ASSERT_NE(item, nullptr);
    TapPart(c.door);
    EXPECT_EQ(ship->GetDoorHits(c.door), c.strength) << c.type;
    TapScreen(engine::Vec2(1, 1));  // off the ship: not the ship's blow
    EXPECT_EQ(item->GetUses(), 1) << c.type;
    item->Stop();
  }
  TapPart(1);
  EXPECT_EQ(ship->GetDoorHits(1), 1);
}

}  // namespace
}  // namespace mothershiptest
