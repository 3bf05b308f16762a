// The 56-byte companion record of each unit slot kept by the movement code.
// The records of slots 0 to 7 are saved whole, so the layout is a file format.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

struct unit_side_record {
  // Per neighbour cell (ring order 0..7), the action offered there:
  // 0 none, 14 pick up an item, 15, 16, 17 the traps of trigger kinds 5, 4, 2.
  std::uint8_t pickup_actions[8];
  std::int16_t pickup_cells[8];  // the cells of those actions
  std::int32_t pending_goal;     // goal cell of a parked path request
  std::uint8_t raid_quarry;      // party slot a raider walks to
  // The goal cell + 1 of the player's move order the unit walks, 0 none:
  // 24 bits, low byte first (player_orders.h).
  std::uint8_t order_goal[3];
  std::int32_t pending_path;  // 1 while a parked request waits
  // 1: parked requests of this unit use the grid search whatever the
  // distance; cleared only when a level starts. Also called
  // forced_grid_search.
  std::int32_t pending_forced;
  // View position and size of the last shadow drawn. Also called shadow_x,
  // shadow_y, shadow_width, shadow_height.
  std::int16_t shadow_box_x;
  std::int16_t shadow_box_y;
  std::uint8_t shadow_box_w;
  std::uint8_t shadow_box_h;
  // Render marks, a wrapping byte counter: drawing adds 1 (body) or 2
  // (shadow), the next frame's erase subtracts them; bit 0 clear means the
  // body's box is on screen, bit 1 clear the shadow's. Also called box_drawn.
  std::uint8_t drawn_marks;
  std::uint8_t footstep_counter;  // animation steps since the last footstep sound
  std::int16_t sent_goal_cell;    // destination last replicated (master)
  std::uint8_t net_sequence;      // sequence of the unit's position updates
  // Skill number + 1 of an animal skill being carried out, 0 none (32 keeps
  // a companion waiting unseen). Also called companion_phase.
  std::uint8_t pending_skill;
  std::uint8_t skill_target;  // the animal it is aimed at; also called companion_unit
  // 1 while the unit walks to the fort or the exit. Also called rally_flag.
  std::uint8_t fort_bound;
  // The player's order the unit walks, which a fight does not end: 0 none,
  // 1 a move to order_goal, 2 the route he drew (player_orders.h).
  std::uint8_t player_order;
  std::uint8_t spare_55;
};
static_assert(sizeof(unit_side_record) == 56);
static_assert(offsetof(unit_side_record, pickup_actions) == 0);
static_assert(offsetof(unit_side_record, pickup_cells) == 8);
static_assert(offsetof(unit_side_record, pending_goal) == 24);
static_assert(offsetof(unit_side_record, raid_quarry) == 28);
static_assert(offsetof(unit_side_record, order_goal) == 29);
static_assert(offsetof(unit_side_record, pending_path) == 32);
static_assert(offsetof(unit_side_record, pending_forced) == 36);
static_assert(offsetof(unit_side_record, shadow_box_x) == 40);
static_assert(offsetof(unit_side_record, shadow_box_y) == 42);
static_assert(offsetof(unit_side_record, shadow_box_w) == 44);
static_assert(offsetof(unit_side_record, shadow_box_h) == 45);
static_assert(offsetof(unit_side_record, drawn_marks) == 46);
static_assert(offsetof(unit_side_record, footstep_counter) == 47);
static_assert(offsetof(unit_side_record, sent_goal_cell) == 48);
static_assert(offsetof(unit_side_record, net_sequence) == 50);
static_assert(offsetof(unit_side_record, pending_skill) == 51);
static_assert(offsetof(unit_side_record, skill_target) == 52);
static_assert(offsetof(unit_side_record, fort_bound) == 53);
static_assert(offsetof(unit_side_record, player_order) == 54);
static_assert(offsetof(unit_side_record, spare_55) == 55);

// Render marks at rest: both boxes off screen.
constexpr std::uint8_t boxes_off_screen = 3;

extern std::array<unit_side_record, 150> unit_side_records;
