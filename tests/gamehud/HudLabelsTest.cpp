// HUD building, the label updates (rebuilt only when their value changes), the
// progress bar, the countdown and the bounded time display.
#include <cmath>
#include <cstdio>
#include <functional>
#include <cstring>
#include <limits>

#include "HudFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"

namespace hudtest {
namespace {

// These are the values from building alone, before any update method has run: a full green bar, an
// empty progress bar, a disabled pause button and a hidden countdown.
TEST_F(HudTest, BuildsTheDashWithItsNodesInPlace) {
  ASSERT_TRUE(InitHud());
  EXPECT_FALSE(hud->GetDamageOverlay()->isVisible());
  EXPECT_EQ(hud->GetDamageOverlay()->getZOrder(), 1999);
  EXPECT_EQ(hud->GetFlashOverlay()->getOpacity(), 192);
  EXPECT_EQ(hud->GetHealthBarGreen()->getScaleX(), 188 * kScale);
  EXPECT_EQ(hud->GetHealthBarGreen()->getPosition(), engine::Vec2(S(485), Y(8)));
  EXPECT_FALSE(hud->GetHealthBarRed()->isVisible());
  EXPECT_EQ(hud->GetProgressBar()->getScaleX(), 0);
  EXPECT_FALSE(hud->GetPauseButton()->isEnabled());
  EXPECT_EQ(hud->GetPauseButton()->getTag(), 0);
  EXPECT_EQ(hud->GetHudMenu()->getZOrder(), 2011);
  EXPECT_EQ(hud->GetCoinsLabel()->getColor(), engine::Rgb(251, 190, 0));
  EXPECT_EQ(hud->GetCrystalsLabel()->getColor(), engine::Rgb(180, 72, 255));
  EXPECT_EQ(hud->GetCountdownLabel()->getColor(), engine::Rgb(255, 255, 0));
  EXPECT_FALSE(hud->GetCountdownLabel()->isVisible());
  EXPECT_EQ(hud->GetBestTimeLabel()->getString(), "BEST  00:00");
  EXPECT_EQ(hud->GetCrystalWinAnim(), nullptr);  // Survival only
}

// HudTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HudMissingAssetTest : public HudTest, public ::testing::WithParamInterface<const char*> {
 public:
  // Set in the constructor because googletest runs SetUp, which writes the files, straight after
  // it.
  HudMissingAssetTest() { missing = {GetParam()}; }
};

// Built for Survival, since the crystal animation in the list is required only there and would not
// stop a Story HUD.
TEST_P(HudMissingAssetTest, FailsToBuild) { EXPECT_FALSE(InitHud(true)); }

INSTANTIATE_TEST_SUITE_P(Assets, HudMissingAssetTest,
                         ::testing::Values("ui_dash_top_back.png", "ui_dash_health_bar_red.png",
                                           "ui_btn_pause_disabled.png", "showcard_white_90_stroke_3_black.fnt",
                                           "ui_crystal.png", "ui_crystal_win.plist"));

TEST_F(HudTest, WithoutTheCrystalAnimationOnlySurvivalFails) {
  // Here the file is removed after SetUp, so that both modes are tried on the same set of assets.
  std::remove(dir.file("assets/sheets/hi/ui_crystal_win.plist").c_str());
  EXPECT_TRUE(InitHud(false));
  EXPECT_FALSE(InitHud(true));
}

// A label update rebuilds only when the value changed: a text put on the label
// behind the HUD's back survives an update with the same value.
TEST_F(HudTest, LabelsRebuildOnlyWhenTheirValueChanges) {
  ASSERT_TRUE(InitHud());
  struct Case {
    const char* name;
    engine::LabelBMFont* label;
    // Pointers to member functions let a single loop drive the three updates, each paired with a
    // setter for the global it reads.
    void (CGameHud::*update)();
    std::function<void(int)> set;
    const char* shownFor7;
  };
  const Case cases[] = {
      {"coins", hud->GetCoinsLabel(), &CGameHud::UpdateCoins, [](int v) { g_nCoins = v; }, "7"},
      {"crystals", hud->GetCrystalsLabel(), &CGameHud::UpdateCrystals, [](int v) { g_nCrystals = v; }, "7"},
      {"level", hud->GetLevelLabel(), &CGameHud::UpdateLevel, [](int v) { g_nGameLevel[0] = v; }, "LEVEL 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(7);
    (hud.get()->*c.update)();
    EXPECT_EQ(c.label->getString(), c.shownFor7);
    c.label->setString("stale");
    (hud.get()->*c.update)();
    EXPECT_EQ(c.label->getString(), "stale");
    c.set(8);
    (hud.get()->*c.update)();
    // Any text other than the planted one proves the rebuild; the exact wording was checked with
    // the first value.
    EXPECT_NE(c.label->getString(), "stale");
  }

  g_nHealthLeft = 64;
  hud->UpdateHealth(0);
  EXPECT_EQ(hud->GetHealthLabel()->getString(), "64");
  hud->GetHealthLabel()->setString("stale");
  hud->UpdateHealth(0);
  EXPECT_EQ(hud->GetHealthLabel()->getString(), "stale");

  hud->GetLevelLabel()->setString("stale");
  // The level is still 8 from the loop above, so a plain update would keep the planted text.
  // Forgetting the shown value forces the rebuild, and the zero-based 8 reads "LEVEL 9".
  hud->ResetShownLevel();
  hud->UpdateLevel();
  EXPECT_EQ(hud->GetLevelLabel()->getString(), "LEVEL 9");
}

// Story levels are stored from zero and shown from one, so 49 reads "LEVEL 50". The other two
// modes show their name whatever level is stored.
TEST_F(HudTest, LevelLabelNamesTheMode) {
  ASSERT_TRUE(InitHud());
  struct Case {
    eGameMode mode;
    int level;
    const char* text;
  } const cases[] = {
      {eGameModeStory, 0, "LEVEL 1"},
      {eGameModeStory, 49, "LEVEL 50"},
      {eGameModeSurvival, 3, "SURVIVAL MODE"},
      {eGameModeLittleOnes, 5, "LITTLE ONES MODE"},
  };
  for (const Case& c : cases) {
    g_eGameMode = c.mode;
    g_nGameLevel[c.mode] = c.level;
    // Without this a row whose stored level equals the one last shown might keep the previous
    // row's text.
    hud->ResetShownLevel();
    hud->UpdateLevel();
    EXPECT_EQ(hud->GetLevelLabel()->getString(), c.text);
  }
  hud->SetLevelText("MOTHERSHIP BATTLE");
  EXPECT_EQ(hud->GetLevelLabel()->getString(), "MOTHERSHIP BATTLE");
}

// The two ends of what a counter may hold: the largest value is written out in full and a negative
// one keeps its sign.
TEST_F(HudTest, CoinsShowNegativeAndLargeValues) {
  ASSERT_TRUE(InitHud());
  g_nCoins = std::numeric_limits<int32_t>::max();
  g_nCrystals = -3;
  hud->UpdateCoins();
  hud->UpdateCrystals();
  EXPECT_EQ(hud->GetCoinsLabel()->getString(), "2147483647");
  EXPECT_EQ(hud->GetCrystalsLabel()->getString(), "-3");
}

TEST_F(HudTest, LongCountsShrinkIntoTheirFieldAndShortOnesKeepTheirSize) {
  testsupport::FontSpec wide;  // digits as wide as the game's number font draws them
  // At 27 units a digit, 591 is about 81 wide and fits the field of 100, while 1692 is about 108
  // and has to shrink to about 0.93 of its size.
  wide.glyphWidth = wide.advance = 27;
  // Overwrites the font SetUp wrote, and must do so before InitHud builds the labels from it.
  testsupport::writeFont(dir, "assets/fonts/showcard_white_36_stroke_2_black.fnt", wide);
  ASSERT_TRUE(InitHud());
  for (const int value : {7, 591, 1692, 2000000, std::numeric_limits<int32_t>::max()}) {
    g_nCoins = g_nCrystals = value;
    hud->UpdateCoins();
    hud->UpdateCrystals();
    for (engine::LabelBMFont* label : {hud->GetCoinsLabel(), hud->GetCrystalsLabel()}) {
      const float natural = label->getContentSize().width;  // design units at common scale 1
      // Dividing by the screen scale brings the drawn width back to design units, in which the
      // field is 100 wide; the check allows half a unit for rounding.
      const float shown = natural * label->getScaleX() / kScale;
      EXPECT_LE(shown, 100.5f) << value;
      // Both axes shrink by the same factor, so the digits keep their shape.
      EXPECT_FLOAT_EQ(label->getScaleX(), label->getScaleY()) << value;
      if (natural <= 100) {
        EXPECT_FLOAT_EQ(label->getScaleX(), kScale) << value;
      }
    }
  }
}

// Beyond plain shares such as 3/10, the rows cover a total of zero, which must give an empty bar
// and not a division by zero, and 9 dead of 4, which stops at a full bar.
TEST_F(HudTest, ProgressBarGrowsWithTheDeadShareInStoryOnly) {
  ASSERT_TRUE(InitHud());
  struct Case {
    int total, dead;
    float scale;
  } const cases[] = {{10, 3, 0.3f}, {10, 10, 1}, {0, 0, 0}, {4, 9, 1}, {5, 0, 0}};
  for (const Case& c : cases) {
    g_nTotalZibbles = c.total;
    g_nTotalDeadZibbles = c.dead;
    hud->ResetShownProgress();
    hud->UpdateProgress();
    EXPECT_FLOAT_EQ(hud->GetProgressBar()->getScaleX(), c.scale) << c.dead << "/" << c.total;
  }
  // The same update with half the zibbles dead would give 0.5 in Story; in Survival the bar has to
  // go back to zero.
  g_eGameMode = eGameModeSurvival;
  g_nTotalZibbles = 10;
  g_nTotalDeadZibbles = 5;
  hud->ResetShownProgress();
  hud->UpdateProgress();
  EXPECT_FLOAT_EQ(hud->GetProgressBar()->getScaleX(), 0);
}

// The number shown is the time left rounded to the nearest second. Starting from 3 s, it changes
// when 2.5, 1.5 and 0.5 s are left, that is after 0.5, 1.5 and 2.5 s, and the label is empty for
// the last half second.
TEST_F(HudTest, CountdownShowsThreeTwoOneThenNothing) {
  ASSERT_TRUE(InitHud());
  hud->ResetCountdown();
  hud->UpdateCountdown();
  // The list begins with the text shown at time 0; after that an entry is added only when the text
  // differs from the last one. Four entries therefore mean three changes.
  std::vector<std::pair<std::string, float>> changes{{hud->GetCountdownLabel()->getString(), 0.0f}};
  float t = 0;
  // The second condition ends the loop after 5 s if the countdown never reaches zero.
  while (hud->GetCountdown() > 0 && t < 5) {
    hud->AdvanceCountdown(kDt);
    t += kDt;
    if (hud->GetCountdownLabel()->getString() != changes.back().first)
      changes.push_back({hud->GetCountdownLabel()->getString(), t});
  }
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].first, "3");
  EXPECT_EQ(changes[1].first, "2");
  EXPECT_EQ(changes[2].first, "1");
  EXPECT_EQ(changes[3].first, "");
  EXPECT_NEAR(changes[1].second, 0.5f, kDt + 1e-4f);
  EXPECT_NEAR(changes[2].second, 1.5f, kDt + 1e-4f);
  EXPECT_NEAR(changes[3].second, 2.5f, kDt + 1e-4f);
  EXPECT_NEAR(t, 3.0f, kDt + 1e-4f);
  EXPECT_EQ(hud->GetCountdown(), 0);
}

