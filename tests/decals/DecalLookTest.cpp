// What each decal type looks like and where it goes.
#include "DecalFixture.h"

namespace decaltest {
namespace {

// How a row's rotation is judged: None means 0 degrees, Any360 a random whole degree from 0 to
// 359, Any90 one from -45 to 44, and Requested the angle passed to AddToQueue.
enum class Turn { None, Any360, Any90, Requested };

// One row of expected looks. The z is the order under whichever parent onScene picks, so values of
// rows with different parents don't compare directly.
struct Look {
  eDecalType type;
  Turn turn;
  engine::Rgb colour;
  int z;
  bool onScene;  // on the play layer's parent instead of the layer
};

// The screen splat's 3100 competes with the layer's own 101 in the scene, so it draws over the
// whole layer, even over decals at 3001 inside it.
const Look kLooks[] = {
    {eDecalGroundSplat, Turn::Any360, {140, 150, 50}, 100, false},
    {eDecalBloodSplat, Turn::Any90, {}, 1999, false},
    {eDecalScreenSplat, Turn::Any360, {195, 250, 20}, 3100, true},
    {eDecalKnifeSlash, Turn::Requested, {}, 3001, false},
    {eDecalSaucerZipTrail, Turn::Requested, {}, 100, false},
    {eDecalMallet, Turn::None, {}, 100, false},
    {eDecalShoe, Turn::None, {}, 100, false},
    {eDecalBugSpray, Turn::Any360, {}, 3001, false},
};

TEST_F(DecalTest, EveryTypeShowsItsImageScaledTurnedTintedAndLayered) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(kFiles[look.type]);
    // Several of each, so a random turn is seen to vary within its range.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Add(look.type, {100, 200}, 1.5f, 33.0f));
    EXPECT_TRUE(AllDecals().empty()) << "requests wait for the next update";
    // A zero step shows the queued decals without ageing them, which is why full opacity can be
    // expected below.
    manager->update(0);

    engine::Node* parent = look.onScene ? scene : layer;
    EXPECT_TRUE(Decals(look.onScene ? layer : scene).empty());
    const std::vector<engine::Sprite*> shown = Decals(parent);
    ASSERT_EQ(shown.size(), 6u);
    // Starting values lie outside any angle, so the first sprite replaces both.
    float minTurn = 1e9f, maxTurn = -1e9f;
    for (engine::Sprite* sprite : shown) {
      EXPECT_EQ(TypeOf(sprite), look.type);
      // The fixture writes each image 8 + type pixels wide, so the knife slash (type 3) must be 11
      // wide. This checks the picture itself, not just its file name.
      EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8 + look.type);
      // The requested size multiplies the content scale: 0.75 x 1.5 = 1.125.
      EXPECT_FLOAT_EQ(sprite->getScaleX(), kScale * 1.5f);
      EXPECT_FLOAT_EQ(sprite->getScaleY(), kScale * 1.5f);
      EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
      EXPECT_EQ(sprite->getColor(), look.colour);
      EXPECT_EQ(sprite->getZOrder(), look.z);
      EXPECT_EQ(sprite->getOpacity(), 255);
      // Screen splats choose their own spot and ignore the requested point; a separate test checks
      // their range.
      if (!look.onScene) {
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 200));
      }
      const float turn = sprite->getRotation();
      EXPECT_EQ(turn, static_cast<float>(static_cast<int>(turn))) << "whole degrees";
      minTurn = std::min(minTurn, turn);
      maxTurn = std::max(maxTurn, turn);
    }
    // For the random turns, the strict less-than shows that the six angles are not one constant,
    // while the outer bounds hold for each of them.
    switch (look.turn) {
      case Turn::None: EXPECT_EQ(minTurn, 0); EXPECT_EQ(maxTurn, 0); break;
      case Turn::Requested: EXPECT_EQ(minTurn, 33); EXPECT_EQ(maxTurn, 33); break;
      case Turn::Any360: EXPECT_GE(minTurn, 0); EXPECT_LE(maxTurn, 359); EXPECT_LT(minTurn, maxTurn); break;
      case Turn::Any90: EXPECT_GE(minTurn, -45); EXPECT_LE(maxTurn, 44); EXPECT_LT(minTurn, maxTurn); break;
    }
    // RemoveAll also drops the layer. Without a fresh Init the next row's requests would stay
    // queued and nothing would show.
    manager->RemoveAll();
    manager->Init(layer);
  }
}

