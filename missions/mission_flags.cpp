/*
 * Defines two script flags, both 0 at program start.
 */
#include "missions/mission_flags.h"

std::uint8_t objectives_shown = 0;
std::uint8_t supplier_under_way = 0;
