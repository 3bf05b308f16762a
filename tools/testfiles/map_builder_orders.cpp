/*
 * Places animals, named people and crewed boats in the shared unit and boat tables. Links are
 * written at both ends: a tamed animal and its hero through their skill bytes, a boat and its crew
 * through the crew list and each unit's record. A hero or crew number outside the unit slots links
 * nothing.
 */
#include "tools/testfiles/map_builder_orders.h"

#include <algorithm>
#include <cstring>

#include "combat/companions.h"
#include "movement/boats.h"
#include "resources/string_table.h"
#include "tools/levels/map_builder.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

unit_record& add_animal(int slot, int x, int y, std::uint8_t sprite_code, int hero) {
  unit_record& a = add_unit(slot, 2, x, y, sprite_code);
  a.roster_id = 63;
  a.is_object = 1;
  const companion_kind* k = nullptr;
  for (const companion_kind& c : companion_kinds)
    if (c.sprite_code == sprite_code) k = &c;
  // The animal stays wild, still added, when no valid hero is given or no companion kind has its
  // sprite code.
  if (hero < 0 || hero >= unit_slots || k == nullptr) return a;
  a.is_object = 0;
  a.task = k->task;
  a.leader_slot = std::uint8_t(hero);
  a.skill_active[k->skill] = std::uint8_t(hero);
  // The hero's byte names the animal (the eagle eye only says 1).
  unit_table[std::size_t(hero)].skill_active[k->skill] = std::uint8_t(k->skill == 11 ? 1 : slot);
  return a;
}

void name_unit(unit_record& u, int string_id) {
  // Clearing first leaves an empty name when the string is missing; the copy stops one byte short
  // to keep a final zero.
  std::memset(u.name, 0, sizeof u.name);
  if (const char* text = res::find_string(string_id))
    std::memcpy(u.name, text, std::min(std::strlen(text), sizeof u.name - 1));
}

void add_boat(int b, int x, int y, int side, int steersman, int rower1, int rower2) {
  boat_record& r = boat_records[std::size_t(b)];
  r = boat_record{};
  r.box_x = r.dest_x = r.last_x = x * 25;
  r.box_y = r.dest_y = r.last_y = y * 25;
  r.boat_side = std::int8_t(side);
  r.shuttle_cells[0] = r.shuttle_cells[1] = -1;
  // On a map 40 wide, corner (10, 4) gives 6 * 40 + 12 = 252.
  r.centre_cell = std::int16_t((y + 2) * map_width + x + 2);
  r.boarding_cell = -1;
  const int crew[3] = {steersman, rower1, rower2};
  for (int i = 0; i < 3; ++i) {
    r.crew[i] = crew[i];
    if (crew[i] < 0 || crew[i] >= unit_slots) continue;
    unit_record& u = unit_table[std::size_t(crew[i])];
    u.boat_plus_one = std::uint8_t(b + 1);
    u.pointer_flag = i == 1 ? 1 : 0;  // the first rower
  }
  r.steersman = std::uint8_t(steersman >= 0 && steersman < unit_slots ? steersman : 255);
}

}  // namespace gen
