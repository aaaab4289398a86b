/*
 * Plays sheets in each listed mode and compares the frame shown after every update with a
 * written-out sequence. sheetOf writes an atlas of the wanted length into the temp directory and
 * loads it; play then sets mode, rate and loop count, and time moves on through update or through
 * the director's step. Frame numbers start at 1 while the frame vector starts at 0, and shown ties
 * the two together so that a number cannot drift from its picture.
 */
#include <string>
#include <vector>

#include "SpritesTest.h"
#include "engine/Scene.h"
#include "zidoda/CMobSpriteSheet.h"

namespace {

constexpr float kTick = 1.0f / 30;

class SpriteSheetPlay : public SpritesTest {
 protected:
  // The frame count goes into the file name, so sheets of different lengths within one test do not
  // share an atlas. The checks are EXPECT because an ASSERT returns without a value, which a
  // function returning a pointer cannot do.
  CMobSpriteSheet* sheetOf(int frames) {
    testsupport::AtlasSpec spec;
    spec.frames = frames;
    const std::string name = "anim" + std::to_string(frames) + ".plist";
    testsupport::writeAtlas(dir, sheetPath(name), spec);
    CMobSpriteSheet* sheet = CMobSpriteSheet::create(sheetPath(name).c_str(), nullptr);
    EXPECT_TRUE(sheet);
    EXPECT_EQ(sheet->getFrameCount(), frames);
    return sheet;
  }

  // The frame number, checked against the frame actually shown.
  static int shown(const CMobSpriteSheet* sheet) {
    const int frame = sheet->getCurFrame();
    // Frame 4 of 4 is element 3. A frame number of 0 would turn into a huge index, and at() throws
    // on that instead of reading outside the vector.
    EXPECT_EQ(sheet->getDisplayFrame(), sheet->getFrames().at(static_cast<size_t>(frame - 1)));
    return frame;
  }
};

struct PlayCase {
  const char* what;
  eMobSpriteAnimPlay mode;
  int frames;
  // For eAnimPlayLoop a positive number is the count of passes, while 0 and -1 both run without
  // end.
  int loops;
  int from;                // frame set before play (continue modes)
  std::vector<int> shown;  // after play, then after each tick of 1/30 s
  bool playingAtEnd;
};

TEST_F(SpriteSheetPlay, EveryModeStepsAsItsRuleSays) {
  // Counted loops rest on the last frame: three passes over 4 frames give 12 entries, then 4
  // again. A pass begun part-way counts as a whole one, so "continue counted loop" from 3 with 2
  // loops shows 3, 4, then 1 to 4, then stays. Ping-pong shows an end frame once per turn: 1, 2,
  // 3, 2, 1.
  const PlayCase cases[] = {
      {"once", eAnimPlayOnce, 4, 0, 3, {1, 2, 3, 4, 4, 4}, false},
      {"loop 3 times", eAnimPlayLoop, 4, 3, 1, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 4, 4}, false},
      {"loop once", eAnimPlayLoop, 4, 1, 1, {1, 2, 3, 4, 4, 4}, false},
      {"loop for ever (-1)", eAnimPlayLoop, 3, -1, 1, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, true},
      {"loop for ever (0)", eAnimPlayLoop, 3, 0, 1, {1, 2, 3, 1, 2, 3, 1}, true},
      {"ping-pong of 3", eAnimPlayPingPong, 3, 0, 1, {1, 2, 3, 2, 1, 2, 3, 2, 1}, true},
      {"ping-pong of 2", eAnimPlayPingPong, 2, 0, 1, {1, 2, 1, 2, 1}, true},
      {"ping-pong of 1", eAnimPlayPingPong, 1, 0, 1, {1, 1, 1, 1}, true},
      {"reverse once", eAnimPlayReverseOnce, 4, 0, 2, {4, 3, 2, 1, 1}, false},
      {"reverse loop ignores the count", eAnimPlayReverseLoop, 3, 1, 1, {3, 2, 1, 3, 2, 1, 3}, true},
      {"continue once", eAnimContinueOnce, 4, 0, 2, {2, 3, 4, 4}, false},
      {"continue counted loop", eAnimContinueLoop, 4, 2, 3, {3, 4, 1, 2, 3, 4, 4}, false},
      {"continue ping-pong", eAnimContinuePingPong, 3, 0, 3, {3, 2, 1, 2, 3, 2}, true},
      {"continue reverse once", eAnimContinueReverseOnce, 4, 0, 3, {3, 2, 1, 1}, false},
      {"continue reverse loop", eAnimContinueReverseLoop, 3, 0, 1, {1, 3, 2, 1, 3}, true},
      {"one frame once", eAnimPlayOnce, 1, 0, 1, {1, 1, 1}, false},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    CMobSpriteSheet* sheet = sheetOf(c.frames);
    // Must come before play, since the continue modes start from this frame. The other modes
    // discard it: "once" is set to 3 and still begins at 1, "reverse once" is set to 2 and begins
    // at 4.
    sheet->setFrame(c.from);
    ASSERT_TRUE(sheet->play(c.mode, 0, c.loops));
    // The first entry is read before any update, so play itself has to put the starting frame on
    // display.
    std::vector<int> seen{shown(sheet)};
    for (size_t i = 1; i < c.shown.size(); ++i) {
      sheet->update(kTick);
      seen.push_back(shown(sheet));
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(sheet->isPlaying(), c.playingAtEnd);
    // A finished animation must also drop its scheduled update, or it would go on costing time
    // each frame.
    EXPECT_EQ(sheet->isUpdateScheduled(), c.playingAtEnd);
  }
}

TEST_F(SpriteSheetPlay, FrameRateAndDefaultTickTiming) {
  CMobSpriteSheet* sheet = sheetOf(8);
  // Default (fps 0): a tick that reaches 1/30 s advances; less waits; at most one
  // frame per call, the surplus carries over.
  ASSERT_TRUE(sheet->play(eAnimPlayLoop, 0, -1));
  sheet->update(0.02f);
  EXPECT_EQ(sheet->getCurFrame(), 1);
  // 0.02 + 0.0134 = 0.0334 s, just past 1/30 s.
  sheet->update(0.0134f);
  EXPECT_EQ(sheet->getCurFrame(), 2);
  sheet->update(0.1f);  // three frames' worth: one step now, two carried
  EXPECT_EQ(sheet->getCurFrame(), 3);
  // About 0.067 s is still carried here, so even a tick of no length moves one frame.
  sheet->update(0);
  EXPECT_EQ(sheet->getCurFrame(), 4);

  // fps 15: only more than 1/15 s advances; play restarts the timing.
  ASSERT_TRUE(sheet->play(eAnimPlayOnce, 15, 0));
  // The loop above left about 0.033 s over. Had play kept it, 0.05 + 0.033 s would pass 1/15 s and
  // show frame 2 already.
  sheet->update(0.05f);
  EXPECT_EQ(sheet->getCurFrame(), 1);
  sheet->update(0.01f);  // 0.06 s
  EXPECT_EQ(sheet->getCurFrame(), 1);
  sheet->update(0.01f);  // 0.07 s
  EXPECT_EQ(sheet->getCurFrame(), 2);
  sheet->update(0.06f);  // 0.0633 s with the carried rest
  EXPECT_EQ(sheet->getCurFrame(), 2);
  sheet->update(0.005f);
  EXPECT_EQ(sheet->getCurFrame(), 3);
}

TEST_F(SpriteSheetPlay, UnderTheDirectorFifteenFpsAdvancesEveryFourthFrameAt60Hz) {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::get().runWithScene(scene);
  CMobSpriteSheet* sheet = sheetOf(8);
  scene->addChild(sheet);
  ASSERT_TRUE(sheet->play(eAnimPlayLoop, 15, -1));
  std::vector<int> frames;
  for (int i = 0; i < 16; ++i) {
    // Nothing calls update by hand here; time reaches the sheet through the running scene. Four
    // steps of 1/60 s fill one frame of 1/15 s, so the number changes on steps 4, 8, 12 and 16.
    engine::Director::get().step(1.0f / 60);
    frames.push_back(sheet->getCurFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5}));
}

