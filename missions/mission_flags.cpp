#include "missions/mission_flags.h"

std::uint8_t objectives_shown = 0;
std::uint8_t supplier_under_way = 0;
std::uint8_t mission_end_state = 0;
