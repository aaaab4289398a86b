// Every kind, spawned on the field: it enters, moves by its rule, attacks at the
// bottom line for its damage and dies from the right number of taps.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "globals/Globals.h"
#include "play/RewardInfo.h"
#include "ZibbleWorld.h"

namespace zibbletest {
namespace {

// The course chooses which movement checks apply. Walk allows straight or diagonal steps, Straight
// goes down without any sideways move, and Cross goes sideways at a fixed height. Hop, Teleport
// and Jump also have frames without movement.
enum class Course { Walk, Hop, Straight, Cross, Teleport, Jump };

// The expected rules of one kind, written out as plain numbers so that a change in the game's own
// values makes a test fail. Damage 0 marks a shooter, which hurts through its lasers and survives
// its attack.
struct Kind {
  eZibbleType type;
  int speed;
  int damage;
  int hits;  // taps that kill it; 0: taps cannot
  int coins;
  Course course;
};

// The laser shot has no row, because it does not enter from an edge or pay anything.
// KindPowersTest covers it.
const Kind kKinds[] = {
    {eZibbleWalker, 30, 5, 1, 1, Course::Walk},         {eZibbleSaucer, 100, 7, 1, 3, Course::Hop},
    {eZibbleSpeedy, 60, 7, 1, 3, Course::Walk},         {eZibbleYellow, 24, 10, 2, 5, Course::Walk},
    {eZibbleBlue, 18, 20, 3, 10, Course::Walk},         {eZibbleSplitter, 6, 25, 1, 0, Course::Straight},
    {eZibbleBomber, 50, 35, 1, 5, Course::Walk},        {eZibbleSpiked, 50, 15, 0, 3, Course::Cross},
    {eZibbleGunner, 50, 0, 1, 3, Course::Walk},         {eZibbleBigGunner, 30, 0, 30, 30, Course::Walk},
    {eZibbleTeleporter, 30, 10, 1, 30, Course::Teleport}, {eZibbleJumpSaucer, 32, 7, 1, 3, Course::Jump},
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << "type " << static_cast<int>(kind.type); }

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
// The type number serves because no type has two rows.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  return "Type" + std::to_string(static_cast<int>(info.param.type));
}

// The state is kept with the position so that movement can be judged between two moving frames,
// leaving out stuns, attacks and transports.
struct Sample {
  engine::Vec2 pos;
  int state;
};

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

class KindTest : public ZibbleWorld, public ::testing::WithParamInterface<Kind> {
 protected:
  // Frames of moving (state 12) from the first one on, until `seconds` pass.
  std::vector<Sample> Track(CZibble* zibble, float seconds) {
    // Each sample is taken before its tick, so the first one is the starting point. Samples of
    // other states are stored too, and the caller has to skip them.
    std::vector<Sample> samples;
    for (float t = 0; t < seconds; t += kDt) {
      samples.push_back({zibble->GetPos(), zibble->GetState()});
      Step();
    }
    return samples;
  }
  // Counts living shots, while CountListed also takes in those that have landed. The attack test
  // needs both: this one to wait for the last landing and the other to work out the damage.
  int ShotsInFlight() const {
    int count = 0;
    for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
      const CZibble* z = zibbles->GetZibble(i);
      if (z->GetType() == eZibbleLaserShot && z->IsAlive()) ++count;
    }
    return count;
  }
  // A tap on the zibble once it can be hit; true when the tap hit.
  bool TapWhenHittable(CZibble* zibble) {
    const bool ready = RunUntil(
        [&] {
          const int s = zibble->GetState();
          // Death ends the wait as well, so a zibble that is gone gives false at once instead of
          // using up the 5 s.
          return !zibble->IsAlive() || s == CZibble::kStateMove || s == CZibble::kStateAttackDelay;
        },
        5);
    if (!ready || !zibble->IsAlive()) return false;
    const bool hit = zibbles->Collide(TouchOn(zibble));
    // Collide leaves the zibble in kStateCrushEnter. This tick takes off the hit and sends it on
    // to moving or dying, which callers check right after the call.
    Step();  // the hit lands
    return hit;
  }
};

