/*
 * Compares the numbers a table's entries use with those its owner declares, and gathers every
 * mismatch instead of stopping at the first. Run walks the entries once, marking the numbers that
 * count, then walks the declared range for numbers still unmarked. Report turns such a list into
 * log lines; nothing is kept between calls.
 */
#include "core/StateTableCheck.h"

#include "zidoda/MobDebugLog.h"

namespace {

bool IsIn(const std::vector<StateRange>& ranges, int state) {
  for (const StateRange& range : ranges)
    if (state >= range.first && state <= range.last) return true;
  return false;
}

const char* Describe(StateTableCheck::eFault kind) {
  switch (kind) {
    case StateTableCheck::kFaultDuplicate:
      return "has two entries";
    case StateTableCheck::kFaultOutOfRange:
      return "is outside the table";
    case StateTableCheck::kFaultUnused:
      return "is left out but has an entry";
    case StateTableCheck::kFaultMissing:
      return "has no entry";
  }
  return "is wrong";
}

}  // namespace

std::vector<StateTableCheck::Fault> StateTableCheck::Run(StateRange declared, const std::vector<StateRange>& unused,
                                                         const std::vector<int>& entries) {
  std::vector<Fault> faults;
  // A reversed range counts as empty: each entry is then out of range and nothing can be missing.
  const int size = declared.last >= declared.first ? declared.last - declared.first + 1 : 0;
  std::vector<bool> seen(static_cast<size_t>(size), false);
  for (int state : entries) {
    if (state < declared.first || state > declared.last) {
      faults.push_back({kFaultOutOfRange, state});
      continue;
    }
    if (IsIn(unused, state)) {
      faults.push_back({kFaultUnused, state});
      continue;
    }
    const auto index = static_cast<size_t>(state - declared.first);
    // Three entries for one number give two faults, since only the first finds its mark clear.
    if (seen[index]) faults.push_back({kFaultDuplicate, state});
    seen[index] = true;
  }
  for (int i = 0; i < size; ++i) {
    const int state = declared.first + i;
    // A left-out number is never marked above, so it has to be excused again here.
    if (!seen[static_cast<size_t>(i)] && !IsIn(unused, state)) faults.push_back({kFaultMissing, state});
  }
  return faults;
}

void StateTableCheck::Report(const char* table, const std::vector<Fault>& faults) {
  for (const Fault& fault : faults)
    MobDebugLogError("%s: state %d %s; the table runs no state\n", table, fault.state, Describe(fault.kind));
}
