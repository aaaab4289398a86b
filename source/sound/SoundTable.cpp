/*
 * Turns the list of file names into full paths and engine keys once, then plays effects by index.
 * BuildSoundTable has to run first: until then the path lookup gives null and nothing plays. The
 * paths, the keys and the ids of SoundId.h share one index, so the order of the names matters.
 */
#include "sound/SoundTable.h"

#include <cstdio>
#include <cstdlib>

#include "engine/AudioEngine.h"
#include "zidoda/MobString.h"

// In eSoundId order (SoundId.h).
const char* const g_szCommonSounds[] = {
    "pw_menu_loop.ogg",          "pw_game_loop_1.ogg",        "pw_game_loop_2.ogg",
    "pw_game_loop_3.ogg",        "pw_game_loop_4.ogg",        "pw_game_loop_5.ogg",
    "ui_generic_btn.wav",        "ui_zibble_counter.wav",     "ui_health_counter.wav",
    "popup_bounce_on.wav",       "popup_bounce_off.wav",      "pw_ship_intro.ogg",
    "pw_transport_in.ogg",       "pw_transport_out.ogg",      "pw_saucer_swoosh.ogg",
    "pw_zibble_pop.ogg",         "pw_zibble_noise0.ogg",      "pw_zibble_noise1.ogg",
    "pw_zibble_noise2.ogg",      "pw_zibble_noise3.ogg",      "pw_zibble_noise4.ogg",
    "pw_zibble_noise5.ogg",      "pw_zibble_noise6.ogg",      "pw_zibble_noise7.ogg",
    "pw_zibble_noise8.ogg",      "pw_zibble_noise9.ogg",      "pw_zibble_noise10.ogg",
    "pw_sm_zibble_splat_1.ogg",  "pw_sm_zibble_splat_2.ogg",  "pw_sm_zibble_splat_3.ogg",
    "pw_med_zibble_splat_1.ogg", "pw_med_zibble_splat_2.ogg", "pw_lg_zibble_splat_1.ogg",
    "pw_creature1.ogg",          "pw_zibble_bite_1.ogg",      "pw_zibble_bite_2.ogg",
    "pw_zibble_bite_3.ogg",      "pw_zibble_bite_4.ogg",      "pw_zibble_bite_5.ogg",
    "pw_cough1.ogg",             "pw_cough2.ogg",             "pw_cough3.ogg",
    "pw_cough4.ogg",             "pw_cough5.ogg",             "pw_cough6.ogg",
    "pw_cough_deep1.ogg",        "pw_cough_deep2.ogg",        "pw_mothership_hit.ogg",
    "pw_mothership_ricochet.ogg", "pw_zibble_blast_1.ogg",    "pw_zibble_blast_2.ogg",
    "pw_zibble_blast_3.ogg",     "pw_zibble_blast_4.ogg",     "pw_knife_slash_1.ogg",
    "pw_knife_slash_2.ogg",      "pw_knife_slash_3.ogg",      "pw_knife_slash_4.ogg",
    "pw_knife_slash_5.ogg",      "pw_knife_slash_6.ogg",      "pw_knife_slash_7.ogg",
    "pw_camera_flash.ogg",       "pw_item_bug_spray_1.ogg",   "pw_item_bug_spray_2.ogg",
    "pw_hammer_hit_1.ogg",       "pw_hammer_hit_2.ogg",       "pw_hammer_hit_3.ogg",
    "pw_shoe_hit.ogg",           "item_firecracker.ogg",      "item_fan_loop.ogg",
    "pw_health_1.ogg",           "pw_health_2.ogg",
};
// Catches a name added or dropped without its id, but not two names swapped: index 34, for
// example, must stay the first bite for kSoundBite1.
static_assert(sizeof(g_szCommonSounds) / sizeof(g_szCommonSounds[0]) == kSoundCount,
              "one file per sound id");
static_assert(kSoundCount == kNumSounds, "the sound table's size is the globals' kNumSounds");

namespace {
// Each effect resolved once, at launch: playing one builds no path.
engine::AudioEngine::EffectKey s_soundKeys[kNumSounds] = {};
}  // namespace

void BuildSoundTable() {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  for (int i = 0; i < kNumSounds; ++i) {
    char path[ZidOda::kMobAssetDirSize + 64];
    std::snprintf(path, sizeof(path), "%s/%s", ZidOda::g_szAppSoundDir, g_szCommonSounds[i]);
    // Frees the path of an earlier build; on the first run the entry is null and this does
    // nothing. The table owns its strings, so pointers from GetSoundFileName do not survive a
    // rebuild.
    std::free(g_szSoundFileNames[i]);
    g_szSoundFileNames[i] = MobStrDup(path);
    // Music entries get a key as well, which lets PlaySoundEffect take any index of the table.
    s_soundKeys[i] = audio.internEffect(g_szSoundFileNames[i]);
    // Indices 0 to 5 are skipped here, since BackgroundMusicLoad preloads a music track when it is
    // wanted.
    if (i >= kFirstSoundEffect) audio.preloadEffect(g_szSoundFileNames[i]);
  }
}

const char* GetSoundFileName(int nIndex) {
  // Guards both ends, so -1, the mark for no current music, gives null too.
  if (nIndex < 0 || nIndex >= kNumSounds) return nullptr;
  return g_szSoundFileNames[nIndex];
}

unsigned int PlaySoundEffect(int nIndex, bool bLoop) {
  const char* path = GetSoundFileName(nIndex);
  // This test also covers the key lookup below: a path exists only for an index within the table.
  if (!path) return 0;
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // A key of 0 stands for no key, and the sound is then played by its path.
  return s_soundKeys[nIndex] != 0 ? audio.playEffect(s_soundKeys[nIndex], bLoop) : audio.playEffect(path, bLoop);
}

void FreeSoundTable() {
  for (char*& name : g_szSoundFileNames) {
    std::free(name);
    // Null makes a second call harmless and lets BuildSoundTable run again. The keys keep their
    // values, but PlaySoundEffect stops at the null path before it uses them.
    name = nullptr;
  }
}
