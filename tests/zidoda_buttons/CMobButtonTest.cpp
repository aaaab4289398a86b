/*
 * Checks a menu button's pulse animation, its factories, its disabled state and its captions by
 * running it in a real menu and stepping frames or sending touches. The pulse tests share one
 * prepared button and compare its scale at known frames, 60 to the second. The factory tests build
 * the same button from each kind of source and tap it, with the fixture's recorder showing whether
 * the tap arrived. The caption tests look both at the label getters and at the image nodes'
 * children, so a label left behind on an image is noticed.
 */
#include <functional>

#include "MenuFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using engine::Vec2;

namespace {

class CMobButtonTest : public MenuFixture {
 protected:
  // A pulsing button in a running menu: rest scale (2, 1.5), x factors 0.95 / 1.05,
  // y factors 0.9 / 1.1.
  CMobButton* pulsing() {
    CMobButton* b = button(200, 300);
    b->setScaleX(2);
    b->setScaleY(1.5f);
    // The bounce factors multiply this rest scale, not the current one: x swings between 2 * 0.95
    // = 1.9 and 2 * 1.05 = 2.1, y between 1.5 * 0.9 = 1.35 and 1.5 * 1.1 = 1.65.
    b->setBounceNormalScaleX(2);
    b->setBounceNormalScaleY(1.5f);
    b->setBounceScaleY(0.9f, 1.1f);
    show(engine::Menu::createWithItems({b}));
    // This records a lasting wish to bounce, which enabling the button honours later; setBounce
    // only starts or stops the animation.
    b->setBouncing(true);
    return b;
  }

  static void expectScale(const CMobButton* b, float sx, float sy) {
    EXPECT_NEAR(b->getScaleX(), sx, 1e-4);
    EXPECT_NEAR(b->getScaleY(), sy, 1e-4);
  }

