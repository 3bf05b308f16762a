/*
 * Runs the shared table of projectiles from launch to impact. A launch fills a free record with
 * start, target, speed and heading; the world step then moves it, turns it towards its target
 * again and settles the arrival. Rocks take two neighbouring records, shadow first: the shadow
 * travels and crushes, and the rock in the next record is placed above it. Balls, dynamite and
 * rocks that reach their target become finished and keep their record until the renderer has put
 * back the background, while arrows, axes, knives and bones are freed at once.
 */
#include "combat/projectiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/ai_units.h"
#include "combat/cannons.h"
#include "combat/damage.h"
#include "combat/ranged_fire.h"
#include "combat/unit_step.h"
#include "missions/craters.h"
#include "missions/map_triggers.h"
#include "movement/unit_cells.h"
#include "net/cell_messages.h"
#include "net/network.h"
#include "net/word_messages.h"
#include "sound/effect_paths.h"
#include "sound/sound_effects.h"
#include "sound/sound_engine.h"
#include "sound/sound_request_log.h"
#include "ui/mission_end.h"
#include "ui/spoken_notice.h"
#include "world/cell_queries.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

std::array<projectile_record, projectile_slots> projectile_records{};
// Read by launch and again by send_launch, so it must hold the firing cell before spawn_projectile
// is called with trap_arrow.
std::int32_t trap_arrow_cell = 0;

