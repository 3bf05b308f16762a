// Loops that fill or copy whole buffers and decide nothing on the way. The
// fuzz build traces every comparison, each step of such a loop included,
// as a call: KSN_NO_COVERAGE leaves them out of it (they have nothing to
// cover); they stay calls of their own, as code inlined into a covered
// routine would be covered there. Elsewhere it means nothing.
#pragma once

// KSN_NO_COVERAGE_HELPER: the same for what only such routines call, which
// may be inlined into them.
#if defined(__clang__)
#define KSN_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
#define KSN_NO_COVERAGE_HELPER __attribute__((no_sanitize("coverage")))
#else
#define KSN_NO_COVERAGE
#define KSN_NO_COVERAGE_HELPER
#endif