  // Finds the caption through the tree rather than the button's getters, so it also sees a label
  // the button no longer points to.
  static engine::Node* captionOf(engine::Node* image) {
    for (engine::Node* child : image->getChildren())
      if (dynamic_cast<engine::LabelBMFont*>(child)) return child;
    return nullptr;
  }
  // Each successful cast adds one; a result of 2 would mean an old caption stayed when a new one
  // was added.
  static int captionCount(engine::Node* image) {
    int n = 0;
    for (engine::Node* child : image->getChildren()) n += dynamic_cast<engine::LabelBMFont*>(child) != nullptr;
    return n;
  }
};

TEST_F(CMobButtonTest, BounceCycleShrinksReturnsGrowsReturnsEveryTwoPointFourSeconds) {
  CMobButton* b = pulsing();
  EXPECT_TRUE(b->isBouncing());
  struct Point { int frame; float sx, sy; };
  const Point points[] = {
      {18, 1.95f, 1.425f},   // halfway down
      {36, 1.9f, 1.35f},     // low point after 0.6 s
      {54, 1.95f, 1.425f},
      {72, 2.0f, 1.5f},      // rest after 1.2 s
      {90, 2.05f, 1.575f},
      {108, 2.1f, 1.65f},    // high point after 1.8 s
      {144, 2.0f, 1.5f},     // one cycle: 2.4 s
      {180, 1.9f, 1.35f},    // and it goes on
  };
  int at = 0;
  for (const Point& p : points) {
    // Points hold frame numbers counted from the start, so only the difference is stepped: from 18
    // to 36 that is 18 more frames.
    frames(p.frame - at);
    at = p.frame;
    SCOPED_TRACE(p.frame);
    expectScale(b, p.sx, p.sy);
  }
}

TEST_F(CMobButtonTest, DisablingStopsAtTheRestScaleAndEnablingRestartsTheCycle) {
  CMobButton* b = pulsing();
  frames(27);  // between low and rest
  // At frame 27 the x scale is about 1.925, so the exact values below show that disabling puts the
  // rest scale back instead of freezing the button mid-pulse.
  b->setEnabled(false);
  EXPECT_FALSE(b->isBouncing());
  EXPECT_EQ(b->getScaleX(), 2.0f);
  EXPECT_EQ(b->getScaleY(), 1.5f);
  EXPECT_EQ(b->getRunningActionCount(), 0u);
  // A second without change shows that nothing is still animating the disabled button.
  frames(60);
  EXPECT_EQ(b->getScaleX(), 2.0f);

  b->setEnabled(true);
  EXPECT_TRUE(b->isBouncing());
  // Had the cycle resumed at frame 27, it would now be at frame 63 with x near 1.975; reaching the
  // low point proves a fresh start.
  frames(36);
  expectScale(b, 1.9f, 1.35f);  // a full first step down from rest

  b->setBounce(true);  // already running
  // A second action would compete with the first for the same scale, so starting twice must leave
  // just one.
  EXPECT_EQ(b->getRunningActionCount(), 1u);
}

TEST_F(CMobButtonTest, EnablingDoesNotStartAButtonThatWasNotAskedToBounce) {
  CMobButton* b = button(200, 300);
  show(engine::Menu::createWithItems({b}));
  // Without an earlier setBouncing(true), a disable and enable pair has nothing to restart.
  b->setEnabled(false);
  b->setEnabled(true);
  EXPECT_FALSE(b->isBouncing());

  b->setBounce(true);  // started without the wish: enabling state changes leave it alone
  b->setBounce(false);
  b->setEnabled(true);
  EXPECT_FALSE(b->isBouncing());
}

TEST_F(CMobButtonTest, SettersTakeEffectAtTheNextStart) {
  CMobButton* b = pulsing();
  // The running animation keeps the times and factors it was built with, so these values wait for
  // the next start.
  b->setBounceTime(0.3f);
  b->setBounceScaleX(0.5f, 1.5f);
  frames(36);
  expectScale(b, 1.9f, 1.35f);  // still the animation it was built with

  // Stopping and starting rebuilds the animation with the new values. A step now takes 0.3 s, or
  // 18 frames, and x falls to 2 * 0.5 = 1.0 while y keeps its factor 0.9.
  b->setBounce(false);
  b->setBounce(true);
  frames(18);
  expectScale(b, 1.0f, 1.35f);
  b->setBounceNormalScale(1);
  // Stopping applies the rest scale as it is now, so the button lands on 1 and not on the 2 and
  // 1.5 it started from.
  b->setBounce(false);
  expectScale(b, 1.0f, 1.0f);
}

TEST_F(CMobButtonTest, DestroyingAPulsingButtonStopsItsAnimation) {
  CMobButton* b = pulsing();
  // The menu is fetched while the button is alive; b must not be used once the menu is removed.
  engine::Menu* menu = static_cast<engine::Menu*>(b->getParent());
  frames(5);
  menu->removeFromParent();  // the last references: menu and button are destroyed
  // If the animation were still registered, these frames would run it on a destroyed button.
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CMobButtonTest, FactoriesBuildFromFilesFramesSheetsAndNodes) {
  testsupport::AtlasSpec atlas;
  atlas.frames = 3;
  // The frames are 100 x 40 so that one size check in the loop fits every source.
  atlas.frameWidth = 100;
  atlas.frameHeight = 40;
  const std::string plist = "assets/sheets/hi/buttons.plist";
  testsupport::writeAtlas(dir, plist, atlas);
  // Frame names count from 1.
  const std::string f0 = testsupport::atlasFrameName(atlas, 1);
  const std::string f1 = testsupport::atlasFrameName(atlas, 2);
  const std::string f2 = testsupport::atlasFrameName(atlas, 3);
  const engine::Selector tap = engine::selector(&Recorder::onTap);

  // Creation is put off until the loop calls make, which keeps the cases in order: the frame cases
  // need the atlas that the sheet cases load. hasDisabled and fires are the expected outcomes.
  struct Case {
    const char* name;
    std::function<CMobButton*()> make;
    bool hasDisabled;
    bool fires;
  };
  const Case cases[] = {
      {"files", [&] { return CMobButton::createWithFile(kNormal, kSelected, kDisabled, &rec, tap); }, true, true},
      {"files, no disabled", [&] { return CMobButton::createWithFile(kNormal, kSelected, &rec, tap); }, false, true},
      {"files, no target", [&] { return CMobButton::createWithFile(kNormal, kSelected, kDisabled); }, true, false},
      {"null disabled file", [&] { return CMobButton::createWithFile(kNormal, kSelected, nullptr, &rec, tap); },
       false, true},
      {"sheet", [&] { return CMobButton::createWithSheet(plist.c_str(), f0.c_str(), f1.c_str(), f2.c_str(), &rec, tap); },
       true, true},
      {"sheet, no disabled",
       [&] { return CMobButton::createWithSheet(plist.c_str(), f0.c_str(), f1.c_str(), &rec, tap); }, false, true},
      {"sheet, no target", [&] { return CMobButton::createWithSheet(plist.c_str(), f0.c_str(), f1.c_str(), f2.c_str()); },
       true, false},
      // The sheet variants above have loaded the frames into the cache.
      {"frames", [&] { return CMobButton::create(f0.c_str(), f1.c_str(), f2.c_str(), &rec, tap); }, true, true},
      {"frames, no disabled", [&] { return CMobButton::create(f0.c_str(), f1.c_str(), &rec, tap); }, false, true},
      {"frames, no target", [&] { return CMobButton::create(f0.c_str(), f1.c_str(), f2.c_str()); }, true, false},
      {"nodes",
       [&] {
         return CMobButton::create(engine::Sprite::create(kNormal), engine::Sprite::create(kSelected),
                                   engine::Sprite::create(kDisabled), &rec, tap);
       },
       true, true},
      {"nodes, no disabled",
       [&] { return CMobButton::create(engine::Sprite::create(kNormal), engine::Sprite::create(kSelected), &rec, tap); },
       false, true},
  };
  float y = 60;
  // Each button sits 60 below or above its neighbour in y and is 40 high, so a touch at y is clear
  // of the others' rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMobButton* b = c.make();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(100, 40));
    EXPECT_NE(b->getSelectedImage(), nullptr);
    EXPECT_EQ(b->getDisabledImage() != nullptr, c.hasDisabled);
    b->setPosition(200, y);
    show(engine::Menu::createWithItems({b}));
    // Taps from the previous case are dropped so that the count below belongs to this button
    // alone.
    rec.taps.clear();
    h.down(1, Vec2(200, y));
    // The selected image appears on touch down even for a button without a target; only the
    // callback on release depends on one.
    EXPECT_EQ(b->getShownImage(), b->getSelectedImage());
    h.up(1, Vec2(200, y));
    EXPECT_EQ(rec.taps.size(), c.fires ? 1u : 0u);
    // The size check above does not stop the test on failure, so the list is tested again before
    // it is indexed.
    if (c.fires && !rec.taps.empty()) {
      EXPECT_EQ(rec.taps[0], b);
    }
    y += 60;
  }
}

