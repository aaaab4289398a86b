// The doors: damage pictures, sparks and fires, the open door, the choice of the
// next door, and the saucers dropped through it.
#include <set>
#include <vector>

#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "MothershipWorld.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"

namespace mothershiptest {
namespace {

constexpr int kSoundHit = 47;
constexpr int kSoundRicochet = 48;

class DoorTest : public MothershipWorld {
 protected:
  // The state of the one picture shown for the door, or -1 when none is, as while the door is
  // open. Two visible pictures fail the test at once.
  int VisiblePicture(int door) const {
    int shown = -1;
    for (int state = 0; state < 4; ++state) {
      if (!ship->GetPictures().GetDoorPicture(door, state)->isVisible()) continue;
      EXPECT_EQ(shown, -1) << "two pictures of door " << door;
      shown = state;
    }
    return shown;
  }
};

// The damage state is hits / 5: tap 4 leaves state 0, taps 5 and 10 give states 1 and 2, and tap
// 15 gives state 3 and lights the fire.
TEST_F(DoorTest, FifteenTapsWreckEachDoorAndLaterTapsRicochet) {
  ASSERT_TRUE(LaunchIntoBattle());
  const CMothershipPictures& pictures = ship->GetPictures();
  for (int door = 0; door < CMothership::kDoors; ++door) {
    ClearSounds();
    for (int tap = 1; tap <= 15; ++tap) {
      TapPart(door);
      EXPECT_EQ(ship->GetDoorHits(door), tap);
      EXPECT_EQ(ship->GetDoorState(door), tap / 5) << door << " after " << tap;
      EXPECT_EQ(VisiblePicture(door), tap / 5);
      EXPECT_EQ(pictures.GetFire(door)->isVisible(), tap == 15);
    }
    EXPECT_TRUE(pictures.GetFire(door)->isPlaying());
    EXPECT_EQ(SoundCount(kSoundHit), 15);
    // A sixteenth tap must not raise the hits above 15, and it sounds as a ricochet instead of a
    // hit.
    TapPart(door);
    EXPECT_EQ(ship->GetDoorHits(door), 15);
    EXPECT_EQ(SoundCount(kSoundRicochet), 1);
  }
  EXPECT_EQ(touchesBelow, 0);  // every tap on a door is the ship's
}

TEST_F(DoorTest, HullRicochetsAndLetsTheTapThroughLikeTheSky) {
  ASSERT_TRUE(LaunchIntoBattle());
  const engine::Vec2 centre = ship->GetPos();
  // Ship positions are in design units, so the sum is scaled to get a screen point. The hull makes
  // the sound but does not take the touch, so touchesBelow still grows.
  TapScreen(engine::Vec2(centre.x + 350, centre.y + 200) * kScale);  // on the hull, below the doors
  EXPECT_EQ(SoundCount(kSoundRicochet), 1);
  EXPECT_EQ(touchesBelow, 1);
  TapScreen(engine::Vec2(centre.x, centre.y + 300) * kScale);  // under the ship
  EXPECT_EQ(SoundCount(kSoundRicochet), 1);
  EXPECT_EQ(touchesBelow, 2);
  for (int door = 0; door < CMothership::kDoors; ++door) EXPECT_EQ(ship->GetDoorHits(door), 0);
}

// While the ship flies in, a tap on a door passes through to whatever lies below.
TEST_F(DoorTest, TapsCountOnlyDuringTheBattle) {
  ASSERT_TRUE(Launch());
  Step();  // flying in
  TapPart(1);
  EXPECT_EQ(ship->GetDoorHits(1), 0);
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(DoorTest, SparkPopsAndHidesWhenItHasGrown) {
  ASSERT_TRUE(LaunchIntoBattle());
  CMobSprite* spark = ship->GetPictures().GetSpark(2);
  TapPart(2);
  EXPECT_TRUE(spark->isVisible());
  // The spark starts at scale 0 and grows over the next frames. It hides within eight frames but
  // keeps its final scale of 1.5 until it is used again.
  EXPECT_EQ(spark->getScale(), 0);
  Step(3);
  EXPECT_GT(spark->getScale(), 0);
  Step(5);
  EXPECT_FALSE(spark->isVisible());
  EXPECT_FLOAT_EQ(spark->getScale(), 1.5f);
}

TEST_F(DoorTest, OpenDoorShowsItsPortalAndOnlyRicochets) {
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunUntil([this] { return ship->GetDoorPhase() == CMothership::kDoorOpen; }, 3));
  const int open = ship->GetOpenDoor();
  const CMothershipPictures& pictures = ship->GetPictures();
  EXPECT_TRUE(pictures.GetDoorPortal(open)->isVisible());
  EXPECT_TRUE(pictures.GetDoorPortal(open)->isPlaying());
  // The portal replaces the door's own pictures, so none of the four may be visible behind it.
  EXPECT_EQ(VisiblePicture(open), -1);

  TapPart(open);
  EXPECT_EQ(ship->GetDoorHits(open), 0);
  EXPECT_EQ(SoundCount(kSoundRicochet), 1);
  // An open door takes no damage but still uses up the touch, unlike the hull.
  EXPECT_EQ(touchesBelow, 0);
  // Any door other than the open one will do; the remainder wraps the last door round to 0.
  const int closed = (open + 1) % CMothership::kDoors;
  TapPart(closed);
  EXPECT_EQ(ship->GetDoorHits(closed), 1);

  ASSERT_TRUE(RunUntil([this] { return ship->GetDoorPhase() == CMothership::kDoorsClosed; }, 1.3f));
  EXPECT_FALSE(pictures.GetDoorPortal(open)->isVisible());
  // State 0 returns because the taps on the open door left no hits behind.
  EXPECT_EQ(VisiblePicture(open), 0);
}

// The cases build on each other, because wrecked doors stay wrecked. At x 200 the choice is door
// 2; once 2 is wrecked it is 0, once 0 is wrecked too it is 1, and with none left it is -1. No
// frame runs in between, so the ship stays where SetPos put it.
TEST_F(DoorTest, DoorAcrossFromTheShipsSideOpensFirstThenTheNextStandingOne) {
  ASSERT_TRUE(Launch());
  struct Case {
    float x;
    int wreck;     // door wrecked before asking, -1 none
    int expected;
  } const cases[] = {
      {384, -1, 1}, {600, -1, 0}, {200, -1, 2}, {200, 2, 0}, {200, 0, 1}, {200, 1, -1},
  };
  for (const Case& c : cases) {
    if (c.wreck >= 0) {
      // HitPart works here although the battle has not begun; only taps are refused while the ship
      // flies in.
      ASSERT_TRUE(ship->HitPart(c.wreck, 15));
    }
    ship->SetPos(engine::Vec2(c.x, 436));
    EXPECT_EQ(ship->ChooseDoorPortal(), c.expected) << c.x << " after wrecking " << c.wreck;
  }
}

TEST_F(DoorTest, NoDoorLeftMeansNoMoreSaucers) {
  ASSERT_TRUE(LaunchIntoBattle());
  ship->DoDamage(15);
  // The door cycle notices the loss when it next looks for a door, not at the moment of the
  // damage, hence the wait.
  ASSERT_TRUE(RunUntil([this] { return ship->GetDoorPhase() == CMothership::kNoDoorLeft; }, 2.5f));
  Run(3);
  EXPECT_EQ(CountChildren(eZibbleSaucer), 0);
  EXPECT_EQ(g_nTotalZibbles, 0);
  EXPECT_NE(ship->GetGunPhase(), CMothership::kGunDestroyed);  // the gun goes on
}

TEST_F(DoorTest, FiveSlamsOfThreeWreckADoor) {
  ASSERT_TRUE(LaunchIntoBattle());
  std::vector<int> states;
  for (int slam = 0; slam < 5; ++slam) {
    ship->DoDamage(3);
    states.push_back(ship->GetDoorState(0));
  }
  // The hits go 3, 6, 9, 12, 15, and divided by 5 they give these states. A slam can step over a
  // threshold without landing on it.
  EXPECT_EQ(states, (std::vector<int>{0, 1, 1, 2, 3}));
  EXPECT_EQ(ship->GetDoorHits(0), 15);
}

TEST_F(DoorTest, FirecrackerHitsEveryPartThatCanTakeIt) {
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunUntil([this] { return ship->GetDoorPhase() == CMothership::kDoorOpen; }, 3));
  // Both special cases are needed at the same time: one door open and the gun still closed.
  // Neither may take the damage.
  ASSERT_EQ(ship->GetGunPhase(), CMothership::kGunClosed);
  ship->DoDamage(3);
  for (int door = 0; door < CMothership::kDoors; ++door)
    EXPECT_EQ(ship->GetDoorHits(door), door == ship->GetOpenDoor() ? 0 : 3) << door;
  EXPECT_EQ(ship->GetGunHits(), 0);

