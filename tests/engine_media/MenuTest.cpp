/*
 * Plays touches through a headless host to a menu placed over a scene layer that claims whatever
 * reaches it. Each test reads two counters: how often the button fired and how many touches got
 * past the menu to the layer. Together they tell a touch that was swallowed without firing from
 * one that was never taken. The last tests cover the image item itself, its fallbacks and its two
 * kinds of callback.
 */
#include "MediaTest.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessHost.h"

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

// A scene layer that claims every touch, as the game scene does.
class GreedyLayer : public engine::Layer {
 public:
  static GreedyLayer* create() { return engine::makeAutoreleased<GreedyLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    // Asked for before the layer is in a scene; touches start to arrive once the scene runs.
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(engine::Touch*) override {
    ++began;
    return true;
  }
  int began = 0;
};

class MenuTest : public MediaTest {
 protected:
  // The base must come first, as it sets the resource root that the button's images are found
  // under and the director's renderer.
  void SetUp() override {
    MediaTest::SetUp();
    testsupport::writePng(dir, "assets/images/hi/btn.png", 100, 40);
    testsupport::writePng(dir, "assets/images/hi/btn_on.png", 100, 40);
    testsupport::writePng(dir, "assets/images/hi/btn_off.png", 100, 40);
    scene = engine::Scene::create();
    layer = GreedyLayer::create();
    scene->addChild(layer);
    engine::Director::get().runWithScene(scene);
  }

  // The callback keeps the pointer, so the counter must live as long as the item can still be
  // pressed.
  MenuItemImage* button(int* fired) {
    return MenuItemImage::createWithFiles("assets/images/hi/btn.png", "assets/images/hi/btn_on.png",
                                          "assets/images/hi/btn_off.png", [fired](engine::Object*) { ++*fired; });
  }

  // A menu with one 100 x 40 button centred on (200, 300), added to the scene.
  Menu* menuWith(MenuItemImage* item) {
    // Centred here, the button covers x 150..250 and y 280..320, which the touch points in the
    // tests rely on.
    item->setPosition(200, 300);
    Menu* menu = Menu::createWithItems({item});
    scene->addChild(menu, 10);
    return menu;
  }

  engine::HeadlessHost host{&renderer};
  // Borrowed pointers: the running scene keeps both objects alive until the director is reset in
  // TearDown.
  engine::Scene* scene = nullptr;
  GreedyLayer* layer = nullptr;
};

TEST_F(MenuTest, HighlightsOnBeginFollowsTheFingerAndActivatesOnEndInside) {
  int fired = 0;
  MenuItemImage* item = button(&fired);
  Menu* menu = menuWith(item);
  EXPECT_EQ(menu->getPosition(), Vec2(0, 0));

  // Inside the button by 10 from its left and bottom edges, so the press does not depend on
  // hitting the centre.
  host.touchDown(1, Vec2(160, 290));
  EXPECT_TRUE(item->isHighlighted());
  EXPECT_EQ(item->getShownImage(), item->getSelectedImage());
  EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
  EXPECT_EQ(layer->began, 0);  // the menu is asked first and swallows

  host.touchMove(1, Vec2(400, 600));  // off the item
  EXPECT_FALSE(item->isHighlighted());
  host.touchMove(1, Vec2(240, 310));  // back on
  EXPECT_TRUE(item->isHighlighted());
  host.touchUp(1, Vec2(240, 310));
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(item->isHighlighted());
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);

  // A press that starts on the item but lifts elsewhere only drops the highlight; the count stays
  // at 1.
  host.touchDown(1, Vec2(200, 300));
  host.touchUp(1, Vec2(500, 500));  // released away from every item
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(item->isHighlighted());
}

