// Chapter backgrounds, the docked ship over the countdown and the mothership's
// arrival at the start of a chapter.
#include <cstdio>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "play/PlayfieldRest.h"
#include "engine/LabelBMFont.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"

namespace hudtest {
namespace {

// Tests set the mode and level globals, load the chapter background, and then run either the
// docked countdown or the arrival frame by frame. The load picks the path: it raises the docked
// ship flag or the chapter intro flag, and tests that load repeatedly clear these between loads so
// that an old value cannot pass for a new one. In the loops the engine frame runs first and the
// scenery update second, both with kDt, so steps, positions and labels are read after both have
// moved on.
class SceneryTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    InitScenery();
  }
  // Reads the chapter from the texture itself, which gives a check independent of GetShownChapter.
  // The substring search ignores any folders in front of the file name. 0 means there is no
  // background, -1 a texture that is none of the five rooms.
  int BackgroundChapter() const {
    CMobSprite* background = scenery->GetBackground();
    if (!background) return 0;
    const std::string& key = background->getTexture()->getKey();
    for (int chapter = 1; chapter <= 5; ++chapter)
      if (key.find("chapter_" + std::to_string(chapter) + "_background.png") != std::string::npos) return chapter;
    return -1;
  }
  // Level indices start at 0 with ten to a chapter, so index 25 is in chapter 25 / 10 + 1 = 3.
  // This only sets globals; the room changes at the next LoadChapterBackground.
  void Story(int level) {
    g_eGameMode = eGameModeStory;
    g_nGameLevel[eGameModeStory] = level;
  }
  // Engine frames with the arrival running, until it reports the end; the times
  // at which each step began.
  std::vector<std::pair<int, float>> RunArrival(float maxSeconds) {
    // The step already running becomes the first entry, so times count from this call and not from
    // the start of the arrival.
    std::vector<std::pair<int, float>> steps{{scenery->GetShipStep(), 0.0f}};
    float t = 0;
    bool done = false;
    while (!done && t < maxSeconds) {
      Step(kDt);
      t += kDt;
      done = scenery->OnStateMothership(kDt);
      if (scenery->GetShipStep() != steps.back().first) steps.push_back({scenery->GetShipStep(), t});
    }
    // The closing 0 is added here once the arrival reports its end. A run cut off by maxSeconds
    // lacks it, which lets callers tell the two apart.
    if (done) steps.push_back({0, t});
    return steps;
  }
};

TEST_F(SceneryTest, BackgroundShowsTheChapterOfTheLevel) {
  struct Case {
    int level, chapter;
  } const cases[] = {{0, 1}, {9, 1}, {10, 2}, {25, 3}, {39, 4}, {49, 5}};
  for (const Case& c : cases) {
    Story(c.level);
    scenery->SetChapterIntro(false);
    scenery->SetShowDockedShip(false);
    ASSERT_TRUE(scenery->LoadChapterBackground());
    // Taking down any docked ship in each round leaves the room as the one child to count after
    // the loop.
    scenery->DestroyMothership();
    EXPECT_EQ(BackgroundChapter(), c.chapter) << c.level;
    EXPECT_EQ(scenery->GetShownChapter(), c.chapter);
    CMobSprite* background = scenery->GetBackground();
    EXPECT_EQ(background->getParent(), playfield);
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0, 1));
    // With the anchor at the top left, this point is the room's upper left corner; it starts 16
    // design units left of the screen edge.
    EXPECT_EQ(background->getPosition(), engine::Vec2(S(-16), Y(107)));
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.6f * kScale);
  }
  EXPECT_EQ(playfield->getChildrenCount(), 1u);  // the old rooms are gone
}

TEST_F(SceneryTest, SameChapterKeepsTheRoomAndStartsNothing) {
  Story(5);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  CMobSprite* room = scenery->GetBackground();
  // Ten seconds overshoot the 3 s countdown, so one call finishes it and the ship of the first
  // load is gone before the second load.
  scenery->OnStateCountdown(10);  // the countdown of level index 5 is over
  scenery->SetShowDockedShip(false);
  Story(6);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  EXPECT_EQ(scenery->GetBackground(), room);
  EXPECT_FALSE(scenery->GetShowDockedShip());
  EXPECT_FALSE(scenery->GetChapterIntro());
  EXPECT_FALSE(scenery->HasMothership());
}

