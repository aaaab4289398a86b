// The main menu's column and states: layout, the frame clamp, day counting, the
// back key.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobTime.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

// Turns a design position, with y counted down from the top, into an engine position with y
// counted up from the bottom. With a height of 1024 and both scales at 1, (184, 454) becomes (184,
// 570).
engine::Vec2 designPoint(int x, int y) {
  using namespace ZidOda;
  return engine::Vec2(static_cast<float>(MobScaleCoord(x, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(y, g_fPosScaleY)));
}

// A file that can't be opened reads as an empty string, so a caller that needs the file to exist
// has to check for that.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(MenuLayout, TheColumnOfBouncingButtonsOnANarrowScreen) {
  FrontendSession s(600, 1024);
  CSceneMenu* menu = s.openMenu();
  ASSERT_NE(menu, nullptr);
  const struct {
    int tag, x, y;
  } column[] = {{kMenuTagPlayNow, 184, 454}, {kMenuTagSurvival, 165, 533}, {kMenuTagLittleOnes, 216, 613},
                {kMenuTagHelp, 119, 785},    {kMenuTagSettings, 150, 874}, {kMenuTagMoreGames, 180, 960}};
  ASSERT_EQ(menu->GetMainMenu()->getChildrenCount(), 6u);
  for (const auto& spot : column) {
    SCOPED_TRACE(spot.tag);
    auto* button = dynamic_cast<CMobButton*>(s.item(spot.tag));
    ASSERT_NE(button, nullptr);
    // The lookup by tag searches the whole running scene, so the parent is checked to be sure that
    // the button belongs to the column.
    EXPECT_EQ(button->getParent(), menu->GetMainMenu());
    EXPECT_EQ(button->getPosition(), designPoint(spot.x, spot.y));
    EXPECT_EQ(button->getZOrder(), 5);
    EXPECT_TRUE(button->isBouncing());
    EXPECT_TRUE(button->isEnabled());
  }
  // The menu music plays from activation.
  EXPECT_TRUE(s.harness().audio().musicPlaying());
  EXPECT_NE(s.harness().audio().music().find("pw_menu_loop.ogg"), std::string::npos);
}

TEST(MenuStates, FrameTimesAreClampedToAThirtiethAndSummed) {
  FrontendSession s;
  CSceneMenu* menu = s.openMenu();
  // Opening the menu has already run frames, so the timer is compared with its value here and not
  // with zero.
  const float before = menu->GetIdleTimer();
  menu->update(0.5f);
  EXPECT_FLOAT_EQ(menu->GetFrameTime(), 0.033333335f);
  menu->update(0.01f);
  EXPECT_FLOAT_EQ(menu->GetFrameTime(), 0.01f);
  // The sum of the clamped times, 1/30 + 0.01, and not of the times passed in, which would give
  // 0.51.
  EXPECT_FLOAT_EQ(menu->GetIdleTimer() - before, 0.043333335f);
}

TEST(MenuStates, TheFirstIdleFrameOfALaunchCountsANewDayOnce) {
  FrontendSession s;
  // Day 0 differs from today, so the menu sees a new day; the count of 4 then shows a single step
  // to 5.
  g_dwCurrentDay = 0;
  g_dwNewUserDayCount = 4;
  s.openMenu();
  s.harness().step(kMenuFrame);  // the first idle frame
  EXPECT_EQ(g_dwCurrentDay, GetCurrentDay());
  EXPECT_EQ(g_dwNewUserDayCount, 5u);
  s.harness().advance(0.5f, kMenuFrame);
  EXPECT_EQ(g_dwNewUserDayCount, 5u);
}

TEST(MenuBackKey, AtTheIdleMenuEndsTheAppAfterSaving) {
  FrontendSession s;
  s.openMenu();
  const std::string savePath = s.harness().writableDir() + "/pogwump.dat";
  const std::string before = readFile(savePath);
  ASSERT_FALSE(before.empty());  // the start-up wrote a fresh save
  // Changes the data to be saved, so that a new save differs from the old bytes and can be told
  // from no save at all.
  g_nCoins += 777;
  EXPECT_TRUE(s.harness().back());
  s.harness().step(kMenuFrame);
  EXPECT_TRUE(engine::Director::get().isEnded());
  EXPECT_NE(readFile(savePath), before);
}

TEST(MenuBackKey, BeforeSavingIsAllowedNothingIsWritten) {
  FrontendSession s;
  s.openMenu();
  const std::string savePath = s.harness().writableDir() + "/pogwump.dat";
  const std::string before = readFile(savePath);
  g_nCoins += 777;
  // Cleared only after the menu is open, so the start-up save has been written and the file has
  // contents to compare.
  g_bSafeToSaveData = false;
  EXPECT_TRUE(s.harness().back());
  s.harness().step(kMenuFrame);
  // The app still ends; the flag holds back only the write, and the changed coins don't reach the
  // file.
  EXPECT_TRUE(engine::Director::get().isEnded());
  EXPECT_EQ(readFile(savePath), before);
}
