// The item popup: its strip of items, tapping for the description, scrolling,
// dragging an item onto the field to buy it, its buttons and the End Game question.
#include <string>
#include <vector>

#include "items/CGameItemPopup.h"
#include "globals/Globals.h"
#include "ItemWorld.h"
#include "items/PowerUpShop.h"
#include "engine/Action.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"

namespace itemtest {
namespace {

constexpr engine::Rgb kWhite(255, 255, 255);
// Coin prices are gold and crystal prices purple; the dim pair marks items that can't be bought
// now.
constexpr engine::Rgb kGold(251, 190, 0);
constexpr engine::Rgb kPurple(180, 72, 255);
constexpr engine::Rgb kDimGold(126, 108, 52);
constexpr engine::Rgb kDimPurple(88, 73, 99);

// The result is in world space, so it stays right when the strip has scrolled, and it can be
// passed to the harness and to the popup's touch methods alike.
engine::Vec2 Centre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Input reaches the popup in two ways. Press sends a finger through the engine to a menu button,
// and the answer lands in choices through the callback. Drag and Tap call the popup's touch
// methods directly and return the answer. A test that presses buttons must therefore read
// TakeChoices, while one that drags checks the return value.
class ItemPopup : public ItemWorld {
 public:
  void SetUp() override {
    ItemWorld::SetUp();
    g_nCoins = 1000;
    g_nCrystals = 20;
    g_nHealthLeft = 50;
    // Plays the scene's part: the popup turns the pressed button into a choice, and the test
    // records it without acting on it.
    popup.Init(root, [this](engine::Object* sender) { choices.push_back(popup.PowerUpPopupButtonCallback(sender)); });
  }
  void TearDown() override {
    // The popup's nodes hang under the world's root, so they go before the world is torn down.
    popup.DestroyAll();
    ItemWorld::TearDown();
  }

  bool Open() {
    const bool built = popup.CreatePowerUpPopup();
    Step();
    return built;
  }
  // Gives null for a null menu, an unknown tag or a child that is no menu item; Press reports that
  // as a failure.
  engine::MenuItem* Button(engine::Node* menu, int tag) const {
    for (engine::Node* child : menu ? menu->getChildren() : std::vector<engine::Node*>{})
      if (child->getTag() == tag) return dynamic_cast<engine::MenuItem*>(child);
    return nullptr;
  }
  // A finger down and up on the button, through the engine's touch dispatch.
  void Press(engine::Node* button) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    harness->down(1, Centre(button));
    harness->up(1, Centre(button));
  }
  // Swapping empties the record, so each check sees only the presses since the last one.
  std::vector<eItemPopupChoice> TakeChoices() {
    std::vector<eItemPopupChoice> taken;
    taken.swap(choices);
    return taken;
  }
  engine::Vec2 IconCentre(ePowerUpType type) const { return Centre(popup.GetItemIcon(type)); }
  // A touch in the popup from `from` to `to` in `steps` moves, as the scene routes it.
  eItemPopupChoice Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    popup.TouchBegan(from);
    for (int i = 1; i <= steps; ++i) popup.TouchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    return popup.TouchEnded(to);
  }
  eItemPopupChoice Tap(engine::Vec2 at) {
    popup.TouchBegan(at);
    return popup.TouchEnded(at);
  }

  CGameItemPopup popup;
  std::vector<eItemPopupChoice> choices;
};

TEST_F(ItemPopup, TheStripShowsTheElevenItemsTheirPricesAndThePurse) {
  // The dearest prices are 1200 coins and 10 crystals, so 5000 coins and the 20 crystals from
  // SetUp cover every item.
  g_nCoins = 5000;
  ASSERT_TRUE(Open());
  EXPECT_EQ(popup.GetPopup()->getParent(), root);
  EXPECT_EQ(popup.GetPopup()->getZOrder(), CGameItemPopup::kPopupZ);
  const char* prices[] = {"200", "2", "600", "800", "500", "1200", "6", "6", "800", "10", "4"};
  for (int i = 0; i < kNumPowerUpTypes; ++i) {
    ASSERT_NE(popup.GetItemIcon(i), nullptr) << i;
    // Icons stand 92 design units apart from 127 on: index 3 is at 127 + 276 = 403.
    EXPECT_EQ(popup.GetItemIcon(i)->getPosition(), Design(127 + 92 * i, 52)) << i;
    EXPECT_EQ(popup.GetPriceLabel(i)->getString(), prices[i]) << i;
    EXPECT_FALSE(popup.GetDragSprite(i)->isVisible());
    EXPECT_TRUE(popup.IsItemBuyable(i)) << i;
  }
  EXPECT_EQ(popup.GetCoinsLabel()->getString(), "5000");
  EXPECT_EQ(popup.GetCrystalsLabel()->getString(), "20");

  // The counters follow the purse, rebuilt only on change.
  g_nCoins = 750;
  // The popup is updated by hand here, as the labels follow the purse only when Update runs.
  popup.Update(kDt);
  EXPECT_EQ(popup.GetCoinsLabel()->getString(), "750");

  popup.DestroyPowerUpPopup();
  EXPECT_FALSE(popup.IsShown());
  EXPECT_EQ(popup.GetItemIcon(0), nullptr);
  popup.DestroyPowerUpPopup();  // twice is harmless
}

