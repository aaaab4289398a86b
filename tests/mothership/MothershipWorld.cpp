#include "MothershipWorld.h"

#include <cstring>

#include "play/CZibble.h"
#include "globals/Globals.h"
#include "boss/MothershipHitAreas.h"
#include "sound/SoundTable.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/Fixtures.h"
#include "zidoda/MobAssetDirs.h"

namespace mothershiptest {

namespace {

// Touches that reach the game scene's layer under the ship.
class CountingLayer : public engine::Layer {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  // A tap adds one here, at its start. The pointer is null until SetUp aims it at touchesBelow,
  // hence the check.
  bool onTouchBegan(engine::Touch*) override {
    if (count) ++*count;
    return true;
  }
  int* count = nullptr;
};

// Holds the directory by reference, so the writer must not outlive it. An asset is left out when
// its path, including the resource directory and the slash, equals missing_; a bare file name does
// not match.
class AssetWriter {
 public:
  AssetWriter(const testsupport::TempDir& dir, std::string missing) : dir_(dir), missing_(std::move(missing)) {}

  void Image(const char* name, int w, int h) const {
    const std::string path = std::string(ZidOda::g_szAppImageResDir) + "/" + name;
    if (path != missing_) testsupport::writePng(dir_, path, w, h);
  }
  void Atlas(const std::string& name, const std::string& prefix, int frames) const {
    const std::string path = std::string(ZidOda::g_szAppSheetResDir) + "/" + name;
    if (path == missing_) return;
    testsupport::AtlasSpec spec;
    spec.prefix = prefix;
    spec.frames = frames;
    testsupport::writeAtlas(dir_, path, spec);
  }
  // "mothership.plist" with the door pictures, the spark and the gun damage frame.
  void ShipAtlas() const {
    const std::string path = std::string(ZidOda::g_szAppSheetResDir) + "/mothership.plist";
    if (path == missing_) return;
    std::vector<std::string> names;
    // Three doors in four states give 12 names, and the two below make 14, so the sheet written at
    // the end is 14 * 32 = 448 pixels wide and 32 high.
    for (int door = 1; door <= 3; ++door)
      for (const char* state : {"closed", "damaged1", "damaged2", "damaged3"})
        names.push_back("mothership_door" + std::to_string(door) + "_" + state + ".png");
    names.push_back("mothership_sparks.png");
    names.push_back("mothership_gun_damaged.png");
    testsupport::AtlasSpec spec;
    spec.prefix = "part_";
    spec.frames = static_cast<int>(names.size());
    spec.frameWidth = 32;
    spec.frameHeight = 32;
    std::string text = testsupport::atlasPlist(spec);
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string from = testsupport::atlasFrameName(spec, static_cast<int>(i) + 1);
      // The + binds before the == and that before the ?:, so the whole "frame:" name is compared.
      // With "frame:mothership_sparks.png" missing, the frame stays in the sheet as
      // "other_mothership_sparks.png"; the count and size hold, only the lookup by name fails.
      const std::string to = "frame:" + names[i] == missing_ ? "other_" + names[i] : names[i];
      text.replace(text.find(from), from.size(), to);
    }
    dir_.write(path, text);
    testsupport::writePng(dir_, std::string(ZidOda::g_szAppSheetResDir) + "/mothership.png", 32 * spec.frames, 32);
  }
  void Creatures() const {
    for (eZibbleType type : {eZibbleSaucer, eZibbleLaserShot}) {
      for (int slot = 0; slot < kNumZibbleAnimSlots; ++slot) {
        // A null name marks a slot without an animation. A name containing ".png" becomes a single
        // picture, while any other is the base name of an atlas of 12 frames.
        const char* name = GetZibbleAnimInfo(type, slot).m_szName;
        if (!name) continue;
        if (std::strstr(name, ".png")) Image(name, 8, 16);
        else Atlas(std::string(name) + ".plist", std::string(name) + "_", 12);
      }
    }
  }