TEST_F(SceneryTest, ChapterStartAsksForTheArrival) {
  for (int level : {0, 10, 40}) {
    Story(level);
    // Cleared each round, so the flag found below must come from this load and not from the
    // previous level.
    scenery->SetChapterIntro(false);
    ASSERT_TRUE(scenery->LoadChapterBackground());
    EXPECT_TRUE(scenery->GetChapterIntro()) << level;
    EXPECT_FALSE(scenery->GetShowDockedShip());
    EXPECT_FALSE(scenery->HasMothership());
    EXPECT_EQ(playfield->getPosition(), engine::Vec2(0, 0));
  }
}

TEST_F(SceneryTest, SurvivalAndLittleOnesRestTheRoomWithoutAShip) {
  g_eGameMode = eGameModeSurvival;
  // Slot 0 stays unused so that a chapter can index the array directly. The ASSERT_GE below keeps
  // the results 0 and -1 of BackgroundChapter from being used as an index.
  bool seen[6] = {};
  // Repeated loads have to bring up all five rooms. With an even random pick, one given room is
  // missed in 40 loads with a chance of 0.8^40, about 0.00013.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(scenery->LoadChapterBackground());
    const int chapter = BackgroundChapter();
    ASSERT_GE(chapter, 1);
    seen[chapter] = true;
    EXPECT_FALSE(scenery->GetShowDockedShip());
    EXPECT_FALSE(scenery->GetChapterIntro());
    EXPECT_FALSE(scenery->HasMothership());
    EXPECT_EQ(playfield->getPosition(), GetPlayfieldRestPosition());
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4] && seen[5]);

  g_eGameMode = eGameModeLittleOnes;
  // Index 20 gives 20 / 10 + 1 = 3. It is also the first level of a chapter, which in story mode
  // would ask for the arrival; here it must not.
  g_nGameLevel[eGameModeLittleOnes] = 20;
  ASSERT_TRUE(scenery->LoadChapterBackground());
  EXPECT_EQ(scenery->GetShownChapter(), 3);  // the chapter of its level
  EXPECT_FALSE(scenery->GetChapterIntro());
  EXPECT_EQ(playfield->getPosition(), GetPlayfieldRestPosition());
}

TEST_F(SceneryTest, FirstLevelPlayedMidChapterShowsTheDockedShip) {
  Story(5);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  EXPECT_TRUE(scenery->GetShowDockedShip());
  EXPECT_FALSE(scenery->GetChapterIntro());
  // The playfield waits at the origin while the ship is docked; the countdown then pans it to its
  // rest position.
  EXPECT_EQ(playfield->getPosition(), engine::Vec2(0, 0));
  // The ship point is in design units with y growing downwards, and 384 is the middle of the 768
  // wide layout. S and Y turn it into engine positions for the parts.
  EXPECT_EQ(scenery->GetShipPoint(), engine::Vec2(384, 436));
  EXPECT_FLOAT_EQ(scenery->GetShipScale(), 0.5f);

  CMobSpriteSheet* portal = scenery->GetShipPortal();  // chapter 1: the portal behind it
  EXPECT_TRUE(portal->isVisible());
  EXPECT_TRUE(portal->isPlaying());
  EXPECT_EQ(portal->getOpacity(), 255);
  EXPECT_FLOAT_EQ(portal->getScale(), 3.2f * kScale);
  EXPECT_EQ(portal->getPosition(), engine::Vec2(S(392), Y(235)));

  // The two bases are the two states of the blinking lights, so exactly one shows at a time. Door
  // 2 and the door portal also exclude each other: here the portal has taken the door's place.
  EXPECT_TRUE(scenery->GetShipBase1()->isVisible());
  EXPECT_FALSE(scenery->GetShipBase2()->isVisible());
  EXPECT_TRUE(scenery->GetShipDoor1()->isVisible());
  EXPECT_FALSE(scenery->GetShipDoor2()->isVisible());
  EXPECT_TRUE(scenery->GetShipDoor3()->isVisible());
  EXPECT_TRUE(scenery->GetShipDoorPortal()->isVisible());
  EXPECT_TRUE(scenery->GetShipDoorPortal()->isPlaying());

  // At scale 0.5 door 1 sits r(109.5) = 110 left of and r(37.5) = 38 above the centre.
  EXPECT_EQ(scenery->GetShipBase1()->getPosition(), engine::Vec2(S(384), Y(436)));
  // Offsets shrink with the ship and are then rounded: door 1 is 219 and 75 units off centre at
  // full size, which gives 109.5 and 37.5 at scale 0.5. Subtracting from y moves a part up,
  // because Y flips the axis.
  EXPECT_EQ(scenery->GetShipDoor1()->getPosition(), engine::Vec2(S(384 - 110), Y(436 - 38)));
  EXPECT_EQ(scenery->GetShipDoor2()->getPosition(), engine::Vec2(S(384 - 3), Y(436 - 20)));
  EXPECT_EQ(scenery->GetShipDoor3()->getPosition(), engine::Vec2(S(384 + 107), Y(436 - 38)));
  EXPECT_FLOAT_EQ(scenery->GetShipDoor1()->getScale(), 0.5f * kScale);
  // The order matters for the picture: the big portal lies behind the hull, and the door portal
  // glows in front of it.
  EXPECT_EQ(scenery->GetShipPortal()->getZOrder(), 101);
  EXPECT_EQ(scenery->GetShipBase1()->getZOrder(), 102);
  EXPECT_EQ(scenery->GetShipDoorPortal()->getZOrder(), 103);
}

