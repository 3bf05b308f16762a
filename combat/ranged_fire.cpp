/*
 * Resolves a shot from trigger to wound. fire_at_target picks the route: the blunderbuss hurts its
 * whole cone without a roll, other weapons that are not thrown first pass a misfire and a line of
 * sight test, and the rest go straight to the roll. The roll yields a cell, not a victim, and
 * strike_cell hurts whoever stands there, so a miss can wound a bystander. Health is lowered first
 * and damage_unit called afterwards, because that call is given no amount. Results of
 * line_of_sight arrive in the globals sight_stop_cell and sight_cover, which are read right after
 * it.
 */
#include "combat/ranged_fire.h"

#include <algorithm>
#include <array>
#include <climits>

#include "combat/ai_units.h"
#include "combat/blows.h"
#include "combat/carried_items.h"
#include "combat/damage.h"
#include "combat/equipment_bits.h"
#include "combat/line_of_sight.h"
#include "combat/unit_voices.h"
#include "missions/trigger_objects.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "net/cell_messages.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "ui/string_notice.h"
#include "view/overlay_animation.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int shot_mark = 104;
constexpr int shot_line = 7, wounded_line = 6, near_miss_line = 11;

using ai::unit;
bool firearm(int kind) { return kind == weapon::pistol || kind == weapon::musket; }
bool thrown(int kind) {
  return kind == weapon::axe || kind == weapon::thrown || kind == weapon::bow || kind == weapon::bone;
}
// Adding 12 pixels picks the cell nearest to the unit's corner: x 37 counts as column 1 (49 / 25),
// x 40 as column 2 (52 / 25).
std::int32_t centre_cell(const unit_record& u) {
  return cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12);
}

// The base chance by weapon kind and d, the shot distance in quarter cells.
int base_chance(const unit_record& s, int d) {
  // A pistol at 5 cells has d 20 and so 100 - 60 = 40; a bow at the same distance has 45 - 10 =
  // 35. Far shots fall below zero, as a pistol does at 16 cells: 60 - 64 = -4.
  switch (s.weapon_kind) {
    case weapon::axe: return d < 5 ? 90 : d < 9 ? 80 : d < 13 ? 70 : 50;
    case weapon::thrown:
    case weapon::bone: return d < 5 ? 90 : d < 11 ? 90 - 2 * d : d < 16 ? 100 - 3 * d : 60 - d;
    case weapon::pistol: return d < 5 ? 90 : d < 17 ? 90 - 2 * d : d < 25 ? 100 - 3 * d : 60 - d;
    case weapon::musket:
      return (d < 3    ? 90
              : d < 11 ? 90 - 2 * d
              : d < 21 ? 100 - 3 * d
                       : 60 - d) +
             ((s.equip_bits & equip::musket_precision) ? 20 : 0);
    case weapon::bow:
      return (d < 3    ? 90
              : d < 7  ? 78 - 2 * d
              : d < 19 ? 63 - d
                       : 45 - d / 2) +
             ((s.equip_bits & equip::bow_precision) ? 20 : 0);
    // Since real chances may be negative, "none" needs a value of its own, and hit_chance must
    // test for it before subtracting anything, or the sum would overflow.
    default: return INT_MIN;  // no chance: the shot misses
  }
}

// The cell is explored, seen and inside the view's cells.
bool seen_in_view(std::int32_t c) {
  // The redraw mark is taken off first, so a cell waiting to be redrawn is judged by its
  // underlying visibility.
  const int fog = visibility_plane[c] >= redraw_mark ? visibility_plane[c] - redraw_mark : visibility_plane[c];
  if (fog == 0 || sight_owner_plane[c] == 0) return false;
  const std::int64_t col = c % map_width, row = c / map_width;
  return col >= scroll_x && col < std::int64_t(scroll_x) + view_cols && row >= scroll_y &&
         row < std::int64_t(scroll_y) + view_rows;
}

void mark_struck_cell(std::int32_t c) {
  // Adding 71 moves the value out of 2 to 70, so a second strike does not add again: 5 becomes 76
  // and stays there.
  if (visibility_plane[c] >= 2 && visibility_plane[c] <= 70)
    visibility_plane[c] = std::uint8_t(visibility_plane[c] + 71);
}

