/*
 * Moves a unit one step along its facing, then decides by its sprite whether the step stands. The
 * position is changed first and tested afterwards, so each refusal has to put the old x and y back
 * before the unit's cells are updated. Hunters answer a collision by fighting or planning again,
 * while the other tested kinds choose a new goal or wait. wait_counter serves both as a pause and
 * as the choice of axes for a random goal, and a kept step clears it.
 */
#include "combat/npc_stepping.h"

#include <algorithm>
#include <cstdlib>

#include "combat/skill_fields.h"
#include "combat/water_tiles.h"
#include "movement/collisions.h"
#include "movement/path_requests.h"
#include "movement/step_passability.h"
#include "movement/unit_cells.h"
#include "movement/unit_stepping.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"

namespace {

constexpr int stepping_bear = 19, stepping_beaver = 20, stepping_deer = 21, stepping_raccoon = 23, rats = 34, bat = 35,
              alligator = 36, snake = 37, stepping_wolf = 38;
constexpr int raccoon_companion = 16, fort_roamer = 18;

// One axis moved by d (sign gives the way), landing on dest rather than
// passing it.
std::int32_t toward(std::int32_t at, int way, std::int32_t d, std::int32_t dest) {
  // Summed in 64 bits so that a large coordinate cannot overflow. From 100 by 4 toward 102 the sum
  // is 104 and the result 102.
  const std::int64_t moved = std::int64_t(at) + std::int64_t(way) * d;
  if (way > 0) return moved > dest ? dest : std::int32_t(moved);
  if (way < 0) return moved < dest ? dest : std::int32_t(moved);
  return at;
}

bool stepping_hunter(int sprite) { return sprite == stepping_bear || sprite == snake || sprite == stepping_wolf; }

// Destination and goal on the top-left pixel of a cell.
void head_for(unit_record& u, std::int64_t column, std::int64_t row) {
  // A cell is 25 pixels wide, so column 65 becomes x 1625. dest and step are set together here to
  // keep both on the same goal.
  u.dest_x = u.step_x = std::int32_t(column * 25);
  u.dest_y = u.step_y = std::int32_t(row * 25);
}

void stop_on_cell(unit_record& u, std::int32_t cell) {
  if (!cell_in_map(cell)) return;
  head_for(u, cell % map_width, cell / map_width);
}

void random_destination_by_counter(unit_record& u) {
  if (u.wait_counter < 0 || u.wait_counter > 2) u.wait_counter = 0;
  // Counter 0 passes both tests and draws both axes; 1 passes only this one, 2 only the next.
  if (u.wait_counter != 2) u.dest_x = u.step_x = random_below(map_width) * 25;
  if (u.wait_counter != 1) u.dest_y = u.step_y = random_below(map_height) * 25;
}

// Back where the step began, a new plan toward the target cell, and a
// wait before the next try.
void refused(int unit, unit_record& u, std::int32_t x, std::int32_t y, int wait) {
  u.x = x;
  u.y = y;
  // path_target_cell is shared by the planning calls and must be set before each of them.
  path_target_cell = u.target_cell;
  plan_follower_path(unit);
  update_unit_cells(unit);
  // A negative counter is raised to 0 first, or it would shorten the wait.
  u.wait_counter = std::int16_t(std::max<int>(0, u.wait_counter) + wait);
}

void turn_on(unit_record& u, int other) {
  u.action = 4;
  u.target_unit = std::uint8_t(other);
  if (u.side == 1) u.needs_update = 2;  // an enemy fights
}

// A hunting animal ran into another unit: both turn on each other. A
// collision named with no unit is a refused step.
void fight_over_collision(int unit, unit_record& u, int other, std::int32_t x, std::int32_t y, int wait) {
  unit_record& o = unit_table[std::size_t(other)];
  u.x = x;
  u.y = y;
  u.moving = 1;
  stop_on_cell(u, u.cell);
  turn_on(u, other);
  // Only a moving opponent is redirected to its own cell; a standing one keeps its destination.
  if (o.moving != 0) stop_on_cell(o, o.cell);
  turn_on(o, unit);
  update_unit_cells(unit);
  u.wait_counter = std::int16_t(std::max<int>(0, u.wait_counter) + wait);
}

// Two animals that may not pass each other stop apart and fight.
void collide_and_fight(int unit, unit_record& u, int other, std::int32_t x, std::int32_t y) {
  unit_record& o = unit_table[std::size_t(other)];
  u.x = x;
  u.y = y;
  if (u.moving != 0) {
    std::int32_t cell = u.cell;
    // With both centres on one cell, stopping there would leave them on top of each other. The
    // first corner cell that differs is taken instead: with the other on 500 and corners 500, 501,
    // 700, the unit heads for 501. The bottom right cell is the fallback.
    if (u.cell == o.cell) {
      cell = u.cell_br;
      for (const std::int32_t c : {u.cell_tl, u.cell_tr, u.cell_bl})
        if (c != o.cell) {
          cell = c;
          break;
        }
      u.formation_state = o.formation_state = 1;
    }
    stop_on_cell(u, cell);
  }
  turn_on(u, other);
  if (o.moving != 0) stop_on_cell(o, o.cell);
  turn_on(o, unit);
  update_unit_cells(unit);
  update_unit_cells(other);
}

// The step's outcome for a bear, snake or wolf; true when it was undone.
bool hunter_step(int unit, unit_record& u, std::int32_t x, std::int32_t y) {
  const bool patrol = u.task == 1;
  if (test_unit_step(unit) == STEP_REFUSED) {
    refused(unit, u, x, y, patrol ? 1 : 5);
    return true;
  }
  if (test_unit_collision(unit) == COLLISION_NONE) return false;
  // Read straight after the collision test that names the unit, before other calls are made.
  const int other = colliding_unit;
  if (!valid_slot(other)) {
    refused(unit, u, x, y, patrol ? 1 : 5);
    return true;
  }
  if (patrol) {
    // A patrolling hunter that touches its own target from a different cell keeps the step and so
    // can close in. Meeting another unit, or sharing the target's cell, starts the fight.
    if (other != u.target_unit || u.cell == unit_table[std::size_t(other)].cell) {
      fight_over_collision(unit, u, other, x, y, 1);
      return true;
    }
    return false;
  }
  if (!units_may_overlap(unit, other)) {
    collide_and_fight(unit, u, other, x, y);
    return true;
  }
  // Units that may overlap do not fight; the step is undone and tried again after a wait.
  refused(unit, u, x, y, 5);
  return true;
}

std::int32_t centre_cell_at(const unit_record& u) {
  return cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12);
}