TEST_P(KindTest, WaitsOutItsDelayThenEntersTheField) {
  const Kind& kind = GetParam();
  CZibble* zibble = Spawn(kind.type, 0.5f);
  ASSERT_NE(zibble, nullptr);
  EXPECT_EQ(zibble->GetSpeed(), kind.speed);
  // At 0.4 s the delay of 0.5 s is not over. The zibble must then come alive within the next 0.3
  // s, which pins its start to between 0.4 and about 0.7 s.
  Run(0.4f);
  EXPECT_FALSE(zibble->IsAlive());
  EXPECT_FALSE(zibble->isVisible());
  ASSERT_TRUE(RunUntil([&] { return zibble->IsAlive(); }, 0.3f));
  EXPECT_TRUE(zibble->isVisible());
  ASSERT_TRUE(RunUntil([&] { return zibble->GetState() == CZibble::kStateMove; }, 2));
  ASSERT_NE(zibble->GetCurAnim(), -1);
  const engine::Vec2 p = zibble->GetPos();
  switch (kind.course) {
    case Course::Cross:
      // A crossing flyer starts 128 units outside the left or right edge of a field 768 wide, at a
      // height where its way leads across the play area.
      EXPECT_TRUE(p.x == -128 || p.x == 896) << p.x;
      EXPECT_GE(p.y, 172);
      EXPECT_LT(p.y, 960);
      break;
    case Course::Teleport:
      EXPECT_GE(p.x, 128);
      EXPECT_LT(p.x, 640);
      EXPECT_GE(p.y, 200);
      EXPECT_LT(p.y, 824);
      break;
    default:  // from a side or from the top
      // One of three entries must fit: beyond the left edge, beyond the right edge, or from the
      // top with x in 156 to 688 and y still under 154. The 1 unit of slack at the sides allows
      // for the first movement.
      EXPECT_TRUE(p.x <= -128 + 1 || p.x >= 896 - 1 || (p.x >= 156 && p.x < 688 && p.y < 64 + 90))
          << p.x << ", " << p.y;
      break;
  }
}

TEST_P(KindTest, MovesByItsRuleAtItsSpeed) {
  const Kind& kind = GetParam();
  CZibble* zibble = SpawnMoving(kind.type);
  ASSERT_NE(zibble, nullptr);
  const float s = static_cast<float>(kind.speed);
  // A diagonal step moves 5.736 * s along both axes. For a walker of speed 30 that is about 172
  // each way and 243 along the path, close to the straight 240.
  const float straight = 8 * s, diagonal = 5.736f * s * std::sqrt(2.0f);
  const float tolerance = 0.02f * straight + 1;
  // Walkers are watched for just half a second so that they stay clear of the bottom line: the
  // fastest, at 480 units a second, covers 240. The other courses need 3 s to show their rests and
  // jumps.
  const std::vector<Sample> track = Track(zibble, kind.course == Course::Walk ? 0.5f : 3.0f);

  int still = 0, jumps = 0;
  for (size_t i = 1; i < track.size(); ++i) {
    // A pair counts when both of its frames are moving ones. A change of state in between would
    // give a step that does not follow the course.
    if (track[i - 1].state != CZibble::kStateMove || track[i].state != CZibble::kStateMove) continue;
    const engine::Vec2 step = track[i].pos - track[i - 1].pos;
    const float speed = Length(step) / kDt;
    SCOPED_TRACE(testing::Message() << "frame " << i << " speed " << speed << " step (" << step.x
                                    << ", " << step.y << ")");
    switch (kind.course) {
      case Course::Walk:
        EXPECT_GT(step.y, 0) << "walks towards the bottom";
        EXPECT_TRUE(std::fabs(speed - straight) < tolerance || std::fabs(speed - diagonal) < tolerance);
        break;
      case Course::Straight:
        EXPECT_EQ(step.x, 0);
        EXPECT_NEAR(step.y / kDt, straight, tolerance);
        break;
      case Course::Cross:
        EXPECT_EQ(step.y, 0);
        EXPECT_NEAR(std::fabs(step.x) / kDt, straight, tolerance);
        break;
      case Course::Hop:
        if (speed == 0) {
          ++still;
        } else {
          EXPECT_GT(step.y, 0);
          // For the saucer, with speed 100, straight is 800: while it moves, it must go down at
          // 303 units a second or more and may reach about 1148 along its path.
          EXPECT_GE(step.y / kDt, 0.4f * straight - tolerance);
          EXPECT_LE(speed, std::sqrt(2.0f) * straight + tolerance);
        }
        break;
      case Course::Teleport:
        if (speed == 0) ++still;
        else if (speed > 2 * straight) ++jumps;  // transported
        else {
          EXPECT_TRUE(std::fabs(speed - straight) < tolerance || std::fabs(speed - diagonal) < tolerance);
        }
        break;
      case Course::Jump:
        if (speed == 0) {
          ++still;
        } else {
          ++jumps;
          // A jump happens within a single frame, so the length of the step itself is compared and
          // not the speed. For speed 32 straight is 256, and one jump covers between about 50 and
          // 363 units.
          EXPECT_GE(Length(step), 0.2f * straight - 1);
          EXPECT_LE(Length(step), std::sqrt(2.0f) * straight + 1);
        }
        break;
    }
  }
  if (kind.course == Course::Hop) {
    EXPECT_GT(still, 0) << "rests between hops";
  }
  if (kind.course == Course::Jump) {
    // With at most 1.4 s between jumps, the 3 s of tracking have room for at least two.
    EXPECT_GE(jumps, 2) << "a jump every 1 to 1.4 s";
    EXPECT_GT(still, 10 * jumps) << "stands between jumps";
  }
}

