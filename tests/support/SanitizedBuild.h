#pragma once
// POGWUMP_SANITIZED is defined in a build under a sanitizer that owns the C
// allocator (address, thread, memory): counts and sizes of the heap are its own
// there, not the program's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define POGWUMP_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define POGWUMP_SANITIZED 1
#endif