TEST_F(ItemPopup, ItemsThatCannotBeBoughtShowADimPriceAndATint) {
  g_nLevelReached = 8;  // up to the camera unlocked
  g_nCoins = 550;       // the gum and mallet affordable, not the pencil
  g_nCrystals = 2;
  ASSERT_TRUE(Open());
  struct Case {
    ePowerUpType type;
    engine::Rgb icon, price;
  };
  // Each row tries another rule. The gum costs 200 of the 550 coins, and the first health boost
  // exactly the 2 crystals. The pencil at 600 is only too dear and gets the lighter grey. The
  // mallet at 500 could be paid for but is locked, so it is darker. The spray is beyond the purse
  // too, yet shows the dark tint, so the lock decides before the price.
  const Case cases[] = {
      {ePowerUpGum, kWhite, kGold},
      {ePowerUpHealth1, kWhite, kPurple},
      {ePowerUpPencil, engine::Rgb(125, 125, 125), kDimGold},
      {ePowerUpMallet, engine::Rgb(68, 68, 68), kDimGold},  // locked at level 10
      {ePowerUpSpray, engine::Rgb(68, 68, 68), kDimPurple},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(popup.GetItemIcon(c.type)->getColor(), c.icon) << c.type;
    EXPECT_EQ(popup.GetPriceLabel(c.type)->getColor(), c.price) << c.type;
  }

  // Little Ones mode sells nothing.
  popup.DestroyPowerUpPopup();
  g_eGameMode = eGameModeLittleOnes;
  // With this much money only the mode can be the reason for a refusal.
  g_nCoins = g_nCrystals = 100000;
  ASSERT_TRUE(Open());
  for (int i = 0; i < kNumPowerUpTypes; ++i) EXPECT_FALSE(popup.IsItemBuyable(i)) << i;
  // An item that can't be bought still answers a tap, because its card is where the reason is
  // given.
  ASSERT_EQ(Tap(IconCentre(ePowerUpCamera)), eItemPopupChoice::None);
  ASSERT_TRUE(popup.GetDescription().IsShown());
  EXPECT_EQ(popup.GetDescription().GetMessageLabel()->getString(), "Items not available in Little Ones mode.");
}

TEST_F(ItemPopup, TappingAnIconOpensItsDescriptionAndTappingAgainClosesIt) {
  // The knife costs 1200, more than the 1000 from SetUp, and its price would otherwise be dim.
  g_nCoins = 5000;
  ASSERT_TRUE(Open());
  Tap(IconCentre(ePowerUpKnife));
  // This is a reference to the popup's own card, so it also shows what later taps open and close.
  const CItemDescriptionPopup& card = popup.GetDescription();
  ASSERT_TRUE(card.IsShown());
  EXPECT_EQ(popup.GetDescItem(), ePowerUpKnife);
  EXPECT_EQ(card.GetNameLabel()->getString(), "KITCHEN KNIFE");
  EXPECT_EQ(card.GetPriceLabel()->getString(), "1200");
  EXPECT_EQ(card.GetPriceLabel()->getColor(), kGold);
  EXPECT_EQ(card.GetMessageLabel()->getString(), "Drag item to playing area to buy.");
  EXPECT_NE(card.GetMessageAction(), nullptr);
  EXPECT_EQ(card.GetBox()->getParent(), root);

  // Another item replaces the card; the same one again closes it.
  Tap(IconCentre(ePowerUpPencil));
  EXPECT_EQ(popup.GetDescItem(), ePowerUpPencil);
  EXPECT_EQ(card.GetNameLabel()->getString(), "PENCIL");
  Tap(IconCentre(ePowerUpPencil));
  EXPECT_FALSE(card.IsShown());
  // Closing drops the labels, so the getters give null until a card opens again.
  EXPECT_EQ(card.GetNameLabel(), nullptr);

  // A tap on the field below the strip closes it too.
  Tap(IconCentre(ePowerUpGum));
  ASSERT_TRUE(card.IsShown());
  Tap(Design(384, 600));
  EXPECT_FALSE(card.IsShown());
}

