/*
 * Holds the table of intro screens and picks the one for a level. Three constexpr helpers fill the
 * repeated layout values for story, item and zibble records, so most table rows give only what
 * differs. Story levels go through kLevelRecords, which maps a level index to a row of
 * g_sIntroRecords; Survival uses a fixed row. Both tables depend on row order, so inserting a
 * record in the middle means renumbering the map as well. Callers get an index or kNoIntroRecord,
 * not a pointer.
 */
#include "popups/IntroRecords.h"

#include <cstdint>

const char kIntroDefaultBodyFont[] = "gill_sans_28.fnt";

namespace {

// Fills the colour field of records that have no title, where a value is still required.
constexpr engine::Rgb kNoColour(0, 0, 0);
constexpr engine::Rgb kGreen(85, 250, 64);
constexpr engine::Rgb kSurvivalGreen(66, 255, 44);

const char kItemBox[] = "ui_item_description_box.png";
const char kZibbleBox[] = "ui_zibble_description_box.png";
const char kItemTitleFont[] = "showcard_white_48_stroke_2_black.fnt";
const char kZibbleTitleFont[] = "showcard_white_36_stroke_2_black.fnt";

constexpr int kStoryCloseX = 738, kStoryCloseY = 198;
constexpr int kBoxCloseX = 634, kBoxCloseY = 306;
constexpr int kBodyX = 385;

// The fields are set by position, so the order here must match sIntroRecord; swapping two fields
// of the same type there would still compile and mix up the values. Title and picture stay null
// with zero coordinates, and only the body height varies.
constexpr sIntroRecord story(const char* background, const char* body, int bodyY) {
  return {background, kStoryCloseX, kStoryCloseY, nullptr, nullptr, kNoColour, 0, 0,
          nullptr,    body,         kBodyX,       bodyY,   nullptr, 0,         0};
}

// An item has a title and a picture but no body text. The title sits at 385, 385 and the picture
// at 396, 644 for every item, so a new one needs only its two strings.
constexpr sIntroRecord item(const char* title, const char* picture) {
  return {kItemBox, kBoxCloseX, kBoxCloseY, kItemTitleFont, title, kGreen, 385, 385,
          nullptr,  nullptr,    0,          0,              picture, 396,  644};
}

// Uses all three parts, title, body and picture. The body font is left null although there is a
// body, as in story; the Survival record is the one that names its own.
constexpr sIntroRecord zibble(const char* title, int titleY, const char* body, int bodyY, const char* picture,
                              int pictureX, int pictureY) {
  return {kZibbleBox, kBoxCloseX, kBoxCloseY, kZibbleTitleFont, title,   kGreen,   385,     titleY,
          nullptr,    body,       kBodyX,     bodyY,            picture, pictureX, pictureY};
}

// New zibbles: the first three pictures sit at x 385, the later ones at 396.
constexpr int kZibbleTitleY = 346, kZibbleTitleTwoLinesY = 354;
// The usual body height. The gunner and the boss pass 686 and 696 instead.
constexpr int kZibbleBodyY = 676;
// The boss keeps the x but passes its own picture height of 508.
constexpr int kEarlyPictureX = 385, kPictureX = 396, kPictureY = 488;

// Line breaks are part of the text, so a changed sentence has to be broken again by hand. The
// adjacent literals join into one string without a space or break between them, so any that is
// needed must be inside the quotes.
const char kChapter1[] =
    "It started with one crumb under the\ntable. Now a whole invasion of tiny\nDezodids has landed in your "
    "kitchen,\nand they are marching for the fridge.\nTap them flat before they get past\nthe edge of the floor!";
const char kChapter2[] =
    "The kitchen is yours again, but the\nDezodids have fled to the living room.\nThey hide under the "
    "cushions, buzz\naround the lamp and nibble the rug.\nChase them out, room by room!";
const char kChapter3[] =
    "Up the stairs they go! Bombers drop\nfrom the curtains and gunners take aim\nfrom the bookshelf. Your "
    "bedroom is\nunder attack, and so are your socks.\nKeep crushing!";
const char kChapter4[] =
    "Bubbles and slime everywhere! The\nDezodids have built a landing pad in\nthe bathtub, and their biggest "
    "boss\nis on the way. Clean them out before\nthey flush your last hope.";
const char kChapter5[] =
    "The mothership hovers in the attic\nbetween the old boxes, doors open and\ngun ready. This is their last "
    "stand.\nCrush every Dezodid, then hit the\nmothership until it falls apart!";
const char kStoryEnd[] =
    "With a bang and a shower of sparks the\nmothership is gone. You beat the boss!\nThen you wake up in your "
    "own bed, and\nthe house is quiet. Was it all a dream?\nSo why is there a tiny footprint on\nyour pillow?";

// The doubled break leaves an empty line between the two paragraphs.
const char kSurvivalRules[] =
    "SEE HOW LONG YOU CAN\nSURVIVE THE DEZODID\nINVASION!\n\nYOU WILL BE AWARDED\nONE DEZODID CRYSTAL AT\n"
    "EACH NEW MINUTE MARK\nREACHED.";

// Story level index -> record; indices 24-29 and 31-38 have none.
constexpr uint8_t kNone = 0xFF;
// Indices 0 to 23 map to the same number, then 30 gives 24, 39 gives 25 and 40 gives 26. If the
// table size grows, the new entries must be written out: C++ fills omitted ones with 0, which is
// the first chapter and not kNone.
constexpr uint8_t kLevelRecords[kIntroLevelTableSize] = {
    0,     1,     2,     3,     4,     5,     6,     7,     8,     9,     10,    11,    12,    13,
    14,    15,    16,    17,    18,    19,    20,    21,    22,    23,    kNone, kNone, kNone, kNone,
    kNone, kNone, 24,    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 25,    26};

}  // namespace

