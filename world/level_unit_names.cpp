/*
 * Gives units names from the string table and matches hero names to their entries. Generic people
 * are found by sprite code in one table that supplies both name and roster id, while heroes go
 * through their voice numbers. apply_special_names runs over the units of a loaded level and
 * relies on the slot counts and level number being set.
 */
#include "world/level_unit_names.h"

#include <cstring>

#include "resources/string_table.h"
#include "sound/voice_numbers.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

// The display names of the 43 roster heroes, strings 20397 to 20439.
constexpr int first_display_name = 20397, display_names = 43;

struct generic_name {
  int sprite_code;
  int name_string;
  int roster_id;
};

// Codes 4 and 30 share name and roster id, which lets set_name_by_type turn 4 into 30 without
// changing who the unit is.
constexpr generic_name generic_names[] = {{4, 20466, 45},  {11, 20461, 47}, {14, 20465, 44}, {24, 20464, 43},
                                          {25, 20458, 46}, {28, 20463, 48}, {30, 20466, 45}, {31, 20992, 99},
                                          {32, 20009, 99}, {39, 21208, 49}, {40, 21209, 50}, {41, 21262, 56},
                                          {42, 21263, 57}, {43, 21264, 58}, {44, 21265, 59}, {45, 21210, 51},
                                          {46, 21266, 60}, {47, 21267, 61}, {48, 21211, 52}, {49, 21212, 53},
                                          {50, 21268, 62}, {51, 21213, 54}, {52, 21214, 55}};

const generic_name* generic_entry(int code) {
  for (const generic_name& g : generic_names) {
    if (g.sprite_code == code) return &g;
  }
  return nullptr;
}

// Stores kept as 100 minus the characteristic: weak generic people get the
// complement.
void strengthen(unit_record& u) {
  // A store of 30 becomes 70; 50 and above stay, so a second call changes nothing.
  if (u.strength_store < 50) u.strength_store = std::int8_t(100 - u.strength_store);
  if (u.shooting_store < 50) u.shooting_store = std::int8_t(100 - u.shooting_store);
}

bool named(const unit_record& u, int string_id) {
  char text[sizeof u.name] = {};
  res::load_string(string_id, text, int(sizeof text));
  return std::strncmp(u.name, text, sizeof u.name) == 0;
}

// Keeps loops inside the unit table whatever the counts hold.
int bounded(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

}  // namespace

int generic_name_string(int sprite_code) {
  const generic_name* g = generic_entry(sprite_code);
  return g ? g->name_string : 0;
}

void set_name_by_type(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const generic_name* g = generic_entry(u.sprite_code);
  if (!g) return;
  if (u.sprite_code == 4) u.sprite_code = 30;
  set_unit_name(unit, g->name_string);
  u.roster_id = std::uint8_t(g->roster_id);
}

// Everyone in play between the party and the first non-party slot is strengthened and put on side
// 3. Later people are strengthened only if they bear a listed generic name.
void apply_special_names() {
  for (int s = bounded(party_count); s < bounded(first_npc_slot); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    set_name_by_type(s);
    strengthen(u);
    u.side = 3;
  }
  static constexpr int people_names[] = {20464, 20465, 20466, 20458, 20460, 20463, 20461};
  for (int s = bounded(first_npc_slot); s < bounded(people_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    set_name_by_type(s);
    for (int id : people_names) {
      if (named(u, id)) {
        strengthen(u);
        break;
      }
    }
    // Done last, so the name test above still sees the earlier name.
    if (level_number == 25 && u.ai_mode != 0) set_unit_name(s, 21706);
  }
}

// Returns entry 0 to 42, or -1. The name need not end in a zero within size; an empty one matches
// nothing, and lengths must agree, so a mere beginning of a name fails.
int hero_of_display_name(const char* name, int size) {
  if (name == nullptr || size <= 0) return -1;
  const std::size_t n = strnlen(name, std::size_t(size));
  for (int entry = 0; entry < display_names; ++entry) {
    const char* s = res::find_string(first_display_name + entry);
    if (s != nullptr && n > 0 && std::strlen(s) == n && std::memcmp(s, name, n) == 0) return entry;
  }
  return -1;
}

const char* side_hero_name(int roster_id) {
  if (roster_id < 0 || roster_id >= int(unit_voice_numbers.size())) return nullptr;
  // Voice numbers start at 1 for the British and 4 for the French: French voice 10 gives entry 6,
  // string 20403.
  const int entry = unit_voice_numbers[std::size_t(roster_id)] - (local_side() == 1 ? 4 : 1);
  if (entry < 0 || entry >= display_names) return nullptr;
  return res::find_string(first_display_name + entry);
}
