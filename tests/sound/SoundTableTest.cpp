/*
 * Checks the table of sound files, the ids that index it and the playing of effects by index. The
 * order of the table is the contract: ids are plain positions in it, with music at 0 to 5 and
 * effects from 6 to 70. BuildSoundTable joins the sound directory to each name, so the directories
 * must be filled before it, and playing by index works only after it. A recording audio engine
 * shows what was preloaded and played.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "engine/AudioEngine.h"
#include "engine/headless/RecordingAudio.h"
#include "support/Harness.h"

using engine::RecordingAudio;

namespace {

// The size is tested first because text.size() - n is unsigned and would wrap for a text shorter
// than the tail. For "a.ogg" and ".ogg" the compare starts at 5 - 4 = 1.
bool endsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

TEST(SoundTable, HoldsSeventyOneDistinctFilesWithTheFixedIndices) {
  // Fails the build, not the run, when a name is added or removed without changing the count.
  static_assert(sizeof(g_szCommonSounds) / sizeof(g_szCommonSounds[0]) == 71);
  struct Entry { int index; const char* name; };
  const Entry spots[] = {
      {0, "pw_menu_loop.ogg"},       {1, "pw_game_loop_1.ogg"},    {5, "pw_game_loop_5.ogg"},
      {6, "ui_generic_btn.wav"},     {9, "popup_bounce_on.wav"},   {10, "popup_bounce_off.wav"},
      {16, "pw_zibble_noise0.ogg"},  {26, "pw_zibble_noise10.ogg"}, {33, "pw_creature1.ogg"},
      {45, "pw_cough_deep1.ogg"},    {48, "pw_mothership_ricochet.ogg"}, {59, "pw_knife_slash_7.ogg"},
      {66, "pw_shoe_hit.ogg"},       {67, "item_firecracker.ogg"}, {68, "item_fan_loop.ogg"},
      {70, "pw_health_2.ogg"},
  };
  for (const Entry& e : spots) EXPECT_STREQ(g_szCommonSounds[e.index], e.name) << e.index;

  // A set drops duplicates, so a name listed twice would leave 70 entries instead of 71.
  std::set<std::string> names;
  for (const char* name : g_szCommonSounds) {
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(endsWith(name, ".ogg") || endsWith(name, ".wav")) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 71u);
}

// Each series' first name and each single name lands on its file: a series length
// counted wrong in SoundId.h moves every later name.
TEST(SoundTable, EachSoundIdNamesItsFile) {
  struct Entry { eSoundId id; const char* name; };
  const Entry names[] = {
      {kSoundMenuLoop, "pw_menu_loop.ogg"},         {kSoundChapterLoop1, "pw_game_loop_1.ogg"},
      {kSoundButton, "ui_generic_btn.wav"},         {kSoundZibbleCounter, "ui_zibble_counter.wav"},
      {kSoundPopupOn, "popup_bounce_on.wav"},       {kSoundShipIntro, "pw_ship_intro.ogg"},
      {kSoundPop, "pw_zibble_pop.ogg"},             {kSoundNoise1, "pw_zibble_noise0.ogg"},
      {kSoundNoiseBig1, "pw_zibble_noise5.ogg"},    {kSoundNoiseSpiked, "pw_zibble_noise9.ogg"},
      {kSoundNoiseBigGunner, "pw_zibble_noise10.ogg"}, {kSoundSplatSmall1, "pw_sm_zibble_splat_1.ogg"},
      {kSoundSplatMedium1, "pw_med_zibble_splat_1.ogg"}, {kSoundSplatLarge, "pw_lg_zibble_splat_1.ogg"},
      {kSoundSplatSpiked, "pw_creature1.ogg"},      {kSoundBite1, "pw_zibble_bite_1.ogg"},
      {kSoundCough1, "pw_cough1.ogg"},              {kSoundMothershipHit, "pw_mothership_hit.ogg"},
      {kSoundGunnerShot, "pw_zibble_blast_1.ogg"},  {kSoundBigGunnerShot, "pw_zibble_blast_4.ogg"},
      {kSoundKnifeSlash1, "pw_knife_slash_1.ogg"},  {kSoundCameraFlash, "pw_camera_flash.ogg"},
      {kSoundBugSpray1, "pw_item_bug_spray_1.ogg"}, {kSoundHammerHit1, "pw_hammer_hit_1.ogg"},
      {kSoundShoeHit, "pw_shoe_hit.ogg"},           {kSoundFirecracker, "item_firecracker.ogg"},
      {kSoundFanLoop, "item_fan_loop.ogg"},         {kSoundHealth2, "pw_health_2.ogg"},
  };
  for (const Entry& e : names) EXPECT_STREQ(g_szCommonSounds[e.id], e.name) << e.id;
  // First id plus length minus one is the last of a series: the chapter loops start at 1, and 1 +
  // 5 - 1 = 5 is pw_game_loop_5.ogg. This catches a wrong length that the first names alone would
  // not show.
  EXPECT_STREQ(g_szCommonSounds[kSoundChapterLoop1 + kNumChapterLoops - 1], "pw_game_loop_5.ogg");
  EXPECT_STREQ(g_szCommonSounds[kSoundKnifeSlash1 + kNumKnifeSlashSounds - 1], "pw_knife_slash_7.ogg");
}

TEST(SoundTable, LaunchBuildsTheFullPathsAndPreloadsExactlyTheEffects) {
  testsupport::Harness h;
  h.boot();
  const RecordingAudio& audio = h.audio();

  for (int i = 0; i < kNumSounds; ++i) {
    ASSERT_NE(g_szSoundFileNames[i], nullptr) << i;
    EXPECT_EQ(std::string(g_szSoundFileNames[i]), std::string("assets/sounds/") + g_szCommonSounds[i]);
    // Indices 0 to 5 are the music tracks, which must not be preloaded as effects; that leaves 71
    // - 6 = 65 preloads, the number counted below.
    EXPECT_EQ(audio.preloaded(g_szCommonSounds[i]), i >= 6) << i;
  }
  EXPECT_EQ(audio.count(RecordingAudio::Op::PreloadEffect), 65u);
  EXPECT_EQ(audio.count(RecordingAudio::Op::PreloadMusic), 0u);  // music is loaded by the scenes
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
}

TEST(SoundTable, EffectsPlayByIndexAndUnknownIndicesPlayNothing) {
  testsupport::Harness h;
  // Must stay ahead of BuildSoundTable: it shows that a valid index with no path yet gives 0, the
  // id that means nothing was played.
  EXPECT_EQ(PlaySoundEffect(6), 0u);  // the table is not built yet
  FillAssetDirectories();
  BuildSoundTable();
  BuildSoundTable();  // a second build replaces the paths
  EXPECT_STREQ(GetSoundFileName(68), "assets/sounds/item_fan_loop.ogg");

  const unsigned click = PlaySoundEffect(6);
  EXPECT_NE(click, 0u);
  EXPECT_TRUE(h.audio().played("assets/sounds/ui_generic_btn.wav"));
  // A looping effect goes on until it is stopped by the id returned here, so a caller has to keep
  // that id.
  const unsigned fan = PlaySoundEffect(68, true);
  EXPECT_TRUE(h.audio().looping(fan));
  engine::AudioEngine::instance().stopEffect(fan);
  EXPECT_EQ(h.audio().liveLoops(), 0);

  for (int bad : {-1, 71, 1000}) {
    EXPECT_EQ(GetSoundFileName(bad), nullptr);
    EXPECT_EQ(PlaySoundEffect(bad), 0u);
  }
  // Just the click and the fan reached the engine; the call before the build and the bad indices
  // left no entry.
  EXPECT_EQ(h.audio().count(RecordingAudio::Op::PlayEffect), 2u);
}

}  // namespace
