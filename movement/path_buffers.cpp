#include "movement/path_buffers.h"

std::array<std::uint8_t, 150> path_unit_table{};

// No path planner yet, so no buffers are held.
int free_path_buffers() { return 1; }