// The present unit the occupancy plane names on the cell, -1 nobody.
int occupant(std::int32_t c) {
  // The plane holds slot plus one, with 0 for an empty cell; numbers beyond the table are no unit.
  const int o = occupancy_plane[c];
  if (o == 0 || o > unit_slots || unit(o - 1).status != 0) return -1;
  return o - 1;
}

// A shot that struck an empty cell in view leaves its mark.
void mark_missed_cell(int s, std::int32_t c) {
  overlay_plane[c] = shot_mark;
  overlay_animation_active = 1;  // the mark animates and clears itself
  draw_overlay_cell(c);
  if (firearm(unit(s).weapon_kind)) play_ricochet_sound(c);
  if (network_mode != 0) send_overlay_mark(shot_mark, c);
  mark_struck_cell(c);
  const int t = unit(s).target_unit;
  if (one_chance_in(10) && t < unit_slots) say_unit_line(t, near_miss_line);
}

// Returns the amount for the caller to subtract and writes to the victim only on the fatal roll,
// which sets health to 0. The weapon's extras still count after that roll and push the health
// below zero.
int shot_damage(const unit_record& s, unit_record& v) {
  const int kind = s.weapon_kind;
  if (kind == weapon::pistol && s.sprite_code == 32 && !(s.equip_bits & equip::silver_pistol)) return 0;
  const bool musket = kind == weapon::musket;
  // Rolls 0 to 2 are fatal, 3 to 29 strong and 30 to 99 ordinary. An ordinary roll gives a musket
  // 200 and the others 100, which the weapon then changes: an axe without its bonus ends at 1100,
  // a plain bow at 50.
  const int roll = random_below(100);
  int damage = 0;
  if (roll < 3) v.health = 0;
  else damage = roll < 30 ? (musket ? 500 : 250) : (musket ? 200 : 100);
  switch (kind) {
    case weapon::axe: damage += (s.equip_bits & equip::axe_damage) ? 1250 : 1000; break;
    case weapon::thrown:
    case weapon::bone: damage /= 2; break;
    case weapon::pistol:
      if (s.sprite_code == 32) damage += 100;  // with the silver pistol
      if (s.sprite_code == 44) damage += 250;
      if (s.equip_bits & equip::shot_damage) damage += 250;
      break;
    case weapon::musket:
      if (s.equip_bits & equip::shot_damage) damage += 250;
      break;
    case weapon::bow: damage = damage / 2 + ((s.equip_bits & equip::bow_damage) ? 100 : 0); break;
    default: break;
  }
  if (s.order_code == 49) damage += 50 + random_below(50);  // an aimed volley
  return damage;
}

// The unit on the struck cell takes the shot.
void hit_unit(int s, int v, std::int32_t c, bool in_view) {
  if (v == s) return;  // a shooter never hits itself
  unit_record& shooter = unit(s);
  unit_record& victim = unit(v);
  if (in_view) {
    mark_hurt(victim);
    mark_struck_cell(c);
  }
  if (shooter.sprite_code == 32 && victim.side == 0 && (victim.level_flag_c & 1) &&
      has_item(v, combat_item::silver_cross, 0)) {
    show_string_notice(20010, 20007);
    victim.level_flag_c = 1;
  }
  // This must be finished before the next line reads the health, because a fatal roll sets it to 0
  // inside the call.
  const int damage = shot_damage(shooter, victim);
  // The subtraction is done as int and clamped, since a heavy blow on a very low health would not
  // fit the 16-bit field.
  victim.health = std::int16_t(std::clamp(int(victim.health) - damage, -32768, 32767));
  voice_blow(s, v, shot_line, wounded_line);
  damage_unit(v, s);
}

// The view decides what is shown, not who is hurt: outside it an occupant still takes the shot,
// but an empty cell gets no mark. The cell is checked first because miss_cell can give -1.
void strike_cell(int s, std::int32_t c) {
  if (map_width <= 0 || !cell_in_map(c)) return;
  const int v = occupant(c);
  if (!seen_in_view(c)) {
    if (v >= 0) hit_unit(s, v, c, false);
    return;
  }
  if (v < 0) mark_missed_cell(s, c);
  else hit_unit(s, v, c, true);
}