  // The same call reaches the gun once it is aiming.
  ASSERT_TRUE(RunUntil([this] { return ship->GetGunPhase() == CMothership::kGunAiming; }, 7));
  ship->DoDamage(3);
  EXPECT_EQ(ship->GetGunHits(), 3);
}

TEST_F(DoorTest, SaucersDropBelowTheOpenDoorAndCountOnlyWhenMade) {
  ASSERT_TRUE(LaunchIntoBattle());
  std::set<CZibble*> seen;
  std::set<int> doors;
  // Runs until a saucer has come from each of the three doors, with 900 frames as the limit. The
  // check after the loop fails if a door was never used.
  for (int frame = 0; frame < 900 && doors.size() < 3; ++frame) {
    Step();
    for (engine::Node* child : ship->getChildren()) {
      auto* saucer = dynamic_cast<CZibble*>(child);
      // insert reports whether the saucer is new, so each one is checked only in the frame it
      // appears. Later it will have moved away from the door.
      if (!saucer || saucer->GetType() != eZibbleSaucer || !seen.insert(saucer).second) continue;
      // The zibble manager runs before the ship: a new saucer has not moved yet.
      const engine::Vec2 d = saucer->GetPos() - ship->GetPos();
      const int door = ship->GetOpenDoor();
      doors.insert(door);
      EXPECT_EQ(saucer->GetState(), CZibble::kStateMove);
      EXPECT_TRUE(saucer->isVisible());
      if (door == 1) {
        // The middle door drops at one fixed offset, while the side doors allow a range in both
        // directions.
        EXPECT_EQ(d, engine::Vec2(0, 90));
        continue;
      }
      EXPECT_GE(d.y, 54);
      EXPECT_LE(d.y, 85);
      const float x = saucer->GetPos().x;
      if (door == 2) {
        // Near the side of the field the saucer may be placed at exactly x 742 instead of at the
        // door's offset; the left door has 26 as its counterpart.
        EXPECT_TRUE(x == 742 || (d.x >= 300 && d.x <= 315)) << x;
      } else {
        EXPECT_TRUE(x == 26 || (d.x <= -300 && d.x >= -315)) << x;
      }
    }
  }
  EXPECT_EQ(doors.size(), 3u);  // the ship crossed the field both ways
  // The global must match the saucers seen one for one, so it grows only when a saucer is really
  // made.
  EXPECT_EQ(g_nTotalZibbles, static_cast<int>(seen.size()));
}

TEST_F(DoorTest, FullZibbleListDropsAndCountsNothing) {
  CZibble::cacheAnimations(eZibbleSaucer);
  CZibbleManager* manager = CZibbleManager::GetManager();
  CZibble* filler = nullptr;
  // Takes places until the manager returns null. The fillers go under the layer, not the ship, so
  // CountChildren does not see them. The last one is kept so that one place can be freed later.
  while (CZibble* zibble = manager->CreateZibble(eZibbleSaucer, 0)) {
    layer->addChild(zibble);
    filler = zibble;
  }
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunUntil([this] { return ship->GetDoorPhase() == CMothership::kDoorOpen; }, 3));
  Run(1);
  // The door opens as usual, but a saucer that could not be made must not raise the total, or the
  // level would wait for a zibble that does not exist.
  EXPECT_EQ(CountChildren(eZibbleSaucer), 0);
  EXPECT_EQ(g_nTotalZibbles, 0);

  // One free place: the next saucer (or the gun's shot, whichever comes first) is made.
  ASSERT_TRUE(manager->Remove(filler));
  ASSERT_TRUE(RunUntil([this] { return CountChildren(eZibbleSaucer) + CountChildren(eZibbleLaserShot) > 0; }, 6));
  // A laser shot may take the free place, and it is not counted, so the total is compared with the
  // saucers alone.
  EXPECT_EQ(g_nTotalZibbles, CountChildren(eZibbleSaucer));
}

}  // namespace
}  // namespace mothershiptest
