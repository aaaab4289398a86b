/*
 * Checks the manifest parser on short texts held in memory, then on the project's real manifest.
 * The in-memory cases pin down the syntax: brace groups, ranges, $1 substitution, quoting, line
 * continuations, lookups and error messages. parse() and loadFile() return false on failure and
 * put the reason in error, which the assertions print. Entries are checked by position, so the
 * order of expansion is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manifest.h"

using assetgen::AssetEntry;
using assetgen::AssetKind;
using assetgen::Manifest;

namespace {

// Keeps the entries' order, so comparing the result checks the sequence as well as the names.
std::vector<std::string> paths(const Manifest& manifest) {
  std::vector<std::string> result;
  for (const AssetEntry& e : manifest.entries()) result.push_back(e.path);
  return result;
}

}  // namespace

TEST(Manifest, ExpandsBraceGroupsAndSubstitutesTheirChoices) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.parse("# comment\n"
                      "\n"
                      "image a/btn_{play,help}_{up,down}.png size=10x20 paint=button text=\"$1 now\"\n"
                      "font f/face_{21,30}.fnt size=$1 fill=#ffffff\n"
                      "authored lv/level_{08..10}.txt\n",
                      error))
      << error;
  // The rightmost group changes fastest: play_up, play_down, then help_up. Ranges keep the width
  // of their first number, giving 08, 09, 10.
  EXPECT_EQ(paths(m), (std::vector<std::string>{"a/btn_play_up.png", "a/btn_play_down.png", "a/btn_help_up.png",
                                                "a/btn_help_down.png", "f/face_21.fnt", "f/face_30.fnt",
                                                "lv/level_08.txt", "lv/level_09.txt", "lv/level_10.txt"}));
  // Entry 2 is btn_help_up, where $1 stands for the first group's choice, help, and not for up.
  EXPECT_EQ(m.entries()[2].param("text"), "help now");
  EXPECT_EQ(m.entries()[2].width, 10);
  EXPECT_EQ(m.entries()[2].height, 20);
  // Entry 5 is face_30, so size=$1 became 30; the 0 is only the fallback.
  EXPECT_EQ(m.entries()[5].intParam("size", 0), 30);
  EXPECT_EQ(m.entries()[6].kind, AssetKind::Authored);
}

TEST(Manifest, ReadsAtlasFrameGroupsQuotedValuesAndContinuations) {
  Manifest m;
  std::string error;
  // The backslash before the line break joins the indented line to the atlas entry, so its frames
  // belong to both walk atlases.
  ASSERT_TRUE(m.parse("atlas s/walk_{left,right}.plist size=32x32 paint=creature \\\n"
                      "   frames=walk_$1_{0001..0003}.png frames=walk_$1_end.png@8x4\n"
                      "copy \"fonts/name with space.ttf\" from=/x.ttf\n"
                      "image i/t.png size=4x4 paint=label text=\"TWO\\nLINES\"\n",
                      error))
      << error;
  // Two atlases from the brace group, then the copy and the image.
  ASSERT_EQ(m.entries().size(), 4u);
  const AssetEntry& left = m.entries()[0];
  ASSERT_EQ(left.frames.size(), 4u);
  EXPECT_EQ(left.frames[0].name, "walk_left_0001.png");
  EXPECT_EQ(left.frames[2].name, "walk_left_0003.png");
  // The index counts from zero within the frame's own group, and count is the size of that group:
  // frame 0003 is index 2 of 3.
  EXPECT_EQ(left.frames[2].index, 2);
  EXPECT_EQ(left.frames[2].count, 3);
  EXPECT_EQ(left.frames[3].name, "walk_left_end.png");
  // The @8x4 suffix overrides the atlas size of 32x32 for this frame only.
  EXPECT_EQ(left.frames[3].width, 8);
  EXPECT_EQ(left.frames[3].height, 4);
  // $1 in a frame name follows the choice made in the atlas path, so the second atlas gets
  // walk_right.
  EXPECT_EQ(m.entries()[1].frames[0].name, "walk_right_0001.png");
  EXPECT_EQ(m.entries()[2].path, "fonts/name with space.ttf");
  // The backslash and n written in the manifest have become a real line break.
  EXPECT_EQ(m.entries()[3].param("text"), "TWO\nLINES");
}

TEST(Manifest, FindsFilesIncludingCompanionImagesAndFrames) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.parse("atlas assets/sheets/hi/ship.plist size=8x8 paint=ship_part frames=door_{1,2}.png\n"
                      "font assets/fonts/f_20.fnt size=20 fill=#ffffff\n"
                      "sound assets/sounds/loop.ogg synth=music\n",
                      error))
      << error;
  ASSERT_NE(m.findFile("assets/sheets/hi/ship.plist"), nullptr);
  // The texture has no line of its own; both names lead to the same entry, so the pointers are
  // equal.
  EXPECT_EQ(m.findFile("assets/sheets/hi/ship.png"), m.findFile("assets/sheets/hi/ship.plist"));
  // A leading ./ or / is ignored in a lookup, and a font's page image counts as listed along with
  // its .fnt.
  EXPECT_NE(m.findFile("./assets/fonts/f_20.png"), nullptr);
  EXPECT_NE(m.findFile("/assets/sounds/loop.ogg"), nullptr);
  // Sounds have no companion file, so a different extension is a different, unlisted name.
  EXPECT_EQ(m.findFile("assets/sounds/loop.wav"), nullptr);
  ASSERT_NE(m.findFrame("door_2.png"), nullptr);
  EXPECT_EQ(m.findFrame("door_2.png")->path, "assets/sheets/hi/ship.plist");
  EXPECT_EQ(m.findFrame("door_3.png"), nullptr);
}

TEST(Manifest, RejectsMalformedEntriesNamingTheLine) {
  // Each row pairs a bad text with a part of the expected message. A leading number is the line,
  // and comment lines count, as the second row shows. The last rows cover clashes between entries:
  // an atlas s.plist already claims s.png, and a frame name may appear in only one atlas.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"thing a.png size=1x1 paint=bar\n", "1: unknown kind"},
      {"# c\nimage a.png paint=bar\n", "2: image a.png needs size="},
      {"image a.png size=12 paint=bar\n", "1: bad size"},
      {"image a.png size=0x4 paint=bar\n", "1: bad size"},
      {"image a.jpg size=1x1 paint=bar\n", "must be a .png"},
      {"image a.png size=1x1\n", "needs paint="},
      {"font f.fnt size=20\n", "needs fill="},
      {"sound s.wav\n", "needs synth="},
      {"copy c.ttf\n", "needs from="},
      {"atlas a.plist size=2x2 paint=fire\n", "needs frames="},
      {"atlas a.plist paint=fire frames=f_{1..2}.png\n", "have no size"},
      {"image a_{1..x}.png size=1x1 paint=bar\n", "neither a list nor a range"},
      {"image a_{1,2.png size=1x1 paint=bar\n", "unbalanced"},
      {"image a_1}.png size=1x1 paint=bar\n", "unmatched"},
      {"image a.png size=1x1 paint=bar text=\"open\n", "unterminated quote"},
      {"image a.png size=1x1 paint=bar paint=panel\n", "given twice"},
      {"image a.png size=1x1 paint=bar stray\n", "expected key=value"},
      {"image a.png size=1x1 \\\n", "continues past the end"},
      {"image a.png size=1x1 paint=bar\nimage b.png size=1x1 paint=bar\nimage a.png size=2x2 paint=bar\n",
       "3: a.png is listed twice"},
      {"atlas s.plist size=2x2 paint=fire frames=f.png\nimage s.png size=2x2 paint=bar\n", "2: s.png is listed twice"},
      {"atlas a.plist size=2x2 paint=fire frames=f_{1,2}.png\natlas b.plist size=2x2 paint=fire frames=f_2.png\n",
       "2: frame f_2.png is listed twice"},
  };
  for (const auto& c : cases) {
    // A fresh manifest for each row, so entries read before an earlier error cannot cause a false
    // duplicate.
    Manifest m;
    std::string error;
    EXPECT_FALSE(m.parse(c.text, error)) << c.text;
    // Looks for a fragment, so the rest of the wording may change without breaking the test.
    EXPECT_NE(error.find(c.message), std::string::npos) << "for: " << c.text << "got: " << error;
  }
}

TEST(Manifest, RealManifestListsEveryKindOnce) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.loadFile(POGWUMP_ASSET_MANIFEST, error)) << error;
  int sounds = 0;
  for (const AssetEntry& e : m.entries()) {
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(e.path.rfind("assets/", 0), 0u) << e.path;
    if (e.kind == AssetKind::Sound) ++sounds;
  }
  // The game's sound table has exactly this many entries, one file each.
  EXPECT_EQ(sounds, 71);
  // A few names that the code formats from patterns.
  for (const char* file : {"assets/images/hi/chapter_5_background.png", "assets/sheets/hi/zibble10_attack.plist",
                           "assets/sheets/hi/mothership.png", "assets/fonts/showcard_white_48_stroke_2_black.fnt",
                           "assets/level_data/level_50.txt", "assets/images/hi/buttons/ui_btn_close_up.png",
                           "assets/fonts/coolvetica rg.ttf", "assets/sounds/pw_zibble_noise10.ogg"}) {
    EXPECT_NE(m.findFile(file), nullptr) << file;
  }
  // Frames are looked up by name alone, without naming their atlas, which works because frame
  // names are unique across the manifest.
  for (const char* frame : {"mothership_door2_damaged3.png", "mothership_sparks.png", "ui_btn_ad_g28_down.png",
                            "zibble9_attack_0005.png"}) {
    EXPECT_NE(m.findFrame(frame), nullptr) << frame;
  }
}

TEST(Manifest, EveryHelpPageHasAPicture) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.loadFile(POGWUMP_ASSET_MANIFEST, error)) << error;
  for (int page = 1; page <= 6; ++page) {
    const std::string file = "assets/images/hi/ui_help_image_" + std::to_string(page) + ".png";
    const AssetEntry* entry = m.findFile(file);
    // Stops here when the page is missing, since the next check dereferences the entry.
    ASSERT_NE(entry, nullptr) << file;
    // Either parameter is enough to give the page a picture; an entry with neither would be an
    // empty panel.
    EXPECT_TRUE(!entry->param("kind").empty() || !entry->param("items").empty()) << file << " shows no picture";
  }
}
