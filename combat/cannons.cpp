/*
 * Runs the fixed cannons from records kept as little-endian bytes in cannon_area, which
 * load_cannon decodes into copies and store_cannon or single field writes put back.
 * find_level_cannons fills the slots and needs the map and units in place; update_cannons then
 * counts the reloads and fires. Crew and cannon are linked from both sides: the record holds the
 * unit slot, the unit holds action 5 and the cannon's index. Firing goes by the unit's side of
 * that link and by who stands on the crew cell, not by the record's crew byte.
 */
#include "combat/cannons.h"

#include <algorithm>
#include <cstring>

#include "app/call_log.h"
#include "combat/projectiles.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "sound/effect_paths.h"
#include "sound/sound_engine.h"
#include "sound/sound_request_log.h"
#include "ui/game_input.h"
#include "ui/selection.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"

std::array<std::uint8_t, cannon_area_bytes> cannon_area{};
std::int8_t aimed_cannon = -1;

namespace {

constexpr std::int32_t cannon_group = 103, cannon_key = 69;
constexpr std::uint8_t at_cannon = 5;  // the action of a crew member

std::uint8_t* record_bytes(int cannon) { return cannon_area.data() + std::size_t(cannon) * cannon_record_size; }
bool level_slot(int cannon) { return cannon >= 0 && cannon < level_cannon_slots; }

bool on_map(std::int32_t cell) { return cell >= 0 && cell < map_cell_count && cell_in_map(cell); }

// load_cannon applies this to every decoded record, so once the anchor is known not to be
// negative, the record's cells can index the map planes.
bool sound(const cannon_record& c) {
  if (c.orientation < 1 || c.orientation > 4) return false;
  if (!on_map(c.anchor_cell) || !on_map(c.crew_cell) || !on_map(c.aim_cell)) return false;
  for (const std::int32_t t : c.tile_cells)
    if (!on_map(t)) return false;
  return c.muzzle_x >= 0 && c.muzzle_y >= 0 && c.muzzle_x < map_width && c.muzzle_y < map_height;
}

struct layout {
  std::uint16_t anchor_tile;
  int dx, dy;  // from the anchor toward the muzzle
  // The starting counter spreads the first shots: a north cannon at 50 reaches 51 on the first
  // world step, a south one at 20 on the 31st.
  int reload;
};
// By orientation 1 to 4: west, north, east, south.
constexpr layout layouts[5] = {{0, 0, 0, 0}, {838, -1, 0, 40}, {839, 0, -1, 50}, {843, 1, 0, 30}, {850, 0, 1, 20}};

// The record of an anchor tile at (x, y), false when its tiles or crew
// cell would leave the map.
bool build_record(int orientation, std::int32_t x, std::int32_t y, cannon_record& c) {
  // On a map 100 wide, a west anchor at (30, 12) puts the muzzle at (27, 12), the crew on cell
  // 1231, the tiles on 1227 to 1230 and the aim on 1210.
  const layout& l = layouts[orientation];
  const std::int32_t mx = x + 3 * l.dx, my = y + 3 * l.dy;  // the muzzle
  const std::int32_t bx = x - l.dx, by = y - l.dy;          // behind the breech
  // Columns and rows are tested apart, because a column of -1 would otherwise turn into a valid
  // cell at the end of the row above. The tiles between the two ends need no test.
  for (const std::int32_t v : {mx, bx})
    if (v < 0 || v >= map_width) return false;
  for (const std::int32_t v : {my, by})
    if (v < 0 || v >= map_height) return false;
  c = cannon_record{};
  c.anchor_cell = y * map_width + x;
  c.orientation = orientation;
  c.reload = l.reload;
  c.crew = no_crew;
  c.crew_cell = by * map_width + bx;
  // Only the coordinate along the barrel can be cut here, since the other is the anchor's own.
  const std::int32_t ax = std::clamp(x + 20 * l.dx, 0, map_width - 1),
                     ay = std::clamp(y + 20 * l.dy, 0, map_height - 1);
  c.aim_cell = ay * map_width + ax;
  // From the west or north end.
  const std::int32_t first_x = std::min(x, mx), first_y = std::min(y, my);
  for (int i = 0; i < 4; ++i)
    c.tile_cells[i] = (first_y + i * std::abs(l.dy)) * map_width + first_x + i * std::abs(l.dx);
  c.muzzle_x = mx;
  c.muzzle_y = my;
  return true;
}

// The unit standing on a cell at level start, -1 none.
int unit_standing_on(std::int32_t cell) {
  const int last = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.cell == cell) return s;
  }
  return -1;
}

// Writes the unit's side of the link at once but the record's side only into the caller's copy,
// which the caller must put back. A slot of -1 leaves the cannon without crew.
void man_cannon(int cannon, cannon_record& c, int unit) {
  if (!valid_slot(unit)) return;
  c.crew = std::uint8_t(unit);
  unit_table[std::size_t(unit)].action = at_cannon;
  unit_table[std::size_t(unit)].cannon_index = std::uint8_t(cannon);
}