TEST_F(CMobButtonTest, FactoriesReturnNullWhenAnImageCannotBeMade) {
  EXPECT_EQ(CMobButton::createWithFile("assets/images/hi/missing.png", kSelected, kDisabled), nullptr);
  // A disabled image that is named but cannot be loaded fails the whole button, whereas a null
  // name just leaves that image out.
  EXPECT_EQ(CMobButton::createWithFile(kNormal, kSelected, "assets/images/hi/missing.png"), nullptr);
  EXPECT_EQ(CMobButton::createWithFile(nullptr, kSelected, nullptr, nullptr), nullptr);
  EXPECT_EQ(CMobButton::create("no_such_frame.png", "no_such_frame.png", nullptr), nullptr);
  EXPECT_EQ(CMobButton::createWithSheet("assets/sheets/hi/missing.plist", "a.png", "b.png", nullptr), nullptr);
  EXPECT_EQ(CMobButton::createWithSheet(nullptr, "a.png", "b.png", nullptr), nullptr);
  EXPECT_EQ(CMobButton::create(static_cast<engine::Node*>(nullptr), engine::Sprite::create(kSelected), nullptr,
                               nullptr),
            nullptr);
}

TEST_F(CMobButtonTest, DisabledButtonShowsItsDisabledImageAndIgnoresTaps) {
  CMobButton* b = button(200, 300);
  show(engine::Menu::createWithItems({b}));
  b->setEnabled(false);
  EXPECT_EQ(b->getShownImage(), b->getDisabledImage());
  // The touch lands on the button's own position, so only its disabled state can keep the tap from
  // arriving.
  h.down(1, Vec2(200, 300));
  h.up(1, Vec2(200, 300));
  EXPECT_TRUE(rec.taps.empty());
  b->setEnabled(true);
  EXPECT_EQ(b->getShownImage(), b->getNormalImage());
}

