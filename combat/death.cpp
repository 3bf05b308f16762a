/*
 * Carries out a unit's death: carry_out_death runs the steps common to all sides, then one handler
 * chosen by the victim's side settles counters, dropped items and the rules of the level or
 * tutorial. Victim and attacker serve as table indexes without a range test, so an attacker must
 * first pass through attacker_slot or be no_attacker. The handlers share the level counters and
 * mission_end_code. Walks are ordered by setting path_target_cell and then calling a planner.
 */
#include "combat/death.h"

#include <cstdint>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "combat/ai_units.h"
#include "combat/corpses.h"
#include "combat/damage.h"
#include "combat/level_counters.h"
#include "combat/raccoon.h"
#include "combat/reinforcements.h"
#include "combat/unit_voices.h"
#include "combat/water_tiles.h"
#include "missions/fort_walks.h"
#include "missions/tutorial_state.h"
#include "movement/movement_step.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "net/cell_messages.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "sound/speech_lines.h"
#include "ui/mission_end.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/spoken_notice.h"
#include "ui/string_notice.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/caves.h"
#include "world/items.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

using ai::own, ai::enemy, ai::animal;
constexpr int ally = 3;
constexpr int picking_up = 2, death_in_melee = 4, shooting = 3;
constexpr int death_cry = 12;
constexpr std::uint32_t over_other_lines = 8;
constexpr int gold_coin = 5, hidden = 128;
constexpr int first_generic_roster = 43;
constexpr int first_flag = 62, last_flag = 65;

using ai::unit;
// Clamped to the table, so a loop up to this count cannot index past the last slot.
int people() { return people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count; }
int units_used() { return unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count; }
bool death_single_play() { return network_mode == 0; }
// Adding 12 takes the middle of the unit's 25-pixel square: at x 65 it is looked up at 77, in
// column 3, though its corner lies in column 2.
std::int32_t body_cell(const unit_record& u) { return cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12); }
bool picking_item_up(int attacker) { return attacker != no_attacker && unit(attacker).action == picking_up; }

// A trained value never passes the stored byte it is taken from.
void train(std::int8_t& training, std::int8_t stored, int by) {
  // Worked in int so the sum cannot wrap in a byte. With training 3, stored 5 and a gain of 4, t
  // is 7, 5 - 7 is below 0, and 5 is kept.
  int t = training + by;
  if (stored - t < 0) t = stored;
  training = std::int8_t(t);
}

// The kind of kill is read from the killer's current action, so this must run before stop_killer
// sets that action to 0.
void train_killer(int attacker) {
  if (attacker == no_attacker) return;
  unit_record& k = unit(attacker);
  if (k.side == animal) return;
  if (k.action == death_in_melee) {
    if (one_chance_in(5)) train(k.strength_training, k.strength_store, random_below(5) + 1);
  } else if (k.action == shooting) {
    if (one_chance_in(10)) train(k.shooting_training, k.shooting_store, random_below(5) + 1);
  }
}

// A duel ends for everyone when one of its fighters falls.
void end_duels(const unit_record& v) {
  if (v.action_step < 2) return;
  for (int s = 0; s < people(); ++s) unit(s).action_step = 0;
}

// In a flag game a team flag goes back to its home cell.
void drop_team_flag(unit_record& v) {
  if (points_only_mode == 0 || v.status_icon < first_flag || v.status_icon > last_flag) return;
  const std::int32_t home = flag_home_cells[std::size_t(v.status_icon - first_flag)];
  if (cell_in_map(home)) item_plane[home] = v.status_icon;
  v.status_icon = 0;
}

// An own killer on its way to the fort or the exit goes on after the kill.
void send_fort_bound_on(int attacker) {
  if (attacker == no_attacker || unit(attacker).side != own) return;
  if (unit_side_records[std::size_t(attacker)].fort_bound == 0) return;
  std::int64_t goal = -1;
  if (death_single_play() && base_mode != 0 && base_party_placed == 0) {
    goal = local_side() == 0 ? 24478 : 20475;
  } else {
    const auto slot = std::size_t(own_player_slot());
    const std::int64_t x = exit_zone.x0[slot], y = exit_zone.y0[slot];
    // Cells are numbered row by row: on a map 200 wide, an exit corner at column 10, row 3 gives 3
    // * 200 + 10 = 610.
    if (x >= 0 && y >= 0 && x < map_width && y < map_height) goal = y * map_width + x;
  }
  if (goal < 0) return;
  path_target_cell = std::int32_t(goal);
  plan_follower_path(attacker);
}

