#pragma once
// Counts heap allocations made through the global operator new of this test program.
#include <cstddef>

namespace decaltest {
std::size_t AllocationCount();
}