 private:
  const testsupport::TempDir& dir_;
  std::string missing_;
};

}  // namespace

MothershipWorld::MothershipWorld(const std::string& missing) {
  FillAssetDirectories();
  const AssetWriter write(assets, missing);
  write.Image("mothership_base1.png", 800, 512);
  write.Image("mothership_base3.png", 800, 512);
  write.ShipAtlas();
  for (int door = 1; door <= 3; ++door) {
    const std::string name = "mothership_door" + std::to_string(door) + "_portal";
    write.Atlas(name + ".plist", name + "_", 8);
  }
  write.Atlas("mothership_fire.plist", "mothership_fire_", 8);
  write.Atlas("mothership_gun_open.plist", "mothership_gun_open_", kGunFrames);
  write.Atlas("mothership_gun_shoot.plist", "mothership_gun_shoot_", kGunFrames);
  write.Atlas("powerup_firecracker_blast.plist", "powerup_firecracker_blast_", kBlastFrames);
  write.Creatures();
  OpenHarness();
}

void MothershipWorld::SetUp() {
  SetScreenGlobals();
  BuildSoundTable();
  SetLevelGlobals();
  g_nGameLevel[eGameModeStory] = 49;
  g_nMothershipStage = 0;
  BuildField();
  auto* receiver = engine::makeAutoreleased<CountingLayer>();
  receiver->count = &touchesBelow;
  below = receiver;
  scene->addChild(below, 0);
  harness->step(kDt);  // the scene starts running
  // Drops what was logged while the field was set up, so sound counts start at zero.
  harness->audio().clearLog();
}

// Returns null if the scene cannot be made, and then nothing is added to the field. The ship is
// looked up by its tag before the scene is attached.
CMothership* MothershipWorld::Launch() {
  g_nMothershipStage = CMothership::kStageArriveEnter;
  bossScene = CMothership::scene();
  if (!bossScene) return nullptr;
  ship = static_cast<CMothership*>(bossScene->getChildByTag(CMothership::kTag));
  scene->addChild(bossScene, 1000);
  return ship;
}

CMothership* MothershipWorld::LaunchIntoBattle() {
  if (!Launch()) return nullptr;
  // EXPECT is used because ASSERT needs a function returning void. A flight that takes too long is
  // therefore recorded as a failure, but the ship is still returned.
  EXPECT_TRUE(RunUntil([] { return g_nMothershipStage == CMothership::kStageBattle; }, 3));
  Step();
  return ship;
}

void MothershipWorld::Remove() {
  if (bossScene) bossScene->removeFromParent();
  bossScene = nullptr;
  ship = nullptr;
}

void MothershipWorld::TapScreen(engine::Vec2 down) {
  // The harness counts y up from the bottom, so y = 1 from the top becomes kHeight - 1.
  const engine::Vec2 at(down.x, static_cast<float>(kHeight) - down.y);
  harness->down(1, at);
  harness->up(1, at);
}

// Needs a launched ship. The centre is worked out from the ship's position at this moment, so the
// tap also meets a drifting ship as long as no frame runs in between.
void MothershipWorld::TapPart(int part) {
  TapScreen(GetMothershipPartCentre(static_cast<eMothershipPart>(part), ship->GetPos()));
}

int MothershipWorld::SoundCount(int n) const { return harness->audio().playCount(GetSoundFileName(n)); }

void MothershipWorld::ClearSounds() { harness->audio().clearLog(); }

int MothershipWorld::CountChildren(eZibbleType type) const {
  int count = 0;
  if (!ship) return 0;
  for (engine::Node* child : ship->getChildren()) {
    auto* zibble = dynamic_cast<CZibble*>(child);
    // The cast skips the ship's other children, and only direct children are looked at.
    if (zibble && zibble->GetType() == type) ++count;
  }
  return count;
}

}  // namespace mothershiptest