bool cell_taken_by_other(int unit, std::int32_t cell) {
  const int last = std::clamp(unit_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    // Compares the stored centre cells only, so two units overlapping at their edges do not count
    // as sharing a cell.
    if (s != unit && o.status == 0 && o.cell == cell) return true;
  }
  return false;
}

}  // namespace

void step_along_facing(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const int f = u.facing;
  if (f > 15) return;
  int wx = 0, wy = 0;
  if (f == 0) wy = 1;
  else if (f <= 3) wx = -1, wy = 1;
  else if (f == 4) wx = -1;
  else if (f <= 7) wx = -1, wy = -1;
  else if (f == 8) wy = -1;
  else if (f <= 11) wx = 1, wy = -1;
  else if (f == 12) wx = 1;
  else wx = 1, wy = 1;
  // The step sizes are shared variables, so set_move_speed must have run for this unit beforehand.
  u.x = toward(u.x, wx, move_step_x, u.dest_x);
  u.y = toward(u.y, wy, move_step_y, u.dest_y);
}

bool cell_shared_with_unit(int unit) {
  if (!valid_slot(unit)) return false;
  return cell_taken_by_other(unit, unit_table[std::size_t(unit)].cell);
}

void send_into_fort_area(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // The ranges are columns 65 to 98 and rows 120 to 137 here, and columns 70 to 95 and rows 91 to
  // 114 for the other side.
  if (local_side() == 0) head_for(u, 65 + random_below(34), 120 + random_below(18));
  else head_for(u, 70 + random_below(26), 91 + random_below(24));
}

void new_random_destination(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.task == fort_roamer) send_into_fort_area(unit);
  else random_destination_by_counter(u);
  update_unit_cells(unit);
  u.wait_counter = std::int16_t(u.wait_counter + 1);
}

void npc_move_step(int unit) {
  if (!valid_slot(unit) || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Kept for undoing the step and, when it stands, for the drawn position.
  const std::int32_t x = u.x, y = u.y;
  set_move_speed(unit);
  // Both axes must be within one step before the unit snaps to its goal; otherwise the facing
  // decides the way, so it has to be current.
  if (std::llabs(std::int64_t(u.dest_x) - x) > move_step_x || std::llabs(std::int64_t(u.dest_y) - y) > move_step_y) {
    step_along_facing(unit);
  } else {
    u.x = u.dest_x;
    u.y = u.dest_y;
  }
  const int sprite = u.sprite_code;
  if (stepping_hunter(sprite)) {
    if (hunter_step(unit, u, x, y)) return;
  } else if (sprite == stepping_beaver || sprite == alligator) {
    // Taken from the moved pixels, because u.cell still holds the cell from before the step.
    const std::int32_t now = centre_cell_at(u);
    if (water_tile_class(now) != 1 || cell_taken_by_other(unit, now)) {
      u.x = x;
      u.y = y;
      random_destination_by_counter(u);
      update_unit_cells(unit);
      u.wait_counter = std::int16_t(u.wait_counter + 1);
      return;
    }
  } else if (sprite == stepping_deer || sprite == stepping_raccoon || sprite == rats || sprite == bat) {
    if (test_unit_step(unit) == STEP_REFUSED || test_unit_collision(unit) != COLLISION_NONE) {
      u.x = x;
      u.y = y;
      // A companion keeps its destination and tries again, since a random goal would lead it off
      // its errand.
      if (u.task == raccoon_companion) {
        update_unit_cells(unit);
        u.wait_counter = std::int16_t(std::max<int>(0, u.wait_counter) + 1);
      } else {
        new_random_destination(unit);
      }
      return;
    }
  }
  u.moving = 1;
  u.wait_counter = 0;
  u.drawn_x = x;
  u.drawn_y = y + u.draw_offset_y;
  // The cells are updated last, so that they match the position finally kept.
  update_unit_cells(unit);
}