TEST_F(SpriteSheetPlay, InvalidModesStopStopKeepsTheFrameAndSetFrameClamps) {
  CMobSpriteSheet* sheet = sheetOf(5);
  for (int mode : {0, 11, -1}) {
    // Each round starts a running loop first, so the refused play has something to stop. The loop
    // restarts at frame 1 and one tick takes it to 2, the frame expected below in every round.
    ASSERT_TRUE(sheet->play(eAnimPlayLoop, 0, -1));
    sheet->update(kTick);
    EXPECT_FALSE(sheet->play(static_cast<eMobSpriteAnimPlay>(mode), 0, -1)) << mode;
    EXPECT_FALSE(sheet->isPlaying());
    EXPECT_FALSE(sheet->isUpdateScheduled());
    EXPECT_EQ(sheet->getCurFrame(), 2);  // the frame shown stays
  }

  ASSERT_TRUE(sheet->play(eAnimPlayLoop, 0, -1));
  sheet->update(kTick);
  sheet->update(kTick);
  sheet->stop();
  EXPECT_FALSE(sheet->isUpdateScheduled());
  // Two ticks led from 1 to 3; this third one comes after stop and must not count.
  sheet->update(kTick);
  EXPECT_EQ(shown(sheet), 3);

  const std::pair<int, int> clamps[] = {{0, 1}, {-7, 1}, {4, 4}, {5, 5}, {10, 5}};
  for (const auto& [asked, expected] : clamps) {
    sheet->setFrame(asked);
    EXPECT_EQ(shown(sheet), expected) << asked;
  }
}

}  // namespace