TEST_F(ItemPopup, TheCardCentresThePriceWithItsCurrencyIcon) {
  g_nCrystals = 0;
  ASSERT_TRUE(Open());
  Tap(IconCentre(ePowerUpHealth1));
  const CItemDescriptionPopup& card = popup.GetDescription();
  ASSERT_TRUE(card.IsShown());
  EXPECT_EQ(card.GetPriceLabel()->getColor(), kDimPurple);
  EXPECT_EQ(card.GetMessageLabel()->getString(), "Need more crystals to buy item.");
  // The icon, a gap of 10 and the price are centred on 384 as one group. With a price 60 wide and
  // an icon 30 wide, v is 40 and x0 is 384 - 50 = 334, which puts the price at 374. The arithmetic
  // is in whole units, so an odd total loses its half.
  const int w = static_cast<int>(card.GetPriceLabel()->getContentSize().width);
  const int v = static_cast<int>(card.GetCurrencyIcon()->getContentSize().width) + 10;
  const int x0 = 384 - (w + v) / 2;
  EXPECT_EQ(card.GetCurrencyIcon()->getPositionX(), S(x0));
  EXPECT_EQ(card.GetPriceLabel()->getPositionX(), S(x0 + v));
  // Heights are given from the top of the screen, while the engine counts from the bottom, hence
  // the subtraction.
  EXPECT_EQ(card.GetCurrencyIcon()->getPositionY(), kHeight - S(762));
  EXPECT_EQ(card.GetPriceLabel()->getPositionY(), kHeight - S(767));
}

TEST_F(ItemPopup, ASidewaysDragScrollsTheStripWithinItsEnds) {
  ASSERT_TRUE(Open());
  engine::Node* strip = popup.GetItemBar();
  const engine::Vec2 start = IconCentre(ePowerUpCamera);
  popup.TouchBegan(start);
  popup.TouchMoved(start + engine::Vec2(-4, 0));
  EXPECT_EQ(strip->getPositionX(), 0) << "not yet past 5 units";
  popup.TouchMoved(start + engine::Vec2(-60, 2));
  EXPECT_EQ(popup.GetDragMode(), CGameItemPopup::kDragScroll);
  // Once past the threshold the strip moves the full 60; the first 5 units are not taken off.
  EXPECT_EQ(strip->getPositionX(), -60);
  popup.TouchMoved(start + engine::Vec2(-100, 2));
  EXPECT_EQ(strip->getPositionX(), -100);
  EXPECT_EQ(popup.TouchEnded(start + engine::Vec2(-100, 2)), eItemPopupChoice::None);
  EXPECT_FALSE(popup.GetDescription().IsShown()) << "a scroll is no tap";

  // Past either end the strip stays put.
  Drag(start, start + engine::Vec2(150, 0), 1);
  // The strip is at -100, so +150 asks for 50, beyond the end at 0. Such a move is refused whole,
  // not cut to the end. The drag must be a single step: in ten steps the strip would follow the
  // first moves and stop partway.
  EXPECT_EQ(strip->getPositionX(), -100);
  Drag(start, start + engine::Vec2(-400, 0), 1);
  // This asks for -500, past the other end, and is refused in the same way.
  EXPECT_EQ(strip->getPositionX(), -100);
  Drag(start, start + engine::Vec2(-240, 0), 1);
  // -100 - 240 = -340 lies within the ends, so the strip follows.
  EXPECT_EQ(strip->getPositionX(), -340);

  // Items are found under the scrolled strip.
  popup.TouchBegan(IconCentre(ePowerUpFirecracker));
  EXPECT_EQ(popup.GetTouchedItem(), ePowerUpFirecracker);
  popup.TouchEnded(IconCentre(ePowerUpFirecracker));
}