namespace {

using namespace flying;

constexpr int projectile_cell_px = 25;
constexpr std::int32_t depot_cell = 2364, first_depot_cell = 2355;

projectile_record& record(int n) { return projectile_records[std::size_t(n)]; }
using ai::unit;
bool projectile_network_master() { return network_mode != 0 && own_machine_index == 0; }
// True in single play too, unlike projectile_network_master. A slave flies the same records but
// leaves the outcome of arrows and thrown weapons to the master.
bool decides_hits() { return network_mode == 0 || own_machine_index == 0; }

// Written byte by byte, so the saved form does not depend on the machine's byte order: 300 becomes
// 44, 1, 0, 0.
void put32(std::uint8_t* p, std::int32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}
std::int32_t get32(const std::uint8_t* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}

// The kinds a record may hold; others (from a file) are freed.
bool projectile_known_kind(int kind) { return (kind >= ball && kind <= trap_arrow) || kind == finished; }

// The sum is taken in 64 bits so that a coordinate near the 32-bit limit cannot overflow. Callers
// take a negative cell to mean off the map.
std::int32_t box_centre_cell(const projectile_record& p) {
  return cell_at_pixel(std::int64_t(p.x) + 12, std::int64_t(p.y) + 12);
}
std::int32_t clamp32(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// A fresh record: everything the creators do not set is zero.
projectile_record& start_record(int n, int kind, std::int64_t x, std::int64_t y, std::int64_t tx, std::int64_t ty,
                                int speed_cut) {
  projectile_record& p = record(n);
  p = projectile_record{};
  p.kind = std::uint8_t(kind);
  p.x = p.old_x = clamp32(x);
  p.y = p.old_y = clamp32(y);
  p.target_x = clamp32(tx);
  p.target_y = clamp32(ty);
  p.speed_cut = std::uint8_t(speed_cut);
  // Cell and heading are worked out from the coordinates, so they come after them. When start and
  // target share a cell the heading stays 0.
  p.cell = box_centre_cell(p);
  p.changed = 1;
  projectile_heading(p);
  return p;
}

int first_free(int from = 0) {
  for (int n = from; n < projectile_slots; ++n)
    if (record(n).kind == 0) return n;
  return -1;
}

// A target cell as the top-left pixel of its cell; false off the map.
bool cell_pixels(std::int64_t cell, std::int64_t* x, std::int64_t* y) {
  // On a map 100 cells wide, cell 203 gives x = 3 * 25 = 75 and y = 2 * 25 = 50.
  if (map_width <= 0 || !cell_in_map(cell)) return false;
  *x = cell % map_width * projectile_cell_px;
  *y = cell / map_width * projectile_cell_px;
  return true;
}

// Level 7's enemy gunners fire at the depot: at its cells while the
// countdown is 21 or more (or none runs), at its powder once it falls
// below 21, and below 1 the depot is lost. False: no ball.
bool aim_at_the_depot(int cannon) {
  // A negative countdown means none is running; the largest value sends it down the first branch.
  const std::int32_t countdown = mission_countdown < 0 ? INT32_MAX : mission_countdown;
  if (countdown >= 21) {
    set_cannon_aim_cell(cannon, first_depot_cell + random_below(9));
    return true;
  }
  // The aim cell also remembers that the notice was given: once it is the powder's cell, later
  // shots skip the notice.
  if (cannon_aim_cell(cannon) != depot_cell) {
    set_cannon_aim_cell(cannon, depot_cell);
    say_notice(20020, 20021);
  }
  if (countdown < 1) {
    end_mission(1);
    return false;
  }
  return true;
}

// Message 152: kind, source, hit flag and the source unit's target; a
// thrown stick or a trap arrow carries its cell as a fifth word, with the
// cell's bits 16 and up in the first word's high byte.
void send_launch(int kind, int source, int hit_flag) {
  const int target = source >= 0 && source < unit_slots ? unit(source).target_unit : no_unit;
  if (kind == dynamite || kind == trap_arrow) {
    const std::int32_t cell = kind == dynamite ? throw_target_cell : trap_arrow_cell;
    send_word_message(152, 254, {word_with_cell_high(kind, cell), source, hit_flag, target, cell});
  } else {
    send_word_message(152, 254, {kind, source, hit_flag, target});
  }
}

bool launch(int n, int kind, int source) {
  // Indexed by requested kind, which spawn_projectile has checked first. An arrow's 5 turns a
  // straight step of 25 pixels into 20, and dynamite's 10 leaves 15.
  static constexpr int speed_cuts[16] = {0, 0, 5, 7, 5, 10, 0, 5, 5, 5, 7, 2, 0, 0, 0, 0};
  std::int64_t x = 0, y = 0, tx = 0, ty = 0;
  int kept_kind = kind;
  if (kind == ball) {
    if (!cannon_in_use(source)) return false;
    const int crew = cannon_crew(source);
    if (level_number == 7 && network_mode == 0 && crew >= 0 && unit(crew).side == 1 && !aim_at_the_depot(source))
      return false;
    x = std::int64_t(cannon_muzzle_x(source)) * projectile_cell_px;
    y = std::int64_t(cannon_muzzle_y(source)) * projectile_cell_px;
    if (!cell_pixels(cannon_aim_cell(source), &tx, &ty)) return false;
  } else {
    if (source < 0 || source >= unit_slots) return false;
    const unit_record& u = unit(source);
    x = u.x;
    y = u.y;
    if (kind == dynamite) {
      if (!cell_pixels(throw_target_cell, &tx, &ty)) return false;
    } else if (kind == trap_arrow) {
      // The unit is the target here, not the shooter. Its position must be copied before x and y
      // are overwritten with the trap's cell.
      tx = x;
      ty = y;
      if (!cell_pixels(trap_arrow_cell, &x, &y)) return false;
    } else if (kind == cannon_unit_shot) {
      if (!cell_pixels(u.target_cell, &tx, &ty)) return false;
      // From here on the shot is an ordinary ball in flight and on impact; the requested kind
      // still picks the speed cut and lets the unit be stored as source.
      kept_kind = ball;
    } else {
      if (u.target_unit >= unit_slots) return false;
      tx = unit(u.target_unit).x;
      ty = unit(u.target_unit).y;
    }
  }
  projectile_record& p = start_record(n, kept_kind, x, y, tx, ty, speed_cuts[kind]);
  if (kind != ball) p.source = std::int16_t(source);
  return true;
}

// Unit on the cell by the occupancy plane, present; -1 nobody.
int present_occupant(std::int32_t cell) {
  // The plane holds slot + 1, so 8 means slot 7 and 0 means empty. The cell indexes the plane
  // unchecked; callers come here after move_on has ruled out a cell off the map.
  const int o = occupancy_plane[cell];
  if (o == 0 || o > unit_slots || unit(o - 1).status != 0) return -1;
  return o - 1;
}

// Clears the kind and leaves the other fields, because fly and arrive still read the source,
// position, target and hit flag of a record freed in the same step.
void free_record(projectile_record& p) {
  p.kind = 0;
  p.changed = 1;
}

// The rock of a shadow in record n: the next record, while it is one.
projectile_record* rock_of(int n) {
  if (n + 1 >= projectile_slots || record(n + 1).kind != rock) return nullptr;
  return &record(n + 1);
}

// The armed rock in record n springs when a moving unit steps on it.
void trigger_rock_trap(int n) {
  projectile_record& p = record(n);
  // The pair must be intact, with the resting shadow directly before the armed rock.
  if (n == 0 || record(n - 1).kind != resting_shadow || p.x < 0 || p.y < 0) return;
  const std::int32_t at = cell_at_pixel(p.x, p.y);
  if (at < 0) return;
  for (int s = 0; s < std::clamp<std::int32_t>(unit_count, 0, unit_slots); ++s) {
    const unit_record& u = unit(s);
    if (u.status != 0 || u.moving == 0) continue;
    // A unit between cells can cover up to four, so touching the trap with one corner is enough.
    // The lowest slot that does so springs it.
    if (u.cell_tl != at && u.cell_tr != at && u.cell_bl != at && u.cell_br != at) continue;
    p.kind = rock;
    // Both kinds change together. The shadow's record was already passed in this update, so the
    // pair starts rolling on the next one.
    record(n - 1).kind = shadow;
    p.source = record(n - 1).source = std::int16_t(s);
    p.changed = record(n - 1).changed = 1;
    play_fx("FX_ROCKS.WAV");
    return;
  }
}

// One step and the new cell; false when the box left the map (freed).
bool move_on(projectile_record& p) {
  const std::int32_t x = p.x, y = p.y;
  // The position before the step is kept because the renderer restores the background there.
  p.old_x = x;
  p.old_y = y;
  step_projectile(p);
  p.cell = box_centre_cell(p);
  if (p.x != x || p.y != y) p.changed = 1;
  if (p.cell < 0) {
    free_record(p);
    return false;
  }
  return true;
}

// The shadow of a rolling rock crushes whoever it passes over; its rock
// bounces above it.
void roll_shadow(int n) {
  projectile_record& p = record(n);
  projectile_record* r = rock_of(n);
  if (!move_on(p)) {
    if (r != nullptr) free_record(*r);
    return;
  }
  const int v = present_occupant(p.cell);
  if (v >= 0) {
    // Health is set to zero before damage_unit, so the crush kills whatever health the unit had.
    // There is no decides_hits test, so this runs on each machine.
    unit(v).health = 0;
    damage_unit(v, no_attacker);
  }
  if (r == nullptr) return;
  r->old_x = r->x;
  r->old_y = r->y;
  // The rock's source field is its height in pixels above the shadow. From 0 and rising it goes 5,
  // 10, 15, 20, 25, turns above 24, then falls 20, 15, 10, 5, 0 and turns again below 1.
  if (r->bounce == 1) {
    r->source = std::int16_t(r->source - 5);
    if (r->source < 1) r->bounce = 2;
  } else {
    r->source = std::int16_t(std::min(r->source + 5, 32767));
    if (r->source > 24) r->bounce = 1;
  }
  r->x = p.x;
  r->y = clamp32(std::int64_t(p.y) - r->source);
  r->heading = p.heading;
  r->cell = box_centre_cell(*r);
  r->changed = 1;
}

// The crater goes on the target's cell, not where the box happens to be.
void explode(projectile_record& p) {
  if (p.target_x < 0 || p.target_y < 0) return;
  place_crater(p.target_x / projectile_cell_px, p.target_y / projectile_cell_px, true);
}

// The projectile reached its target's cell (a record just freed is tested
// too: an arrow stopped on its target's cell still strikes).
void arrive(int n, bool stopped_dynamite) {
  projectile_record& p = record(n);
  // This call does two jobs: it tests for arrival and, if there is still way to go, sets the
  // heading for the next step. Dropping it would leave the projectile on its first heading.
  if (!projectile_heading(p)) return;
  switch (p.kind) {
    case ball:
      p.kind = finished;
      explode(p);
      // Balls landing close together share one explosion sound: a new one starts when none of the
      // group is playing.
      if (effects_enabled != 0 && sound_group_playing(EXPLOSION_GROUP) == 0)
        play_logged_sound(effect_path("FX_EXPL1.WAV").c_str(), 59, EXPLOSION_GROUP, 0);
      break;
    case dynamite:
      explode(p);
      play_fx("FX_DINA1.WAV");
      p.kind = finished;
      break;
    case shadow:
      // Rock and shadow finish together, so the renderer puts back the background under both.
      if (projectile_record* r = rock_of(n)) r->kind = finished;
      p.kind = finished;
      break;
    case trap_arrow: free_record(p); break;
    default:
      if (stopped_dynamite) break;  // it only explodes
      // The thrower's shot is resolved now, on arrival, with whatever target he has at this
      // moment, not the one stored at launch.
      if (decides_hits() && p.hit_flag != 0 && p.source >= 0 && p.source < std::min(people_count, unit_slots))
        fire_at_target(p.source);
      free_record(p);
      break;
  }
  p.changed = 1;
}

void fly(int n) {
  projectile_record& p = record(n);
  if (!move_on(p)) return;
  if (p.kind == trap_arrow) {
    // A trap arrow strikes whoever stands on the cell it enters and flies on, so it can hit
    // several units, or one unit on successive steps, before its target cell.
    const int v = decides_hits() ? present_occupant(p.cell) : -1;
    if (v >= 0) {
      unit(v).health = std::int16_t(std::max(-32768, unit(v).health - 50));
      damage_unit(v, no_attacker);
    }
    arrive(n, false);
    return;
  }
  bool stopped_dynamite = false;
  // Balls pass over cells that block sight; the other kinds handled here stop. Dynamite goes off
  // where it was stopped, so arrive is told not to treat it as a shot that hit.
  if (p.kind != ball && is_cell_sight_blocking(p.cell)) {
    if (p.kind == dynamite && p.x >= 0 && p.y >= 0) {
      place_crater(p.x / projectile_cell_px, p.y / projectile_cell_px, true);
      stopped_dynamite = true;
    }
    free_record(p);
    // The record is already free, but its source is still intact and names the thrower to alert.
    if (p.source >= 0 && p.source < unit_slots) unit(p.source).alert = 1;
  }
  arrive(n, stopped_dynamite);
}

}  // namespace

// The offsets match the struct's layout and must change together with decode_projectile, or saved
// games no longer load correctly.
void encode_projectile(const projectile_record& p, std::uint8_t* out) {
  out[0] = p.kind;
  for (int i = 0; i < 3; ++i) out[1 + i] = p.spare_1[i];
  put32(out + 4, p.target_x);
  put32(out + 8, p.target_y);
  put32(out + 12, p.x);
  put32(out + 16, p.y);
  put32(out + 20, p.old_x);
  put32(out + 24, p.old_y);
  put32(out + 28, p.heading);
  out[32] = p.drawn;
  out[33] = p.spare_33;
  out[34] = std::uint8_t(std::uint16_t(p.source));
  out[35] = std::uint8_t(std::uint16_t(p.source) >> 8);
  out[36] = p.frame;
  out[37] = p.bounce;
  out[38] = p.speed_cut;
  out[39] = p.spare_39;
  put32(out + 40, p.cell);
  out[44] = p.changed;
  out[45] = p.hit_flag;
  out[46] = p.spare_46[0];
  out[47] = p.spare_46[1];
}

// Values are taken as they come. update_projectiles later frees records with an unknown kind or a
// cell off the map, and step_projectile ignores a heading outside 0 to 15.
void decode_projectile(const std::uint8_t* in, projectile_record& p) {
  p.kind = in[0];
  for (int i = 0; i < 3; ++i) p.spare_1[i] = in[1 + i];
  p.target_x = get32(in + 4);
  p.target_y = get32(in + 8);
  p.x = get32(in + 12);
  p.y = get32(in + 16);
  p.old_x = get32(in + 20);
  p.old_y = get32(in + 24);
  p.heading = get32(in + 28);
  p.drawn = in[32];
  p.spare_33 = in[33];
  p.source = std::int16_t(std::uint16_t(in[34] | in[35] << 8));
  p.frame = in[36];
  p.bounce = in[37];
  p.speed_cut = in[38];
  p.spare_39 = in[39];
  p.cell = get32(in + 40);
  p.changed = in[44];
  p.hit_flag = in[45];
  p.spare_46[0] = in[46];
  p.spare_46[1] = in[47];
}

void clear_projectiles() { projectile_records.fill(projectile_record{}); }

// Fills records from 0 upwards without looking for free ones, so the table must be cleared first.
// Pairs start at 0, 2, up to 98, which makes room for 50 traps.
void create_trap_projectiles() {
  int n = 0;
  for (std::int32_t c = 0; c < plane_cell_capacity && c < map_cell_count; ++c) {
    map_trigger* t = trigger_at_cell(c);
    if (t == nullptr) continue;
    if (t->type == 1) {
      t->counter = std::int8_t(random_below(19));
    } else if (t->type == 8) {
      if (n + 1 >= projectile_slots) continue;  // a pair needs two records
      std::int64_t x = 0, y = 0, tx = 0, ty = 0;
      cell_pixels(c, &x, &y);
      const std::int64_t target = t->cell + (level_number == 5 ? 6 : 0);
      // A target off the map falls back to the trap's own cell, so the rock has nowhere to roll.
      if (!cell_pixels(target, &tx, &ty)) {
        tx = x;
        ty = y;
      }
      start_record(n, resting_shadow, x, y, tx, ty, 5);
      start_record(n + 1, armed_rock, x, y, tx, ty, 5).bounce = 2;
      if (level_number == 5) t->type = 0;
      // With its cell cleared, the trap lives on in the two records alone.
      clear_trigger_cell(c);
      n += 2;
    }
  }
}

bool spawn_projectile(int kind, int source, int hit_flag) {
  const bool known = (kind >= ball && kind <= dynamite) || kind == bone || kind == trap_arrow ||
                     kind == cannon_unit_shot;
  if (!known) return false;
  const int n = first_free();
  if (n < 0 || !launch(n, kind, source)) return false;
  // Set after launch, because start_record zeroes the whole record.
  record(n).hit_flag = std::uint8_t(hit_flag != 0 ? 1 : 0);
  // The others are told after a successful launch, and get the requested kind, so a cannon unit's
  // shot goes out as 12 and not as a ball.
  if (projectile_network_master()) send_launch(kind, source, hit_flag);
  return true;
}

void spawn_falling_rocks(int trigger, int unit_slot) {
  const map_trigger* t = trigger_entry(trigger);
  if (t == nullptr || unit_slot < 0 || unit_slot >= unit_slots) return;
  // The pair needs two free neighbours. With record 3 free, 4 taken, and 5 and 6 free, the search
  // settles on 5; a free last record is no use.
  int n = first_free();
  while (n >= 0 && (n + 1 >= projectile_slots || record(n + 1).kind != 0)) n = first_free(n + 1);
  if (n < 0) return;
  std::int64_t x = 0, y = 0;
  if (!cell_pixels(t->cell, &x, &y)) return;
  const unit_record& u = unit(unit_slot);
  // The target is the cell under the unit's centre at this moment. It is not updated, so a unit
  // that walks on can escape.
  std::int64_t tx = 0, ty = 0;
  if (!cell_pixels(cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12), &tx, &ty)) return;
  const projectile_record& s = start_record(n, shadow, x, y, tx, ty, 1);
  start_record(n + 1, rock, x, y, tx, ty, 1).bounce = 2;
  record(n + 1).heading = s.heading;
}

