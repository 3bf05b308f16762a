// The 56-byte companion record of each unit slot kept by the movement code.
// The records of slots 0 to 7 are saved whole, so the layout is a file format.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

struct unit_side_record {
  std::uint8_t pickup_actions[8];  // per neighbour cell, the action offered there
  std::int16_t pickup_cells[8];
  std::int32_t pending_goal;       // goal cell of a parked path request
  std::uint8_t raid_quarry;        // party slot a raider walks to
  std::uint8_t spare_29[3];
  std::int32_t pending_path;       // 1 while a parked request waits
  std::int32_t forced_grid_search; // also called pending_forced
  std::int16_t shadow_x;           // view position and size of the last shadow drawn
  std::int16_t shadow_y;
  std::uint8_t shadow_width;
  std::uint8_t shadow_height;
  // Box-drawn flags, a wrapping byte counter: drawing adds 1 (body) or 2
  // (shadow), the next frame's erase subtracts them; bit 0 clear means the
  // body's box is on screen, bit 1 clear the shadow's. Also called drawn_marks.
  std::uint8_t box_drawn;
  std::uint8_t footstep_counter;   // animation steps since the last footstep sound
  std::int16_t sent_goal_cell;
  std::uint8_t net_sequence;
  // 0 none, 32 waiting unseen, else gesturing. Also called pending_skill.
  std::uint8_t companion_phase;
  std::uint8_t companion_unit;     // also called skill_target
  std::uint8_t rally_flag;         // also called fort_bound
  std::uint8_t spare_54[2];
};
static_assert(sizeof(unit_side_record) == 56);
static_assert(offsetof(unit_side_record, pending_goal) == 24 && offsetof(unit_side_record, pending_path) == 32 &&
              offsetof(unit_side_record, shadow_x) == 40 && offsetof(unit_side_record, box_drawn) == 46 &&
              offsetof(unit_side_record, footstep_counter) == 47 && offsetof(unit_side_record, companion_phase) == 51 &&
              offsetof(unit_side_record, rally_flag) == 53);

// Box-drawn flags at rest: both boxes off screen.
constexpr std::uint8_t boxes_off_screen = 3;

extern std::array<unit_side_record, 150> unit_side_records;