TEST_F(SceneryTest, DockedShipInALaterChapterHasNoPortal) {
  Story(15);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  ASSERT_TRUE(scenery->GetShowDockedShip());
  EXPECT_FALSE(scenery->GetShipPortal()->isVisible());
  EXPECT_TRUE(scenery->GetShipBase1()->isVisible());
}

// The docked countdown: 3, 2, 1 while the playfield pans to rest in 3 s and the
// ship's lights blink; then the ship and its cached frames are gone.
TEST_F(SceneryTest, DockedCountdownPansBlinksAndRemovesTheShip) {
  Story(5);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  hud->ResetCountdown();
  scenery->StartDockedCountdown();
  EXPECT_TRUE(hud->GetCountdownLabel()->isVisible());
  EXPECT_EQ(hud->GetCountdownLabel()->getString(), "3");
  EXPECT_TRUE(scenery->IsPanning());

  std::vector<std::string> shown{"3"};
  std::vector<float> toggles;
  // Starts from the real state of base 1, so the first recorded toggle is a true change and not an
  // artefact of the initial value.
  bool lit = scenery->GetShipBase1()->isVisible();
  float t = 0;
  bool done = false;
  while (!done && t < 5) {
    Step(kDt);
    t += kDt;
    if (scenery->GetShipBase1() && scenery->GetShipBase1()->isVisible() != lit) {
      lit = !lit;
      toggles.push_back(t);
      EXPECT_NE(scenery->GetShipBase1()->isVisible(), scenery->GetShipBase2()->isVisible());
    }
    done = scenery->OnStateCountdown(kDt);
    if (hud->GetCountdownLabel()->getString() != shown.back()) shown.push_back(hud->GetCountdownLabel()->getString());
    // Half-way through the 3 s the playfield must still be below its rest height; a pan that
    // jumped straight to the end would fail here.
    if (t > 1.45f && t < 1.55f) {
      EXPECT_LT(playfield->getPositionY(), GetPlayfieldRestPosition().y);
    }
  }
  ASSERT_TRUE(done);
  EXPECT_NEAR(t, 3.0f, 2 * kDt);
  // The empty string at the end shows that the label is cleared as well as hidden when the
  // countdown finishes.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
  // Changes every 0.1333 s over 3 s make about 22 toggles, so 10 is a loose lower bound. The
  // interval itself is checked to within a frame, because toggles are only noticed once per frame.
  ASSERT_GE(toggles.size(), 10u);
  EXPECT_NEAR(toggles[1] - toggles[0], 0.1333f, kDt + 1e-3f);
  EXPECT_FALSE(hud->GetCountdownLabel()->isVisible());
  EXPECT_EQ(playfield->getPosition(), GetPlayfieldRestPosition());
  EXPECT_FALSE(scenery->HasMothership());
  // A null frame shows that the ship's frames left the cache too, and not just its sprites the
  // playfield.
  EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrame("mothership_door1_closed.png"), nullptr);
  EXPECT_EQ(playfield->getChildrenCount(), 1u);  // the room alone
}

