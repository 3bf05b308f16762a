// The path planner's work buffers.
#pragma once

#include <array>
#include <cstdint>

// The units whose paths are being planned, by slot; cleared at a fresh start.
extern std::array<std::uint8_t, 150> path_unit_table;

int free_path_buffers();  // frees and forgets them; result 1