// The thrown axe lies where it struck and its thrower goes to fetch it;
// false when the thrower had no axe left to throw.
bool lay_down_axe(int s, std::int32_t c) {
  // The last argument 1 takes the axe out of the inventory, which is why it is given back below
  // when no cell has room.
  if (!has_item(s, combat_item::axe, 1)) return false;
  const int placed = drop_item_near(combat_item::axe, c, s, 1);
  if (placed == 0) {
    give_item(s, combat_item::axe, 1);  // nowhere to lie: the thrower keeps it
    return true;
  }
  if (network_mode != 0) send_item_placed(combat_item::axe, placed - 1, s);
  unit(s).action = 2;
  // The planner reads its goal from this global, so it is set before the call; the result of
  // drop_item_near is the cell plus one.
  path_target_cell = placed - 1;
  plan_unit_path(s);
  return true;
}

}  // namespace

// Adds up bonuses and penalties without limiting the sum, so the result may be below 0 or above
// 100. For example, a pistol at 3 cells starts at 90 - 24 = 66, spectacles make it 76, cover 56,
// and a skill difference of 50 adds 5: 61.
int hit_chance(int s, int t, bool line_cover) {
  if (s < 0 || s >= unit_slots || t < 0 || t >= unit_slots) return 0;
  const unit_record& a = unit(s);
  const unit_record& b = unit(t);
  int h = base_chance(a, a.approach_state * 4);
  if (h == INT_MIN) return 0;
  if (b.equip_bits & equip::rabbit_foot) h -= 20;
  if (a.equip_bits & equip::spectacles) h += 10;
  if (a.order_code == 49) h += 20;
  // The penalty applies only when the target's tile class is nonzero and the shooter's is 0; a
  // shooter on such a tile himself loses nothing.
  if (tile_class_of_cell(centre_cell(b)) != 0 && tile_class_of_cell(centre_cell(a)) == 0) h -= 20;
  if (line_cover) h -= 20;
  if (a.order_target2 == 1) h += 5;
  if (a.order_target2 == 2) h += 10;
  // A smaller difference is better: up to 20 gives 15, up to 40 gives 10, up to 60 gives 5, 61 to
  // 80 nothing, and above 80 costs 20.
  const int e = a.shooting_store - a.shooting_training;
  h += e < 21 ? 15 : e < 41 ? 10 : e < 61 ? 5 : e > 80 ? -20 : 0;
  // With a maximum of 1000, health 249 costs 40, 250 to 499 costs 20, and 500 or more nothing.
  if (a.health < a.max_health / 4) h -= 40;
  else if (a.health < a.max_health / 2) h -= 20;
  return h;
}

bool misfire_check(int s) {
  if (s < 0 || s >= unit_slots || random_below(100) >= 5) return false;
  unit_record& u = unit(s);
  // The loss is drawn from 0 to 9, so a misfire may cost no health, yet the shot is still spent.
  u.health = std::int16_t(std::max(-32768, u.health - random_below(10)));
  damage_unit(s, no_attacker);
  return true;
}

std::int32_t miss_cell(int t) {
  if (t < 0 || t >= unit_slots) return -1;
  const unit_record& u = unit(t);
  const std::int64_t x = u.x, y = u.y;
  switch (random_below(3)) {
    case 0: return cell_at_pixel(x, y - 25);
    case 1: return cell_at_pixel(x - 25, y);
    // 24 reaches the unit's right edge and 25 the cell beyond: from x 60 that is pixel 109, column
    // 4, while the unit covers columns 2 and 3.
    default: return cell_at_pixel(x + 24 + 25, y);
  }
}