TEST_F(SceneryTest, ArrivalOutOfThePortalInChapterOne) {
  Story(0);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  // Loading the background only asked for the arrival; entering the state builds the ship and
  // starts its first step, here the portal fading in while the hull is hidden.
  scenery->OnStateMothershipEnter(0);
  EXPECT_TRUE(audio.played("pw_ship_intro.ogg"));
  EXPECT_EQ(scenery->GetShipStep(), 1);
  CMobSpriteSheet* portal = scenery->GetShipPortal();
  EXPECT_TRUE(portal->isVisible());
  EXPECT_EQ(portal->getOpacity(), 0);
  EXPECT_FALSE(scenery->GetShipBase1()->isVisible());

  // The loop of RunArrival is written out here because the portal, the descent and the landing are
  // checked in mid-flight.
  std::vector<std::pair<int, float>> steps{{1, 0.0f}};
  float t = 0;
  bool done = false;
  bool checkedPortal = false, checkedDescent = false;
  while (!done && t < 10) {
    Step(kDt);
    t += kDt;
    done = scenery->OnStateMothership(kDt);
    if (scenery->GetShipStep() != steps.back().first) {
      steps.push_back({scenery->GetShipStep(), t});
      if (steps.back().first == 2) {  // the ship appears out of the portal from nothing
        EXPECT_TRUE(scenery->GetShipBase1()->isVisible());
        EXPECT_LT(scenery->GetShipBase1()->getScale(), 0.05f);
      }
    }
    // Half of the 0.5 s opening: opacity 255 / 2 is about 128 and scale 3.2 / 2 is 1.6. The
    // tolerances allow for the frame that crosses 0.25 s.
    if (!checkedPortal && t >= 0.25f) {
      checkedPortal = true;
      EXPECT_NEAR(portal->getOpacity(), 128, 9);
      EXPECT_NEAR(portal->getScale(), 1.6f * kScale, 0.11f);
    }
    // Step 2 runs from 0.5 s to 2.5 s, so 1.5 s is its middle. The drop from 237 to 436 is 199,
    // and half of it rounds to 100, giving 337. The door is still closed on the way down.
    if (!checkedDescent && scenery->GetShipStep() == 2 && t >= 1.5f) {
      checkedDescent = true;  // half-way down: y 237 + r(99.5), scale 0.25
      EXPECT_NEAR(scenery->GetShipPoint().y, 337, 4);
      EXPECT_NEAR(scenery->GetShipScale(), 0.25f, 0.01f);
      EXPECT_TRUE(scenery->GetShipDoor2()->isVisible());
      EXPECT_FALSE(scenery->GetShipDoorPortal()->isVisible());
    }
    // True only on the frame that entered step 5. The exact float comparison works because the
    // entry stores an unchanged copy of t, and t has grown by the next frame.
    if (scenery->GetShipStep() == 5 && steps.back().first == 5 && steps.back().second == t) {
      EXPECT_EQ(g_nHealthLeft, 100);
      EXPECT_FALSE(g_bGameOver);
      EXPECT_EQ(hud->GetHealthLabel()->getString(), "100");
      EXPECT_TRUE(hud->GetCountdownLabel()->isVisible());
      EXPECT_EQ(hud->GetCountdownLabel()->getString(), "3");
      EXPECT_EQ(scenery->GetShipPoint().y, 436);
      EXPECT_FALSE(scenery->GetShipDoor2()->isVisible());
      EXPECT_TRUE(scenery->GetShipDoorPortal()->isPlaying());
    }
  }
  EXPECT_TRUE(checkedPortal && checkedDescent);
  ASSERT_TRUE(done);
  // Steps 1, 2, 4 and 5 are expected: step 3 is the entry from above and is skipped when the ship
  // comes through the portal. They last 0.5, 2, 2 and 3 s, which adds up to 7.5 s. The tolerances
  // widen along the way because each late step end delays those after it.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].first, 2);
  EXPECT_NEAR(steps[1].second, 0.5f, 2 * kDt);
  EXPECT_EQ(steps[2].first, 4);
  EXPECT_NEAR(steps[2].second, 2.5f, 2 * kDt);
  EXPECT_EQ(steps[3].first, 5);
  // Each step ends on the frame after its time is up.
  EXPECT_NEAR(steps[3].second, 4.5f, 4 * kDt);
  EXPECT_NEAR(t, 7.5f, 5 * kDt);
  EXPECT_FALSE(scenery->HasMothership());
  EXPECT_FALSE(scenery->GetChapterIntro());
  EXPECT_FALSE(hud->GetCountdownLabel()->isVisible());
  EXPECT_EQ(playfield->getPosition(), GetPlayfieldRestPosition());
}