TEST_F(ItemPopup, DraggingABuyableItemOntoTheFieldBuysItThere) {
  ASSERT_TRUE(Open());
  const engine::Vec2 from = IconCentre(ePowerUpGum);
  const engine::Vec2 to = Design(300, 700);
  popup.TouchBegan(from);
  // The direction of the move decides what the touch becomes: sideways scrolls, while down the
  // screen, which is negative y in the engine, picks up the item.
  popup.TouchMoved(from + engine::Vec2(0, -20));
  CMobSprite* dragged = popup.GetDragSprite(ePowerUpGum);
  EXPECT_EQ(popup.GetDragMode(), CGameItemPopup::kDragItem);
  EXPECT_TRUE(dragged->isVisible());
  EXPECT_EQ(dragged->getPosition(), from + engine::Vec2(0, -20)) << "it stays under the finger";
  // The HUD is faded while an item is dragged and has to come back to 255 on release, bought or
  // not.
  EXPECT_EQ(popup.GetCoinsPanel()->getOpacity(), 80);
  EXPECT_EQ(popup.GetHomeButton()->getOpacity(), 80);
  popup.TouchMoved(to);
  EXPECT_EQ(dragged->getPosition(), to);

  // Letting go does it all in one call: the item is placed, the 200 coins are taken, the drag
  // state is reset and the scene is told to resume.
  EXPECT_EQ(popup.TouchEnded(to), eItemPopupChoice::ResumePlay);
  EXPECT_EQ(g_nCoins, 800);
  CPowerUp* gum = items->GetActivePowerUp(ePowerUpGum);
  ASSERT_NE(gum, nullptr);
  EXPECT_EQ(gum->getPosition(), to);
  EXPECT_FALSE(dragged->isVisible());
  EXPECT_EQ(popup.GetCoinsPanel()->getOpacity(), 255);
  EXPECT_EQ(popup.GetDragMode(), CGameItemPopup::kDragNone);
}

TEST_F(ItemPopup, ADropOnTheHudBuysNothing) {
  ASSERT_TRUE(Open());
  const engine::Vec2 from = IconCentre(ePowerUpCamera);
  // The icon is at 52, so ending at 107 moves far enough to start a drag, but 107 still belongs to
  // the HUD. One unit further, at 108, the same drag buys.
  EXPECT_EQ(Drag(from, engine::Vec2(from.x, kHeight - S(107))), eItemPopupChoice::None);
  EXPECT_EQ(g_nCoins, 1000);
  EXPECT_FALSE(items->IsPowerUpActive(ePowerUpCamera));
  EXPECT_FALSE(popup.GetDragSprite(ePowerUpCamera)->isVisible());
  EXPECT_EQ(popup.GetSettingsButton()->getOpacity(), 255);
  // Just below the HUD it lands.
  EXPECT_EQ(Drag(from, engine::Vec2(from.x, kHeight - S(108))), eItemPopupChoice::ResumePlay);
  // The camera's 800 is taken from the untouched 1000, so the first drop cost nothing.
  EXPECT_EQ(g_nCoins, 200);
}

TEST_F(ItemPopup, AnItemThatCannotBeBoughtCannotBeDragged) {
  g_nHealthLeft = 100;
  ASSERT_TRUE(Open());
  Tap(IconCentre(ePowerUpHealth1));
  ASSERT_TRUE(popup.GetDescription().IsShown());
  EXPECT_EQ(popup.GetDescription().GetMessageLabel()->getString(), "Health is already full.");
  const engine::Vec2 from = IconCentre(ePowerUpHealth1);
  popup.TouchBegan(from);
  popup.TouchMoved(engine::Vec2(from.x, kHeight - S(600)));
  // For an item that can't be bought the touch never becomes an item drag, however far it goes, so
  // letting go over the field places nothing.
  EXPECT_EQ(popup.GetDragMode(), CGameItemPopup::kDragStart);
  EXPECT_FALSE(popup.GetDragSprite(ePowerUpHealth1)->isVisible());
  EXPECT_EQ(popup.TouchEnded(engine::Vec2(from.x, kHeight - S(600))), eItemPopupChoice::None);
  EXPECT_EQ(g_nCrystals, 20);
  EXPECT_FALSE(items->IsPowerUpActive(ePowerUpHealth1));

  // The mallet in hand blocks the knife but not the pencil.
  g_nHealthLeft = 50;
  ASSERT_NE(Drop(ePowerUpMallet), nullptr);
  // The mallet went down while the popup was open, so the strip is refreshed before the next
  // drags.
  popup.UpdatePowerUpScrollBar();
  EXPECT_EQ(Drag(IconCentre(ePowerUpKnife), Design(300, 600)), eItemPopupChoice::None);
  EXPECT_EQ(Drag(IconCentre(ePowerUpPencil), Design(300, 600)), eItemPopupChoice::ResumePlay);
  // Only the pencil's 600 is gone from the 1000; neither the dropped mallet nor the refused knife
  // was charged.
  EXPECT_EQ(g_nCoins, 400);
}