namespace {

// The blunderbuss's cone before the shooter by its facing: cells from its
// top-left cell (y grows downward).
struct cone {
  // The diagonal cones fill six of the eight places. The loop must stop at this count, as the
  // unused places are (0, 0), the shooter's own cell.
  int cells;
  std::array<std::array<int, 2>, 8> at;
};
const cone& cone_of(int facing) {
  static constexpr cone south{8, {{{0, 1}, {-1, 2}, {0, 2}, {1, 2}, {-2, 3}, {-1, 3}, {0, 3}, {1, 3}}}};
  static constexpr cone south_west{6, {{{-1, 1}, {-2, 1}, {-3, 1}, {-1, 2}, {-2, 2}, {-1, 3}}}};
  static constexpr cone west{8, {{{-1, 0}, {-2, -1}, {-2, 0}, {-2, 1}, {-3, -2}, {-3, -1}, {-3, 0}, {-3, 1}}}};
  static constexpr cone north_west{6, {{{-1, -1}, {-2, -1}, {-3, -1}, {-1, -2}, {-2, -2}, {-1, -3}}}};
  static constexpr cone north{8, {{{0, -1}, {-1, -2}, {0, -2}, {1, -2}, {-2, -3}, {-1, -3}, {0, -3}, {1, -3}}}};
  static constexpr cone north_east{6, {{{1, -1}, {2, -1}, {3, -1}, {1, -2}, {2, -2}, {1, -3}}}};
  static constexpr cone east{8, {{{1, 0}, {2, 1}, {2, 0}, {2, -1}, {3, 2}, {3, 1}, {3, 0}, {3, -1}}}};
  static constexpr cone south_east{6, {{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}}}};
  static constexpr const cone* by_facing[16] = {&south, &south_west, &south_west, &south_west,
                                                &west,  &north_west, &north_west, &north_west,
                                                &north, &north_east, &north_east, &north_east,
                                                &east,  &south_east, &south_east, &south_east};
  // The mask keeps the index within the 16 entries. Straight cones serve one facing each, 0, 4, 8
  // and 12, and the three facings between them share a diagonal one.
  return *by_facing[facing & 15];
}

}  // namespace

void blunderbuss_spread(int s) {
  if (s < 0 || s >= unit_slots) return;
  const unit_record& u = unit(s);
  // Division rounds toward zero, so without this test x -10 would pass for column 0.
  if (u.x < 0 || u.y < 0) return;
  const cone& spread = cone_of(u.facing);
  const std::int64_t x0 = u.x / 25, y0 = u.y / 25;
  for (int i = 0; i < spread.cells; ++i) {
    const std::int64_t x = x0 + spread.at[std::size_t(i)][0], y = y0 + spread.at[std::size_t(i)][1];
    if (x < 0 || y < 0 || x >= map_width || y >= map_height) continue;
    const int v = occupant(std::int32_t(y * map_width + x));
    if (v < 0) continue;
    unit_record& victim = unit(v);
    // Half of the maximum, not of what is left: a victim with a maximum of 300 loses 150 each
    // time, whatever its present health.
    victim.health = std::int16_t(std::max(-32768, victim.health - victim.max_health / 2));
    damage_unit(v, s);
  }
}

void fire_at_target(int s) {
  if (s < 0 || s >= unit_slots || map_width <= 0) return;
  unit_record& u = unit(s);
  const int t = u.target_unit;
  if (t >= unit_slots) return;
  const int kind = u.weapon_kind;
  if (kind == weapon::blunderbuss) {
    blunderbuss_spread(s);
    return;
  }
  bool line_cover = false;
  if (!thrown(kind)) {
    if (misfire_check(s)) return;
    if (!line_of_sight(s, t)) {
      if (firearm(kind)) play_ricochet_sound(sight_stop_cell);
      u.alert = 1;
      // A blocked shot hits whatever stands where the line stopped, with no chance roll and no
      // gain in aim.
      strike_cell(s, sight_stop_cell);
      return;
    }
    line_cover = sight_cover != 0;
  }
  int h = hit_chance(s, t, line_cover);
  // Raised after the chance was taken, so the first shot has no aim bonus, the second 5 and later
  // ones 10.
  if (u.order_target2 < 2) ++u.order_target2;  // aimed shots at this target
  const int roll = random_below(100);
  if (u.roster_id > 43) h /= 2;
  // The roll runs from 0 to 99, so a chance of 61 hits on 0 to 60; zero or less misses every time.
  const std::int32_t c = roll < h ? centre_cell(unit(t)) : miss_cell(t);
  // The axe is laid on the struck cell, hit or miss, before the blow; a thrower without one
  // strikes nothing.
  if (kind == weapon::axe && !lay_down_axe(s, c)) return;
  strike_cell(s, c);
}