TEST_P(KindTest, AttacksAtTheBottomLineForItsDamage) {
  const Kind& kind = GetParam();
  CZibble* zibble = SpawnMoving(kind.type);
  ASSERT_NE(zibble, nullptr);
  // The lower edge of the zibble is put exactly on the line at y 960, so a walker of radius 64
  // stands at 896. The next tick must start the attack.
  zibble->SetPos({384, 960.0f - zibble->GetRadius()});
  Step();
  if (kind.course == Course::Cross) {
    EXPECT_EQ(zibble->GetState(), CZibble::kStateMove) << "a crossing flyer never attacks";
    return;
  }
  EXPECT_EQ(zibble->GetState(), CZibble::kStateAttackEnter);
  if (kind.damage == 0) {  // a shooter: it stays and fires again
    ASSERT_TRUE(RunUntil([&] { return zibble->GetState() == CZibble::kStateAttackDelay; }, 2));
    EXPECT_TRUE(zibble->IsAlive());
    // The shots must land before the next attack adds new ones, since the health expected below is
    // worked out from the number of shots listed.
    ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }, 1));
    EXPECT_GT(CountListed(eZibbleLaserShot), 0);
    EXPECT_EQ(g_nHealthLeft, 100 - 5 * CountListed(eZibbleLaserShot)) << "only its shots hurt";
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return !zibble->IsAlive(); }, 2));
  EXPECT_EQ(g_nHealthLeft, 100 - kind.damage);
  EXPECT_EQ(g_nTotalDeadZibbles, 1) << "an attacker is gone";
  EXPECT_EQ(g_nDeadZibbles, 0) << "but not crushed";
  EXPECT_EQ(g_nCoins, 0);
  // The zibble stops being alive first. It is hidden and made inactive in the ticks after that.
  Step(2);
  EXPECT_FALSE(zibble->isVisible());
  EXPECT_FALSE(zibble->IsActive());
}

TEST_P(KindTest, DiesFromTheRightNumberOfTaps) {
  const Kind& kind = GetParam();
  CZibble* zibble = SpawnMoving(kind.type);
  ASSERT_NE(zibble, nullptr);
  // A kind that taps cannot kill is tapped three times, which is enough to show that each touch
  // hurts and none of them kills.
  const int taps = kind.hits ? kind.hits : 3;
  for (int tap = 1; tap <= taps; ++tap) {
    // The zibble walks on between taps, and a big gunner needs 30 of them. Moving it back up each
    // time keeps it from reaching the bottom before the last tap.
    if (kind.course != Course::Jump) zibble->SetPos({384, 300});  // far from the bottom line
    ASSERT_TRUE(TapWhenHittable(zibble)) << "tap " << tap;
    // For a kind with 0 hits this stays false, as taps are counted from 1, so the check below then
    // demands survival after every tap.
    const bool last = tap == kind.hits;
    EXPECT_EQ(zibble->GetState() >= CZibble::kStateDieEnter, last) << "tap " << tap;
  }
  if (!kind.hits) {  // the spiked flyer: every bare-handed touch hurts
    // Three touches at 15 damage leave 55 health.
    EXPECT_EQ(g_nHealthLeft, 100 - 3 * kind.damage);
    EXPECT_TRUE(zibble->IsAlive());
    EXPECT_EQ(zibble->GetState(), CZibble::kStateMove);
    return;
  }
  EXPECT_TRUE(zibble->IsKilledByPlayer());
  ASSERT_TRUE(RunUntil([&] { return !zibble->IsAlive(); }, 2));
  EXPECT_EQ(g_nDeadZibbles, 1);
  EXPECT_EQ(g_nTotalDeadZibbles, 1);
  EXPECT_EQ(g_nCoins, kind.coins);
  // A reward entry is expected for every kill by the player, even for the splitter, whose entry
  // shows 0 coins.
  ASSERT_GE(g_nNumRewardInfo, 1);
  EXPECT_EQ(g_sRewardInfo[0].m_nCoins, kind.coins);
  EXPECT_EQ(g_nHealthLeft, 100);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
}  // namespace zibbletest