// The position in this list is the record number. Chapters 1 to 5 are records 0, 10, 20, 24 and
// 26. The story end, record 27, has no entry in kLevelRecords, so a level lookup does not return
// it; record 28 is the Survival text.
const sIntroRecord g_sIntroRecords[kNumIntroRecords] = {
    story("ui_story_chapter_1.png", kChapter1, 758),
    item("Chewing Gum\nNow Available", "items/ui_item_gum_big.png"),
    zibble("Yellow Dezodid", kZibbleTitleY,
           "Slow and stubborn, and a little\nchubby. It takes two taps\nto flatten this one.", kZibbleBodyY,
           "ui_intro_zibble4.png", kEarlyPictureX, kPictureY),
    item("Health Boost\nNow Available", "items/ui_item_health_1_big.png"),
    zibble("Speedy Dezodid", kZibbleTitleY,
           "Zooms across the floor faster\nthan you can say \"squish\".\nKeep your fingers ready!", kZibbleBodyY,
           "ui_intro_zibble3.png", kEarlyPictureX, kPictureY),
    item("Pencil\nNow Available", "items/ui_item_pencil_big.png"),
    zibble("Transport Dezodid", kZibbleTitleY,
           "Beams out of sight and pops up\nsomewhere else. Watch where it\nlands and tap it quick!", kZibbleBodyY,
           "ui_intro_zibble11.png", kEarlyPictureX, kPictureY),
    item("Camera Flash\nNow Available", "items/ui_item_camera_big.png"),
    zibble("Spike Dezodid", kZibbleTitleY,
           "All spikes and no manners.\nDon't touch it with your finger:\nit hurts you more than it!",
           kZibbleBodyY, "ui_intro_zibble8.png", kPictureX, kPictureY),
    item("Mallet\nNow Available", "items/ui_item_mallet_big.png"),
    story("ui_story_chapter_2.png", kChapter2, 774),
    zibble("Three-Eyed Dezodid", kZibbleTitleY,
           "Slow, sleepy and full of surprises:\nsquash it and three little\nDezodids pop out!", kZibbleBodyY,
           "ui_intro_zibble6.png", kPictureX, kPictureY),
    item("Kitchen Knife\nNow Available", "items/ui_item_knife_big.png"),
    zibble("Dezodid Saucer", kZibbleTitleY,
           "A tiny flying saucer that hops\nthrough the air. Swat it\nbefore it lands a bite!", kZibbleBodyY,
           "ui_intro_zibble2.png", kPictureX, kPictureY),
    item("Bug Spray\nNow Available", "items/ui_item_spray_big.png"),
    zibble("Blue Dezodid", kZibbleTitleY,
           "Big, blue and tougher than it\nlooks. Three taps send it home,\nand its bite really stings.",
           kZibbleBodyY, "ui_intro_zibble5.png", kPictureX, kPictureY),
    item("Full Health Boost\nNow Available", "items/ui_item_health_2_big.png"),
    zibble("Dezodid Bomber", kZibbleTitleY,
           "Squash it and it goes BOOM!\nKeep it away from your home,\nit packs a mighty punch.", kZibbleBodyY,
           "ui_intro_zibble7.png", kPictureX, kPictureY),
    item("Shoe\nNow Available", "items/ui_item_shoe_big.png"),
    zibble("Dezodid Gunner", kZibbleTitleY,
           "Keeps its distance and fires\nlaser pellets at your home.\nTap it before it takes aim!", 686,
           "ui_intro_zibble9.png", kPictureX, kPictureY),
    story("ui_story_chapter_3.png", kChapter3, 758),
    zibble("Advanced Dezodid\nSaucer", kZibbleTitleTwoLinesY,
           "The saucer, upgraded: faster,\nshinier and it jumps instead\nof hopping. Much more annoying!",
           kZibbleBodyY, "ui_intro_zibble12.png", kPictureX, kPictureY),
    item("Desk Fan\nNow Available", "items/ui_item_fan_big.png"),
    item("Firecracker\nNow Available", "items/ui_item_firecracker_big.png"),
    story("ui_story_chapter_4.png", kChapter4, 758),
    zibble("Dezodid Boss", kZibbleTitleY,
           "The biggest, grumpiest Dezodid\nof them all. It fires two lasers\nat once and shrugs off thirty\ntaps. "
           "Good luck!",
           696, "ui_intro_zibble10.png", kPictureX, 508),
    story("ui_story_chapter_5.png", kChapter5, 758),
    story("ui_story_end.png", kStoryEnd, 752),
    {kZibbleBox, kBoxCloseX, kBoxCloseY, kZibbleTitleFont, "SURVIVAL MODE", kSurvivalGreen, 385, 388,
     "showcard_white_30.fnt", kSurvivalRules, 385, 602, nullptr, 0, 0},
};

// An index outside the table, such as -1, is answered like a level without a record. For example
// 30 returns 24, while 25 returns kNoIntroRecord.
int GetLevelIntroRecord(int nLevelIndex) {
  if (nLevelIndex < 0 || nLevelIndex >= kIntroLevelTableSize) return kNoIntroRecord;
  const uint8_t record = kLevelRecords[nLevelIndex];
  // The marker must be translated here, because as an int it would be 255 and look like a record
  // number.
  return record == kNone ? kNoIntroRecord : record;
}

// bSkipIntro wins over every mode. Survival has its rules at index 0 only, and modes other than
// Story and Survival have no intro.
int GetIntroRecordForLevel(eGameMode mode, int nLevelIndex, bool bSkipIntro) {
  if (bSkipIntro) return kNoIntroRecord;
  switch (mode) {
    case eGameModeStory:
      return GetLevelIntroRecord(nLevelIndex);
    case eGameModeSurvival:
      return nLevelIndex == 0 ? kIntroRecordSurvival : kNoIntroRecord;
    default:
      return kNoIntroRecord;
  }
}