TEST_F(CMobButtonTest, CaptionsSitCentredOnEachImageWithTheSelectedOneOffsetAndTheDisabledOneGrey) {
  const std::string font = testsupport::writeFont(dir, "assets/fonts/caption.fnt");
  CMobButton* b = button(200, 300);
  // The text is set before any caption exists; setFont creates the labels and gives them this
  // text.
  b->setText("PLAY");
  ASSERT_TRUE(b->setFont(font.c_str()));

  struct Expect {
    engine::Node* image;
    engine::LabelBMFont* label;
    Vec2 at;
    engine::Rgb color;
  };
  // The images are 100 x 40, so their centre is (50, 20); the selected caption sits one unit right
  // and one down, at (51, 19).
  const Expect expects[] = {
      {b->getNormalImage(), b->getNormalLabel(), Vec2(50, 20), engine::Rgb()},
      {b->getSelectedImage(), b->getSelectedLabel(), Vec2(51, 19), engine::Rgb()},
      {b->getDisabledImage(), b->getDisabledLabel(), Vec2(50, 20), engine::Rgb(166, 166, 166)},
  };
  for (const Expect& e : expects) {
    ASSERT_NE(e.label, nullptr);
    EXPECT_EQ(e.label->getParent(), e.image);
    EXPECT_EQ(e.label->getZOrder(), 1000);
    EXPECT_EQ(e.label->getPosition(), e.at);
    EXPECT_EQ(e.label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(e.label->getAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(e.label->getColor(), e.color);
    EXPECT_EQ(e.label->getString(), "PLAY");
  }

  b->setText("GO");
  // The label pointers were taken before the text changed, so this also shows that the labels are
  // updated in place.
  for (const Expect& e : expects) EXPECT_EQ(e.label->getString(), "GO");
  // The button reports null text, but its labels stay and hold an empty string.
  b->setText(nullptr);
  EXPECT_EQ(b->getText(), nullptr);
  for (const Expect& e : expects) EXPECT_EQ(e.label->getString(), "");

  EXPECT_TRUE(b->setFont(font.c_str()));  // same font: the same captions stay
  EXPECT_EQ(b->getNormalLabel(), expects[0].label);
  EXPECT_EQ(captionCount(b->getNormalImage()), 1);
}

TEST_F(CMobButtonTest, CaptionsWithoutTextOrImagesAndWithAnotherOrNoFont) {
  const std::string font = testsupport::writeFont(dir, "assets/fonts/caption.fnt");
  const std::string other = testsupport::writeFont(dir, "assets/fonts/other.fnt");
  CMobButton* b = CMobButton::createWithFile(kNormal, kSelected, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->setFont(font.c_str()));
  EXPECT_EQ(b->getNormalLabel()->getString(), "");  // no text yet
  EXPECT_EQ(b->getDisabledLabel(), nullptr);          // no disabled image

  ASSERT_TRUE(b->setFont(other.c_str()));  // replaces the captions
  // One caption per image means the old font's label was taken off before the new one went on.
  EXPECT_EQ(captionCount(b->getNormalImage()), 1);
  EXPECT_EQ(captionCount(b->getSelectedImage()), 1);
  EXPECT_EQ(b->getNormalLabel()->getFntFile(), other);

  // A null font counts as success and removes the captions, unlike the missing file below, which
  // returns false.
  EXPECT_TRUE(b->setFont(nullptr));
  EXPECT_EQ(b->getFont(), nullptr);
  EXPECT_EQ(b->getNormalLabel(), nullptr);
  EXPECT_EQ(captionOf(b->getNormalImage()), nullptr);

  EXPECT_FALSE(b->setFont("assets/fonts/missing.fnt"));
  // The failed load leaves no label on the images and does not store the path as the current font.
  EXPECT_EQ(b->getNormalLabel(), nullptr);
  EXPECT_EQ(captionOf(b->getSelectedImage()), nullptr);
  EXPECT_EQ(b->getFont(), nullptr);
}

}  // namespace
