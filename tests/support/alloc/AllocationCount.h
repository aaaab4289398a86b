#pragma once
// Heap allocations made through this program's global operator new so far. The
// source replaces operator new, so it is compiled only into the programs that
// count (it is not part of the testsupport library).
#include <cstddef>

namespace testsupport {
std::size_t AllocationCount();
}
