#pragma once
// Process-wide plain variables as they were when the process started, to put them
// back: a session that ends (a test case, a fuzz input) leaves the next one the
// same start a fresh process would give it. A file lists its variables once,
// after their definitions:
//
//   int g_nCount = 3;
//   char g_szName[16] = "x";
//   const engine::StartValues kStartValues(g_nCount, g_szName);
//
// Only trivially copyable variables: an owner of heap memory or of engine objects
// gets a reset function of its own instead.
#include <cstddef>
#include <type_traits>

namespace engine {

class StartValues {
 public:
  template <typename... T>
  explicit StartValues(T&... variables) {
    static_assert((std::is_trivially_copyable_v<T> && ...), "only plain variables have a start value");
    (remember(&variables, sizeof(T)), ...);
  }
  StartValues(const StartValues&) = delete;
  StartValues& operator=(const StartValues&) = delete;

  // Every remembered variable of every file back at its start value.
  static void restoreAll();

 private:
  static void remember(void* address, std::size_t size);
};

}  // namespace engine
