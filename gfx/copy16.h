// 16 bytes copied as one vector load and store. memcpy of 16 bytes compiles
// to the same where nothing watches memory; under the address sanitizer it
// is a checked call each time, while a vector access is checked inline (its
// first and last byte), which the short rows of the blitters, copied 16
// bytes at a time, feel at every cell.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/no_coverage.h"

KSN_NO_COVERAGE_HELPER inline void copy16(void* dst, const void* src) {
#if defined(__SSE2__)
  _mm_storeu_si128(static_cast<__m128i*>(dst), _mm_loadu_si128(static_cast<const __m128i*>(src)));
#else
  std::memcpy(dst, src, 16);
#endif
}
