// Every scene the factory makes, with the first picture it needs missing from the
// content: either the factory reports the failure and the scene that asked for it
// stays as it was (buttons live), or (credits, More Games) the scene opens without
// that picture; either way the back key still leads out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenes/CSceneCredits.h"
#include "scenes/CSceneMenu.h"
#include "scenes/CSceneMoreGames.h"
#include "scenes/CSceneSettings.h"
#include "FrontendSession.h"
#include "popups/MenuButtonTags.h"
#include "scenes/SceneClassFactory.h"
#include "SettingsWindow.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "support/ContentMirror.h"
#include "support/TempDir.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

CSceneCredits* credits() { return dynamic_cast<CSceneCredits*>(FrontendSession::runningLayer()); }
CSceneMoreGames* moreGames() { return dynamic_cast<CSceneMoreGames*>(FrontendSession::runningLayer()); }
bool settled() { return !engine::Director::get().isInTransition(); }

enum class Caller { Menu, Settings, Credits, MoreGames };

struct MissingPicture {
  const char* name;
  eGameScene scene;
  const char* missingPrefix;  // file names starting with this are left out
  Caller caller;              // the scene that asks for it
  int menuTag;                // the menu button that asks for it (menu caller)
  bool builtWithout;          // the scene opens without the picture
};

class SceneBuildFailure : public ::testing::TestWithParam<MissingPicture> {
 protected:
  testsupport::Harness& h() { return s_.harness(); }
  bool idle() { return s_.runUntilMenuState(CSceneMenu::kStateIdle, 2.0f); }
  void leaveOut(const char* prefix) {
    testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content_.path(), prefix);
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, content_.path()});
    engine::Director::get().purgeCaches();
  }
  void restoreContent() {
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  }
  void openSettings() {
    ASSERT_TRUE(s_.tapItem(kMenuTagSettings));
    ASSERT_TRUE(h().runUntil([] { return settingstest::openWindow() != nullptr; }, 1.0f, kMenuFrame));
    h().advance(0.2f, kMenuFrame);
  }
  void openCredits() {
    openSettings();
    ASSERT_TRUE(settingstest::tapCentre(h(), settingstest::windowItem(CSceneSettings::kTagCredits)));
    ASSERT_TRUE(h().runUntil([] { return credits() && settled(); }, 2.0f, kMenuFrame));
  }

  FrontendSession s_;
  testsupport::TempDir content_;
};

TEST_P(SceneBuildFailure, TheCallerStaysAndBackStillLeads) {
  const MissingPicture& c = GetParam();
  ASSERT_NE(s_.openMenu(), nullptr);
  if (c.caller == Caller::Credits || c.caller == Caller::MoreGames) {
    if (c.caller == Caller::Credits) {
      openCredits();
    } else {
      ASSERT_TRUE(s_.tapItem(kMenuTagMoreGames));
      ASSERT_TRUE(h().runUntil([] { return moreGames() && settled(); }, 2.0f, kMenuFrame));
    }
    engine::Node* caller = FrontendSession::runningLayer();
    leaveOut(c.missingPrefix);
    EXPECT_EQ(SceneClassFactory(c.scene), nullptr);
    // Back asks for the menu, which cannot be built: the caller stays, live.
    ASSERT_TRUE(h().back());
    h().advance(1.5f, kMenuFrame);
    ASSERT_EQ(FrontendSession::runningLayer(), caller);
    if (credits()) {
      EXPECT_NE(credits()->GetState(), CSceneCredits::kStateLeaving);
    } else {
      EXPECT_EQ(moreGames()->GetState(), CSceneMoreGames::kStateIdle);
    }
    restoreContent();
    ASSERT_TRUE(h().back());
    EXPECT_TRUE(h().runUntil([&] { return s_.menu() != nullptr; }, 2.0f, kMenuFrame));
    return;
  }
  if (c.caller == Caller::Settings) {
    openSettings();
    leaveOut(c.missingPrefix);
    ASSERT_TRUE(settingstest::tapCentre(h(), settingstest::windowItem(CSceneSettings::kTagCredits)));
    ASSERT_TRUE(h().runUntil([] { return credits() && settled(); }, 2.0f, kMenuFrame));
    restoreContent();  // for the menu
    ASSERT_TRUE(h().back());
    EXPECT_TRUE(h().runUntil([&] { return s_.menu() != nullptr; }, 2.0f, kMenuFrame));
    return;
  }
  leaveOut(c.missingPrefix);
  if (c.builtWithout) {
    ASSERT_TRUE(s_.tapItem(c.menuTag));
    ASSERT_TRUE(h().runUntil([] { return !engine::Director::get().isInTransition(); }, 2.0f, kMenuFrame));
    h().step(kMenuFrame);
    EXPECT_EQ(s_.menu(), nullptr);
    ASSERT_TRUE(h().back());
    EXPECT_TRUE(h().runUntil([&] { return s_.menu() != nullptr; }, 2.0f, kMenuFrame));
    return;
  }
  EXPECT_EQ(SceneClassFactory(c.scene), nullptr);
  ASSERT_TRUE(s_.tapItem(c.menuTag));
  h().advance(0.5f, kMenuFrame);
  ASSERT_NE(s_.menu(), nullptr);
  EXPECT_EQ(s_.menu()->GetState(), CSceneMenu::kStateIdle);
  EXPECT_EQ(settingstest::openWindow(), nullptr);
  engine::MenuItem* button = s_.item(c.menuTag);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  // Back in the idle menu ends the game.
  ASSERT_TRUE(h().back());
  h().step(kMenuFrame);
  EXPECT_TRUE(engine::Director::get().isEnded());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFactoryScene, SceneBuildFailure,
    ::testing::Values(
        MissingPicture{"Game", eSceneGame, "chapter_", Caller::Menu, kMenuTagSurvival, false},
        MissingPicture{"Settings", eSceneSettings, "ui_generic_popup.", Caller::Menu, kMenuTagSettings, false},
        MissingPicture{"MoreGames", eSceneMoreGames, "chapter_2_background.", Caller::Menu, kMenuTagMoreGames, true},
        MissingPicture{"Credits", eSceneCredits, "chapter_1_background.", Caller::Settings, 0, true},
        MissingPicture{"MenuFromCredits", eSceneMenu, "ui_main_menu_background.", Caller::Credits, 0, false},
        MissingPicture{"MenuFromMoreGames", eSceneMenu, "ui_main_menu_background.", Caller::MoreGames, 0, false}),
    [](const ::testing::TestParamInfo<MissingPicture>& info) { return std::string(info.param.name); });

}  // namespace
