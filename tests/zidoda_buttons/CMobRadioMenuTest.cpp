/*
 * Exercises a menu that keeps one item selected, telling apart the selected item, the pressed item
 * and the lit item. During a press the light follows the finger; when the press ends, the light
 * either stays with the newly selected item or returns to the old selection. Taps recorded in rec
 * show whether an item was activated as well as selected.
 */
#include "MenuFixture.h"
#include "zidoda/CMobRadioMenu.h"

using engine::Vec2;

namespace {

// Three buttons in a row at x 100, 300, 500 (y 300); empty space at (300, 600).
class CMobRadioMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    for (int i = 0; i < 3; ++i) items[i] = button(100 + 200 * i, 300);
    menu = show(CMobRadioMenu::menuWithItems(items[0], items[1], items[2], nullptr));
  }

  // Uses the same sum as SetUp, so on(i) is the centre of items[i]; on(2) is (500, 300).
  static Vec2 on(int i) { return Vec2(100 + 200 * i, 300); }
  static constexpr Vec2 kEmpty{300, 600};

  // The count and the item check are both needed: together they prove that no other item is lit.
  void expectOnlyLit(int i) {
    EXPECT_EQ(highlightedCount(menu), 1);
    EXPECT_TRUE(items[i]->isHighlighted());
  }

  CMobButton* items[3] = {};
  CMobRadioMenu* menu = nullptr;
};

TEST_F(CMobRadioMenuTest, EachTapSelectsAndActivatesItsItemAndExactlyOneStaysLit) {
  EXPECT_EQ(highlightedCount(menu), 0);
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  // The second 2 taps the item that is already selected. It activates again and stays lit, hence
  // four taps in all.
  for (int i : {1, 0, 2, 2}) {
    SCOPED_TRACE(i);
    h.down(1, on(i));
    h.up(1, on(i));
    EXPECT_EQ(menu->getSelectedItem(), items[i]);
    EXPECT_EQ(rec.taps.back(), items[i]);
    expectOnlyLit(i);
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
  }
  EXPECT_EQ(rec.taps.size(), 4u);
}

TEST_F(CMobRadioMenuTest, APressLightsOnlyThePressedItemWhileTheFingerIsDown) {
  // Item 0 is lit before the press, so pressing item 1 must also turn item 0 off.
  menu->SetSelectedItem(items[0]);
  h.down(1, on(1));
  expectOnlyLit(1);
  h.move(1, on(2));
  expectOnlyLit(2);
  h.move(1, kEmpty);  // off every item: the last pressed item stays lit
  expectOnlyLit(2);
  EXPECT_EQ(menu->getPressedItem(), items[2]);
}

TEST_F(CMobRadioMenuTest, ReleasingOnEmptySpaceSelectsAndActivatesTheLastItemPressed) {
  // Starting from item 0 makes the change to item 2 visible. Item 1 is merely passed over and gets
  // no tap.
  menu->SetSelectedItem(items[0]);
  h.down(1, on(1));
  h.move(1, on(2));
  h.move(1, kEmpty);
  h.up(1, kEmpty);
  EXPECT_EQ(menu->getSelectedItem(), items[2]);
  ASSERT_EQ(rec.taps.size(), 1u);
  EXPECT_EQ(rec.taps[0], items[2]);
  expectOnlyLit(2);
  EXPECT_EQ(menu->getPressedItem(), nullptr);
}

TEST_F(CMobRadioMenuTest, ReleasingOnAnotherItemOrCancellingRestoresTheSelection) {
  struct Case {
    const char* name;
    int pressed;
    bool cancel;
  };
  // Pressing the selection itself is a case of its own: dropping that press must not leave the
  // selected item dark.
  const Case cases[] = {
      {"release elsewhere", 1, false},
      {"release elsewhere after pressing the selection", 0, false},
      {"cancel", 1, true},
      {"cancel after pressing the selection", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the selection back to item 0 so that the cases do not depend on one another.
    menu->SetSelectedItem(items[0]);
    rec.taps.clear();
    h.down(1, on(c.pressed));
    if (c.cancel)
      h.cancel(1);
    else
      h.up(1, on(2));  // ends on an item other than the pressed one
    EXPECT_EQ(menu->getSelectedItem(), items[0]);
    expectOnlyLit(0);
    EXPECT_TRUE(rec.taps.empty());
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
  }
}

TEST_F(CMobRadioMenuTest, ASecondFingerIsRefusedWhileOneIsDown) {
  h.down(1, on(0));
  h.down(2, on(1));
  expectOnlyLit(0);
  h.up(2, on(1));
  EXPECT_TRUE(rec.taps.empty());
  h.up(1, on(0));
  EXPECT_EQ(menu->getSelectedItem(), items[0]);
  EXPECT_EQ(rec.taps.size(), 1u);

  h.down(3, kEmpty);  // a touch on no item is not taken either
  h.up(3, kEmpty);
  EXPECT_EQ(rec.taps.size(), 1u);
  expectOnlyLit(0);
}

TEST_F(CMobRadioMenuTest, SetSelectedItemFiresNothingAndOnlyWorksWhileEnabled) {
  menu->SetSelectedItem(items[1]);
  expectOnlyLit(1);
  menu->SetSelectedItem(items[2]);
  expectOnlyLit(2);
  EXPECT_TRUE(rec.taps.empty());

  // While disabled, the menu ignores the setter as well as touches, so item 2 stays lit through
  // both attempts.
  menu->setEnabled(false);
  menu->SetSelectedItem(items[0]);
  expectOnlyLit(2);
  h.down(1, on(0));  // a disabled menu takes no touches
  h.up(1, on(0));
  expectOnlyLit(2);
  EXPECT_TRUE(rec.taps.empty());

  menu->setEnabled(true);
  // Null is a valid argument and clears the selection, leaving nothing lit.
  menu->SetSelectedItem(nullptr);
  EXPECT_EQ(highlightedCount(menu), 0);
}

TEST_F(CMobRadioMenuTest, AnEmptyMenuTakesItemsAddedLater) {
  CMobRadioMenu* empty = show(CMobRadioMenu::create());
  ASSERT_NE(empty, nullptr);
  // The menu from SetUp is in the scene too; y 800 is well away from its buttons at y 300.
  CMobButton* b = button(300, 800);
  empty->addChild(b, 0);
  h.down(1, Vec2(300, 800));
  h.up(1, Vec2(300, 800));
  EXPECT_EQ(empty->getSelectedItem(), b);
  EXPECT_TRUE(b->isHighlighted());

  // This overload takes a null-terminated list. The menu is never shown, as the child count is all
  // that is checked.
  CMobRadioMenu* listed = CMobRadioMenu::create(button(100, 900), button(300, 900), nullptr);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->getChildrenCount(), 2u);
}

TEST_F(CMobRadioMenuTest, TakenOutOfTheSceneMidPressItRestoresTheSelection) {
  menu->SetSelectedItem(items[0]);
  menu->retain();
  h.down(1, on(1));
  // Removal ends the press as a cancel would: item 1 goes dark and the selection is lit again.
  menu->removeFromParent();
  expectOnlyLit(0);
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
  scene->addChild(menu);
  menu->release();
  // Finger 1 was never lifted, yet a new finger is accepted because removal dropped the old press.
  h.down(2, on(2));
  h.up(2, on(2));
  expectOnlyLit(2);
}

}  // namespace