TEST_F(MenuTest, DisabledItemsAndMenusLetTouchesFallThrough) {
  int fired = 0;
  MenuItemImage* item = button(&fired);
  Menu* menu = menuWith(item);

  item->setEnabled(false);
  EXPECT_EQ(item->getShownImage(), item->getDisabledImage());
  // The same point is tapped for each way of switching the button off. Every tap must add one to
  // the layer's count and leave fired at 0.
  host.tap(Vec2(200, 300));
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(layer->began, 1);

  item->setEnabled(true);
  menu->setEnabled(false);  // refuses touches, item keeps its look
  EXPECT_EQ(item->getShownImage(), item->getNormalImage());
  host.tap(Vec2(200, 300));
  EXPECT_EQ(layer->began, 2);

  menu->setEnabled(true);
  menu->setTouchEnabled(false);  // not registered at all
  host.tap(Vec2(200, 300));
  EXPECT_EQ(layer->began, 3);

  menu->setTouchEnabled(true);
  item->setVisible(false);
  host.tap(Vec2(200, 300));
  EXPECT_EQ(layer->began, 4);
  item->setVisible(true);
  // The item is visible again here, so it is the hidden menu alone that turns the touch away.
  menu->setVisible(false);
  host.tap(Vec2(200, 300));
  EXPECT_EQ(layer->began, 5);
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, HitTestsFollowEveryAncestorTransform) {
  int fired = 0;
  MenuItemImage* item = button(&fired);
  item->setPosition(50, 20);
  Menu* menu = Menu::createWithItems({item});
  engine::Node* popup = engine::Node::create();
  popup->setPosition(300, 500);
  popup->setScale(2);
  popup->addChild(menu);
  scene->addChild(popup);
  // The item spans x 0..100, y 0..40 in the menu, so 300..500 x 500..580 on screen.
  host.tap(Vec2(310, 505));
  // In menu coordinates this is ((490 - 300) / 2, (575 - 500) / 2) = (95, 37.5), just inside the
  // far corner. The tap at x = 290 below maps to -5 and misses.
  host.tap(Vec2(490, 575));
  EXPECT_EQ(fired, 2);
  host.tap(Vec2(290, 505));
  EXPECT_EQ(fired, 2);
}

TEST_F(MenuTest, SecondFingerIsRefusedAndCancelUnhighlights) {
  int fired = 0;
  MenuItemImage* item = button(&fired);
  Menu* menu = menuWith(item);
  host.touchDown(1, Vec2(200, 300));
  // This point is on the button too, so the finger is refused because the menu is already tracking
  // one, not because of where it landed.
  host.touchDown(2, Vec2(210, 300));
  EXPECT_EQ(layer->began, 1);  // the second finger went on to the layer
  host.touchCancel(1);
  EXPECT_FALSE(item->isHighlighted());
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, HandlerMayRemoveItsOwnMenu) {
  int fired = 0;
  MenuItemImage* item = button(&fired);
  Menu* menu = menuWith(item);
  item->setHandler([&](engine::Object* sender) {
    EXPECT_EQ(sender, item);
    ++fired;
    // Runs while the menu is still handling the end of the touch, so menu and item must stay valid
    // until that call has returned.
    menu->removeFromParent();
  });
  host.tap(Vec2(200, 300));
  EXPECT_EQ(fired, 1);
  host.step();
  host.tap(Vec2(200, 300));
  EXPECT_EQ(fired, 1);
  // The first tap was swallowed by the menu; only the second, made after its removal, reached the
  // layer.
  EXPECT_EQ(layer->began, 1);
}

TEST_F(MenuTest, ImageItemPassesOpacityAndColourToItsImagesAndFallsBackToNormal) {
  engine::Sprite* normal = engine::Sprite::create("assets/images/hi/btn.png");
  MenuItemImage* item = MenuItemImage::create(normal, nullptr);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->getContentSize(), engine::Size(100, 40));
  item->highlight();
  EXPECT_EQ(item->getShownImage(), normal);  // no selected image
  item->setEnabled(false);
  EXPECT_EQ(item->getShownImage(), normal);  // no disabled image
  item->setOpacity(80);
  item->setColor(engine::Rgb(1, 2, 3));
  EXPECT_EQ(normal->getOpacity(), 80);
  EXPECT_EQ(normal->getColor(), engine::Rgb(1, 2, 3));
  // The normal image is required. A null selected image is accepted above, but naming a file that
  // cannot be found makes creation fail.
  EXPECT_EQ(MenuItemImage::create(nullptr, normal), nullptr);
  EXPECT_EQ(MenuItemImage::createWithFiles("assets/images/hi/btn.png", "assets/images/hi/none.png"), nullptr);
}

TEST_F(MenuTest, TargetAndSelectorReceiveTheSender) {
  struct Scene2 : engine::Object {
    engine::Object* got = nullptr;
    void onPress(engine::Object* sender) { got = sender; }
  } target;
  int unused = 0;
  MenuItemImage* item = button(&unused);
  // Replaces the callback given at creation, so its counter must stay at 0.
  item->setTarget(&target, engine::selector(&Scene2::onPress));
  menuWith(item);
  host.tap(Vec2(200, 300));
  EXPECT_EQ(target.got, item);
  EXPECT_EQ(unused, 0);
}

}  // namespace