// A captive's death frees its captor to fight again.
void free_captor(unit_record& v) {
  // Mode 3 marks a captive, with its captor in leader_slot. The mode is cleared before the side
  // handlers run, so enemy_death_rules finds 0 for such a victim and shows no capture notice.
  if (v.ai_mode != 3) return;
  if (v.leader_slot < unit_slots) {
    unit_record& captor = unit(v.leader_slot);
    captor.side = enemy;
    captor.ai_mode = 2;
  }
  v.ai_mode = 0;
}

void own_victim(int victim) {
  unit_record& v = unit(victim);
  // In single play the death of slot 0 fails the mission, and in the tutorial before step 19 that
  // of any own unit. If an end code is already set, the ordinary death below follows instead.
  const bool fails_at_once = (death_single_play() && victim == 0) || (tutorial_mode != 0 && tutorial_step < 19);
  if (fails_at_once && mission_end_code == 0) {
    end_mission(1);
    return;
  }
  own_death_notices(victim);
  if (count_own_death(victim, !death_single_play())) return;
  reopen_group_panel();
  drop_inventory(victim);
  redraw_game_view(1);
  if (auto_switch_cave_map()) v.hidden = 1;
}

// An item put down near the body; in a network game the others are told.
int put_down_near(int item, int placed_as, std::int32_t cell, int victim) {
  // The result is the cell plus 1, so that 0 can mean nothing was placed: 501 is cell 500. The
  // other machines are sent the plain item code, not placed_as.
  const int placed = drop_item_near(placed_as, cell, victim, 1);
  if (placed != 0 && !death_single_play()) send_item_placed(item, placed - 1, victim);
  return placed;
}

void ally_victim(int victim) {
  unit_record& v = unit(victim);
  count_down(level_counter_7);
  if (!death_single_play()) {
    count_down(level_counter_1);
    if (level_counter_1 == 0) {
      end_mission(1);
      return;
    }
    // In a network game the coin replaces whatever the ally carried, so it is what drops below.
    v.inventory[0] = gold_coin;
  }
  const int item = v.inventory[0];
  if (item >= 1 && item <= 69) put_down_near(item, item, body_cell(v), victim);
  if (v.building != 0) v.draw_state = 0;
  redraw_game_view(1);
  play_scream(v.sprite_code);
}

// Which generic soldiers come back as reinforcements, by level (the first
// rule that names the level).
bool soldier_comes_back(const unit_record& v) {
  // The comparisons are strict: on level 11 a countdown of exactly 300 brings nobody back. On
  // level 31 at 600, a soldier with weapon_kind 1 stays dead while the others return.
  const std::int32_t clock = mission_countdown;
  switch (level_number) {
    case 2: return clock > 0 && v.roster_id == 47;
    case 5:
    case 8:
    case 28: return clock > 0;
    case 11: return clock > 300;
    case 14: return clock > 0 && v.sprite_code == 28;
    case 22: return one_chance_in(2);
    case 20: return clock > 2000;
    case 25:
    case 30: return true;
    case 31: return clock > 500 && v.weapon_kind != 1;
    case 36: return clock > 500;
    default: return false;
  }
}

