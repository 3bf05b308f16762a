/*
 * Decides what a computer-led unit does next, from its side, status icon, task and combat state.
 * Looking for opponents mostly goes through enemy_search: it resets target_search, centres
 * sight_scan on the unit and walks the telescope's cone or the search area, while
 * test_cell_for_target records the nearest target and the number found. decide_ready then weighs
 * that number against the comrades nearby and attacks, calls a flanker or falls back. Both records
 * are shared by all units, so one search must be finished before the next begins. A parley cuts
 * the walk short and opens the parley window.
 */
#include "combat/target_search.h"

#include "combat/ai_support.h"
#include "combat/ai_units.h"
#include "combat/cannons.h"
#include "combat/carried_items.h"
#include "combat/join_fight.h"
#include "combat/scripted_roles.h"
#include "combat/sight_scan.h"
#include "combat/spotting.h"
#include "combat/tactics.h"
#include "combat/unit_update_state.h"
#include "missions/fort_walks.h"
#include "missions/scripted_speech.h"
#include "movement/group_orders.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "ui/parley_window.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/random.h"

using namespace ai;

// Holds the latest search only. The two parley slots mean something only after a cell test has
// returned parley.
target_search_record target_search;

namespace {

// Returned in place of 0 or 1 up through the cell test, the cone scan and enemy_search, so it must
// stay different from both.
constexpr int parley = 99;
constexpr int no_decision = 101;
// Values of needs_update. The tactical moves use the same 1 and 2 as plain numbers, so both places
// must change together.
constexpr int ready = 1, engaged = 2, holding = 3, escorting = 4;
constexpr int search_axe = 16;

bool search_single_play() { return network_mode == 0; }
bool combat_suspended() { return unit_update_mode != 0; }

void search_plan_to(int slot, std::int32_t cell) {
  path_target_cell = cell;
  plan_unit_path(slot);
}

bool companion(const unit_record& u) {
  return (u.sprite_code == 23 && u.task == 16) || (u.sprite_code == 19 && u.task == 12) ||
         (u.sprite_code == 38 && u.task == 102);
}

void record_target(int searcher, int t) {
  const unit_record& s = unit(searcher);
  const unit_record& u = unit(t);
  // Distances are squared and counted in cells of 25 pixels: from 500, 500 to 574, 600 is 2 and 4
  // cells, hence 20. On a tie the target met first in the walk stays.
  const std::int64_t dx = s.x / 25 - u.x / 25, dy = s.y / 25 - u.y / 25;
  const std::int64_t d = dx * dx + dy * dy;
  if (d < target_search.best_distance) {
    target_search.best_distance = std::int32_t(d);
    target_search.best = t;
  }
  ++target_search.found;
}

// A parley starts: the escorting unit of the pair is ready again. The camp
// of the unit that offers proposes: the player when one of his own or
// allied characters offers, the other camp when one of its units does.
void start_parley(int offering, int other) {
  for (int s : {offering, other}) {
    if (s >= first_npc_slot && unit(s).needs_update == escorting) {
      unit(s).needs_update = ready;
      break;
    }
  }
  // The camps are numbered 0 and 1: when local_side is not 0 the player is 1, and an offer from an
  // enemy unit is proposed by camp 0.
  const int players_side = local_side() != 0 ? 1 : 0;
  const bool player_offers = unit(offering).side == own || unit(offering).side == allied;
  open_parley_window(offering, other, player_offers ? players_side : 1 - players_side);
}

// The cells of the search area in order, with the facing's cut (a filter:
// cells behind the line are passed over, the walk goes on).
template <class Visit>
bool walk_search_area(int facing, Visit&& visit) {
  const sight_scan_state& s = sight_scan;
  // A cell outside the circle or the map answers true, so the walk goes on; only visit can end it.
  // The cell is left in sight_scan.cell, where test_cell_for_target picks it up.
  auto at = [&](int dx, int dy) {
    std::int32_t cell = 0;
    if (dx * dx + dy * dy > s.radius_sq || !map_cell_at(s.centre_x + dx, s.centre_y + dy, &cell)) return true;
    sight_scan.cell = cell;
    return visit();
  };
  // The loop order differs by facing and matters: equal distances go to the cell walked first, and
  // a parley stops the rest. Here offset 3, 2 gives 1 and is visited, while -2, 2 gives -4 and is
  // passed over.
  if (facing >= 9 && facing <= 11) {
    for (int dx = -s.left; dx <= s.right; ++dx)
      for (int dy = -s.up; dy <= s.down; ++dy)
        if (dx - dy >= -1 && !at(dx, dy)) return false;
  } else if (facing >= 13 && facing <= 15) {
    for (int dy = -s.up; dy <= s.down; ++dy)
      for (int dx = s.right; dx >= -s.left; --dx)
        if (dx + dy >= -1 && !at(dx, dy)) return false;
  } else {
    for (int dy = -s.up; dy <= s.down; ++dy)
      for (int dx = -s.left; dx <= s.right; ++dx) {
        // For facings 1 to 3, offset 3, 0 is cut and 0, 3 is kept. Facings in neither range see
        // the whole circle.
        if (facing >= 1 && facing <= 3 && dx - dy > 1) continue;
        if (facing >= 5 && facing <= 7 && dx + dy > 1) continue;
        if (!at(dx, dy)) return false;
      }
  }
  return true;
}

// The enemies standing on the square of 10 cells round the searcher's
// cell, the map's outer ring left out.
int count_comrades() {
  // Needs the centre set by enemy_search. The searcher's own cell is not left out, so a lone enemy
  // counts itself as 1.
  int n = 0;
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      const int x = sight_scan.centre_x + dx, y = sight_scan.centre_y + dy;
      std::int32_t cell = 0;
      if (x < 1 || y < 1 || x > map_width - 2 || y > map_height - 2 || !map_cell_at(x, y, &cell)) continue;
      const int u = unit_on_cell(cell);
      if (u >= 0 && unit(u).side == enemy) ++n;
    }
  return n;
}

