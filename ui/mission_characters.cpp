#include "ui/mission_characters.h"

#include <cstdio>

#include "net/network.h"
#include "world/characters.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/level_unit_names.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t renamed_copy = 100, bat = 35, cannon_object = 53, chest_object = 54, team_object = 6;

int clamped(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

// A copy of a roster character that plays under the name of the side's
// hero of its voice; a copy without such a hero keeps its name.
void rename_copy(unit_record& u) {
  if (const char* name = side_hero_name(u.roster_id)) std::snprintf(u.name, sizeof u.name, "%.19s", name);
  u.roster_id = renamed_copy;
}

bool not_under_the_players_hand(std::uint8_t task) {
  return task == 53 || task == 56 || task == 52 || task == 57 || task == 58;
}

}  // namespace

void prepare_mission_characters(int fresh) {
  const bool network = network_mode != 0;
  // The copies are renamed on a campaign level of single play, as it starts,
  // when the level file does not say otherwise.
  const bool campaign = base_mode == 0 && level_number != 0 && !network && fresh != 0;
  const bool rename_hero = campaign && player_sides[std::size_t(own_machine_index & 3)][1] == 0;
  const std::uint8_t leader_roster = unit_table[0].roster_id;
  for (int s = 0; s < clamped(people_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    u.hit_flash = 0;
    if (rename_hero && u.roster_id == hero_roster_id) {
      rename_copy(u);
      u.side = u.side == 0 ? 3 : 1;
    }
    if (u.side == 1) {
      u.is_object = 0;
      u.selected = 0;
      continue;
    }
    if (campaign && (u.task == 53 || u.task == 57) && u.roster_id == leader_roster) {
      rename_copy(u);
      u.side = 3;
    }
    if (not_under_the_players_hand(u.task)) {
      u.is_object = 1;
      continue;
    }
    u.is_object = 0;
    if (base_mode != 0 && u.side == 3) {
      u.dest_x = u.x;
      u.dest_y = u.y;
    }
  }
  for (int s = clamped(people_count); s < clamped(unit_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    u.is_object = 1;
    if (u.sprite_code == bat && underground == 0) {
      u.status = 1;
    } else if (u.side == team_object && network) {
      create_team_marker(s, own_player_slot());
    } else if (u.side == cannon_object || u.side == chest_object) {
      if (!network) u.status = 2;
      else if (u.side == cannon_object) create_cannon_unit(s);
      else create_treasure_chest(s, own_player_slot());
    }
  }
}