// The level's own rules on an enemy's death, in single play above ground.
void enemy_death_rules(int victim) {
  unit_record& v = unit(victim);
  if (v.task == 0) {
    --level_goal_counter;
    if (v.ai_mode != 0) show_string_notice(20016, 20017);  // was to be captured
  } else if (v.task == 52 && level_rule_flag != 0) {
    respawn_unit_at_map_edge(victim);
  }
  if (level_number == 1 && victim == 60) {
    for (const int s : {55, 58, 59}) {
      unit(s).companion_state = 0;  // hold timer
      unit(s).ambush_wait = 0;      // standing still
    }
  }
  // enemy_victim has already counted this death, so 0 means the last counted enemy has fallen. The
  // loop brings back the generic ones with status 2, which carry_out_death has by now given this
  // victim too.
  if (level_number == 20 && level_counter_6 == 0) {
    mission_countdown = 1000;
    say_notice(20018, 20019);
    for (int s = 0; s < units_used(); ++s) {
      const unit_record& e = unit(s);
      if (e.side == enemy && e.status == 2 && e.roster_id >= first_generic_roster) respawn_unit_at_map_edge(s);
    }
  }
  // On level 20 the block above may just have set the countdown to 1000, below the 2000
  // soldier_comes_back asks for, so the victim is not sent back twice.
  if (v.roster_id >= first_generic_roster && soldier_comes_back(v)) respawn_unit_at_map_edge(victim);
}

void enemy_victim(int victim, int attacker) {
  unit_record& v = unit(victim);
  enemy_death_cry(victim);
  if (v.roster_id < first_generic_roster && one_chance_in(10))
    put_down_near(gold_coin, gold_coin + hidden, body_cell(v), victim);
  drop_inventory(victim);
  // Goes down before the tutorial test and the level's rules, since both read it.
  count_down(level_counter_6);
  if (tutorial_mode != 0 && tutorial_step == 19 && level_counter_4 - level_counter_6 > 14) tutorial_step_done = 1;
  if (death_single_play() && underground == 0 && base_mode == 0 && !picking_item_up(attacker))
    enemy_death_rules(victim);
  if (attacker != no_attacker) {
    unit(attacker).needs_update = 1;
    if (!picking_item_up(attacker)) unit(attacker).action = 0;
  }
  count_down(level_counter_3);
  redraw_game_view(1);
}

// The skin an animal leaves, 0 none.
int animal_skin(int victim, std::int32_t cell) {
  unit_record& v = unit(victim);
  switch (v.sprite_code) {
    case 19: return 20;                                   // bear
    case 20: return find_water_near(cell) >= 0 ? 19 : 0;  // beaver
    case 21: return 17;                                   // deer
    case 23:                                              // raccoon: what it stole first
      // The drop is the first operand, so it is tried in every mode; the notice needs a failed
      // drop in the tutorial before step 15. The skin is given either way.
      if (!drop_item_near_unit(victim, v.inventory[0]) && tutorial_mode != 0 && tutorial_step < 15)
        show_string_notice(21943, 21277);
      return 18;
    default: return 0;
  }
}

void animal_victim(int victim, int attacker) {
  unit_record& v = unit(victim);
  // Taken before the unit may be moved back below: the skin and the body both belong where it
  // died.
  const std::int32_t cell = body_cell(v);
  const int skin = animal_skin(victim, cell);
  if (skin != 0) {
    const int placed = put_down_near(skin, skin + hidden, cell, victim);
    // stop_killer may already have set the hunter's action to 0, so picking_up is set afresh here.
    if (placed != 0 && attacker != no_attacker && unit(attacker).task == 5) {  // a hunter fetches it
      unit(attacker).action = picking_up;
      path_target_cell = placed - 1;
      plan_unit_path(attacker);
    }
  }
  const int kind = v.sprite_code;
  if (tutorial_mode != 0 && tutorial_step == 1 && (kind == 19 || kind == 21)) tutorial_step_done = 1;
  // These four kinds end with status 1 instead of the 2 carry_out_death gave them.
  if (kind == 19 || kind == 20 || kind == 21 || kind == 23) v.status = 1;
  if (kind == 34 && v.task == 18) end_wild_animal_group();
  if (v.needs_update == 49) {  // comes back where it was placed, alive
    v.x = v.hit_x;
    v.y = v.hit_y;
    v.status = 0;
    v.health = v.max_health;
    // The body goes to the old cell, while the unit's own cells are updated only after its new x
    // and y are set.
    leave_body(victim, cell);
    update_unit_cells(victim);
  }
  redraw_game_view(1);
}

}  // namespace