TEST_F(SceneryTest, ArrivalFromAboveInLaterChapters) {
  Story(10);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  scenery->OnStateMothershipEnter(0);
  EXPECT_EQ(scenery->GetShipStep(), 3);
  EXPECT_FALSE(scenery->GetShipPortal()->isVisible());
  EXPECT_EQ(scenery->GetShipPoint().y, -128);
  EXPECT_TRUE(scenery->GetShipBase1()->isVisible());
  EXPECT_FALSE(scenery->GetShipDoor2()->isVisible());
  EXPECT_TRUE(scenery->GetShipDoorPortal()->isVisible());

  float t = 0;
  // The small margin keeps rounding in the summed t from adding a frame when the sum ends just
  // short of 1.
  while (t < 1.0f - 1e-4f) {
    Step(kDt);
    t += kDt;
    scenery->OnStateMothership(kDt);
  }
  // The way from -128 to 436 is 564 units; half of it is 282, and 282 - 128 = 154.
  EXPECT_NEAR(scenery->GetShipPoint().y, 154, 1);  // r(564 x 0.5) - 128
  EXPECT_NEAR(scenery->GetShipScale(), 0.4f, 1e-3f);
  EXPECT_EQ(scenery->GetShipBase1()->getPosition().y, Y(scenery->GetShipPoint().y));

  // One second of the 2 s descent is already gone and RunArrival counts from zero again, so step 4
  // is due at 1 s, step 5 at 3 s and the end at 6 s.
  auto steps = RunArrival(10);
  ASSERT_EQ(steps.size(), 4u);  // 3, then 4, 5 and the end
  EXPECT_EQ(steps[1].first, 4);
  EXPECT_NEAR(steps[1].second, 1.0f, 2 * kDt);
  EXPECT_EQ(steps[2].first, 5);
  EXPECT_NEAR(steps[2].second, 3.0f, 2 * kDt);
  EXPECT_EQ(steps[3].first, 0);
  EXPECT_NEAR(steps[3].second, 6.0f, 3 * kDt);
  EXPECT_FALSE(scenery->HasMothership());
}

TEST_F(SceneryTest, MissingBackgroundFailsAndIsTriedAgain) {
  // The file has to go before the first load of chapter 2, to which level index 12 belongs.
  std::remove(dir.file("assets/images/hi/chapter_2_background.png").c_str());
  Story(12);
  EXPECT_FALSE(scenery->LoadChapterBackground());
  // -1 equals no real chapter, so the next load cannot take the failed room for one already shown.
  // The docked ship stays off too, although index 12 is in mid-chapter.
  EXPECT_EQ(scenery->GetShownChapter(), -1);
  EXPECT_FALSE(scenery->GetShowDockedShip());
  Story(22);
  EXPECT_TRUE(scenery->LoadChapterBackground());
  EXPECT_EQ(BackgroundChapter(), 3);
}

class MissingShipPartTest : public SceneryTest {
 public:
  // The list is filled in the constructor because gtest runs SetUp, and with it InitScenery, only
  // afterwards.
  MissingShipPartTest() { missing = {"mothership_base2.png"}; }
};

// A missing part fails the ship; the parts made so far stay, the rest are null,
// and placing, blinking, counting down and destroying go on over what exists.
TEST_F(MissingShipPartTest, LeavesTheEarlierPartsAndEveryCallCopes) {
  // Parts are made in a fixed order, portal and base 1 before base 2, so the failure at base 2
  // leaves everything from there on null.
  EXPECT_FALSE(scenery->CreateMothership());
  EXPECT_NE(scenery->GetShipPortal(), nullptr);
  EXPECT_NE(scenery->GetShipBase1(), nullptr);
  EXPECT_EQ(scenery->GetShipBase2(), nullptr);
  EXPECT_EQ(scenery->GetShipDoor1(), nullptr);
  EXPECT_EQ(scenery->GetShipDoorPortal(), nullptr);

  Story(10);
  ASSERT_TRUE(scenery->LoadChapterBackground());
  scenery->OnStateMothershipEnter(0);
  // The arrival is driven by time and not by its sprites, so it has to reach the end marker 0
  // within the 10 s limit.
  auto steps = RunArrival(10);
  EXPECT_EQ(steps.back().first, 0);  // the arrival still ends
  EXPECT_FALSE(scenery->HasMothership());
}

}  // namespace
}  // namespace hudtest
