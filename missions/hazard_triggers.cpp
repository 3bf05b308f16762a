// The hazards that move, hurt, call or spawn: forced walks, the guard bear,
// snakes, springs, deep water, the twig alarm, one-shot cells, oil, hiding
// holes, whirlpools, wells, arrow and rock traps and the rising monster.
#include <cstdlib>

#include "combat/damage.h"
#include "combat/projectiles.h"
#include "missions/scripted_speech.h"
#include "missions/trigger_handlers.h"
#include "missions/trigger_steps.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "sound/sound_effects.h"
#include "ui/message_window.h"
#include "view/view_state.h"
#include "world/caves.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int bear_type = 19;
constexpr int guarding_task = 2;
constexpr int cave_whirlpool_level = 6;

map_trigger& entry(int t) { return map_triggers[std::size_t(t)]; }
unit_record& unit_of(int unit) { return unit_table[std::size_t(unit)]; }
// Counts are held to 0..unit_slots, so the slot loops below cannot index past unit_table, and a
// negative count gives an empty loop.
int bounded(std::int32_t n) { return n < 0 ? 0 : n > unit_slots ? unit_slots : n; }

// The unit goes for the walker: approach, task 1, planned to its cell.
void send_after(int chaser, int walker) {
  unit_record& c = unit_of(chaser);
  c.action = 4;
  c.task = 1;
  c.target_unit = std::uint8_t(walker);
  c.target_cell = unit_of(walker).cell;
  // The goal goes through the shared path_target_cell, so it is written before the planner is
  // called.
  path_target_cell = c.target_cell;
  plan_follower_path(chaser);
}

}  // namespace

// Here the entry's own cell is the destination, so the plane is cleared at the walker's cell
// instead. Other cells that name the same entry stay armed.
bool forced_walk_trigger(int t, int unit) {
  unit_record& u = unit_of(unit);
  clear_trigger_cell(u.cell);
  u.action = 10;
  u.selected = 0;
  u.anim_counter = 0;
  path_target_cell = entry(t).cell;
  plan_unit_path(unit);
  return false;
}

// Picks the guarding bear nearest by the sum of the x and y distances. The trigger is cleared
// first, so it is spent even when no bear answers; the walker is held only if one does.
bool guard_bear_trigger(int t, int unit) {
  clear_trigger_cell(entry(t).cell);
  const unit_record& walker = unit_of(unit);
  int bear = -1;
  long long best = 0;
  for (int s = bounded(people_count); s < bounded(unit_count); ++s) {
    const unit_record& b = unit_of(s);
    if (s == unit || b.status != 0 || b.sprite_code != bear_type || b.task != guarding_task) continue;
    const long long d = std::llabs((long long)b.x - walker.x) + std::llabs((long long)b.y - walker.y);
    // On equal distances the later slot wins: with 96, 64 and 64 the third bear is sent.
    if (bear < 0 || d <= best) {
      bear = s;
      best = d;
    }
  }
  if (bear < 0) return false;
  unit_of(unit).anim_counter = 0;
  send_after(bear, unit);
  return true;
}

bool snake_trigger(int, int unit) {
  unit_record& u = unit_of(unit);
  // level_flag_a marks the unit as bitten, so standing on the cell does not wound it again each
  // step. The trigger itself stays for other units.
  if (u.level_flag_a == 0) {
    wound_unit(unit, 50);
    u.level_flag_a = 1;
  }
  return false;
}

bool spring_trigger(int, int unit) {
  unit_record& u = unit_of(unit);
  if (u.health != u.max_health) {
    // Adds half the maximum, capped at the maximum: with a maximum of 100, health 30 becomes 80
    // and health 70 becomes 100.
    const int healed = u.health + u.max_health / 2;
    u.health = std::int16_t(healed > u.max_health ? u.max_health : healed);
  }
  return false;
}

bool deep_water_trigger(int t, int unit) {
  unit_record& u = unit_of(unit);
  const std::int32_t anchor = entry(t).cell;
  // A unit already in action 12 is passed over, otherwise each step would set sink_depth back to
  // 0. The anchor is checked because its pixel position and the unit's cell are taken from it.
  if (u.action == 12 || !cell_in_map(anchor)) return false;
  u.skill_active[10] = 3;  // sinking: the drowning follows from the water state
  u.action = 12;
  u.sink_depth = 0;
  u.dest_x = cell_pixel_x(anchor);
  u.dest_y = cell_pixel_y(anchor);
  u.cell = anchor;
  return true;
}

bool twig_alarm_trigger(int t, int unit) {
  clear_trigger_cell(entry(t).cell);
  play_fx("FX_SNAP.WAV");
  for (int s = bounded(first_npc_slot); s < bounded(people_count); ++s) {
    unit_record& n = unit_of(s);
    // Only those still waiting are woken. Clearing ambush_wait keeps a later alarm from sending
    // them again.
    if (n.status != 0 || n.ambush_wait == 0) continue;
    n.ambush_wait = 0;
    n.anim_counter = 0;
    unit_of(unit).anim_counter = 0;
    send_after(s, unit);
  }
  return true;
}

bool one_shot_erase_trigger(int t, int) {
  clear_trigger_cell(entry(t).cell);
  return false;
}