// Both requests name the same point, so different positions can only come from the manager's own
// random choice.
TEST_F(DecalTest, ScreenSplatsLandAtRandomSpotsOnTheLowerGlass) {
  ASSERT_TRUE(Add(eDecalScreenSplat, {5, 5}, 4));
  ASSERT_TRUE(Add(eDecalScreenSplat, {5, 5}, 4));
  manager->update(0);
  const std::vector<engine::Sprite*> splats = Decals(scene);
  ASSERT_EQ(splats.size(), 2u);
  EXPECT_NE(splats[0]->getPosition(), splats[1]->getPosition());
  for (engine::Sprite* splat : splats) {
    // Back to design space: x = X / 0.75, y = (768 - Y) / 0.75, within a rounding step.
    const engine::Vec2 at = splat->getPosition();
    // Engine y grows upwards and design y downwards. Design y 769 to 832 is therefore engine y
    // 191.25 down to 144, and design x 257 to 512 is engine x 192.75 to 384.
    const float x = at.x / kScale, y = (768 - at.y) / kScale;
    EXPECT_GE(x, 257 - 1);
    EXPECT_LE(x, 512 + 1);
    EXPECT_GE(y, 769 - 1);
    EXPECT_LE(y, 832 + 1);
  }
}

// With no parent to go on, the splat falls back to the layer itself, and RemoveAll must find it
// there too.
TEST_F(DecalTest, ScreenSplatStaysOnALayerThatHasNoParent) {
  engine::Node* loose = engine::Node::create();
  // The test's own reference keeps the node alive until the matching release at the end.
  loose->retain();
  manager->Init(loose);
  ASSERT_TRUE(Add(eDecalScreenSplat));
  manager->update(0);
  EXPECT_EQ(Decals(loose).size(), 1u);
  manager->RemoveAll();
  EXPECT_TRUE(Decals(loose).empty());
  loose->release();
}

// Callers size splats by how near the spot is: 2 x CalcScaleBasedOnY(y).
TEST_F(DecalTest, PerspectiveSizedSplatsGrowTowardsTheBottom) {
  // The scale runs from 0.4 at y 0 to 1.0 at y 896, with 0.7 halfway at 448. The first and last
  // rows lie outside that range and must be clamped to its ends.
  const struct { int y; float perspective; } kRows[] = {{-20, 0.4f}, {0, 0.4f}, {448, 0.7f}, {896, 1.0f}, {1000, 1.0f}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.y);
    EXPECT_NEAR(CalcScaleBasedOnY(row.y), row.perspective, 1e-6f);
    ASSERT_TRUE(Add(eDecalGroundSplat, {10, 10}, 2 * CalcScaleBasedOnY(row.y)));
    manager->update(0);
    // No time passes between rows, so earlier splats are still there; the newest is last because
    // all share one z.
    const std::vector<engine::Sprite*> shown = Decals(layer);
    ASSERT_FALSE(shown.empty());
    // For y 448 this is 0.75 x 2 x 0.7 = 1.05.
    EXPECT_NEAR(shown.back()->getScale(), kScale * 2 * row.perspective, 1e-5f);
  }
}

class DecalMissingImageTest : public DecalTest {
 protected:
  // The constructor runs before SetUp, which is where the fixture decides which image files to
  // write.
  DecalMissingImageTest() { missingType = eDecalKnifeSlash; }
};

TEST_F(DecalMissingImageTest, TypeWithoutImageNeverShowsAndOthersStillDo) {
  // A missing image is not an error at request time: the request is accepted and dropped only by
  // update.
  ASSERT_TRUE(Add(eDecalKnifeSlash));
  ASSERT_TRUE(Add(eDecalMallet));
  manager->update(0);
  EXPECT_EQ(manager->GetQueuedCount(), 0) << "the request is consumed anyway";
  EXPECT_EQ(manager->GetLiveCount(), 1);
  const std::vector<engine::Sprite*> shown = Decals(layer);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(TypeOf(shown[0]), eDecalMallet);

  // Once loaded (or not), the images are not looked for again.
  testsupport::writePng(dir, std::string("assets/images/hi/") + kFiles[eDecalKnifeSlash], 4, 4);
  // Init on a manager that still has a live mallet keeps that decal, so a live count of 1 below
  // means the slash was not added.
  manager->Init(layer);
  ASSERT_TRUE(Add(eDecalKnifeSlash));
  manager->update(0);
  EXPECT_EQ(manager->GetLiveCount(), 1);
}

}  // namespace
}  // namespace decaltest