// Level 7's ambush springs at the cannon: its crew is gone, the countdown
// runs and the dead no longer come back.
void spring_level7_ambush(unit_record& u, int best) {
  // Slot 96 is fixed here, and the caller makes sure that u is that unit. Unlike the ordinary
  // ambush, the task is left as it was.
  clear_cannon_crew(0);
  u.ambush_wait = 0;
  u.action = 3;
  join_fight(96, best);
  mission_countdown = 100;
  level_rule_flag = 0;
}

int decide_ready(int slot, unit_record& u) {
  const int found = target_search.found, comrades = target_search.comrades, best = target_search.best;
  // Alert 2 goes with an attacker's slot in alert2. It is cleared first, so one alert is answered
  // once; if falling back fails, the general rules below still apply.
  if (u.alert == 2) {
    u.alert = 0;
    const int attacker = u.alert2;
    if (names_unit(attacker)) {
      if (u.ambush_wait == 1) {
        u.ambush_wait = 0;
        u.action = 3;
        u.task = 1;
        join_fight(slot, attacker);
        return 1;
      }
      if (comrades > found) {
        u.action = 3;
        join_fight(slot, attacker);
        return 1;
      }
      if (fall_back(slot)) return 1;
    }
  }
  // Whole-number division: 5 found against 1 comrade is 1 < 2 and the unit falls back, but a
  // single target never causes this.
  if (comrades < found / 2 && fall_back(slot)) return 1;
  // With 2 found, 4 comrades are enough to send a flanker; the searcher itself then stays ready.
  if (comrades >= found + 2 && call_flanker(slot, best)) return 1;
  // Without a majority 0 is returned, and ready_decision looks for a fighting comrade instead.
  if (comrades <= found) return 0;
  // One target against four comrades passes the first test, and one time in three the action is
  // then 4.
  if (3 * found < comrades && random_below(3) == 0) {
    u.action = 4;
  } else if (u.side == enemy && u.sprite_code == 48 && search_single_play()) {
    u.action = has_item(slot, search_axe, 0) ? 3 : 4;
  } else {
    u.action = 3;
  }
  join_fight(slot, best);
  return 1;
}

// Combat state 1: search, else join an engaged comrade, else go back to
// the target cell or look round.
void ready_decision(int slot, unit_record& u) {
  bool idle = combat_suspended();
  // On level 30 the unit counts as idle even when a comrade was found, so the rules below run as
  // well.
  if (!idle && enemy_search(slot) == 0) idle = seek_fighting_comrade(slot) == 0 || level_number == 30;
  if (!idle) return;
  if (u.dest_x == u.x && u.dest_y == u.y && u.moving == 0 && (u.task == 0 || u.target_cell >= 0)) {
    search_plan_to(slot, cell_in_map(u.target_cell) ? u.target_cell : u.cell);
  } else if (u.moving == 0 && random_below(3) == 0) {
    u.facing = turned(u.facing, random_below(15));
  }
}

