#pragma once
// A state machine's handlers by state number, written as {state, handler} pairs so
// that no entry depends on how many come before it. The table is checked once when
// it is built (StateTableCheck); a table that fails logs every fault and runs no
// state at all, so a miswired machine stops at once instead of calling the wrong
// handlers. A null handler marks a wait state: the owner sits there until something
// outside the machine stores a new number.
//
// Lookups never allocate: game objects keep their table as a static member, built
// and checked before main; scenes build theirs in init().
#include <cstddef>
#include <utility>
#include <vector>

#include "core/StateTableCheck.h"

template <class Owner, class Handler = void (Owner::*)(float dt)>
class StateTable {
 public:
  struct Entry {
    int state;
    Handler handler;
  };

  StateTable() = default;
  // name: for the log. states: the numbers the owner declares; unused: numbers
  // inside them the owner leaves out (they need no entry and may have none).
  StateTable(const char* name, StateRange states, const std::vector<Entry>& entries,
             const std::vector<StateRange>& unused = {})
      : m_nFirst(states.first) {
    std::vector<int> numbers;
    numbers.reserve(entries.size());
    for (const Entry& entry : entries) numbers.push_back(entry.state);
    m_faults = StateTableCheck::Run(states, unused, numbers);
    if (!m_faults.empty()) {
      StateTableCheck::Report(name, m_faults);
      return;
    }
    m_handlers.assign(static_cast<size_t>(states.last - states.first + 1), nullptr);
    for (const Entry& entry : entries) m_handlers[static_cast<size_t>(entry.state - m_nFirst)] = entry.handler;
  }

  bool IsSound() const { return m_faults.empty(); }
  const std::vector<StateTableCheck::Fault>& GetFaults() const { return m_faults; }

  // Null for wait states, numbers without an entry and every number of a table
  // that failed its check.
  Handler Find(int state) const {
    const long index = static_cast<long>(state) - m_nFirst;
    if (index < 0 || index >= static_cast<long>(m_handlers.size())) return nullptr;
    return m_handlers[static_cast<size_t>(index)];
  }

  // Calls the handler of state on owner; false when there is none.
  template <class... Args>
  bool Run(Owner& owner, int state, Args&&... args) const {
    const Handler handler = Find(state);
    if (!handler) return false;
    (owner.*handler)(std::forward<Args>(args)...);
    return true;
  }

 private:
  int m_nFirst = 0;
  std::vector<Handler> m_handlers;
  std::vector<StateTableCheck::Fault> m_faults;
};
