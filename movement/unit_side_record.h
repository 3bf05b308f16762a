// The 56-byte companion record of each unit slot kept by the movement code.
#pragma once
#include <array>
#include <cstdint>

struct unit_side_record {
  std::uint8_t pickup_actions[8];
  std::int16_t pickup_cells[8];
  std::int32_t pending_path;
  std::int32_t forced_grid_search;
  std::int16_t shadow_x;
  std::int16_t shadow_y;
  std::uint8_t shadow_width;
  std::uint8_t shadow_height;
  std::uint8_t box_drawn;
  std::uint8_t companion_phase;
  std::uint8_t companion_unit;
  std::uint8_t rally_flag;
  std::uint8_t spare[14];
};
static_assert(sizeof(unit_side_record) == 56);

extern std::array<unit_side_record, 150> unit_side_records;