void engaged_decision(int slot, unit_record& u) {
  const int t = u.target_unit;
  if (!present(t)) {  // gone, or never a unit
    u.action = 0;
    u.needs_update = ready;
    return;
  }
  const unit_record& target = unit(t);
  if (target.side == own && target.status_icon != 0 && within(target, u, 25)) {
    start_parley(t, slot);
    return;
  }
  if (combat_suspended()) return;
  // The result is a slot plus one, with 0 for nobody: 8 means slot 7.
  const int adjacent = u.action == 3 ? find_adjacent_own_unit(slot) : 0;
  if (adjacent != 0) {
    u.action = 4;
    u.target_unit = std::uint8_t(adjacent - 1);
    u.anim_counter = std::uint8_t(u.strength_store - u.strength_training);
  } else if (u.alert == 1) {
    u.alert = 0;
    // When no firing cell is found the action has become 4, so the target check below can still
    // run in the same decision.
    if (seek_firing_cell(slot)) return;
  }
  if ((u.action == 3 || u.action == 4) && u.moving == 0 && u.task_flag == 0) confirm_target(slot);
}

void escort_decision(int slot, unit_record& u) {
  const int member = first_party_member();
  if (member >= 0) {
    const unit_record& m = unit(member);
    if (std::llabs(std::int64_t(u.step_x) - m.x) > 100 || std::llabs(std::int64_t(u.step_y) - m.y) > 100)
      search_plan_to(slot, m.cell);
  }
  // The result is not needed: an escorting unit never reaches decide_ready, but the search can
  // still start a parley, test a safe-conduct or spring an ambush.
  if (!combat_suspended()) enemy_search(slot);
}

// Task 4: the unit of its pair (the same building byte) is attacked.
void hunt_pair(int slot, unit_record& u) {
  const int region = region_of(u);
  if (region == 0) return;
  const int units = units_in_use();
  // The first fitting unit in slot order is attacked, not the nearest.
  for (int j = 0; j < units; ++j) {
    const unit_record& o = unit(j);
    if (o.side == enemy || o.status != 0 || o.is_object != 0) continue;
    if (o.side == animal) {
      if (!companion(o)) continue;
      u.task = 1;
    }
    if (region_of(o) != region || o.inside_state != 0) continue;
    u.action = 4;
    join_fight(slot, j);
    u.task = 1;
    return;
  }
}

// Task 7: a raider roams open ground.
void roam(int slot, unit_record& u) {
  const int choice = random_below(3);
  // Choice 0 tries ground and then an open cell, choice 1 starts with the open cell, and choice 2
  // goes straight to a random one. If every walk fails, skill_state[5] keeps its value.
  if ((choice == 0 && wander_to_ground_cell(slot)) || (choice <= 1 && wander_to_open_cell(slot))) u.skill_state[5] = 1;
  else if (wander_to_random_cell(slot)) u.skill_state[5] = 100;
}

void task_52(int slot, unit_record& u) {
  if (u.alert == 2 && u.level_flag_b == 0) {
    u.alert = 0;
    if (u.ambush_wait == 1 && names_unit(u.alert2)) {
      u.ambush_wait = 0;
      u.action = 3;
      u.task = 1;
      join_fight(slot, u.alert2);
      return;
    }
  }
  // The unit turns at random only when no target was chosen and it has no action.
  if (choose_nearest_target(slot) == 0 && u.action == 0 && random_below(3) == 0)
    u.facing = turned(u.facing, random_below(15));
}

}  // namespace

int test_cell_for_target(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& s = unit(slot);
  const std::int32_t cell = sight_scan.cell;
  if (!cell_in_map(cell)) return 0;
  const int t = unit_on_cell(cell);
  if (t < 0) {
    const std::uint16_t item = item_plane[cell];
    // Only a searcher that stands idle is sent for an item, so a fight or a walk is not broken
    // off.
    if (s.moving == 0 && s.action == 0 && item >= 1 && item <= 299) send_unit_to_pick_up_item(slot, cell);
    return 1;
  }
  const unit_record& u = unit(t);
  if (t == slot || u.status != 0 || u.inside_state != 0) return 0;
  // This comes before the object and hiding tests, so neither applies to animals sought under task
  // 5.
  if (s.task == 5 && u.side == animal) {
    record_target(slot, t);
    return 1;
  }
  if (u.is_object != 0) return 0;
  // Only the first of the crew stands for a boat, so a full boat counts as one target.
  if (in_boat(u) && boat_records[std::size_t(u.boat_plus_one - 1)].crew[0] != t) return 0;
  if (target_search_state != 0 && within(u, s, 25)) {
    const bool friendly_u = u.side == own || u.side == allied, friendly_s = s.side == own || s.side == allied;
    // The searcher's own offer is tested first; if both units show an icon, the searcher is the
    // one offering.
    if (s.status_icon != 0 && friendly_u) {
      target_search.parley_offering = slot;
      target_search.parley_other = t;
      return parley;
    }
    if (u.status_icon != 0 && friendly_s) {
      target_search.parley_offering = t;
      target_search.parley_other = slot;
      return parley;
    }
  }
  if ((u.side == own || u.side == allied) && beyond_reach(t, slot) == 0) record_target(slot, t);
  return 1;
}

