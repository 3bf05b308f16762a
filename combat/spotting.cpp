// The look-out of the player's side: the cells each unit sees in this world
// step, and what it does about the units it sees there.
#include "combat/spotting.h"

#include <algorithm>

#include "app/call_log.h"
#include "combat/ai_units.h"
#include "combat/range_tests.h"
#include "combat/sight_scan.h"
#include "combat/tactics.h"
#include "combat/unit_orders.h"
#include "combat/weapon_range.h"
#include "movement/group_orders.h"
#include "movement/path_requests.h"
#include "movement/step_passability.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "net/word_messages.h"
#include "net/message_transport.h"
#include "sound/speech_lines.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

using ai::own, ai::enemy, ai::animal;
constexpr int order_charge = 4, order_pick_up = 6, spotting_order_hunt = 9, order_from_behind = 11,
              order_flanking = 52;
constexpr int zombie = 31;
constexpr std::uint8_t passage_wait = 32;  // a passage trigger has just moved the unit

using ai::unit;
bool spotting_single_play() { return network_mode == 0; }

void mark_seen(int viewer) {
  if (cell_in_map(sight_scan.cell)) sight_owner_plane[sight_scan.cell] = seen_flag_of(viewer);
}

// The skills that keep either unit out of a fight on sight.
bool disguised(const unit_record& u) {
  return u.skill_active[14] != 0 || u.skill_active[15] != 0 || u.skill_active[6] != 0 || u.skill_active[3] != 0;
}

// The first enemy a unit spots: its line, here or on its owner's machine.
void announce(int viewer, unit_record& v) {
  if (v.side_mark != 0) return;
  v.side_mark = 1;
  if (spotting_single_play() || v.owner == own_player_slot()) {
    if (v.side != enemy) play_unit_line(v.roster_id, "f", 0, viewer);
  } else {
    send_word_message(speech_message, DEST_OTHERS, {viewer, first_sighting_line, 0});
  }
}

// The viewer opens fire, charges or moves round the enemy it saw.
void engage_on_sight(int viewer, unit_record& v, int target) {
  const unit_record& t = unit(target);
  if (!unit_inside_border(target) || disguised(v) || disguised(t)) return;
  if (!(v.fire_at_will != 0 || v.order_code == order_charge || v.order_code == order_from_behind)) return;
  if (v.action != 0 || t.task == 4) return;
  if (t.order_flag != 0 || v.status_icon != 0 || t.status_icon != 0 || t.ai_mode != 0) return;
  if ((ai::in_boat(t) && t.pointer_flag != 0) || t.hidden_inside != 0) return;
  if (v.step_x != v.x || v.step_y != v.y) return;  // still walking
  if (v.order_code == order_from_behind) {
    if (flank_cell(viewer, target, relative_quadrant(viewer, target)) != 0) {
      v.target_unit = std::uint8_t(target);
      v.order_code = order_flanking;
    }
    return;
  }
  if (v.order_code == order_charge) {
    engage_follow(viewer, target);
    return;
  }
  v.target_unit = std::uint8_t(target);
  v.weapon_range = std::uint8_t(weapon_range(viewer));
  if (target_in_weapon_range(viewer)) {
    order_action = 3;
    engage_unit(viewer, target);
  }
}

void spot_enemy(int viewer, unit_record& v, int target) {
  unit_record& t = unit(target);
  if (spotting_single_play()) {
    if ((level_number == 6 || level_number == 8 || level_number == 17) && v.is_object == 0 && v.side == own &&
        t.level_flag_b != 0) {
      // Seen by the party, nobody is kept out of harm's way any longer.
      const int people = std::clamp<std::int32_t>(people_count, 0, unit_slots);
      for (int s = 0; s < people; ++s) unit(s).level_flag_b = 0;
    }
    if (level_number == 7 && t.sprite_code == zombie && t.ambush_wait != 0) return;
  }
  if (t.companion_state != 0) return;  // holding: neither announced nor engaged
  announce(viewer, v);
  engage_on_sight(viewer, v, target);
}