int attacker_slot(int attacker) { return attacker >= 0 && attacker < unit_slots ? attacker : no_attacker; }

void stop_killer(int attacker) {
  if (attacker == no_attacker || picking_item_up(attacker)) return;
  unit_record& k = unit(attacker);
  k.action = 0;
  k.moving = 0;
  // Making the present position both goal and next step leaves no movement unfinished.
  k.dest_x = k.step_x = k.x;
  k.dest_y = k.step_y = k.y;
  drop_route_for_fight(attacker);
  walk_on_after_fight(attacker);  // the order he walked before the fight
}

void own_death_notices(int victim) {
  unit_record& v = unit(victim);
  say_unit_line(victim, death_cry, over_other_lines);
  if (selected_unit == victim) {
    selected_unit = no_unit;
    redraw_skill_bar(1);
  }
  if (v.selected != 0) {
    v.selected = 0;
    select_unit(victim);
  }
  if (v.building != 0) {
    v.draw_state = 0;
    redraw_game_view(1);
  }
}

void reopen_group_panel() {
  if (!window_exists(1)) return;
  close_floating_window(1, 1);
  open_group_panel();
}

// The network end rests on level_counter_1 and is tested first. level_counter_2 at 0 ends the
// mission in either mode, unless an end code is already set: then the result is false and the
// caller goes on with the death.
bool count_own_death(int victim, bool network) {
  (void)victim;
  count_down(level_counter_2);
  count_down(level_counter_7);
  count_down(level_counter_1);
  if (network && level_counter_1 == 0) {
    end_mission(1);
    return true;
  }
  if (level_counter_2 == 0 && mission_end_code == 0) {
    end_mission(1);
    return true;
  }
  return false;
}

void enemy_death_cry(int victim) {
  const unit_record& v = unit(victim);
  if (v.roster_id < first_generic_roster) say_unit_line(victim, death_cry, over_other_lines);
  else play_scream(v.sprite_code);
}

void show_hurt_out_of_view(int victim, int attacker, bool restore_existing) {
  const unit_record& v = unit(victim);
  if (v.side != own || v.health < 1 || v.inside_state != 0 || v.is_object != 0 || victim >= people()) return;
  const std::int64_t dx = std::int64_t(v.drawn_x) - view_origin_x, dy = std::int64_t(v.drawn_y) - view_origin_y;
  // A unit 25 pixels wide at dx -24 still shows one column and counts as in view; at -25 it is
  // out.
  if (dx >= -24 && dy >= -24 && dx < view_width && dy < view_height) return;
  // Each player has a block of 25 unit slots, of which the first eight can have a view. For player
  // slot 1, victim 28 gives view 3 and window 14; victim 33 gives 8 and is refused.
  const int view = victim - 25 * own_player_slot();
  if (view < 0 || view > 7) return;
  if (window_exists(11 + view)) {
    if (restore_existing) restore_floating_window(11 + view);
    return;
  }
  if (attacker != no_attacker) open_hawk_window(view, victim);
}

void carry_out_death(int victim, int attacker) {
  unit_record& v = unit(victim);
  train_killer(attacker);
  draw_foreground_over_unit(victim);
  end_duels(v);
  leave_boat_crew(victim);
  drop_team_flag(v);
  v.campaign_status = 0;
  // Set before the side handlers, because the level 20 rule looks for status 2 and animal_victim
  // may replace it.
  v.status = 2;
  remove_from_party(v.roster_id);
  release_companions(victim);
  if (attacker != no_attacker) {
    stop_killer(attacker);
    morale_after_kill(attacker);
  }
  // Comes after stop_killer, which resets the killer's destination and drops its route, and so
  // would undo a path planned earlier.
  send_fort_bound_on(attacker);
  lay_down_corpse(victim);
  mark_sprite_cells_dirty(victim);
  free_captor(v);
  switch (v.side) {
    case own: own_victim(victim); break;
    case ally: ally_victim(victim); break;
    case enemy: enemy_victim(victim, attacker); break;
    case animal: animal_victim(victim, attacker); break;
    default: break;
  }
}
