/*
 * Lays out the chapter and level choice of the main menu and decides from the splat ratings in
 * g_nLevelSplats what is open. Both builders add pictures to the root first, then an empty menu
 * that they fill button by button, each button carrying a tag that encodes its position. The locks
 * are read once while building, so a popup must be built again to show ratings earned since.
 */
#include "popups/MenuSelectPopups.h"

#include <cstdio>

#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "popups/PopupNodes.h"
#include "engine/Menu.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kBackgroundZ = 1;
constexpr int kTitleZ = 2;
constexpr int kMenuZ = 3;
constexpr int kButtonZ = 5;
constexpr int kSplatZ = 10;
constexpr int kLevelNumberZ = 100;
// Level numbers sit this far above their button's centre.
constexpr int kLevelNumberRaise = 9;

const char kLevelNumberFont[] = "showcard_white_60_stroke_3_black.fnt";

struct ButtonSpot {
  int tag, x, y;
};

// Listed in chapter order with consecutive tags, so a tag minus kMenuTagChapterFirst is the
// chapter index.
const ButtonSpot kChapterSpots[kNumChapters] = {
    {kMenuTagChapterFirst, 292, 492}, {kMenuTagChapterFirst + 1, 453, 492}, {kMenuTagChapterFirst + 2, 226, 629},
    {kMenuTagChapterFirst + 3, 371, 633}, {kMenuTagChapterFirst + 4, 526, 638},
};
const int kLevelColumnsX[5] = {223, 320, 417, 514, 611};
const int kLevelRowsY[2] = {474, 622};

// The menu starts empty because addButton() adds to it later. At position 0, 0 the buttons' own
// points count from the root's origin.
engine::Menu* addButtonMenu(engine::Node* root) {
  CMobMenu* menu = CMobMenu::createWithList({});
  if (!menu) return nullptr;
  menu->setPosition(0.0f, 0.0f);
  root->addChild(menu, kMenuZ);
  return menu;
}

CMobButton* addButton(engine::Menu* menu, const char* name, bool bDisabledImage, const ButtonSpot& spot,
                      const engine::Handler& onPress) {
  CMobButton* button = MakePopupButton(name, bDisabledImage, spot.x, spot.y, spot.tag, onPress);
  if (button) menu->addChild(button, kButtonZ);
  return button;
}

// The range check comes first because it guards the array access; an index outside the story
// levels counts as unrated.
bool hasRating(int nLevel) { return nLevel >= 0 && nLevel < kNumStoryLevels && g_nLevelSplats[nLevel] > 0; }

// The level's number above its button and, when it has a rating, its splat picture.
bool addLevelMarks(engine::Node* root, int nLevel, const ButtonSpot& spot) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", nLevel + 1);
  // The x scale serves both axes, so the digits keep their proportions.
  const float scale = ZidOda::g_fCommonScaleX;
  if (!AddPopupLabel(root, text, kLevelNumberFont, spot.x, spot.y - kLevelNumberRaise, kLevelNumberZ,
                     engine::Rgb(255, 255, 255), scale, scale))
    return false;
  // The index is not checked here: BuildLevelPopup has already limited the chapter to 0-4, which
  // gives levels 0-49. The number's z of 100 keeps it in front of the splat's 10.
  if (g_nLevelSplats[nLevel] != 0) {
    char splat[32];
    std::snprintf(splat, sizeof splat, "ui_level_splat_%d.png", static_cast<int>(g_nLevelSplats[nLevel]));
    AddPopupImage(root, splat, spot.x, spot.y, kSplatZ);
  }
  return true;
}

}  // namespace

// Chapter 0 is open from the start. Chapter 2 needs a rating for level index 2 * 10 - 1 = 19, the
// last one of chapter 1.
bool IsChapterUnlocked(int nChapter) {
  if (nChapter < 0 || nChapter >= kNumChapters) return false;
  return nChapter == 0 || hasRating(nChapter * kLevelsPerChapter - 1);
}

bool IsLevelUnlocked(int nLevel) {
  if (nLevel < 0 || nLevel >= kNumStoryLevels) return false;
  return nLevel == 0 || hasRating(nLevel - 1);
}

engine::Menu* BuildChapterPopup(engine::Node* root, const engine::Handler& onPress) {
  if (!AddPopupImage(root, "ui_main_menu_chapter_background.png", 394, 521, kBackgroundZ) ||
      !AddPopupImage(root, "ui_main_menu_chapter_text.png", 370, 350, kTitleZ))
    return nullptr;
  engine::Menu* menu = addButtonMenu(root);
  if (!menu || !addButton(menu, "ui_btn_close", false, {kMenuTagClosePopup, 626, 273}, onPress)) return nullptr;
  for (int chapter = 0; chapter < kNumChapters; ++chapter) {
    char name[48];
    std::snprintf(name, sizeof name, "ui_btn_main_menu_chapter_%d", chapter + 1);
    CMobButton* button = addButton(menu, name, true, kChapterSpots[chapter], onPress);
    if (!button) return nullptr;
    // Locked chapters are still added, only disabled, which is why these buttons were made with a
    // disabled picture.
    button->setEnabled(IsChapterUnlocked(chapter));
  }
  return menu;
}

engine::Menu* BuildLevelPopup(engine::Node* root, int nChapter, const engine::Handler& onPress) {
  // Refused before anything is added, so an invalid chapter leaves the root untouched.
  if (nChapter < 0 || nChapter >= kNumChapters) return nullptr;
  if (!AddPopupImage(root, "ui_main_menu_level_background.png", 394, 521, kBackgroundZ) ||
      !AddPopupImage(root, "ui_main_menu_level_text.png", 412, 347, kTitleZ))
    return nullptr;
  engine::Menu* menu = addButtonMenu(root);
  if (!menu || !addButton(menu, "ui_btn_back", false, {kMenuTagLevelBack, 167, 274}, onPress) ||
      !addButton(menu, "ui_btn_close", false, {kMenuTagClosePopup, 651, 294}, onPress))
    return nullptr;
  for (int i = 0; i < kLevelsPerChapter; ++i) {
    // Five buttons to a row. For i = 7 the tag is 14 + 7 = 21, the column 7 % 5 = 2 (x 417) and
    // the row 7 / 5 = 1 (y 622); in chapter 3 that is level index 37, shown as 38.
    const ButtonSpot spot = {kMenuTagLevelFirst + i, kLevelColumnsX[i % 5], kLevelRowsY[i / 5]};
    const int level = nChapter * kLevelsPerChapter + i;
    CMobButton* button = addButton(menu, "ui_btn_level", true, spot, onPress);
    if (!button || !addLevelMarks(root, level, spot)) return nullptr;
    button->setEnabled(IsLevelUnlocked(level));
  }
  return menu;
}