// The cells of the eight telescope cones: rows (or columns for west and
// east) from one cell behind the unit, widening by one cell a side each
// line; the diagonals fill their quadrant within 20 cells. Cells from
// column max_x or row max_y on, and at negative coordinates, are passed
// over. visit(cell) returning false ends the walk.
template <class Visit>
bool walk_cone(int facing, int cx, int cy, int max_x, int max_y, Visit&& visit) {
  auto at = [&](int x, int y) {
    std::int32_t cell = 0;
    if (x >= max_x || y >= max_y || !map_cell_at(x, y, &cell)) return true;
    sight_scan.cell = cell;
    return visit(cell);
  };
  switch (facing) {
    case 0:
    case 8:
    case 4:
    case 12: {  // rows (south, north) or columns (west, east)
      const bool rows = facing == 0 || facing == 8;
      const int step = (facing == 0 || facing == 12) ? 1 : -1;
      for (int k = 0; k <= 20; ++k) {
        const int ahead = step * (k - 1);
        for (int across = -k; across < k; ++across)
          if (!at(rows ? cx + across : cx + ahead, rows ? cy + ahead : cy + across)) return false;
      }
      return true;
    }
    case 2:
    case 6:
    case 10:
    case 14: {
      const int sy = (facing == 2 || facing == 14) ? 1 : -1;
      const int sx = (facing == 10 || facing == 14) ? 1 : -1;
      for (int j = 0; j < 29; ++j) {
        const int dy = -sy + sy * j;
        for (int i = 0; i < 29; ++i) {
          const int dx = -sx + sx * i;
          if (dx * dx + dy * dy >= 401) continue;
          if (!at(cx + dx, cy + dy)) return false;
        }
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

bool telescope_cone(int unit_slot, int max_x, int max_y, bool (*visit)(int unit, std::int32_t cell)) {
  if (unit_slot < 0 || unit_slot >= unit_slots) return true;
  const int facing = normalise_facing(unit_slot);
  const unit_record& u = unit(unit_slot);
  sight_scan.centre_x = u.x / 25;
  sight_scan.centre_y = u.y / 25;
  return walk_cone(facing, sight_scan.centre_x, sight_scan.centre_y, max_x, max_y,
                   [&](std::int32_t cell) { return visit(unit_slot, cell); });
}

int unit_on_cell(std::int32_t cell) {
  if (!cell_in_map(cell) || occupancy_plane == nullptr) return -1;
  const int slot = occupancy_plane[cell] - 1;
  if (slot < 0 || slot >= std::clamp<std::int32_t>(unit_count, 0, unit_slots)) return -1;
  return slot;
}

void spot_cell(int viewer) {
  if (viewer < 0 || viewer >= unit_slots || !cell_in_map(sight_scan.cell)) return;
  unit_record& v = unit(viewer);
  // A body, a unit inside or one on its flanking walk only looks.
  if (v.status == 0 && v.inside_state == 0 && v.order_code != order_flanking) {
    const int target = unit_on_cell(sight_scan.cell);
    if (target >= 0) {
      unit_record& t = unit(target);
      if (t.inside_state != 0 && level_number != 18 && level_number != 36) building_contact_state = 2;
      if (t.side == enemy) {
        spot_enemy(viewer, v, target);
      } else if (t.side == animal && v.action == 0 && v.order_code == spotting_order_hunt) {
        v.target_unit = std::uint8_t(target);
        v.weapon_range = std::uint8_t(weapon_range(viewer));
        order_action = 3;
        engage_unit(viewer, target);
      }
    }
  }
  mark_seen(viewer);
}

void engage_follow(int viewer, int target) {
  if (viewer < 0 || viewer >= unit_slots || target < 0 || target >= unit_slots) return;
  unit(viewer).target_unit = std::uint8_t(target);
  order_action = 4;
  engage_unit(viewer, target);
}

void scan_telescope_cone(int unit_slot) {
  // The last row is looked at, the last column is not.
  telescope_cone(unit_slot, map_width - 1, map_height, [](int viewer, std::int32_t) {
    spot_cell(viewer);
    return true;
  });
}

void scan_for_enemies(int unit_slot) {
  note_call("scan_for_enemies", unit_slot);
  if (unit_slot < 0 || unit_slot >= unit_slots || map_width <= 0) return;
  if (unit_side_records[std::size_t(unit_slot)].pending_skill == passage_wait) return;
  unit_record& u = unit(unit_slot);
  sight_scan.centre_x = u.x / 25;
  sight_scan.centre_y = u.y / 25;
  if (u.moving == 0 && u.skill_active[7] != 0 && u.status == 0 && u.action == 0 && underground == 0 &&
      u.order_code != order_pick_up) {
    scan_telescope_cone(unit_slot);
    return;
  }
  set_sight_radius(unit_slot, 1);
  bool found_item = false;
  walk_sight_sector(u.facing, [&](std::int32_t cell) {
    const std::uint16_t item = item_plane[cell];
    if (u.moving == 0 && (u.action == 0 || u.action == 2) && u.order_code == order_pick_up && item != 0 &&
        item < 300 && send_unit_to_pick_up_item(unit_slot, cell)) {
      found_item = true;  // it goes for the item; the cell is not marked this step
      return;
    }
    spot_cell(unit_slot);
  });
  if (u.action == 0 && u.order_code == order_pick_up && !found_item && random_below(10) == 0) {
    u.facing = std::uint8_t(u.facing + 8 > 15 ? 0 : u.facing + 8);  // looks round
  }
}

void reveal_radius_10(int unit_slot) {
  note_call("reveal_radius_10", unit_slot);
  if (unit_slot < 0 || unit_slot >= unit_slots) return;
  const unit_record& u = unit(unit_slot);
  sight_scan_state& s = sight_scan;
  s.centre_x = u.x / 25;
  s.centre_y = u.y / 25;
  s.radius = s.left = s.right = s.up = s.down = 10;
  s.radius_sq = 100;
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      if (dx * dx + dy * dy > 100 || !map_cell_at(s.centre_x + dx, s.centre_y + dy, &s.cell)) continue;
      spot_cell(unit_slot);
    }
}

void wild_bear_watch(int bear) {
  note_call("wild_bear_watch", bear);
  if (bear < 0 || bear >= unit_slots) return;
  unit_record& b = unit(bear);
  sight_scan_state& s = sight_scan;
  s.centre_x = b.x / 25;
  s.centre_y = b.y / 25;
  s.radius = s.left = s.right = s.up = s.down = 3;
  s.radius_sq = 9;
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      std::int32_t cell = 0;
      if (dx * dx + dy * dy >= 10 || !map_cell_at(s.centre_x + dx, s.centre_y + dy, &cell)) continue;
      const int other = unit_on_cell(cell);
      if (other < 0 || other == bear) continue;
      unit_record& o = unit(other);
      if (o.skill_state[12] == 1) continue;  // bear control
      b.action = 4;
      b.task = 1;
      b.target_unit = std::uint8_t(other);
      o.firing_step = 0;
      b.target_cell = o.cell;
      path_target_cell = o.cell;
      plan_follower_path(bear);
      return;
    }
}

void reveal_cell(int x, int y, int unit_slot) {
  std::int32_t cell = 0;
  if (!map_cell_at(x, y, &cell)) return;
  int region = region_plane[cell];
  if (region >= building_region_count) region = 0;
  if (region == 0 || occupied_regions[std::size_t(region)] != 0) sight_owner_plane[cell] = seen_flag_of(unit_slot);
  if (visibility_plane[cell] == 0) visibility_plane[cell] = 70;
}

void reveal_around_unit(int unit_slot) {
  note_call("reveal_around_unit", unit_slot);
  if (unit_slot < 0 || unit_slot >= unit_slots || map_width <= 0) return;
  const unit_record& u = unit(unit_slot);
  sight_scan.centre_x = u.x / 25;
  sight_scan.centre_y = u.y / 25;
  set_sight_radius(unit_slot, 1);
  walk_sight_sector(u.facing, [&](std::int32_t) {
    reveal_cell(sight_scan.centre_x + sight_scan.dx, sight_scan.centre_y + sight_scan.dy, unit_slot);
  });
}
