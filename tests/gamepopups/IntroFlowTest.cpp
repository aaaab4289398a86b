/*
 * Follows the intro pages through the host scene: whether a level opens one, what is left when a
 * page cannot be built, and when its close button counts. Opening a page disables the scene's
 * buttons, and the scene hands on a choice only when its state handler polls during a frame, so
 * each tap is followed by a step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "popups/IntroRecords.h"
#include "PopupFixture.h"

TEST_F(PopupTest, TheRunningLevelOpensItsPageAndAReplayOpensNone) {
  g_eGameMode = eGameModeStory;
  // Index 24 has no page, so the scene's buttons must not be touched at all.
  g_nGameLevel[eGameModeStory] = 24;
  EXPECT_FALSE(popups().OpenLevelIntro(false));
  EXPECT_EQ(popups().IntroPopup(), nullptr);
  EXPECT_TRUE(scene_->sceneButtons.empty());

  g_nGameLevel[eGameModeStory] = 30;
  EXPECT_FALSE(popups().OpenLevelIntro(true));
  ASSERT_TRUE(popups().OpenLevelIntro(false));
  EXPECT_NE(popups().IntroPopup(), nullptr);
  EXPECT_EQ(scene_->sceneButtons, std::vector<bool>{false});
}

// A page that cannot be built is taken down again, so the level is not left
// under a shade without a close button.
TEST_F(PopupTest, APageMissingAnAssetIsRemovedAndTheLevelGoesOn) {
  g_eGameMode = eGameModeStory;
  g_nGameLevel[eGameModeStory] = 2;  // a zibble page: its title font is missing
  // SetUp has already filled in the asset folders, so the override has to come after it.
  std::strcpy(ZidOda::g_szAppFontDir, "assets/no_fonts_here");
  EXPECT_FALSE(popups().OpenLevelIntro(false));
  EXPECT_EQ(popups().IntroPopup(), nullptr);
  EXPECT_EQ(scene_->shade(), nullptr);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  // The buttons were switched off for the page and on again when it was removed, all within the
  // call, without a frame in between.
  EXPECT_EQ(scene_->sceneButtons, (std::vector<bool>{false, true}));
  EXPECT_FALSE(scene_->IsPopupDropping());
}

TEST_F(PopupTest, PressesWhileThePageFallsDoNothing) {
  ASSERT_TRUE(popups().OpenStoryEnd());
  engine::Node* close = button(popups().IntroPopup(), CGamePopups::kTagIntroClose);
  // 0.3 s is still inside the fall; finishDrop later advances another 0.9 s to bring the page to
  // rest.
  h_.advance(0.3f);
  ASSERT_TRUE(scene_->IsPopupDropping());
  tap(close);
  h_.step();
  EXPECT_NE(popups().IntroPopup(), nullptr);
  EXPECT_TRUE(takeChoices().empty());
  EXPECT_EQ(h_.audio().playCount("ui_generic_btn.wav"), 0);

  finishDrop();
  tap(close);
  h_.step();
  EXPECT_EQ(popups().IntroPopup(), nullptr);
  EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::IntroClosed});
  EXPECT_EQ(h_.audio().playCount("ui_generic_btn.wav"), 1);
}
