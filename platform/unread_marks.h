// A buffer kept from one use to the next holds more than the current use
// fills. Under the address sanitizer the part past what is used is marked
// unreadable, so that a read beyond the bytes in use is caught as a read
// beyond a fresh buffer's end would be. Elsewhere these do nothing.
#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KSN_MARKS_UNREAD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KSN_MARKS_UNREAD 1
#endif
#endif

#ifdef KSN_MARKS_UNREAD
#include <sanitizer/asan_interface.h>
#endif

namespace plat {

inline void mark_unread(const void* p, std::size_t n) {
#ifdef KSN_MARKS_UNREAD
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

inline void mark_readable(const void* p, std::size_t n) {
#ifdef KSN_MARKS_UNREAD
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace plat
