// What some kinds do beyond walking and attacking: the splitter's young, the
// bomber's blast, shooters and their lasers, and the Little Ones mode.
#include <cmath>
#include <ostream>

#include "globals/Globals.h"
#include "ZibbleWorld.h"
#include "zidoda/CMobSpriteSheet.h"

namespace zibbletest {
namespace {

using KindRules = ZibbleWorld;

// At x 700 the outer young would stand at 828 if they were spread around the splitter itself. The
// group is moved in instead so that its middle is at 576, which puts the outermost young at 704.
// The height stays that of the splitter.
TEST_F(KindRules, KilledSplitterLeavesThreeWalkersPulledInFromTheEdge) {
  CZibble* splitter = SpawnMoving(eZibbleSplitter);
  splitter->SetPos({700, 400});
  Step();
  // Collide only marks the zibble as hit. Its death and the birth of the young follow in later
  // ticks, hence the wait.
  ASSERT_TRUE(zibbles->Collide(TouchOn(splitter)));
  ASSERT_TRUE(RunUntil([&] { return !splitter->IsAlive(); }, 1));

  // A dead splitter keeps its place in the list, so the count is 1 + 3 and the young have the
  // indexes 1 to 3, which the loops below rely on.
  ASSERT_EQ(zibbles->GetZibbleCount(), 4);
  // The total grows by the number of young. The splitter, spawned directly by the test, adds
  // nothing to it here.
  EXPECT_EQ(g_nTotalZibbles, 3) << "the young are waited for";
  EXPECT_EQ(g_nDeadZibbles, 1);
  const float xs[3] = {576 - 128, 576, 576 + 128};
  for (int i = 0; i < 3; ++i) {
    CZibble* young = zibbles->GetZibble(1 + i);
    EXPECT_EQ(young->GetType(), eZibbleWalker);
    EXPECT_TRUE(young->IsAlive());
    EXPECT_TRUE(young->isVisible());
    EXPECT_EQ(young->getParent(), layer);
    EXPECT_NEAR(young->GetPos().x, xs[i], 64) << i;
    EXPECT_NEAR(young->GetPos().y, 400, 40) << i;
  }
  // They walk on as ordinary walkers.
  Step(3);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(zibbles->GetZibble(i)->GetState(), CZibble::kStateMove);
}

// The splitter and kMaxZibbles - 3 walkers leave two free places, so the third young finds no
// room. The total must grow by 2 and not by 3, or the level would wait for a zibble that does not
// exist.
TEST_F(KindRules, SplitterCountsOnlyTheYoungTheFullListTakes) {
  CZibble* splitter = SpawnMoving(eZibbleSplitter);
  splitter->SetPos({384, 400});
  // Fill the list up to two free places.
  while (zibbles->GetZibbleCount() < CZibbleManager::kMaxZibbles - 2) ASSERT_NE(Spawn(eZibbleWalker, 1000), nullptr);
  Step();
  ASSERT_TRUE(zibbles->Collide(TouchOn(splitter)));
  ASSERT_TRUE(RunUntil([&] { return !splitter->IsAlive(); }, 1));
  EXPECT_EQ(zibbles->GetZibbleCount(), CZibbleManager::kMaxZibbles);
  EXPECT_EQ(g_nTotalZibbles, 2);
  // The walkers that filled the list wait out a delay of 1000 s, so none of them dies meanwhile.
  // The splitter takes the one place that is not a walker's.
  EXPECT_EQ(CountListed(eZibbleWalker), CZibbleManager::kMaxZibbles - 3 + 2);
}

// All three are stunned so that the distances hold still. The blast is measured in screen pixels,
// at 0.75 per design unit: 150 units make about 112 px and 300 units make 225 px.
TEST_F(KindRules, BomberExplodesKillingNeighboursWithoutReward) {
  CZibble* bomber = StunnedAt(eZibbleBomber, {384, 500});
  CZibble* near = StunnedAt(eZibbleWalker, {384 + 150, 500});  // 112 px away on screen
  CZibble* far = StunnedAt(eZibbleWalker, {384, 800});         // 225 px away
  ASSERT_TRUE(zibbles->Collide(TouchOn(bomber)));
  // The tap sets a state, and the ticks after it carry out the death and the blast.
  Step(2);
  EXPECT_FLOAT_EQ(g_fScreenShakeTime, 0.5f);
  // States are compared by order: those from kStateDieEnter upwards belong to dying and removal.
  // The exact state depends on how far the neighbour has got in these two ticks.
  EXPECT_GE(near->GetState(), CZibble::kStateDieEnter);
  EXPECT_FALSE(near->IsKilledByPlayer());
  EXPECT_EQ(far->GetState(), CZibble::kStateStunned);
  ASSERT_TRUE(RunUntil([&] { return !bomber->IsAlive() && !near->IsAlive(); }, 2));
  // A rewarded walker would bring the coins to 6. Both deaths count in g_nTotalDeadZibbles, while
  // g_nDeadZibbles counts just the bomber, which the player tapped.
  EXPECT_EQ(g_nCoins, 5) << "only the bomber pays";
  EXPECT_EQ(g_nDeadZibbles, 1);
  EXPECT_EQ(g_nTotalDeadZibbles, 2);
}

struct Shooter {
  eZibbleType type;
  // Lasers fired in one attack, each of which costs 5 health when it lands.
  int shots;
  float pause;  // seconds between attacks
};

// GoogleTest finds this overload through the namespace of Shooter and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Shooter& shooter, std::ostream* out) { *out << "type " << static_cast<int>(shooter.type); }

class ShooterTest : public ZibbleWorld, public ::testing::WithParamInterface<Shooter> {};

// The attack is followed through its states: the lasers are out by the time kStateAttackDelay
// begins, and the length of the pause is measured from there to the next kStateAttack.
TEST_P(ShooterTest, FiresItsLasersEachAttackAndTheyHurtAtTheBottom) {
  const Shooter& shooter = GetParam();
  CZibble* gunner = SpawnMoving(shooter.type);
  gunner->SetPos({384, 600});
  ASSERT_TRUE(RunUntil([&] { return gunner->GetState() == CZibble::kStateAttack; }, 3));
  ASSERT_TRUE(RunUntil([&] { return gunner->GetState() == CZibble::kStateAttackDelay; }, 2));
  EXPECT_EQ(CountListed(eZibbleLaserShot), shooter.shots);
  // The shots share the manager's list with the gunner, so they are picked out by type.
  for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
    CZibble* shot = zibbles->GetZibble(i);
    if (shot->GetType() != eZibbleLaserShot) continue;
    EXPECT_EQ(shot->getParent(), root) << "shots fly above the play layer";
    EXPECT_GT(shot->GetVel().y, 0);
    EXPECT_EQ(shot->GetVel().x, 0);
  }
  // The shots land (800 units a second) before the next attack, which follows
  // after the pause.
  float waited = 0;
  // Each pass adds one frame to the time waited. The limit of 3 s ends the loop if the gunner does
  // not attack again, and the check on the pause then fails.
  for (; gunner->GetState() != CZibble::kStateAttack && waited < 3; waited += kDt) Step();
  // The slack of two and a half frames covers the ticks spent on changing state and the rounding
  // of summed frame times.
  EXPECT_NEAR(waited, shooter.pause, 2.5f * kDt);
  // The lasers must have landed by now: from y 600 the rest of a field 1024 high takes about 0.53
  // s at 800 units a second, less than either pause. One shot leaves 95 health and two leave 90.
  EXPECT_EQ(g_nHealthLeft, 100 - 5 * shooter.shots);
  EXPECT_EQ(g_nTotalDeadZibbles, 0) << "shots never count";
}

INSTANTIATE_TEST_SUITE_P(Shooters, ShooterTest,
                         ::testing::Values(Shooter{eZibbleGunner, 1, 1.2f}, Shooter{eZibbleBigGunner, 2, 1.4f}));

// The stun cuts the attack short after its shot is out, so the attack does not reach its normal
// end. The next attack must still fire, whatever the broken one left behind.
TEST_F(KindRules, GunnerStunnedAfterItsShotFiresAgainNextAttack) {
  CZibble* gunner = SpawnMoving(eZibbleGunner);
  gunner->SetPos({384, 500});
  ASSERT_TRUE(RunUntil([&] { return CountListed(eZibbleLaserShot) == 1; }, 3));
  // The shot appears while the attack is still running, which makes it possible to stun the gunner
  // between the shot and the end of the attack.
  ASSERT_EQ(gunner->GetState(), CZibble::kStateAttack);
  gunner->Stun();
  Step();
  ASSERT_EQ(gunner->GetState(), CZibble::kStateStunned);
  ASSERT_TRUE(RunUntil([&] { return gunner->GetState() == CZibble::kStateMove; }, 8));
  // The gunner has started to walk again, so it is put back to the height it had before the first
  // attack.
  gunner->SetPos({384, 500});
  // The count of 2 takes in the first shot, since CountListed also counts shots that have already
  // landed.
  EXPECT_TRUE(RunUntil([&] { return CountListed(eZibbleLaserShot) == 2; }, 3));
}

TEST_F(KindRules, TeleporterIdlesThenVanishesAndReappearsElsewhere) {
  CZibble* teleporter = SpawnMoving(eZibbleTeleporter);
  ASSERT_TRUE(RunUntil([&] { return teleporter->GetState() == CZibble::kStateIdle; }, 10));
  EXPECT_EQ(teleporter->GetCurAnim(), eZibbleAnimIdle);
  EXPECT_EQ(teleporter->GetVel(), engine::Vec2(0, 0));
  ASSERT_TRUE(RunUntil([&] { return teleporter->GetState() == CZibble::kStateTransportOut; }, 2));
  const engine::Vec2 before = teleporter->GetPos();
  // This must be asked during kStateTransportOut. A hit here would crush a zibble that is halfway
  // through vanishing.
  EXPECT_FALSE(zibbles->Collide(TouchOn(teleporter))) << "cannot be hit while transported";
  ASSERT_TRUE(RunUntil([&] { return teleporter->GetState() == CZibble::kStateTransportIn; }, 2));
  const engine::Vec2 after = teleporter->GetPos();
  EXPECT_NE(after, before);
  // The new place lies within x 128 to 640 and y 200 to 824, with the upper bounds left out.
  // KindTest expects the same range where a teleporter first enters.
  EXPECT_GE(after.x, 128);
  EXPECT_LT(after.x, 640);
  EXPECT_GE(after.y, 200);
  EXPECT_LT(after.y, 824);
  const CMobSpriteSheet* transport = teleporter->GetAnimation(eZibbleAnimTransport);
  EXPECT_EQ(teleporter->GetCurAnim(), eZibbleAnimTransport);
  // Reappearing uses the animation of vanishing in reverse: it starts at the last frame and must
  // have come down to frame 1 when kStateTransportIn ends.
  EXPECT_EQ(transport->getCurFrame(), kAtlasFrames) << "the transport plays backwards";
  ASSERT_TRUE(RunUntil([&] { return teleporter->GetState() != CZibble::kStateTransportIn; }, 2));
  EXPECT_EQ(transport->getCurFrame(), 1);
}

TEST_F(KindRules, BigGunnerAboveTheLineKeepsWalking) {
  CZibble* gunner = SpawnMoving(eZibbleBigGunner);
  for (float t = 0; t < 1.5f; t += kDt) {
    // The position is set again before every tick because the big gunner walks at 8 * 30 = 240
    // units a second. In 1.5 s it could cover 360 units and come down to where it attacks.
    gunner->SetPos({384, 200});
    Step();
    ASSERT_EQ(gunner->GetState(), CZibble::kStateMove);
  }
  EXPECT_EQ(CountListed(eZibbleLaserShot), 0);
}

TEST_F(KindRules, LaserShotHurtsWhenTouchedAndFliesOn) {
  // CreateZibble lists the shot but gives it no parent, so the test adds it to root itself and
  // then places it with InitLaserShot.
  CZibble* shot = zibbles->CreateZibble(eZibbleLaserShot, 0);
  root->addChild(shot);
  shot->InitLaserShot({384, 100});
  Step();
  ASSERT_TRUE(zibbles->Collide(TouchOn(shot)));
  Step(2);
  // A touch costs the same 5 health as a landing and does not use up the shot, so one laser can
  // hurt twice: 100, 95, 90.
  EXPECT_EQ(g_nHealthLeft, 95);
  EXPECT_EQ(shot->GetState(), CZibble::kStateMove);
  ASSERT_TRUE(RunUntil([&] { return !shot->IsAlive(); }, 2));
  EXPECT_EQ(g_nHealthLeft, 90) << "and again where it lands";
  EXPECT_EQ(g_nDeadZibbles + g_nTotalDeadZibbles + g_nCoins, 0);
}

TEST_F(KindRules, HealthStopsAtZeroAndEndsTheGame) {
  // A walker does 5 damage, so plain subtraction would leave -2.
  g_nHealthLeft = 3;
  CZibble* walker = SpawnMoving(eZibbleWalker);
  walker->SetPos({384, 900});
  ASSERT_TRUE(RunUntil([&] { return !walker->IsAlive(); }, 2));
  EXPECT_EQ(g_nHealthLeft, 0);
  EXPECT_TRUE(g_bGameOver);
}

// The mode is set after the base set-up and before a test body makes its first zibble, so the
// speeds the tests read are those of this mode.
class LittleOnes : public ZibbleWorld {
 protected:
  void SetUp() override {
    ZibbleWorld::SetUp();
    g_eGameMode = eGameModeLittleOnes;
  }
};

TEST_F(LittleOnes, KindsMoveAtHalfSpeedButShotsDoNot) {
  for (int type = 0; type < kNumZibbleTypes; ++type) {
    CZibble* zibble = zibbles->CreateZibble(static_cast<eZibbleType>(type), 0);
    ASSERT_NE(zibble, nullptr);
    // The kind table keeps the full speed in this mode too. The halving shows in the zibble's own
    // GetSpeed, as 30 to 15 for a walker, and laser shots are left out of it.
    const int full = GetZibbleKind(static_cast<eZibbleType>(type)).m_nSpeed;
    EXPECT_EQ(zibble->GetSpeed(), type == eZibbleLaserShot ? full : full / 2) << type;
  }
  CZibble* splitter = SpawnMoving(eZibbleSplitter);
  // Velocity is 8 units a second per point of speed: 6 / 2 = 3 gives 24.
  EXPECT_EQ(splitter->GetVel().y, 8 * 3) << "half of 6, by integer division";
}

TEST_F(LittleOnes, WalkersWalkOffTheBottomWithoutHarm) {
  CZibble* walker = SpawnMoving(eZibbleWalker);
  walker->SetPos({384, 900});
  // The walker has 188 units to go from y 900 to 1024 + 64. At half speed it falls at least 5.736
  // * 15 = 86 units a second, so it needs at most about 2.2 s of the 5 allowed.
  ASSERT_TRUE(RunUntil([&] { return walker->GetState() >= CZibble::kStateDieEnter; }, 5));
  EXPECT_GE(walker->GetPos().y, 1024 + walker->GetRadius()) << "left the field below";
  ASSERT_TRUE(RunUntil([&] { return !walker->IsAlive(); }, 2));
  EXPECT_EQ(g_nHealthLeft, 100);
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nDeadZibbles, 0);
  // Walking off adds to the total of zibbles that are gone but not to those the player killed.
  EXPECT_EQ(g_nTotalDeadZibbles, 1);
}

TEST_F(LittleOnes, TappedZibblesPayNoCoins) {
  CZibble* walker = SpawnMoving(eZibbleSpeedy);
  // A speedy one pays 3 coins in the normal mode, so a reward that slipped through would show
  // here. The kill itself still counts.
  walker->SetPos({384, 300});
  Step();
  ASSERT_TRUE(zibbles->Collide(TouchOn(walker)));
  ASSERT_TRUE(RunUntil([&] { return !walker->IsAlive(); }, 2));
  EXPECT_EQ(g_nDeadZibbles, 1);
  EXPECT_EQ(g_nCoins, 0);
}

}  // namespace
}  // namespace zibbletest
