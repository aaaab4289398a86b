// Play Now: the chapter and level popups, which of their buttons are open, their
// slide-ins and the back key between them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "popups/MenuSelectPopups.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

constexpr float kSlideIn = 0.8f;

void clearSplats() { std::memset(g_nLevelSplats, 0, sizeof g_nLevelSplats); }

std::set<int> enabledTags(engine::Menu* menu, int first, int last) {
  std::set<int> tags;
  for (engine::Node* child : menu->getChildren()) {
    auto* item = dynamic_cast<engine::MenuItem*>(child);
    if (item && item->getTag() >= first && item->getTag() <= last && item->isEnabled()) tags.insert(item->getTag());
  }
  return tags;
}

// Splat pictures under the popup root, by the image they show, keyed by position.
std::vector<std::string> splatImages(engine::Node* root) {
  std::vector<std::string> images;
  for (engine::Node* child : root->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite || !sprite->getTexture()) continue;
    const std::string& key = sprite->getTexture()->getKey();
    const size_t at = key.find("ui_level_splat_");
    if (at != std::string::npos) images.push_back(key.substr(at));
  }
  return images;
}

std::vector<std::string> levelNumbers(engine::Node* root) {
  std::vector<std::string> numbers;
  for (engine::Node* child : root->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) numbers.push_back(label->getString());
  }
  return numbers;
}

int clicks(FrontendSession& s) { return s.harness().audio().playCount("ui_generic_btn.wav"); }

}  // namespace

struct UnlockCase {
  const char* name;
  std::vector<std::pair<int, int>> splats;  // level index, rating
  int chapter;                              // level popup shown for this chapter
  std::set<int> chapters;                   // open chapter buttons (tags 8-12)
  std::set<int> levels;                     // open level buttons (tags 14-23)
  std::vector<std::string> splatPictures;
};

class MenuUnlocks : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(MenuUnlocks, ChaptersAndLevelsOpenByThePreviousLevelsRating) {
  const UnlockCase& c = GetParam();
  FrontendSession s;
  clearSplats();
  for (const auto& [level, rating] : c.splats) g_nLevelSplats[level] = rating;
  const engine::Handler none;

  engine::Node* chapterRoot = engine::Node::create();
  engine::Menu* chapters = BuildChapterPopup(chapterRoot, none);
  ASSERT_NE(chapters, nullptr);
  EXPECT_EQ(enabledTags(chapters, kMenuTagChapterFirst, kMenuTagChapterLast), c.chapters);
  EXPECT_TRUE(chapters->getChildByTag(kMenuTagClosePopup) != nullptr);

