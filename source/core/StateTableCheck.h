#pragma once
// The wiring check of a state table, run once when the table is built. The owner
// declares its numbers as a range with the numbers inside it that it leaves out;
// every declared number must then have exactly one entry (a handler, or none for a
// wait state), and no entry may name a number outside the declared ones.
#include <vector>

// Numbers from first to last, both included.
struct StateRange {
  int first;
  int last;
};

class StateTableCheck {
 public:
  enum eFault {
    kFaultDuplicate,   // a second entry for the number
    kFaultOutOfRange,  // an entry below or above the declared range
    kFaultUnused,      // an entry for a number the owner leaves out
    kFaultMissing,     // a declared number without an entry
  };
  struct Fault {
    eFault kind;
    int state;
    bool operator==(const Fault& other) const { return kind == other.kind && state == other.state; }
  };

  // entries: the number of each entry, in table order. Faults come in that order,
  // the missing numbers last; none when the table is sound.
  static std::vector<Fault> Run(StateRange declared, const std::vector<StateRange>& unused,
                                const std::vector<int>& entries);
  // One error line per fault, under the table's name.
  static void Report(const char* table, const std::vector<Fault>& faults);
};
