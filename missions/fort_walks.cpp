/*
 * Plans the walks of the fort's wanderers and its supplier, and settles the bites of wild animals.
 * A walk puts its goal in the shared path_target_cell just before plan_unit_path is called. The
 * supplier's round trip hangs on supplier_under_way: 0 on the way to the shop, 1 once he has
 * delivered and is going back. end_wild_animal_group decides whether the pack bites, and
 * hurt_near_wild_animals acts on that mark.
 */
#include "missions/fort_walks.h"

#include <algorithm>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/damage.h"
#include "combat/trap_skill.h"
#include "frontend/shop_state.h"
#include "missions/raid_cells.h"
#include "movement/path_requests.h"
#include "sound/speech_lines.h"
#include "world/base_state.h"
#include "world/cell_queries.h"
#include "world/characters.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "missions/mission_flags.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int supplier_slot = 49;
constexpr int biting = 18;

bool walks_british() { return local_side() == 0; }
std::int32_t supplier_edge_cell() { return walks_british() ? fort_cell(64, 0) : fort_cell(199, 8); }
std::int32_t supplier_delivery_cell() { return walks_british() ? fort_cell(80, 128) : fort_cell(88, 96); }

void walks_walk_to(int unit, std::int32_t cell) {
  unit_record& u = unit_table[std::size_t(unit)];
  u.wait_counter = 0;
  u.path_state = 0;
  path_target_cell = cell;
  plan_unit_path(unit);
}

std::int32_t random_inner_cell() {
  if (map_width < 4 || map_height < 4) return -1;
  // With a width of 100, x runs from 1 to 97, so the neighbours on all sides are on the map, as
  // the 3 x 3 test of wander_to_open_cell needs. A side below 4 leaves no range to draw from.
  const int x = 1 + random_below(map_width - 3), y = 1 + random_below(map_height - 3);
  return fort_cell(x, y);
}

bool free_cell(std::int32_t c) { return occupancy_plane[c] == 0 && trigger_plane[c] == 0; }

template <class Test>
int wander(int unit, int draws, Test ok) {
  if (unit < 0 || unit >= unit_slots) return 0;
  // A rejected cell uses up a draw, so the search ends even on a full map. The result 1 says that
  // a cell qualified, not that plan_unit_path found a way to it.
  for (int i = 0; i < draws; ++i) {
    const std::int32_t c = random_inner_cell();
    if (c < 0) return 0;
    if (!ok(c)) continue;
    path_target_cell = c;
    plan_unit_path(unit);
    return 1;
  }
  return 0;
}

bool region_is_shop(std::int64_t cell) { return cell_in_map(cell) && region_plane[cell] == 2; }

void deliver() {
  supplier_under_way = 1;
  restock_shop();
  announce_supplies();
}

int walks_units_in_use() { return std::clamp(unit_count, 0, unit_slots); }

}  // namespace

int wander_to_random_cell(int unit) {
  note_call("wander_to_random_cell", unit);
  return wander(unit, 100, [](std::int32_t c) { return !is_cell_blocked(c) && free_cell(c) && item_plane[c] == 0; });
}

int wander_to_open_cell(int unit) {
  note_call("wander_to_open_cell", unit);
  return wander(unit, 200, [](std::int32_t c) {
    if (is_cell_blocked(c)) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!is_diggable_cell(std::int64_t(c) + std::int64_t(dy) * map_width + dx, 4)) return false;
    return free_cell(c) && item_plane[c] == 0;
  });
}

int wander_to_ground_cell(int unit) {
  note_call("wander_to_ground_cell", unit);
  return wander(unit, 100,
                [](std::int32_t c) { return tile_plane[c] >= 266 && tile_plane[c] <= 426 && free_cell(c); });
}

void spawn_supplier() {
  note_call("spawn_supplier");
  const std::int32_t edge = supplier_edge_cell();
  if (edge < 0) return;
  place_unit(supplier_slot, edge % map_width, edge / map_width, 8);
  init_character(supplier_slot, 7, local_side());
  reset_unit_for_level(supplier_slot, 1);
  set_unit_name(supplier_slot, 20502);
  unit_record& u = unit_table[std::size_t(supplier_slot)];
  u.is_object = 1;
  // Set after init_character, which was given the local side: with side 6 he fails the side 0
  // tests that stow_party and the party's placement make.
  u.side = 6;
  supplier_under_way = 0;
  const std::int32_t goal = supplier_delivery_cell();
  if (goal >= 0) walks_walk_to(supplier_slot, goal);
}

void move_supplier() {
  note_call("move_supplier");
  unit_record& u = unit_table[std::size_t(supplier_slot)];
  const std::int32_t edge = supplier_edge_cell(), delivery = supplier_delivery_cell();
  // A new walk is planned here only while he stands idle. Back at the edge, this call just clears
  // the flag, and the next idle call starts the new trip to the shop.
  if (u.moving == 0 && u.action == 0) {
    if (supplier_under_way != 0) {
      if (u.cell == edge) supplier_under_way = 0;
      else if (edge >= 0) walks_walk_to(supplier_slot, edge);
    } else if (delivery >= 0) {
      walks_walk_to(supplier_slot, delivery);
    }
  }
  // Adding map_width looks one row down, so he also delivers from the cell above a shop cell.
  // deliver sets the flag, which keeps this test from passing again on the way back.
  if (supplier_under_way == 0 &&
      (region_is_shop(u.cell) || (cell_in_map(u.cell) && region_is_shop(std::int64_t(u.cell) + map_width))))
    deliver();
  if (region_is_shop(u.cell)) {
    deliver();
    if (edge >= 0) walks_walk_to(supplier_slot, edge);
  }
}

void hurt_near_wild_animals(int unit) {
  note_call("hurt_near_wild_animals", unit);
  if (unit < 0 || unit >= unit_slots) return;
  const int units = walks_units_in_use();
  for (int a = std::max(0, people_count); a < units; ++a) {
    const unit_record& animal = unit_table[std::size_t(a)];
    if (animal.status != 0 || animal.needs_update != biting) continue;
    unit_record& u = unit_table[std::size_t(unit)];
    // Read again for each animal, since damage_unit may have ended the person at an earlier bite.
    if (u.status != 0) return;
    // The reach is a square, not a circle: 25 pixels off on both axes still bites, 26 on one axis
    // does not.
    if (std::abs(animal.x - u.x) > 25 || std::abs(animal.y - u.y) > 25) continue;
    u.health = std::int16_t(u.health - 10);
    damage_unit(unit, no_attacker);
  }
}

void end_wild_animal_group() {
  note_call("end_wild_animal_group");
  const int units = walks_units_in_use();
  // The count must be complete before a mark is written: with ten animals all of them get 18, with
  // nine all get 0.
  int pack = 0;
  for (int a = std::max(0, people_count); a < units; ++a) {
    const unit_record& r = unit_table[std::size_t(a)];
    if (r.status == 0 && r.task == 18) ++pack;
  }
  for (int a = std::max(0, people_count); a < units; ++a) {
    unit_record& r = unit_table[std::size_t(a)];
    if (r.status == 0 && r.task == 18) r.needs_update = pack >= 10 ? biting : 0;
  }
}
