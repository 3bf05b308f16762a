/*
 * Decides whether a map cell can be entered, stepped to, used or seen across by testing the plane
 * arrays rule by rule. The passability answers depend on ignored_unit, which the caller sets
 * first; with no asking unit, the rules about side, task and order drop out. While underground is
 * set, the cave rules replace the surface ones.
 */
#include "world/cell_queries.h"

#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

std::int32_t ignored_unit = no_unit;
std::uint8_t path_avoid_flags = 0;
std::array<std::array<std::int32_t, 2>, 24> neighbour_offsets{};

void fill_neighbour_offsets() {
  neighbour_offsets = {{{-1, -1}, {0, -1},  {1, -1}, {1, 0},  {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                        {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0},  {2, 1},
                        {2, 2},   {1, 2},   {0, 2},  {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}, {-2, -1}}};
}

namespace {

bool in_planes(std::int32_t cell) { return tile_plane && cell >= 0 && cell < plane_cell_capacity; }

// The asking unit, null for none (199 or anything outside the table).
const unit_record* asking_unit() {
  if (ignored_unit < 0 || ignored_unit >= unit_slots) return nullptr;
  return &unit_table[std::size_t(ignored_unit)];
}

// Region bytes past the 40 building numbers count as outside.
int region_at(std::int32_t cell) {
  const int r = region_plane ? region_plane[cell] : 0;
  return r <= 40 ? r : 0;
}

bool tile_blocks(int code) {
  // The range test comes first because the code indexes tile_ground_types, where bit 0 marks
  // blocking ground.
  if (code >= tile_code_count) return true;
  return (tile_ground_types[std::size_t(code)] & 1) != 0;
}

bool base_region_blocks(const unit_record& u, int region) {
  // The first match decides. Bits 0, 1 or 4 of order_code close every building region, even region
  // 4, which is otherwise open; without them unit 0 is stopped only by region 3 once
  // base_party_placed is set.
  if ((u.order_code & 0x13) && region != 0) return true;
  if (u.task == 11 && region == 3) return false;
  if (region == 0 || region == 4) return false;
  if (&u == &unit_table[0]) return region == 3 && base_party_placed;
  if ((u.side == 6 || u.side == 0) && region == 2) return false;
  return true;
}

}  // namespace

// On the surface the first rule that applies gives the answer, so the order matters: the item
// codes near the end open a cell whose tile would block, but cannot override a negative height,
// the avoid flags or a base region.
std::uint8_t is_cell_blocked(std::int32_t cell) {
  if (!in_planes(cell)) return 1;
  const unit_record* u = asking_unit();
  const int tile = tile_plane[cell];
  if (underground) {
    if (u && u->side == 1 && tile >= 1054 && tile <= 1113) return 1;
    return cave_tile_blocked(cell) ? 1 : 0;
  }
  if (terrain_variant == 1 && tile >= 797 && tile <= 834) return 0;
  if (height_plane[cell] < 0) return 1;
  if ((path_avoid_flags & 1) && ((tile >= 669 && tile <= 722) || (tile >= 411 && tile <= 426))) return 1;
  const int region = region_at(cell);
  if ((path_avoid_flags & 2) && region != 0) return 1;
  if (base_mode && u && base_region_blocks(*u, region)) return 1;
  const int item = item_plane[cell];
  if (u && u->side == 1 && item == 134) {
    const map_trigger* t = trigger_at_cell(cell);
    if (t && t->type == 2) return 1;
  }
  // The second range is the first with 0x4000 added: 0x402F is 0x4000 + 47.
  if ((item >= 47 && item <= 56) || (item >= 0x402F && item <= 0x4038)) return 0;
  return tile_blocks(tile) ? 1 : 0;
}

std::uint8_t is_step_blocked(std::int32_t from, std::int32_t to) {
  // Cells off the map must leave here, because step_heights_refused indexes height_plane
  // unchecked.
  if (!cell_in_map(from) || !cell_in_map(to)) return 0;
  if (step_heights_refused(from, to)) return 1;
  return is_cell_blocked(to);
}

std::uint8_t is_cell_usable(std::int32_t cell) {
  const unit_record* u = asking_unit();
  if (!u || !in_planes(cell)) return 0;
  if (u->side == 0 && u->boat_passenger && boat_near_unit(ignored_unit) >= 0) return 1;
  // Boat passengers of side 0 near a boat were accepted above; anyone else needs this skill
  // active, and then only the listed tile codes count.
  if (u->skill_active[10] == 0) return 0;
  const int tile = tile_plane[cell];
  if (underground) return (tile >= 473 && tile <= 522) ? 1 : 0;
  return (tile >= 797 && tile <= 835) ? 1 : 0;
}

std::uint8_t is_cell_sight_blocking(std::int32_t cell) {
  if (!in_planes(cell)) return 1;
  if (underground) return cave_tile_blocked(cell) ? 1 : 0;
  return tile_sight_blocking(tile_plane[cell]) ? 1 : 0;
}

std::int8_t cell_height(std::int32_t cell) { return in_planes(cell) ? height_plane[cell] : 0; }

std::uint8_t tile_class_of_cell(std::int32_t cell) {
  if (underground || !in_planes(cell)) return 0;
  return std::uint8_t(building_of_tile(tile_plane[cell]));
}

std::uint8_t is_on_screen(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The view origin may come from a level file: no overflow.
  const std::int64_t vx = std::int64_t(u.x / 25) - scroll_x;
  // There are 25 position units to a cell: y 260 is row 10, and with scroll_y 8 it gives 2.
  const std::int64_t vy = std::int64_t(u.y / 25) - scroll_y;
  return (vx >= 0 && vx <= view_cols && vy >= 0 && vy <= view_rows) ? 1 : 0;
}
