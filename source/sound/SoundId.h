#pragma once
// Every entry of the game's sound table by name, in table order (SoundTable.cpp
// lists the files in the same order and checks the count). A series of files
// (the bites, the knife slashes) is named by its first entry; the rest follow it.

enum eSoundId : int {
  // Music loops: the menus, then one per chapter.
  kSoundMenuLoop = 0,    // "pw_menu_loop.ogg"
  kSoundChapterLoop1,    // "pw_game_loop_1.ogg" .. "pw_game_loop_5.ogg"
  // Effects.
  kSoundButton = 6,      // "ui_generic_btn.wav"
  kSoundZibbleCounter,   // "ui_zibble_counter.wav", looping under the summary's count-up
  kSoundHealthCounter,   // "ui_health_counter.wav"
  kSoundPopupOn,         // "popup_bounce_on.wav"
  kSoundPopupOff,        // "popup_bounce_off.wav"
  kSoundShipIntro,       // "pw_ship_intro.ogg"
  kSoundTransportIn,     // "pw_transport_in.ogg"
  kSoundTransportOut,    // "pw_transport_out.ogg"
  kSoundSaucerSwoosh,    // "pw_saucer_swoosh.ogg"
  kSoundPop,             // "pw_zibble_pop.ogg"
  kSoundNoise1,          // "pw_zibble_noise0.ogg" .. "pw_zibble_noise4.ogg"
  kSoundNoiseBig1 = kSoundNoise1 + 5,      // "pw_zibble_noise5.ogg" .. "pw_zibble_noise8.ogg"
  kSoundNoiseSpiked = kSoundNoiseBig1 + 4, // "pw_zibble_noise9.ogg"
  kSoundNoiseBigGunner,  // "pw_zibble_noise10.ogg"
  kSoundSplatSmall1,     // "pw_sm_zibble_splat_1.ogg" .. 3
  kSoundSplatMedium1 = kSoundSplatSmall1 + 3,  // "pw_med_zibble_splat_1.ogg" .. 2
  kSoundSplatLarge = kSoundSplatMedium1 + 2,   // "pw_lg_zibble_splat_1.ogg"
  kSoundSplatSpiked,     // "pw_creature1.ogg"
  kSoundBite1,           // "pw_zibble_bite_1.ogg" .. 5
  kSoundCough1 = kSoundBite1 + 5,  // "pw_cough1.ogg" .. "pw_cough6.ogg", then the two deep ones
  kSoundMothershipHit = kSoundCough1 + 8,  // "pw_mothership_hit.ogg"
  kSoundMothershipRicochet,  // "pw_mothership_ricochet.ogg"
  kSoundGunnerShot,      // "pw_zibble_blast_1.ogg"
  kSoundZibbleBlast2,    // "pw_zibble_blast_2.ogg"
  kSoundLaserShot,       // "pw_zibble_blast_3.ogg"
  kSoundBigGunnerShot,   // "pw_zibble_blast_4.ogg"
  kSoundKnifeSlash1,     // "pw_knife_slash_1.ogg" .. 7
  kSoundCameraFlash = kSoundKnifeSlash1 + 7,  // "pw_camera_flash.ogg"
  kSoundBugSpray1,       // "pw_item_bug_spray_1.ogg" .. 2
  kSoundHammerHit1 = kSoundBugSpray1 + 2,  // "pw_hammer_hit_1.ogg" .. 3
  kSoundShoeHit = kSoundHammerHit1 + 3,    // "pw_shoe_hit.ogg"
  kSoundFirecracker,     // "item_firecracker.ogg", also a zibble blown up
  kSoundFanLoop,         // "item_fan_loop.ogg"
  kSoundHealth1,         // "pw_health_1.ogg"
  kSoundHealth2,         // "pw_health_2.ogg"
  kSoundCount
};

constexpr int kNumChapterLoops = kSoundButton - kSoundChapterLoop1;
constexpr int kNumNoiseSounds = kSoundNoiseBig1 - kSoundNoise1;
constexpr int kNumNoiseBigSounds = kSoundNoiseSpiked - kSoundNoiseBig1;
constexpr int kNumSplatSmallSounds = kSoundSplatMedium1 - kSoundSplatSmall1;
constexpr int kNumSplatMediumSounds = kSoundSplatLarge - kSoundSplatMedium1;
constexpr int kNumBiteSounds = kSoundCough1 - kSoundBite1;
constexpr int kNumKnifeSlashSounds = kSoundCameraFlash - kSoundKnifeSlash1;
constexpr int kNumBugSpraySounds = kSoundHammerHit1 - kSoundBugSpray1;
constexpr int kNumHammerHitSounds = kSoundShoeHit - kSoundHammerHit1;
