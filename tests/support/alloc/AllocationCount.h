#pragma once
// Heap allocations made by this program so far, on every thread. The source
// replaces the C allocator's entry points (malloc, calloc, realloc,
// aligned_alloc, posix_memalign, memalign, valloc, pvalloc) and the global
// operator new in all its forms, so C libraries and the standard library are
// counted as well as the program's own news. Under a sanitizer, which owns the C
// allocator itself, only operator new is counted. The source is compiled only
// into the programs that count (it is not part of the testsupport library).
#include <cstddef>

namespace testsupport {
std::size_t AllocationCount();
// True where the count covers the C allocator too (no sanitizer).
bool CountsMallocCalls();
// From now on, C allocator calls made directly by the code of the loaded shared
// objects whose file names contain one of `nameParts` (null-terminated list; a
// driver, say) are also counted apart. They stay in AllocationCount.
void CountApartFrom(const char* const* nameParts);
// Allocations counted apart so far.
std::size_t ApartAllocationCount();
}
