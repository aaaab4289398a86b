/*
 * Plays the summary popup headless, from setting the globals of an ended level to pressing its
 * buttons. A test fills the globals first, then opens the summary, which works out its bonuses
 * from them and counts them up over several steps. Coins and crystals are paid at the end of that
 * count, and only then does the menu accept presses. The short summary has no count to wait for,
 * just its drop. The tests read labels, sprites, sounds and the globals to see what the player
 * would see and own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/Texture.h"
#include "zidoda/CMobSprite.h"

namespace {

// A missing label gives a text no label is expected to show, so the comparison fails with a
// message instead of dereferencing null.
std::string text(engine::LabelBMFont* label) { return label ? label->getString() : "<none>"; }

// The background is the root's only sprite at z 1.
std::string backgroundFile(const CSummaryPopup& summary) {
  for (engine::Node* child : summary.GetRoot()->getChildren())
    if (auto* sprite = dynamic_cast<CMobSprite*>(child); sprite && child->getZOrder() == 1) {
      const std::string& key = sprite->getTexture()->getKey();
      // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole key is returned.
      return key.substr(key.rfind('/') + 1);
    }
  return "";
}

class SummaryTest : public PopupTest {
 protected:
  // Has to run before the summary is opened, since the bonuses are calculated from these globals.
  // The fixed 1000 coins and 10 crystals are the baseline the tests add the expected pay to. The
  // level check keeps a long Survival run from writing past the story's splat table.
  void endLevel(eGameMode mode, int level, int health, int kills, int best) {
    g_eGameMode = mode;
    g_nGameLevel[mode] = level;
    g_nHealthLeft = health;
    g_nDeadZibbles = kills;
    if (level < kNumStoryLevels) g_nLevelSplats[level] = best;
    g_nCoins = 1000;
    g_nCrystals = 10;
  }
  const CSummaryPopup& summary() { return popups().Summary(); }
  // Steps until the counting is done; false when it takes longer than a minute.
  bool countToTheEnd() {
    return h_.runUntil([&] { return summary().GetStep() == CSummaryPopup::kStepDone; }, 60.0f);
  }
  bool enabled(int tag) { return summary().GetButton(tag)->isEnabled(); }
};

struct sEndCase {
  const char* name;
  eGameMode mode;
  int level, health, kills, best;
  int survivalKills;
  float survivalTime;
  // expected
  const char* background;
  // For a won story level coins are crush plus health bonus, 7 + 240 = 247 in the chapter 3 case.
  // storedSplats is the better of the old best and this rating: a 2 after a best of 3 stores 3 and
  // awards no crystal, yet still plays 2 splat sounds.
  int coins, crystals, storedSplats, splatSounds;  // splatSounds: this level's rating
  bool next;
};

}  // namespace

TEST_F(SummaryTest, PaysCoinsCrystalsAndTheBetterRatingOverEndsOfLevels) {
  const sEndCase cases[] = {
      {"full health", eGameModeStory, 0, 100, 30, 0, 0, 0, "ui_level_complete_background.png", 230, 3, 3, 3, true},
      {"low health", eGameModeStory, 45, 1, 12, 0, 0, 0, "ui_level_complete_background.png", 22, 1, 1, 1, true},
      {"chapter 3, better than before", eGameModeStory, 25, 60, 7, 1, 0, 0, "ui_level_complete_background.png",
       247, 1, 2, 2, true},
      {"worse than the best", eGameModeStory, 30, 50, 9, 3, 0, 0, "ui_level_complete_background.png", 309, 0, 3, 2,
       true},
      {"lost with few kills", eGameModeStory, 12, 0, 5, 2, 0, 0, "ui_level_failed_background.png", 0, 0, 2, 0, false},
      {"Survival run over", eGameModeSurvival, 7, 0, 17, 0, 40, 95.7f, "ui_survival_complete_background.png", 420, 0,
       0, 0, false},
  };
  for (const sEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    endLevel(c.mode, c.level, c.health, c.kills, c.best);
    h_.audio().clearLog();
    scene_->coinUpdates = scene_->crystalUpdates = 0;
    ASSERT_TRUE(popups().OpenLevelSummary(c.survivalKills, c.survivalTime));
    EXPECT_EQ(backgroundFile(summary()), c.background);
    // The menu as a whole stays off while counting, so no button can take the player away before
    // the pay has arrived.
    EXPECT_FALSE(summary().GetMenu()->isEnabled());
    ASSERT_TRUE(countToTheEnd());

    EXPECT_EQ(g_nCoins, 1000 + c.coins);
    EXPECT_EQ(g_nCrystals, 10 + c.crystals);
    if (c.mode == eGameModeStory) {
      EXPECT_EQ(g_nLevelSplats[c.level], c.storedSplats);
    }
    const bool paid = c.coins > 0;
    EXPECT_EQ(scene_->coinUpdates, paid ? 1 : 0);
    // Follows the coins, not the crystals: the level that was worse than the best awards 0
    // crystals and still updates the display once.
    EXPECT_EQ(scene_->crystalUpdates, paid ? 1 : 0);
    EXPECT_EQ(h_.audio().playCount("pw_sm_zibble_splat_1.ogg"), c.splatSounds);
    EXPECT_EQ(h_.audio().playCount("ui_zibble_counter.wav"), 1);
    EXPECT_EQ(h_.audio().liveLoops(), 0);  // the counter stopped
    // Only the best splat picture stays up.
    for (int i = 0; i < CSummaryPopup::kMaxSplats; ++i) {
      CMobSprite* splat = summary().GetSplatSprite(i);
      // A sprite exists for each splat earned and is null beyond that. With a rating of 2, sprites
      // 0 and 1 exist, and only sprite 1 is visible.
      EXPECT_EQ(splat != nullptr, i < c.splatSounds) << i;
      if (splat) {
        EXPECT_EQ(splat->isVisible(), i == summary().GetBonus().nSplats - 1) << i;
      }
    }
    EXPECT_FALSE(summary().GetTotalFlyLabel()->isVisible());
    EXPECT_FALSE(summary().GetAwardFlyLabel()->isVisible());
    EXPECT_TRUE(summary().GetMenu()->isEnabled());
    EXPECT_TRUE(enabled(CGamePopups::kTagHome));
    EXPECT_TRUE(enabled(CGamePopups::kTagShare));
    EXPECT_TRUE(enabled(CGamePopups::kTagReplay));
    EXPECT_EQ(enabled(CGamePopups::kTagNext), c.next);
    popups().DestroySummary();
  }
}

TEST_F(SummaryTest, CountsTheCrushBonusThenTheHealthBonusIntoTheTotal) {
  endLevel(eGameModeStory, 25, 60, 7, 1);
  ASSERT_TRUE(popups().OpenLevelSummary(0, 0));
  std::vector<std::string> crush, health, total;
  // Keeps a text only when the label is visible and the text differs from the last one kept, so
  // many frames showing the same number leave one entry.
  auto note = [](std::vector<std::string>& seen, engine::LabelBMFont* label) {
    const std::string& shown = label->getString();
    if (label->isVisible() && !shown.empty() && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
  };
  EXPECT_FALSE(summary().GetCrushBonusLabel()->isVisible());
  // The predicate does the recording as a side effect while it waits for step 3, by which time
  // both bonuses have been counted.
  h_.runUntil(
      [&] {
        note(crush, summary().GetCrushBonusLabel());
        note(health, summary().GetHealthBonusLabel());
        note(total, summary().GetTotalLabel());
        return summary().GetStep() >= 3;
      },
      10.0f);
  EXPECT_EQ(crush, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));  // 7 / 10 is 0: step 1
  // The health step is 240 / 10 = 24, and the label first becomes visible with one step already
  // counted. That makes ten values, 24 to 240, where the crush list begins with its 0.
  EXPECT_EQ(health.front(), "24");
  EXPECT_EQ(health.back(), "240");
  EXPECT_EQ(health.size(), 10u);
  EXPECT_EQ(total.back(), "247");
  EXPECT_EQ(h_.audio().liveLoops(), 0);  // stopped once the health bonus is counted

  // The crystal, then the flight to the HUD: the total flies from (524, 612) to
  // the coins at (138, 80), shrinking from 1.0 to 0.8.
  ASSERT_TRUE(h_.runUntil([&] { return summary().GetStep() == 5; }, 5.0f));
  EXPECT_EQ(text(summary().GetAwardLabel()), "+1");
  EXPECT_TRUE(summary().GetAwardFlyLabel()->isVisible());
  // 0.6 s should be half the flight: x = 524 - 193 = 331, and the design y is 612 - 266 = 346.
  // Design y runs down from the top and node positions run up, hence 1024 - 346 = 678. The
  // tolerance of 8 leaves room for the flight starting or ending between frames.
  h_.advance(0.6f);
  const engine::Vec2 mid = summary().GetTotalFlyLabel()->getPosition();
  EXPECT_NEAR(mid.x, 524 - 386 * 0.5f, 8.0f);
  EXPECT_NEAR(mid.y, 1024 - (612 - 532 * 0.5f), 8.0f);
  EXPECT_NEAR(summary().GetTotalFlyLabel()->getScale(), 0.9f, 0.02f);
  EXPECT_EQ(g_nCoins, 1000);  // paid on landing
  ASSERT_TRUE(countToTheEnd());
  EXPECT_EQ(g_nCoins, 1247);
}

// A lost level counts its crush bonus, then stops: no health count, nothing paid.
TEST_F(SummaryTest, ALostLevelShowsItsCrushBonusAndPaysNothing) {
  endLevel(eGameModeStory, 12, 0, 5, 0);
  ASSERT_TRUE(popups().OpenLevelSummary(0, 0));
  ASSERT_TRUE(countToTheEnd());
  EXPECT_EQ(text(summary().GetCrushBonusLabel()), "5");
  EXPECT_EQ(text(summary().GetHealthBonusLabel()), "0");
  EXPECT_TRUE(summary().GetHealthBonusLabel()->isVisible());
  // The total label keeps the counted 5 even though no coins are paid, so the label alone does not
  // tell what the player received.
  EXPECT_EQ(text(summary().GetTotalLabel()), "5");
  EXPECT_EQ(g_nCoins, 1000);
  EXPECT_EQ(g_nLevelSplats[12], 0);
  EXPECT_FALSE(enabled(CGamePopups::kTagNext));
}

TEST_F(SummaryTest, ItsButtonsReportTheChoiceAndRemoveTheSummary) {
  const struct {
    int tag;
    eGamePopupChoice choice;
    bool removed;
  } presses[] = {
      {CGamePopups::kTagHome, eGamePopupChoice::Menu, false},
      {CGamePopups::kTagShare, eGamePopupChoice::Share, false},
      {CGamePopups::kTagReplay, eGamePopupChoice::Replay, true},
      {CGamePopups::kTagNext, eGamePopupChoice::NextLevel, true},
  };
  // Home and Share only report the choice and leave the summary and its shade up. Replay and Next
  // take both away.
  for (const auto& press : presses) {
    SCOPED_TRACE(press.tag);
    endLevel(eGameModeStory, 3, 80, 10, 0);
    ASSERT_TRUE(popups().OpenLevelSummary(0, 0));
    ASSERT_TRUE(countToTheEnd());
    const int level = g_nGameLevel[eGameModeStory];
    tap(summary().GetButton(press.tag));
    h_.step();
    EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{press.choice});
    EXPECT_EQ(summary().IsOpen(), !press.removed);
    EXPECT_EQ(scene_->shade() == nullptr, press.removed);
    EXPECT_EQ(g_nGameLevel[eGameModeStory], level);  // the scene moves on
    // Home and Share leave the summary open, so it is removed here before the next press opens
    // another.
    popups().DestroySummary();
  }
}

TEST_F(SummaryTest, TheShortSummaryIsReadyAtOnceButIgnoresPressesWhileFalling) {
  g_eGameMode = eGameModeLittleOnes;
  g_nHealthLeft = 0;
  ASSERT_TRUE(popups().OpenShortSummary());
  EXPECT_TRUE(summary().IsShort());
  EXPECT_EQ(backgroundFile(summary()), "ui_level_complete_background.png");
  EXPECT_TRUE(enabled(CGamePopups::kTagReplay));
  EXPECT_FALSE(enabled(CGamePopups::kTagNext));  // no health left
  // Still inside the drop. The button is already enabled at this point, so the ignored press shows
  // that the popup itself holds input back until it has landed.
  h_.advance(0.2f);
  tap(summary().GetButton(CGamePopups::kTagReplay));
  h_.step();
  EXPECT_TRUE(takeChoices().empty());
  EXPECT_TRUE(summary().IsOpen());

  finishDrop();
  tap(summary().GetButton(CGamePopups::kTagReplay));
  h_.step();
  EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::Replay});
  EXPECT_FALSE(summary().IsOpen());
}

TEST_F(SummaryTest, TheShareSeenOverTheShortSummaryHandsBackToIt) {
  g_eGameMode = eGameModeLittleOnes;
  g_nHealthLeft = 0;
  ASSERT_TRUE(popups().OpenShortSummary());
  finishDrop();
  tap(summary().GetButton(CGamePopups::kTagShare));
  h_.step();
  ASSERT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::Share});
  // Pressing Share only reports the choice. The test then does the scene's part and opens the
  // share popup over the summary, which is still there.
  ASSERT_TRUE(popups().OpenSharePopup());
  finishDrop();
  tap(button(popups().SharePopup(), CGamePopups::kTagShareClose));
  h_.step();
  EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::ShareClosed});
  EXPECT_TRUE(popups().IsShortSummaryShown());
  EXPECT_TRUE(enabled(CGamePopups::kTagReplay));
  // Coming back must restore the buttons as they were, not switch them all on: Next stays off
  // because no health is left.
  EXPECT_FALSE(enabled(CGamePopups::kTagNext));
}
