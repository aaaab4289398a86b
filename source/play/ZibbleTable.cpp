/*
 * Holds the fixed facts of the zibble kinds and hands out references into them. Both tables are
 * indexed by the kind's number, so their rows must keep the order of eZibbleType and change
 * together. The two lookups do not check their indices; a number that may be out of range has to
 * pass IsValidZibbleType first.
 */
#include "play/ZibbleTable.h"

namespace {

// A row inserted in the middle shifts all later kinds, and a missing last row still compiles but
// reads as zeros. The crossing flyer at 7 and the laser shot at 12 are also named by these numbers
// in LevelQueue.cpp, which leaves them out of its count.
const SZibbleKind kKinds[kNumZibbleTypes] = {
    // speed damage hp coins radius zbase zFollowsY
    {30, 5, 1, 1, 64, 100, true},                   // walker
    {100, 7, 1, 3, 90, 3001, true},                 // saucer (hops)
    {60, 7, 1, 3, 85, 100, true},                   // fast walker
    {24, 10, 2, 5, 78, 100, true},                  // two hits
    {18, 20, 3, 10, 110, 100, true},                // big, three hits
    {6, 25, 1, 0, 72, 100, true},                   // splitter
    {50, 35, 1, 5, 110, 100, true},                 // bomber
    {50, 15, kZibbleUnkillable, 3, 72, 3001, true}, // spiked crossing flyer
    {50, 0, 1, 3, 107, 100, true},                  // gunner
    {30, 0, 30, 30, 128, 100, true},                // big gunner
    {30, 10, 1, 30, 68, 100, true},                 // teleporter
    {32, 7, 1, 3, 72, 3001, true},                  // saucer (jumps)
    {100, 5, kZibbleUnkillable, 0, 24, 3050, false}, // laser shot
};

// A null name marks a slot the kind does not have. The saucers, the splitter, the crossing flyer
// and the laser shot lack left and right walks; ChooseZibbleDirection gives them the forward slot
// instead.
constexpr SZibbleAnimInfo kNone = {nullptr, 0.0f};

// Slots: idle, transport, stunned, forward, left, right, attack, end.
const SZibbleAnimInfo kAnims[kNumZibbleTypes][kNumZibbleAnimSlots] = {
    {kNone, kNone, {"zibble1_stunned", 1.25f}, {"zibble1_walk_forward", 1.25f},
     {"zibble1_walk_left", 1.25f}, {"zibble1_walk_right", 1.25f}, {"zibble1_attack", 1.25f},
     {"zibble1_crushed", 1.6f}},
    {kNone, kNone, {"zibble2_stunned", 1.0f}, {"zibble2_hover", 1.0f}, kNone, kNone,
     {"zibble2_attack", 1.6f}, {"zibble2_crushed", 1.6f}},
    {kNone, kNone, {"zibble3_stunned", 1.0f}, {"zibble3_walk_forward", 1.0f},
     {"zibble3_walk_left", 1.0f}, {"zibble3_walk_right", 1.0f}, {"zibble3_attack", 1.25f},
     {"zibble3_crushed", 1.6f}},
    {kNone, kNone, {"zibble4_stunned", 1.25f}, {"zibble4_walk_forward", 1.25f},
     {"zibble4_walk_left", 1.25f}, {"zibble4_walk_right", 1.25f}, {"zibble4_attack", 1.6f},
     {"zibble4_crushed", 1.6f}},
    {kNone, kNone, {"zibble5_stunned", 1.25f}, {"zibble5_walk_forward", 1.25f},
     {"zibble5_walk_left", 1.25f}, {"zibble5_walk_right", 1.25f}, {"zibble5_attack", 1.6f},
     {"zibble5_crushed", 1.6f}},
    {kNone, kNone, {"zibble6_stunned", 1.6f}, {"zibble6_walk_forward", 1.25f}, kNone, kNone,
     {"zibble6_attack", 1.6f}, kNone},
    {kNone, kNone, {"zibble7_stunned", 1.25f}, {"zibble7_walk_forward", 1.25f},
     {"zibble7_walk_left", 1.0f}, {"zibble7_walk_right", 1.0f}, {"zibble7_attack", 1.6f},
     {"zibble7_explode", 2.0f}},
    {kNone, kNone, kNone, {"zibble8_hover", 1.0f}, kNone, kNone, kNone, {"zibble8_crushed", 1.25f}},
    {kNone, kNone, {"zibble9_stunned", 1.25f}, {"zibble9_walk_forward", 1.6f},
     {"zibble9_walk_left", 1.6f}, {"zibble9_walk_right", 1.6f}, {"zibble9_attack", 1.6f},
     {"zibble9_crushed", 1.6f}},
    {kNone, kNone, {"zibble10_stunned", 1.6f}, {"zibble10_walk_forward", 1.6f},
     {"zibble10_walk_left", 1.6f}, {"zibble10_walk_right", 1.6f}, {"zibble10_attack", 1.6f},
     {"zibble10_crushed", 1.6f}},
    {{"zibble11_idle", 1.25f}, {"zibble11_transport", 1.25f}, {"zibble11_stunned", 1.25f},
     {"zibble11_walk_forward", 1.6f}, {"zibble11_walk_left", 1.6f}, {"zibble11_walk_right", 1.6f},
     {"zibble11_attack", 1.25f}, {"zibble11_crushed", 1.25f}},
    {kNone, kNone, {"zibble12_stunned", 1.0f}, {"zibble12_hover", 1.0f}, kNone, kNone,
     {"zibble12_attack", 1.6f}, {"zibble12_crushed", 1.6f}},
    {kNone, kNone, kNone, {"laser_blast.png", 1.0f}, kNone, kNone, kNone, kNone},
};

}  // namespace

// Takes a plain int, so a number can be tested before it is turned into an eZibbleType.
bool IsValidZibbleType(int type) { return type >= 0 && type < kNumZibbleTypes; }

// The reference points into a constant table that lives as long as the program, so callers may
// keep it.
const SZibbleKind& GetZibbleKind(eZibbleType type) { return kKinds[type]; }

const SZibbleAnimInfo& GetZibbleAnimInfo(eZibbleType type, int slot) { return kAnims[type][slot]; }