bool oil_barrel_trigger(int t, int) {
  map_trigger& e = entry(t);
  // From 0 the counter holds the unit for four calls (1 to 4). The fifth reaches 5, is put back to
  // 4 and lets the unit go, as does every later call, so the signed byte cannot overflow.
  e.counter = std::int8_t(e.counter + 1);
  if (e.counter < 5) return true;
  e.counter = 4;
  return false;
}

bool hiding_hole_trigger(int t, int unit) {
  map_trigger& e = entry(t);
  if (unit_of(unit).side != 0 || e.counter != 0) return false;
  // Set before the search, so the hole is used up even if nobody can rise from it.
  e.counter = 1;
  // The rising one stands one cell right of the hole; off the map nothing rises.
  if (!cell_in_map(e.cell) || e.cell % map_width + 1 >= map_width) return true;
  const std::int32_t x = e.cell % map_width + 1, y = e.cell / map_width;
  // The first side 1 person whose status is not 0 is set up anew in its own slot, so no new slot
  // is needed.
  for (int s = 0; s < bounded(people_count); ++s) {
    const unit_record& n = unit_of(s);
    if (n.side != 1 || n.status == 0) continue;
    init_character(s, 1, 1);
    place_unit(s, x, y, 8);
    unit_of(s).sink_depth = 25;
    set_occupant(e, s);
    break;
  }
  return true;
}

bool whirlpool_trigger(int t, int unit) {
  unit_record& u = unit_of(unit);
  if (u.side == 2) return false;
  // A unit still recovering from a sweep is left alone, and not recorded:
  // the whirl stays free for the others.
  if (unit_side_records[std::size_t(unit)].pending_skill != 0) return false;
  map_trigger& e = entry(t);
  // Read before claim_trigger, because afterwards a new arrival could not be told from the unit
  // already held.
  const bool first_contact = has_no_occupant(e);
  if (!claim_trigger(e, unit)) return false;
  if (first_contact) {
    e.counter = 0;
    centre_unit(unit);
    u.selected = 0;
    realign_view_origin();
    stop_unit(unit);
    return true;
  }
  if (e.counter != 0) {
    stop_unit(unit);  // waits for the whirl to come round
    return true;
  }
  // Released before the outcomes below split, so the whirl is free again whichever one follows.
  set_occupant(e, -1);
  if (level_number == cave_whirlpool_level) {
    cave_entrance_cell = u.cell;
    prompt_subject = std::uint8_t(unit);
    switch_cave_map();
    return true;
  }
  const std::int32_t anchor = e.cell;
  // A unit already on the anchor has nowhere to be swept to and dies; one elsewhere is carried to
  // the anchor.
  if (u.cell == anchor || !cell_in_map(anchor)) {
    kill_unit(unit);
    return true;
  }
  // The old cell must be marked before u.cell changes below.
  mark_cell_for_redraw(u.cell);
  // Position, destination and step target are all set alike, so no earlier movement is left to
  // pull the unit back.
  u.x = u.dest_x = u.step_x = cell_pixel_x(anchor);
  u.y = u.dest_y = u.step_y = cell_pixel_y(anchor);
  u.cell = anchor;
  u.action = 0;
  u.status_icon = 0;  // a carried flag is lost in the water
  update_unit_cells(unit);
  // This is the value the check at the top looks for: until it is cleared, the whirl cannot take
  // the unit again.
  unit_side_records[std::size_t(unit)].pending_skill = 32;
  if (u.status == 0) {
    u.health = std::int16_t(u.health / 2);
    damage_unit(unit, 201);
  }
  return true;
}

bool burning_oil_trigger(int, int unit) {
  wound_unit(unit, 10);
  return false;
}

bool well_trigger(int t, int unit) {
  unit_record& u = unit_of(unit);
  // The kill does not depend on the anchor; a valid anchor only decides where the unit lies
  // afterwards.
  kill_unit(unit);
  const std::int32_t anchor = entry(t).cell;
  if (cell_in_map(anchor)) {
    u.cell = anchor;
    u.x = cell_pixel_x(anchor);
    u.y = cell_pixel_y(anchor);
  }
  if (u.side == 0) show_line_text(20963, 20964);
  return false;
}

bool arrow_trap_trigger(int t, int unit) {
  map_trigger& e = entry(t);
  // Fires in phase 0 only, and the phase runs 0 to 9, so one arrow flies in ten calls. The phase
  // belongs to the entry, so units on its cells share it.
  if (e.aux == 0) {
    trap_arrow_cell = e.cell;
    spawn_projectile(11, unit, 1);
    play_fx("FX_ARRW2.WAV");
  }
  e.aux = std::int8_t(e.aux >= 9 ? 0 : e.aux + 1);
  return false;
}

bool rock_fall_trigger(int t, int unit) {
  unit_record& u = unit_of(unit);
  // Side 1 passes without using up the trap. For others just the cell stepped on is cleared, not
  // the entry's anchor.
  if (u.side == 1) return false;
  play_fx("FX_ROCKS.WAV");
  spawn_falling_rocks(t, unit);
  clear_trigger_cell(u.cell);
  return false;
}

bool rising_monster_trigger(int t, int unit) {
  const int side = unit_of(unit).side;
  if (side == 1 || side == 2) return false;
  map_trigger& e = entry(t);
  // Only stage 0 is moved on, so a second visitor cannot set a later stage back.
  if (e.aux == 0) e.aux = 1;
  return false;
}
