/*
 * Holds the behaviour and looks of the eleven items in one constant table, read through
 * GetPowerUpInfo by item type. HandHeld fills the rows of the items shown by an icon; the placed
 * items are written out in full. Nothing here changes at run time.
 */
#include "items/PowerUpTable.h"

#include "sound/SoundId.h"
#include "zidoda/CMobSpriteAnimation.h"

namespace {

constexpr int kNone = -1;
constexpr int kFullHealth = 100;

constexpr SPowerUpAnimInfo kNoAnim = {nullptr, kPowerUpStill, 0};

constexpr SPowerUpAnimInfo Still(const char* name) { return {name, kPowerUpStill, 1.25f}; }

// A hand-held item shown by its icon.
constexpr SPowerUpInfo HandHeld(const char* icon, bool countsUses, int amount, bool delayed, int endSound,
                                int healthGain) {
  // The icon fills only the middle slot, so that it is found under ePowerUpPhaseActive. With
  // countsUses the amount is slams, else seconds: the mallet's 15 is 15 slams, the knife's 5 is 5
  // seconds.
  return {true, countsUses, amount, 0, delayed, false, 0, 0, kNone, kNone, 0, endSound, healthGain,
          {kNoAnim, Still(icon), kNoAnim}};
}

// Rows stand in ePowerUpType order, since the type is the index. A row left out would still
// compile, shifting the later items and leaving zeros at the end.
const SPowerUpInfo kInfo[kNumPowerUpTypes] = {
    // gum
    {false, false, 14, 1.0f, true, false, 0, 0, kNone, kNone, 0, kNone, 0,
     {kNoAnim, Still("items/powerup_gum_2.png"), kNoAnim}},
    HandHeld("items/ui_item_health_1.png", false, 0, false, kSoundHealth1, 20),
    // pencil
    {false, false, 5, 0, true, true, 958, 3000, kNone, kNone, 0, kNone, 0,
     {{"powerup_pencil.plist", eAnimPlayOnce, 1.25f},
      Still("items/powerup_pencil.png"),
      {"powerup_pencil.plist", eAnimPlayReverseOnce, 1.25f}}},
    // camera
    {false, false, 0, 0.01f, false, false, 0, 0, kNone, kNone, 0, kNone, 0,
     {kNoAnim, Still("items/ui_item_camera.png"), kNoAnim}},
    HandHeld("items/ui_item_mallet.png", true, 15, false, kNone, 0),
    HandHeld("items/ui_item_knife.png", false, 5, false, kNone, 0),
    HandHeld("items/ui_item_spray.png", false, 6, true, kNone, 0),
    HandHeld("items/ui_item_health_2.png", false, 0, false, kSoundHealth2, kFullHealth),
    HandHeld("items/ui_item_shoe.png", true, 15, false, kNone, 0),
    // fan
    {false, false, 15, 0, false, true, 924, 3000, kSoundFanLoop, kNone, 0, kNone, 0,
     {{"powerup_fan_intro.plist", eAnimPlayOnce, 1.6f},
      {"powerup_fan_loop.plist", eAnimPlayLoop, 1.6f},
      {"powerup_fan_intro.plist", eAnimPlayReverseOnce, 1.6f}}},
    // firecracker: active until its blast has played
    {false, false, 0, 1.0f, false, true, 512, 3000, kNone, kSoundFirecracker, 1.2f, kNone, 0,
     {{"items/powerup_firecracker.png", eAnimPlayOnce, 1.25f},
      {"powerup_firecracker_blast.plist", eAnimPlayOnce, 2.5f},
      Still("items/powerup_smoke.png")}},
};

}  // namespace

// No range check: ePowerUpNone (-1) must not get here.
const SPowerUpInfo& GetPowerUpInfo(ePowerUpType type) { return kInfo[type]; }