void start_crews(int cannon, cannon_record& c) {
  const bool west_or_east = c.orientation == 1 || c.orientation == 3;
  const bool east_or_south = c.orientation == 3 || c.orientation == 4;
  if ((level_number == 17 && west_or_east) || (level_number == 18 && east_or_south))
    man_cannon(cannon, c, unit_standing_on(c.crew_cell));
  // Slot 96 is named outright, without a look at where the unit stands; update_cannons still fires
  // only when it is on the crew cell.
  if (level_number == 7 && c.orientation == 3) man_cannon(cannon, c, 96);
}

// The unit on the crew cell by the occupancy plane, -1 for none or a byte
// naming no unit.
int cannons_unit_on_cell(std::int32_t cell) {
  if (!on_map(cell)) return -1;
  // The plane holds slot + 1, so an empty cell's 0 becomes -1 and fails valid_slot.
  const int s = occupancy_plane[cell] - 1;
  return valid_slot(s) ? s : -1;
}

}  // namespace

cannon_record load_cannon(int cannon) {
  cannon_record c{};
  if (cannon < 0 || cannon >= cannon_record_slots) {
    c.anchor_cell = -1;
    return c;
  }
  const std::uint8_t* p = record_bytes(cannon);
  c.anchor_cell = get_le32(p + 0);
  c.orientation = get_le32(p + 4);
  c.reload = std::min(get_le32(p + 8), cannon_reload_steps);
  c.crew = p[12];
  // The padding and reserved bytes are carried along so that a load followed by a store keeps them
  // unchanged.
  std::memcpy(c.padding, p + 13, sizeof c.padding);
  c.crew_cell = get_le32(p + 16);
  std::memcpy(c.reserved, p + 20, sizeof c.reserved);
  c.aim_cell = get_le32(p + 28);
  for (int i = 0; i < 4; ++i) c.tile_cells[i] = get_le32(p + 32 + 4 * i);
  c.muzzle_x = get_le32(p + 48);
  c.muzzle_y = get_le32(p + 52);
  // After this a crew other than no_crew can index unit_table without a further test.
  if (!valid_slot(c.crew)) c.crew = no_crew;
  if (!sound(c)) c.anchor_cell = -1;
  return c;
}

void store_cannon(int cannon, const cannon_record& c) {
  if (cannon < 0 || cannon >= cannon_record_slots) return;
  std::uint8_t* p = record_bytes(cannon);
  put_le32(p + 0, c.anchor_cell);
  put_le32(p + 4, c.orientation);
  put_le32(p + 8, c.reload);
  p[12] = c.crew;
  std::memcpy(p + 13, c.padding, sizeof c.padding);
  put_le32(p + 16, c.crew_cell);
  std::memcpy(p + 20, c.reserved, sizeof c.reserved);
  put_le32(p + 28, c.aim_cell);
  for (int i = 0; i < 4; ++i) put_le32(p + 32 + 4 * i, c.tile_cells[i]);
  put_le32(p + 48, c.muzzle_x);
  put_le32(p + 52, c.muzzle_y);
}

bool cannon_in_use(int cannon) { return level_slot(cannon) && load_cannon(cannon).anchor_cell >= 0; }

int cannon_at_tile(std::int32_t cell) {
  for (int i = 0; i < level_cannon_slots; ++i) {
    const cannon_record c = load_cannon(i);
    if (c.anchor_cell < 0) continue;
    if (std::find(std::begin(c.tile_cells), std::end(c.tile_cells), cell) != std::end(c.tile_cells)) return i;
  }
  return -1;
}

// Reads the bytes directly, without the soundness test, so for an unused slot it returns whatever
// is stored there.
std::int32_t cannon_aim_cell(int cannon) { return level_slot(cannon) ? get_le32(record_bytes(cannon) + 28) : -1; }

void set_cannon_aim_cell(int cannon, std::int32_t cell) {
  // The cell is not checked: one off the map would make load_cannon report the whole cannon as
  // unused, so callers must pass a map cell.
  if (level_slot(cannon)) put_le32(record_bytes(cannon) + 28, cell);
}

std::int32_t cannon_anchor_cell(int cannon) { return level_slot(cannon) ? load_cannon(cannon).anchor_cell : -1; }
int cannon_orientation(int cannon) { return cannon_in_use(cannon) ? load_cannon(cannon).orientation : -1; }

int cannon_crew(int cannon) {
  if (!level_slot(cannon)) return -1;
  const int crew = load_cannon(cannon).crew;
  return crew == no_crew ? -1 : crew;
}

void set_cannon_crew(int cannon, int unit) {
  // Changes the record's side only; the unit's action and cannon_index are left to the caller.
  if (level_slot(cannon)) record_bytes(cannon)[12] = valid_slot(unit) ? std::uint8_t(unit) : no_crew;
}