// Seconds are cut, not rounded, and minutes are never turned into hours, so 3600 gives "60:00".
// Negative and not-a-number input both give zero, and anything too large gives the text of the
// greatest unsigned value: 71582788 x 60 + 15 = 4294967295.
TEST(CreateTimeDisplay, FormatsMinutesAndSecondsWithinAnyUnsignedSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } const cases[] = {
      {0, "00:00"},
      {59.9f, "00:59"},
      {61, "01:01"},
      {3600, "60:00"},
      {6000.5f, "100:00"},
      {4294967295.0f, "71582788:15"},  // 2^32 - 1 s (the float rounds up; clamped)
      {1e20f, "71582788:15"},
      {-5, "00:00"},
      {std::nanf(""), "00:00"},
  };
  for (const Case& c : cases) {
    char out[CGameHud::kTimeDisplaySize];
    // The function returns the buffer it was given, so a call can be used directly as a string.
    EXPECT_EQ(CGameHud::CreateTimeDisplay(out, sizeof(out), c.seconds), out);
    EXPECT_STREQ(out, c.text) << c.seconds;
  }
}

TEST(CreateTimeDisplay, StaysInsideASmallBuffer) {
  char buffer[12];
  // The filler shows any write past the stated size. With a size of 6 the text is cut to five
  // characters and its terminator, and bytes 6 to 11 must still hold the filler.
  std::memset(buffer, '#', sizeof(buffer));
  CGameHud::CreateTimeDisplay(buffer, 6, 4294967295.0f);
  EXPECT_STREQ(buffer, "71582");
  for (size_t i = 6; i < sizeof(buffer); ++i) EXPECT_EQ(buffer[i], '#');
  // A null buffer is accepted and handed back, with nothing written.
  EXPECT_EQ(CGameHud::CreateTimeDisplay(nullptr, 6, 1), nullptr);
}

TEST_F(HudTest, BestTimeOfTheLargestStoredValueFitsItsLabel) {
  g_eGameMode = eGameModeSurvival;
  // This is the longest text the label has to hold: "BEST", two spaces and eleven characters of
  // time, 17 in all.
  g_nBestSurvivalTime = 0xFFFFFFFFu;
  ASSERT_TRUE(InitHud(true));
  hud->UpdateBestTime();
  EXPECT_EQ(hud->GetBestTimeLabel()->getString(), "BEST  71582788:15");
}

}  // namespace
}  // namespace hudtest
