# Sanitizer and fuzzing builds (clang).
#   POGWUMP_SANITIZER=address : AddressSanitizer + UndefinedBehaviorSanitizer (the unit
#                               tests' second run in CI)
#   POGWUMP_SANITIZER=thread  : ThreadSanitizer (the HTTP, download and cloud tests)
#   POGWUMP_FUZZ=ON           : libFuzzer targets under fuzz/, with everything
#                               instrumented for coverage, ASan and UBSan
set(POGWUMP_SANITIZER "" CACHE STRING "Sanitizer build: address (with undefined) or thread")
set_property(CACHE POGWUMP_SANITIZER PROPERTY STRINGS "" address thread)
option(POGWUMP_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)

# The fuzz targets carry ASan and UBSan, so one build can hold them and the address
# run of the unit tests (CI builds both at once).
if(POGWUMP_FUZZ AND POGWUMP_SANITIZER STREQUAL "thread")
  message(FATAL_ERROR "POGWUMP_FUZZ goes with POGWUMP_SANITIZER=address or none, not thread")
endif()
if((POGWUMP_FUZZ OR POGWUMP_SANITIZER) AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Sanitizer and fuzz builds need clang (CC=clang CXX=clang++)")
endif()

set(_pogwump_sanitize "")
if(POGWUMP_SANITIZER STREQUAL "address")
  set(_pogwump_sanitize -fsanitize=address,undefined)
elseif(POGWUMP_SANITIZER STREQUAL "thread")
  set(_pogwump_sanitize -fsanitize=thread)
elseif(POGWUMP_SANITIZER)
  message(FATAL_ERROR "POGWUMP_SANITIZER must be address or thread, not ${POGWUMP_SANITIZER}")
endif()
if(POGWUMP_FUZZ)
  # The fuzz executables add -fsanitize=fuzzer themselves (fuzz/CMakeLists.txt).
  set(_pogwump_sanitize -fsanitize=fuzzer-no-link,address,undefined)
endif()
# UBSan stays recoverable in the build so that its suppression file works; the
# scripts make every report that is not suppressed fatal (halt_on_error=1).
if(_pogwump_sanitize)
  add_compile_options(${_pogwump_sanitize} -fno-omit-frame-pointer -g1)
  add_link_options(${_pogwump_sanitize})
endif()