  engine::Node* levelRoot = engine::Node::create();
  engine::Menu* levels = BuildLevelPopup(levelRoot, c.chapter, none);
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(enabledTags(levels, kMenuTagLevelFirst, kMenuTagLevelLast), c.levels);
  EXPECT_EQ(enabledTags(levels, kMenuTagClosePopup, kMenuTagLevelBack),
            (std::set<int>{kMenuTagClosePopup, kMenuTagLevelBack}));
  EXPECT_EQ(splatImages(levelRoot), c.splatPictures);
  const std::vector<std::string> numbers = levelNumbers(levelRoot);
  ASSERT_EQ(numbers.size(), 10u);
  EXPECT_EQ(numbers.front(), std::to_string(c.chapter * 10 + 1));
  EXPECT_EQ(numbers.back(), std::to_string(c.chapter * 10 + 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuUnlocks,
    ::testing::Values(
        UnlockCase{"NothingRated", {}, 0, {8}, {14}, {}},
        // A rated level opens the next, and a rated predecessor alone shows no picture.
        UnlockCase{"FirstTwoRated", {{0, 3}, {1, 1}}, 0, {8}, {14, 15, 16},
                   {"ui_level_splat_3.png", "ui_level_splat_1.png"}},
        // The last level of chapter 1 opens chapter 2 and, across the border, level 11.
        UnlockCase{"ChapterOneDone", {{9, 2}}, 1, {8, 9}, {14}, {}},
        // A chapter opens from its predecessor's last level only.
        UnlockCase{"OnlyChapterTwoDone", {{19, 1}}, 2, {8, 10}, {14}, {}},
        // A damaged rating without a picture is left out; the level still counts as rated.
        UnlockCase{"UnknownRating", {{0, 7}}, 0, {8}, {14, 15}, {}}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST(MenuUnlocks, ALevelPopupForAChapterOutOfRangeIsNotBuilt) {
  FrontendSession s;
  engine::Node* root = engine::Node::create();
  EXPECT_EQ(BuildLevelPopup(root, 5, {}), nullptr);
  EXPECT_EQ(BuildLevelPopup(root, -1, {}), nullptr);
  EXPECT_FALSE(IsLevelUnlocked(50));
  EXPECT_FALSE(IsChapterUnlocked(5));
}

TEST(MenuSelect, PressesDuringASlideInDoNothingThenAChapterOpensItsLevels) {
  FrontendSession s;
  clearSplats();
  g_nLevelSplats[9] = 1;  // chapter 2 open
  CSceneMenu* menu = s.openMenu();

  ASSERT_TRUE(s.tapItem(kMenuTagPlayNow));
  s.harness().step(kMenuFrame);
  EXPECT_EQ(menu->GetState(), CSceneMenu::kStateSelectChapter);
  EXPECT_FALSE(s.item(kMenuTagSurvival)->isEnabled());  // the column is off under the popup
  engine::Node* root = menu->GetPopupNode();
  ASSERT_NE(root, nullptr);
  root->retain();  // kept alive to ask it later whether it was taken off
  EXPECT_EQ(root->getZOrder(), CSceneMenu::kSelectPopupZ);
  EXPECT_LT(root->getPositionX(), 0.0f);  // from the left
  EXPECT_TRUE(s.harness().audio().played("popup_bounce_on.wav"));

  const int clicksBefore = clicks(s);
  ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst + 1));
  s.harness().step(kMenuFrame);
  EXPECT_EQ(menu->GetState(), CSceneMenu::kStateSelectChapter);
  EXPECT_EQ(clicks(s), clicksBefore);  // not even a click

  s.harness().advance(kSlideIn, kMenuFrame);
  EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
  ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst + 1));
  EXPECT_EQ(clicks(s), clicksBefore + 1);
  s.harness().step(kMenuFrame);
  EXPECT_EQ(menu->GetState(), CSceneMenu::kStateSelectLevel);
  EXPECT_EQ(g_nChapter, 1);
  EXPECT_GT(menu->GetPopupNode()->getPositionX(), 0.0f);  // from the right
  EXPECT_EQ(root->getParent(), nullptr);                   // the chapter popup is gone
  root->release();
  EXPECT_FALSE(s.item(kMenuTagPlayNow)->isEnabled());
}

TEST(MenuSelect, BackKeyLeadsFromTheLevelsToTheChaptersAndOut) {
  FrontendSession s;
  clearSplats();
  CSceneMenu* menu = s.openMenu();
  ASSERT_TRUE(s.tapItem(kMenuTagPlayNow));
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst));
  s.harness().step(kMenuFrame);
  ASSERT_EQ(menu->GetState(), CSceneMenu::kStateSelectLevel);

  // Even while the level popup still slides in.
  EXPECT_TRUE(s.harness().back());
  s.harness().step(kMenuFrame);
  EXPECT_EQ(menu->GetState(), CSceneMenu::kStateSelectChapter);
  EXPECT_LT(menu->GetPopupNode()->getPositionX(), 0.0f);  // the chapters slide in again from the left
  EXPECT_FALSE(s.item(kMenuTagPlayNow)->isEnabled());

  EXPECT_TRUE(s.harness().back());
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_EQ(menu->GetPopupNode(), nullptr);
  EXPECT_EQ(s.item(kMenuTagChapterFirst), nullptr);
  EXPECT_TRUE(s.item(kMenuTagPlayNow)->isEnabled());
  EXPECT_FALSE(engine::Director::get().isEnded());
}

TEST(MenuSelect, CloseAndBackButtonsOfThePopups) {
  FrontendSession s;
  clearSplats();
  CSceneMenu* menu = s.openMenu();
  ASSERT_TRUE(s.tapItem(kMenuTagPlayNow));
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst));
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_TRUE(s.tapItem(kMenuTagLevelBack));
  s.harness().step(kMenuFrame);
  EXPECT_EQ(menu->GetState(), CSceneMenu::kStateSelectChapter);
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_TRUE(s.tapItem(kMenuTagClosePopup));
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_EQ(menu->GetPopupNode(), nullptr);
  EXPECT_TRUE(s.item(kMenuTagHelp)->isEnabled());
}