int scan_view_cone(int slot) {
  const bool whole = telescope_cone(slot, map_width - 1, map_height - 1, [](int searcher, std::int32_t) {
    return test_cell_for_target(searcher) != parley;
  });
  if (whole) return 0;
  start_parley(target_search.parley_offering, target_search.parley_other);
  return parley;
}

int enemy_search(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  target_search = target_search_record{};
  sight_scan.centre_x = u.x / 25;
  sight_scan.centre_y = u.y / 25;
  // The telescope serves only a standing unit; on the move it searches its ordinary area.
  if (u.skill_active[7] != 0 && u.moving == 0) {
    if (scan_view_cone(slot) == parley) return parley;
  } else {
    set_sight_radius(slot, 1);
    const bool whole = walk_search_area(u.facing, [&] { return test_cell_for_target(slot) != parley; });
    if (!whole) {
      start_parley(target_search.parley_offering, target_search.parley_other);
      return parley;
    }
  }
  if (target_search.found == 0) return 0;
  const int best = target_search.best;
  if (u.task == 5) {
    u.action = 3;
    join_fight(slot, best);
    return 1;
  }
  unit_record& b = unit(best);
  if (b.order_flag != 0) {
    // The draw runs from 0 to 99, so a stat of 40 honours the pass 41 times in 100 and a negative
    // one never does. Once refused, the flag is gone and later searches skip this test.
    if (random_below(100) <= signed_byte(u.stat_130)) return 1;  // the safe-conduct is honoured
    speak_line(21006, 20150);
    b.order_flag = 0;
  }
  // Counted before decide_ready, which compares it with the number found.
  target_search.comrades = count_comrades();
  if (u.ambush_wait != 0) {
    if (search_single_play() && level_number == 7 && slot == 96) {
      spring_level7_ambush(u, best);
    } else {
      u.ambush_wait = 0;
      u.action = 3;
      u.task = 1;
      join_fight(slot, best);
    }
    return 1;
  }
  if (u.needs_update == ready) return decide_ready(slot, u);
  // A holding unit reports its target but takes no action on it.
  return u.needs_update == holding ? 1 : 0;
}

void run_task_decision(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  // The player's generic soldiers and the supplier only fight the nearest
  // enemy: the rules below are an enemy's, which would have them flee from
  // the party or strike it.
  if (u.side == own || u.side == supplier) {
    if (u.task == 52) task_52(slot, u);
    return;
  }
  if (u.status_icon == no_decision) return;
  if (u.status_icon != 0) {
    enemy_search(slot);
    return;
  }
  switch (u.task) {
    case 3:
      // Leaves the switch rather than the function, so a guard still gets its combat state's rule
      // while combat is suspended.
      if (combat_suspended()) break;
      if (join_fight_in_progress(slot) || enemy_search(slot) != 0) u.task = 1;
      return;
    case 4: hunt_pair(slot, u); return;
    case 5:
      if (u.action != 2) enemy_search(slot);
      return;
    case 6:
    case 9:
      if (u.action == 0) wander_to_random_cell(slot);
      return;
    case 7:
      if (u.action == 0) roam(slot, u);
      return;
    case 8: {
      const int quarry = unit_side_records[std::size_t(slot)].raid_quarry;
      // A new path is planned only when the quarry's cell differs from the present goal.
      if (quarry <= 7 && names_unit(quarry) && unit(quarry).cell != u.target_cell)
        search_plan_to(slot, unit(quarry).cell);
      return;
    }
    case 11: {
      const std::int32_t fort = local_side() == 0 ? 25868 : 21880;
      if (u.target_cell != fort) search_plan_to(slot, fort);
      return;
    }
    case 52: task_52(slot, u); return;
    default: break;
  }
  // A holding unit has no rule here and stays as it is.
  switch (u.needs_update) {
    case ready: ready_decision(slot, u); break;
    case engaged: engaged_decision(slot, u); break;
    case escorting: escort_decision(slot, u); break;
    default: break;
  }
}
