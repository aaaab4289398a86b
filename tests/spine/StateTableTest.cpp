/*
 * Tests StateTable, which maps state numbers to member functions and checks its own wiring when
 * built. A table gets a range, its entries and, where needed, ranges of numbers left out on
 * purpose. The tests look at the faults it reports and at which handlers run, using a small
 * machine that logs its calls. The last test follows a bad table through a scene's init() to a
 * failed creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/CSceneBase.h"
#include "core/StateTable.h"
#include "support/Harness.h"

namespace {

using Fault = StateTableCheck::Fault;

// A machine of states 1-6: 1 and 2 run, 3 waits, 4 is left out, 5 and 6 run.
struct Machine {
  // The handlers log the state number they belong to, so a handler run for the wrong state shows
  // in the log.
  void A(float dt) { calls.push_back({1, dt}); }
  void B(float dt) { calls.push_back({2, dt}); }
  void C(float dt) { calls.push_back({5, dt}); }
  void D(float dt) { calls.push_back({6, dt}); }
  struct Call {
    int state;
    float dt;
  };
  std::vector<Call> calls;
};
using Table = StateTable<Machine>;

TEST(StateTable, RunsTheHandlerOfEachNumberAndNothingElsewhere) {
  const Table table("Machine", {1, 6},
                    {{6, &Machine::D}, {1, &Machine::A}, {2, &Machine::B}, {3, nullptr}, {5, &Machine::C}},
                    {{4, 4}});
  ASSERT_TRUE(table.IsSound());
  Machine machine;
  // Nine numbers, four calls: 0, 7 and -1 lie outside the range, 3 has a null handler and 4 is
  // left out.
  for (int state : {0, 1, 2, 3, 4, 5, 6, 7, -1}) table.Run(machine, state, 0.25f);
  ASSERT_EQ(machine.calls.size(), 4u);
  EXPECT_EQ(machine.calls[0].state, 1);
  EXPECT_EQ(machine.calls[1].state, 2);
  EXPECT_EQ(machine.calls[2].state, 5);
  EXPECT_EQ(machine.calls[3].state, 6);  // listed first, still state 6's
  EXPECT_EQ(machine.calls[3].dt, 0.25f);
  EXPECT_FALSE(table.Run(machine, 3, 0));  // a wait state
  EXPECT_FALSE(table.Run(machine, 4, 0));  // a number left out
}

// The cases share the range 1-6 with 4 left out, and differ from a sound table only in the mistake
// named.
TEST(StateTable, AMiswiredTableFailsItsCheckAndRunsNoState) {
  struct Case {
    const char* what;
    std::vector<Table::Entry> entries;
    std::vector<Fault> faults;
  };
  const Case cases[] = {
      {"a number twice, the next one forgotten",
       {{1, &Machine::A}, {2, &Machine::B}, {2, nullptr}, {5, &Machine::C}, {6, &Machine::D}},
       {{StateTableCheck::kFaultDuplicate, 2}, {StateTableCheck::kFaultMissing, 3}}},
      {"a number past the end",
       {{1, &Machine::A}, {2, &Machine::B}, {3, nullptr}, {5, &Machine::C}, {6, &Machine::D}, {7, &Machine::D}},
       {{StateTableCheck::kFaultOutOfRange, 7}}},
      {"a number below the start",
       {{0, &Machine::A}, {1, &Machine::A}, {2, &Machine::B}, {3, nullptr}, {5, &Machine::C}, {6, &Machine::D}},
       {{StateTableCheck::kFaultOutOfRange, 0}}},
      {"an entry for a number left out",
       {{1, &Machine::A}, {2, &Machine::B}, {3, nullptr}, {4, &Machine::B}, {5, &Machine::C}, {6, &Machine::D}},
       {{StateTableCheck::kFaultUnused, 4}}},
      {"a wait state not marked",
       {{1, &Machine::A}, {2, &Machine::B}, {5, &Machine::C}, {6, &Machine::D}},
       {{StateTableCheck::kFaultMissing, 3}}},
  };
  for (const Case& c : cases) {
    const Table table("Machine", {1, 6}, c.entries, {{4, 4}});
    EXPECT_FALSE(table.IsSound()) << c.what;
    EXPECT_EQ(table.GetFaults(), c.faults) << c.what;
    Machine machine;
    // One fault disables the whole table: even state 1, which is wired correctly, is refused. The
    // loop goes one past the range at both ends.
    for (int state = 0; state <= 7; ++state) EXPECT_FALSE(table.Run(machine, state, 0)) << c.what;
    EXPECT_TRUE(machine.calls.empty()) << c.what;
  }
}

TEST(StateTable, HandlersMayTakeOtherArguments) {
  struct Steps {
    void First() { ++first; }
    int first = 0;
  };
  // The second template argument is the handler's type; with no parameters in it, Run takes just
  // the object and the state. This range starts at 0.
  const StateTable<Steps, void (Steps::*)()> table("Steps", {0, 1}, {{0, &Steps::First}, {1, nullptr}});
  Steps steps;
  EXPECT_TRUE(table.Run(steps, 0));
  EXPECT_FALSE(table.Run(steps, 1));
  EXPECT_EQ(steps.first, 1);
}

// A scene whose table forgets its state 2.
class CSceneMiswired : public CSceneBase {
 public:
  static CSceneMiswired* create() { return CreateLayer<CSceneMiswired>(); }
  bool init() override {
    // State 2 lies inside the range but has no entry, not even a null one, so the check fails,
    // init() returns false and create() gives null.
    return CSceneBase::init() && SetStateHandlers<CSceneMiswired>("CSceneMiswired", {1, 3},
                                                                  {{1, &CSceneMiswired::OnStateOne},
                                                                   {3, &CSceneMiswired::OnStateOne}});
  }
  virtual void OnStateOne(float) {}
};

TEST(StateTable, AScenesMiswiredTableFailsItsCreation) {
  testsupport::Harness h;
  EXPECT_EQ(CSceneMiswired::create(), nullptr);
}

}  // namespace
