#pragma once
// Heap allocations made through this program's global operator new so far.
#include <cstddef>

namespace zibbletest {
std::size_t AllocationCount();
}