void clear_cannon_crew(int cannon) {
  if (!level_slot(cannon)) return;
  std::uint8_t* p = record_bytes(cannon);
  p[offsetof(cannon_record, crew)] = no_crew;
  p[offsetof(cannon_record, padding)] = p[offsetof(cannon_record, padding) + 1] = 255;
}

std::int32_t cannon_muzzle_x(int cannon) { return cannon_in_use(cannon) ? load_cannon(cannon).muzzle_x : -1; }
std::int32_t cannon_muzzle_y(int cannon) { return cannon_in_use(cannon) ? load_cannon(cannon).muzzle_y : -1; }

void find_level_cannons() {
  // Done before the early return, so no cannon of an earlier level stays in use when there is no
  // map.
  for (int i = 0; i < level_cannon_slots; ++i) put_le32(record_bytes(i), -1);
  if (tile_plane == nullptr || map_width <= 0) return;
  int next = 0;
  for (std::int32_t y = 0; y < map_height && next < level_cannon_slots; ++y)
    for (std::int32_t x = 0; x < map_width && next < level_cannon_slots; ++x) {
      const std::int64_t cell = std::int64_t(y) * map_width + x;
      if (!cell_in_map(cell)) continue;
      const int tile = tile_plane[cell];
      int orientation = 0;
      for (int o = 1; o <= 4; ++o)
        if (tile == layouts[o].anchor_tile) orientation = o;
      cannon_record c{};
      // A rejected anchor takes no slot, so the used slots follow each other from 0 without a gap.
      if (orientation == 0 || !build_record(orientation, x, y, c)) continue;
      // Comes before the store, which takes the crew along, and gets the very slot the record will
      // occupy, as the crew's cannon_index must match it.
      start_crews(next, c);
      store_cannon(next++, c);
    }
}

int cannon_facing_at(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int tile = tile_plane[cell];
  // Four tiles to a group: 843 gives 8 / 4 + 1 = 3, the east orientation, and 850 gives 15 / 4 + 1
  // = 4.
  return tile >= 835 && tile <= 850 ? (tile - 835) / 4 + 1 : 0;
}

void update_cannons() {
  if (underground != 0) return;
  bool fired = false;
  for (int i = 0; i < level_cannon_slots; ++i) {
    cannon_record c = load_cannon(i);
    // Relies on the slots being filled from 0 without gaps: the first unused one ends the search.
    if (c.anchor_cell < 0) break;
    if (++c.reload >= cannon_reload_steps) {
      const int crew = cannons_unit_on_cell(c.crew_cell);
      const unit_record* u = crew >= 0 ? &unit_table[std::size_t(crew)] : nullptr;
      if (u != nullptr && u->cannon_index == i && u->action == at_cannon) {
        c.reload = 0;
        spawn_projectile(1, i, 1);
        fired = true;
        // The crew teaches those round it.
        if (u->side == 0) teach_skill_to_onlookers(cannon_skill, crew);
      } else {
        // Held at 50, the counter reaches 51 again on the next step, so the cannon fires on the
        // first step that finds its crew in place.
        c.reload = cannon_reload_steps - 1;  // loaded: waits for its crew
      }
    }
    // Only the counter is written back; storing all of c could undo a change made to the record
    // while the shot was spawned.
    put_le32(record_bytes(i) + 8, c.reload);
  }
  // Shots of several cannons in one step share a sound, and none starts while one of the group is
  // still playing.
  if (fired && effects_enabled != 0 && sound_group_playing(cannon_group) == 0)
    play_logged_sound(effect_path("FX_CANN.WAV").c_str(), cannon_key, cannon_group, 0);
}

void send_unit_to_cell(int unit, std::int32_t cell) {
  replace_player_order(unit);  // the walk to the cannon takes the order's place
  // plan_unit_path is given only the unit, so the target has to be set before the call.
  path_target_cell = cell;
  plan_unit_path(unit);
}

void assign_cannon_crew() {
  note_call("assign_cannon_crew");
  const int i = cannon_at_tile(pointer_cell);
  if (i < 0) return;
  cannon_record c = load_cannon(i);
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || u.selected == 0 || u.skill_active[cannon_skill] == 0) continue;
    if (c.crew != no_crew) {
      const unit_record& crew = unit_table[c.crew];
      // A crew that took up another action or another cannon no longer counts, which frees the
      // place for this unit.
      if (crew.action != at_cannon || crew.cannon_index != i) c.crew = no_crew;
    }
    // Also ends the loop after a successful assignment: the new crew passes the test above, so the
    // next suitable unit stops here.
    if (c.crew != no_crew) break;
    send_unit_to_cell(s, c.crew_cell);
    // Follows the walk order, so that replacing the old order cannot undo the action set here.
    man_cannon(i, c, s);
    u.selected = 0;
  }
  // Puts back the crew byte alone, the one field of the copy that changed.
  record_bytes(i)[12] = c.crew;
}
