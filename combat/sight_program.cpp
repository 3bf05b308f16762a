// What sight does differently in the two programs.
#include "combat/sight_scan.h"

std::uint8_t seen_flag_of(int viewer) {
#if KSN_PALETTE8
  (void)viewer;
  return 1;
#else
  return std::uint8_t(viewer + 1);
#endif
}
