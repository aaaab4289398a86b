/*
 * Checks which intro record belongs to a mode and level, the length of the texts, and the pages
 * built from the records. The table tests call the lookup functions directly, while the page tests
 * go through the popup fixture, where a page drops in, is closed with a tap and reports its choice
 * on the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "popups/IntroRecords.h"
#include "PopupFixture.h"
#include "engine/LabelBMFont.h"

TEST(IntroRecords, LevelTableCoversTheFirstChaptersAndTheLaterStarts) {
  // Runs one past the indices 0 to 49 at both ends. Indices 0 to 23 map to themselves; after that
  // 30, 39 and 40 take the next records 24, 25 and 26, and the gaps such as 24 to 29 have none.
  for (int level = -1; level <= 50; ++level) {
    int expected = kNoIntroRecord;
    if (level >= 0 && level <= 23) expected = level;
    if (level == 30) expected = 24;
    if (level == 39) expected = 25;
    if (level == 40) expected = 26;
    EXPECT_EQ(GetLevelIntroRecord(level), expected) << "level index " << level;
    EXPECT_EQ(GetIntroRecordForLevel(eGameModeStory, level, false), expected) << "level index " << level;
  }
}

TEST(IntroRecords, SurvivalRulesOnlyBeforeTheFirstLevelAndNothingOnReplaysOrForLittleOnes) {
  // The level decides in survival: index 0 shows the rules, and later ones show nothing, even
  // index 10, which has a page in story mode. The replay flag overrides both modes.
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeSurvival, 0, false), kIntroRecordSurvival);
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeSurvival, 1, false), kNoIntroRecord);
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeSurvival, 10, false), kNoIntroRecord);
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeSurvival, 0, true), kNoIntroRecord);
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeStory, 0, true), kNoIntroRecord);
  EXPECT_EQ(GetIntroRecordForLevel(eGameModeStory, 40, true), kNoIntroRecord);
  for (int level : {0, 1, 30})
    EXPECT_EQ(GetIntroRecordForLevel(eGameModeLittleOnes, level, false), kNoIntroRecord);
}

// The words are ours: story paragraphs of 160 to 280 characters, biographies of
// two to four lines.
TEST(IntroRecords, StoryParagraphsAndBiographiesKeepTheirLength) {
  for (const sIntroRecord& record : g_sIntroRecords) {
    if (!record.szBody) continue;
    const std::string background = record.szBackground;
    const std::string body = record.szBody;
    // Finding the prefix at position 0 marks a story page. The other records with a body count as
    // biographies, except the survival rules, which are told apart by their address in the table.
    if (background.rfind("ui_story_", 0) == 0) {
      EXPECT_GE(body.size(), 160u) << background;
      EXPECT_LE(body.size(), 280u) << background;
    } else if (&record != &g_sIntroRecords[kIntroRecordSurvival]) {
      // Newlines separate the lines, so two of them make three lines.
      const auto lines = std::count(body.begin(), body.end(), '\n') + 1;
      EXPECT_GE(lines, 2) << record.szTitle;
      EXPECT_LE(lines, 4) << record.szTitle;
    }
  }
}

// Every page builds from the shipped asset names, drops in with its sound and
// closes with its own button.
TEST_F(PopupTest, EveryPageBuildsAndItsCloseButtonClosesIt) {
  for (int record = 0; record < kNumIntroRecords; ++record) {
    SCOPED_TRACE("record " + std::to_string(record));
    // The sound log is emptied for each page, so the count of 1 below belongs to this page alone.
    h_.audio().clearLog();
    ASSERT_TRUE(popups().CreateIntroPopup(record));
    engine::Node* root = popups().IntroPopup();
    EXPECT_EQ(root->getZOrder(), 5000);
    EXPECT_EQ(scene_->shade()->getOpacity(), 128);
    EXPECT_EQ(h_.audio().playCount("popup_bounce_on.wav"), 1);
    finishDrop();
    EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
    tap(button(root, CGamePopups::kTagIntroClose));
    // The tap only registers the press; the step lets the scene poll it, close the page and record
    // the choice. After that root must not be used, as the page has been taken down.
    h_.step();
    EXPECT_EQ(popups().IntroPopup(), nullptr);
    EXPECT_EQ(scene_->shade(), nullptr);
    // Taking the choices also empties the list, so the next record starts clean.
    EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::IntroClosed});
  }
}

TEST_F(PopupTest, AZibblePageShowsItsTitleOverAShadowAndItsBiographyInBlack) {
  ASSERT_TRUE(popups().CreateIntroPopup(2));
  engine::LabelBMFont *shadow = nullptr, *title = nullptr, *body = nullptr;
  // Labels are told apart by content: text other than the title is the biography. Title and shadow
  // share the same string, so the z order decides, with 3 for the title.
  for (engine::Node* child : popups().IntroPopup()->getChildren()) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(child);
    if (!label) continue;
    if (label->getString() != "Yellow Dezodid") body = label;
    else (label->getZOrder() == 3 ? title : shadow) = label;
  }
  ASSERT_TRUE(shadow && title && body);
  EXPECT_EQ(title->getColor(), engine::Rgb(85, 250, 64));
  EXPECT_EQ(shadow->getColor(), engine::Rgb(0, 0, 0));
  EXPECT_EQ(shadow->getOpacity(), 128);
  // Engine y grows upwards, so -4 in y puts the shadow lower.
  EXPECT_EQ(shadow->getPosition(), title->getPosition() + engine::Vec2(-4, -4));  // 4 left, 4 down
  EXPECT_EQ(body->getString(), g_sIntroRecords[2].szBody);
  EXPECT_EQ(body->getColor(), engine::Rgb(0, 0, 0));
}
