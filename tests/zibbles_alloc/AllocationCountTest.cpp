// The counter the allocation tests rely on sees every way memory is taken: the C
// allocator's entry points, C library calls that allocate, every form of new, and
// allocations on other threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "support/alloc/AllocationCount.h"

namespace zibbletest {
namespace {

struct alignas(64) Wide {
  char bytes[64];
};

// The pointers escape through here, so that no compiler drops a new paired with
// its delete.
void* volatile g_sink = nullptr;

template <typename T>
void NewAndDelete() {
  g_sink = new T();
  delete static_cast<T*>(g_sink);
}

template <typename F>
std::size_t CountOf(F&& what) {
  const std::size_t before = testsupport::AllocationCount();
  what();
  return testsupport::AllocationCount() - before;
}

TEST(AllocationCount, SeesNewInEveryFormAndOtherThreads) {
  EXPECT_GE(CountOf(NewAndDelete<int>), 1u);
  EXPECT_GE(CountOf([] {
              g_sink = new char[100];
              delete[] static_cast<char*>(g_sink);
            }),
            1u);
  EXPECT_GE(CountOf(NewAndDelete<Wide>), 1u);
  EXPECT_GE(CountOf([] { std::string text(100, 'x'); }), 1u);
  std::thread warm([] {});  // the thread's own set-up, outside the count
  warm.join();
  std::size_t inThread = 0;
  std::thread worker([&] { inThread = CountOf(NewAndDelete<int>); });
  worker.join();
  EXPECT_GE(inThread, 1u);
}

TEST(AllocationCount, SeesTheCAllocatorAndCLibrariesWhereNoSanitizerOwnsIt) {
  if (!testsupport::CountsMallocCalls()) GTEST_SKIP() << "a sanitizer owns the C allocator";
  EXPECT_EQ(CountOf([] { std::free(std::malloc(10)); }), 1u);
  EXPECT_EQ(CountOf([] { std::free(std::calloc(4, 10)); }), 1u);
  EXPECT_EQ(CountOf([] { std::free(std::realloc(nullptr, 10)); }), 1u);
  EXPECT_EQ(CountOf([] { std::free(std::aligned_alloc(64, 128)); }), 1u);
  EXPECT_EQ(CountOf([] {
              void* p = nullptr;
              ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
              std::free(p);
            }),
            1u);
  EXPECT_GE(CountOf([] { std::free(strdup("a C library allocates through malloc")); }), 1u);
}

}  // namespace
}  // namespace zibbletest
