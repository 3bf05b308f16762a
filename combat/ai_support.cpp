/*
 * Decides for single units whom to attack, when an ambush starts or ends, whether to hit back and
 * where to stand near the leader. Each function returns early for a slot out of range. The order
 * matters in the rest: shared variables such as path_target_cell and order_action are set first,
 * then the planning or order routine is called.
 */
#include "combat/ai_support.h"

#include "combat/ai_units.h"
#include "combat/sight_scan.h"
#include "combat/range_tests.h"
#include "combat/skill_fields.h"
#include "combat/skill_messages.h"
#include "combat/unit_orders.h"
#include "combat/weapon_range.h"
#include "missions/tutorial_state.h"
#include "movement/free_neighbour_cell.h"
#include "movement/path_requests.h"
#include "net/network.h"
#include "net/message_transport.h"
#include "ui/skill_bar_redraw.h"
#include "world/cell_queries.h"
#include "world/level_state.h"

using namespace ai;

namespace {

constexpr int walking_into_cover = 99;

void send_ambush_state(int slot, int value) { send_skill_state(slot, ambush_skill, value); }

}  // namespace

int choose_nearest_target(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  u.weapon_range = std::uint8_t(weapon_range(slot));
  const bool hunts_the_party = u.side == enemy;
  const int first = hunts_the_party ? 0 : std::clamp<std::int32_t>(first_npc_slot, 0, unit_slots);
  const int people = people_in_use();
  int best = -1;
  std::int32_t best_distance = 0;
  for (int j = first; j < people; ++j) {
    const unit_record& c = unit(j);
    if (c.status != 0) continue;
    if (hunts_the_party ? (c.side == enemy || c.task == 53) : (c.side != enemy || c.companion_state != 0)) continue;
    // The range test gets only the slot, so each candidate is made the target before it. When
    // nobody qualifies the action is unchanged, but target_unit may hold the last one tried.
    u.target_unit = std::uint8_t(j);
    if (!approach_or_in_range(slot)) continue;
    if (tutorial_mode == 1 && hunts_the_party && c.side == allied) continue;
    // The comparison is strict, so at equal distance the lower slot wins.
    if (best < 0 || measured_distance_sq < best_distance) {
      best = j;
      best_distance = measured_distance_sq;
    }
  }
  if (best < 0) return 0;
  u.target_unit = std::uint8_t(best);
  u.action = 3;
  return 1;
}

void update_ambush_state(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  if (u.moving != 0 || u.action != 0) return;
  // One of the four roof flags is enough for cover. A unit standing idle in the open loses the
  // skill, even while marked 99; under cover only that mark turns into 1, so a unit already at 1
  // is left alone.
  const bool covered = u.under_roof[0] != 0 || u.under_roof[1] != 0 || u.under_roof[2] != 0 || u.under_roof[3] != 0;
  if (!covered) {
    u.skill_active[ambush_skill] = 0;
    send_ambush_state(slot, 0);
    redraw_skill_bar(1);
  } else if (u.skill_active[ambush_skill] == walking_into_cover) {
    u.skill_active[ambush_skill] = 1;
    path_target_cell = u.cell;  // stops there
    plan_unit_path(slot);
    send_ambush_state(slot, 1);
  }
}

void engage_attacker(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  if (u.moving != 0 || (u.action != 0 && u.action != 2) || u.alert == 0) return;
  const int attacker = u.alert2;
  if (!names_unit(attacker)) return;
  const unit_record& a = unit(attacker);
  if (a.target_unit != slot || (a.action != 3 && a.action != 4)) return;
  order_action = 4;
  engage_unit(slot, attacker);
}

void move_to_free_ring_cell(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  const int leader = 25 * own_player_slot();
  if (!names_unit(leader)) return;
  int lx = 0, ly = 0;
  if (!cell_xy(unit(leader), &lx, &ly)) return;
  const bool inner_only = unit(slot).side == own || network_mode != 0;
  // On a map 64 wide, a margin of 1 allows x from 1 to 62 and a margin of 0 from 0 to 63.
  const int margin = inner_only ? 1 : 0;
  ignored_unit = slot;
  for (std::size_t k = 0; k < ring_slot_taken.size(); ++k) {
    if (ring_slot_taken[k] != 0) continue;
    const int x = lx + neighbour_offsets[k][0], y = ly + neighbour_offsets[k][1];
    if (x < margin || y < margin || x > map_width - 1 - margin || y > map_height - 1 - margin) continue;
    std::int32_t cell = 0;
    if (!map_cell_at(x, y, &cell) || is_cell_blocked(cell) != 0 || occupancy_plane[cell] != 0) continue;
    // Claimed so that the next unit sent to the ring gets another cell; when no cell is free, no
    // path is planned.
    ring_slot_taken[k] = 1;
    path_target_cell = cell;
    plan_unit_path(slot);
    return;
  }
}
