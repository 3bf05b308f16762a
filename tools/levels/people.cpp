/*
 * Fills unit table slots with people and animals for generated levels. Enemies, allies and joiners
 * all go through person, which sets up the character, places it and grows the counts; each helper
 * then overwrites the fields that make its kind, and patrol does the same on top of enemy. That
 * order matters, as the later writes replace what the set-up left.
 */
#include "tools/levels/people.h"

#include <algorithm>
#include <cstdio>

#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace gen {

namespace {

void set_at_rest(unit_record& u) {
  u.target_cell = u.cell;
  u.target_unit = no_unit;
}

}  // namespace

// Counts only grow, so slots may be filled in any order: slot 104 raises unit_count to at least
// 105 and leaves people_count alone.
void take_slot(int slot) {
  if (slot < 100) people_count = std::max(people_count, slot + 1);
  unit_count = std::max(unit_count, slot + 1);
}

unit_record& person(int slot, int x, int y, int char_class, int roster_side, int side, int facing) {
  init_character(slot, char_class, roster_side);
  place_unit(slot, x, y, facing);
  unit_record& u = unit_table[std::size_t(slot)];
  u.side = std::uint8_t(side);
  take_slot(slot);
  return u;
}

unit_record& enemy(int slot, int x, int y, int char_class, int facing) {
  // The roster side is the opposite of the player's: 1 when local_side() is 0, and 0 when it is 1.
  unit_record& u = person(slot, x, y, char_class, 1 - local_side(), 1, facing);
  u.task = 1;
  set_at_rest(u);
  u.needs_update = 1;
  return u;
}

unit_record& ally(int slot, int x, int y, int char_class, standing how) {
  unit_record& u = person(slot, x, y, char_class, local_side(), 3, how.facing);
  if (how.at_rest) set_at_rest(u);
  return u;
}

unit_record& joiner(int slot, int x, int y, int char_class, int roster_id, standing how) {
  party_count = std::max(party_count, slot + 1);
  unit_record& u = person(slot, x, y, char_class, local_side(), 0, how.facing);
  if (roster_id >= 0) {
    u.roster_id = std::uint8_t(roster_id);
    u.campaign_status = 1;
    // The hero's own name, as his roster file has it: the briefing's list
    // of those the party will need reads it from the level file.
    const char* hero = res::find_string(20397 + roster_id);
    // The name is cut to 19 characters, and a missing string gives "?".
    std::snprintf(u.name, sizeof u.name, "%.19s", hero ? hero : "?");
  }
  u.task = 53;
  if (how.at_rest) set_at_rest(u);
  return u;
}

void animal(int slot, int x, int y, int sprite_code) {
  create_staying_animal(slot, sprite_code, x, y);
  take_slot(slot);
}

unit_record& patrol(int slot, int char_class, std::initializer_list<point> points) {
  // The list must hold at least one point, since the first is read unchecked.
  const point first = *points.begin();
  unit_record& u = enemy(slot, first.x, first.y, char_class);
  u.task = 2;
  // Holds the number of points, capped at patrol_point_slots; the loop below drops the points
  // beyond that.
  u.patrol_state = std::uint8_t(std::min<std::size_t>(points.size(), patrol_point_slots));
  int k = 0;
  for (const point& p : points)
    if (k < patrol_point_slots) u.patrol_points[k++].cell = cell_of(p.x, p.y);
  u.target_cell = u.patrol_points[0].cell;
  return u;
}

}  // namespace gen