void update_projectiles() {
  note_call("update_projectiles");  // the world step's order is tested
  // Ascending order matters: a shadow is handled before the rock in the next record, which it has
  // then already moved, finished or freed.
  for (int n = 0; n < projectile_slots; ++n) {
    projectile_record& p = record(n);
    if (p.kind == 0 || p.kind == finished) continue;
    if (!projectile_known_kind(p.kind)) {
      free_record(p);
      continue;
    }
    if (p.kind == rock) {
      // Moved by its shadow; a rock whose shadow is gone goes too.
      if (n == 0 || record(n - 1).kind != shadow) free_record(p);
      continue;
    }
    // The occupancy plane is indexed by cell further on, so a record off the map is dropped before
    // it moves.
    if (p.cell < 0 || !cell_in_map(p.cell)) {
      free_record(p);
      continue;
    }
    switch (p.kind) {
      case armed_rock: trigger_rock_trap(n); break;
      case resting_shadow: break;
      case shadow:
        roll_shadow(n);
        // Also turns the shadow towards its target for the next step; if roll_shadow has just
        // freed it, nothing is left to strike.
        arrive(n, false);
        break;
      default: fly(n); break;
    }
  }
}

bool projectile_heading(projectile_record& p) {
  const std::int64_t x = p.x, y = p.y, tx = p.target_x, ty = p.target_y;
  // Whole cells are compared, so a box anywhere in the target's cell has arrived and its heading
  // is left alone.
  if (x / projectile_cell_px == tx / projectile_cell_px && y / projectile_cell_px == ty / projectile_cell_px)
    return true;
  if (tx == x) {
    p.heading = ty < y ? 8 : 0;
  } else if (ty == y) {
    p.heading = tx < x ? 4 : 12;
  } else {
    // The differences are position minus target, so a negative dx means the target lies east. From
    // 100, 100 to 300, 150 they are -200 and -50: more east than south, heading 13.
    const std::int64_t dx = x - tx, dy = y - ty, ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax == ay) {
      p.heading = dx < 0 ? (dy < 0 ? 14 : 10) : (dy > 0 ? 6 : 2);
    } else if (dx < 0 && dy < 0) {
      p.heading = ay > ax ? 15 : 13;
    } else if (dx < 0) {
      p.heading = ax < ay ? 9 : 11;
    } else if (dy < 0) {
      p.heading = ax < ay ? 1 : 3;
    } else {
      p.heading = ax < ay ? 7 : 5;
    }
  }
  return false;
}

