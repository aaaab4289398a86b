/*
 * Counts heap allocations in atomics that any thread may raise. With glibc and no sanitizer, the C
 * entry points defined here count each call and pass it on, and operator new is counted through
 * malloc; otherwise operator new does its own counting. CountApartFrom records the code ranges of
 * matching loaded objects, and CountFrom looks up a C allocator call's return address in them to
 * keep the second tally.
 */
#include "AllocationCount.h"

#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <new>

#include "../SanitizedBuild.h"

namespace {
// Constant-initialized, so allocations made by static constructors before main are counted too.
std::atomic<std::size_t> s_count{0};
void Count() { s_count.fetch_add(1, std::memory_order_relaxed); }

// The code of the shared objects whose own allocations are also counted apart.
struct Range {
  std::uintptr_t begin = 0, end = 0;
};
constexpr std::size_t kMostRanges = 64;
// A slot is filled before s_rangeCount is raised with release order, so a reader that loads the
// count with acquire sees complete ranges. Filled slots are not changed or removed afterwards.
Range s_ranges[kMostRanges];
std::atomic<std::size_t> s_rangeCount{0};
std::atomic<std::size_t> s_apart{0};

// Counts an allocation asked for from `caller`.
[[maybe_unused]] void CountFrom(const void* caller) {
  Count();
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  const std::size_t ranges = s_rangeCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < ranges; ++i) {
    // The end is exclusive. Returning at the first match keeps a call from being tallied twice
    // when the same object was recorded by two CountApartFrom calls.
    if (at >= s_ranges[i].begin && at < s_ranges[i].end) {
      s_apart.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
}

// dl_iterate_phdr calls this for each loaded object, and returning 0 keeps the walk going. One
// matching name part is enough to take the object.
int AddRanges(dl_phdr_info* info, std::size_t, void* data) {
  const char* const* parts = static_cast<const char* const*>(data);
  bool wanted = false;
  for (; *parts; ++parts) wanted = wanted || (info->dlpi_name && std::strstr(info->dlpi_name, *parts));
  for (int i = 0; wanted && i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::size_t n = s_rangeCount.load(std::memory_order_relaxed);
    // Only loaded, executable segments can contain a call site. Once the table holds 64 ranges,
    // further segments are left out.
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X) || n == kMostRanges) continue;
    // p_vaddr is relative to the object's load address: loaded at 0x700000, a segment with p_vaddr
    // 0x1000 and p_memsz 0x500 covers 0x701000 up to 0x701500.
    s_ranges[n].begin = info->dlpi_addr + segment.p_vaddr;
    s_ranges[n].end = s_ranges[n].begin + segment.p_memsz;
    s_rangeCount.store(n + 1, std::memory_order_release);
  }
  return 0;
}
}  // namespace

namespace testsupport {
void CountApartFrom(const char* const* nameParts) { dl_iterate_phdr(AddRanges, const_cast<char**>(nameParts)); }
std::size_t ApartAllocationCount() { return s_apart.load(std::memory_order_relaxed); }
}  // namespace testsupport

#if defined(__GLIBC__) && !defined(POGWUMP_SANITIZED)
// glibc lets a program replace its allocator by defining these entry points; the
// replacements count and hand the call on to glibc's own implementation.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  // The return address must be taken in the entry point itself; in a helper it could name code of
  // this file. It identifies only the direct caller, so memory a driver gets through a C library
  // function is not counted apart.
  CountFrom(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  CountFrom(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  // Each call counts as one allocation, whether or not the block moves.
  CountFrom(__builtin_return_address(0));
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  CountFrom(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  CountFrom(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // With 8-byte pointers, 4 fails the first test, 24 fails the second (24 & 23 is 16) and 16
  // passes. A refused call is not counted.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  CountFrom(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  // The attempt has been counted by now, and *out is left untouched.
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void* valloc(std::size_t size) {
  CountFrom(__builtin_return_address(0));
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) {
  CountFrom(__builtin_return_address(0));
  return __libc_pvalloc(size);
}
void free(void* p) { __libc_free(p); }
}

namespace testsupport {
bool CountsMallocCalls() { return true; }
}  // namespace testsupport

namespace {
// malloc counts.
void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (void* p = memalign(static_cast<std::size_t>(alignment), size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace
#else
namespace testsupport {
bool CountsMallocCalls() { return false; }
}  // namespace testsupport

namespace {
void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  // The rounding below turns size 20 with alignment 16 into 35 / 16 * 16 = 32.
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace
#endif

// The nothrow forms are not defined here: the standard library's defaults call these and turn the
// exception into null.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// The replaced new takes its memory from malloc, so free is the matching release
// (GCC cannot see that through the inlined standard allocators).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from memalign and aligned_alloc is also released with free, so the aligned forms need no
// separate path.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace testsupport {
std::size_t AllocationCount() { return s_count.load(std::memory_order_relaxed); }
}  // namespace testsupport
