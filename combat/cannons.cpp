#include "combat/cannons.h"

std::array<std::uint8_t, cannon_area_bytes> cannon_area{};

void find_level_cannons() {}