TEST_F(ItemPopup, ArrowsScrollOneStepAtATimeUpToTheEnd) {
  ASSERT_TRUE(Open());
  engine::Node* strip = popup.GetItemBar();
  // The tags name the way the strip moves, the variables the side the player wants to see:
  // scrolling left uncovers the items on the right and makes x negative.
  engine::MenuItem* right = Button(popup.GetPopupMenu(), CGameItemPopup::kTagScrollLeft);
  engine::MenuItem* left = Button(popup.GetPopupMenu(), CGameItemPopup::kTagScrollRight);
  Press(right);
  // This press is swallowed, not queued; otherwise the strip would end up two steps along.
  Press(right);  // while the first scroll runs
  Run(0.3f);
  // The finished scroll action is let go in Update, so the null check below needs this call.
  popup.Update(kDt);
  EXPECT_EQ(strip->getPositionX(), -S(102));
  EXPECT_EQ(popup.GetItemBarAction(), nullptr) << "released once finished";
  const float step = S(102);
  // From -102 the steps reach -204, -306 and -408. The next would be -510 and is cut short at
  // -460, and a further press leaves it there. Unlike a drag, an arrow goes right up to the end.
  for (float expected : {-2 * step, -3 * step, -4 * step, S(-460), S(-460)}) {
    Press(right);
    Run(0.3f);
    EXPECT_EQ(strip->getPositionX(), expected);
  }
  Press(left);
  Run(0.3f);
  EXPECT_EQ(strip->getPositionX(), S(-460) + step);
  // Two presses, five in the loop and one back make eight. The swallowed press reports None as
  // well.
  EXPECT_EQ(TakeChoices(), std::vector<eItemPopupChoice>(8, eItemPopupChoice::None));
}

TEST_F(ItemPopup, ButtonsTellTheSceneWhereToGoAndAreIgnoredWhileDisabled) {
  ASSERT_TRUE(Open());
  engine::Menu* menu = popup.GetPopupMenu();
  popup.DisableAllPopupButtons();  // as while the items hint shows
  Press(Button(menu, CGameItemPopup::kTagReturn));
  Press(Button(menu, CGameItemPopup::kTagHome));
  // A disabled button makes no call at all, which differs from reporting None.
  EXPECT_TRUE(TakeChoices().empty());

  popup.EnableAllPopupButtons();
  // The popup only reports a choice and stays open, so all three buttons can be pressed in a row.
  Press(Button(menu, CGameItemPopup::kTagReturn));
  Press(Button(menu, CGameItemPopup::kTagHome));
  Press(Button(menu, CGameItemPopup::kTagSettings));
  EXPECT_EQ(TakeChoices(), (std::vector<eItemPopupChoice>{eItemPopupChoice::ResumePlay, eItemPopupChoice::ExitPrompt,
                                                          eItemPopupChoice::Settings}));
}

TEST_F(ItemPopup, TheEndGameQuestionClosesBackToThePopupOrLeaves) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(popup.OpenExitMessageBox());
  Step();
  const CGameMessageBox& box = popup.GetMessageBox();
  ASSERT_TRUE(box.IsShown());
  EXPECT_EQ(box.GetTitle()->getString(), "End Game");
  EXPECT_EQ(box.GetText()->getString(), "Return to Main Menu?");
  // Opening the question switched the popup's own buttons off, so a press here must not reach the
  // callback.
  Press(Button(popup.GetPopupMenu(), CGameItemPopup::kTagReturn));
  EXPECT_TRUE(TakeChoices().empty()) << "the popup's buttons are off under the question";

  Press(Button(box.GetMenu(), CGameMessageBox::kTagClose));
  EXPECT_EQ(TakeChoices(), std::vector<eItemPopupChoice>{eItemPopupChoice::BackToPopup});
  // The close button takes the box down and switches the popup's buttons back on by itself; the
  // test only pressed it.
  EXPECT_FALSE(box.IsShown());
  Press(Button(popup.GetPopupMenu(), CGameItemPopup::kTagReturn));
  EXPECT_EQ(TakeChoices(), std::vector<eItemPopupChoice>{eItemPopupChoice::ResumePlay});

  ASSERT_TRUE(popup.OpenExitMessageBox());
  Step();
  Press(Button(box.GetMenu(), CGameMessageBox::kTagContinue));
  EXPECT_EQ(TakeChoices(), std::vector<eItemPopupChoice>{eItemPopupChoice::LeaveGame});
  // One call takes down the question and the popup together. TearDown calls it again, so a second
  // call must do no harm.
  popup.DestroyAll();
  EXPECT_FALSE(box.IsShown());
  EXPECT_FALSE(popup.IsShown());
}

}  // namespace
}  // namespace itemtest
