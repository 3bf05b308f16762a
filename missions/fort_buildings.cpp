#include "missions/fort_buildings.h"

// The fort's screens and guards come with the fort level.
void enter_base_building(int, int) {}
void send_guard_to_cell(std::int32_t) {}