void step_projectile(projectile_record& p) {
  // Steps along the 16 headings: x, y and the full length of each (25 on
  // the axes, 18 and 10 between).
  static constexpr int steps[16][2] = {{0, 25},    {-10, 18},  {-18, 18}, {-18, 10}, {-25, 0},  {-18, -10},
                                       {-18, -18}, {-10, -18}, {0, -25},  {10, -18}, {18, -18}, {18, -10},
                                       {25, 0},    {18, 10},   {18, 18},  {10, 18}};
  if (p.heading < 0 || p.heading > 15) return;  // a heading no step has
  // The shortest slanted part is 10, so a cut of at most 10 can bring it to zero but never reverse
  // it. Dynamite on heading 13 moves 8 across and 0 down.
  const int cut = std::min<int>(p.speed_cut, 10);
  const auto advance = [cut](std::int32_t at, int full, std::int32_t target) {
    if (full == 0) return at;
    const std::int64_t step = full > 0 ? full - cut : full + cut;
    const std::int64_t next = std::int64_t(at) + step;
    // Stops an axis that would pass its target: from 90 with step 20 and target 100 it lands on
    // 100. An axis already beyond its target moves on unchecked.
    if ((step > 0 && at <= target && next > target) || (step < 0 && at >= target && next < target)) return target;
    return clamp32(next);
  };
  p.x = advance(p.x, steps[p.heading][0], p.target_x);
  p.y = advance(p.y, steps[p.heading][1], p.target_y);
}
