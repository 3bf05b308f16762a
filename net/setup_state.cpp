#include "net/setup_state.h"

#include <algorithm>

#include "app/call_log.h"
#include "net/machine_table.h"
#include "combat/projectiles.h"
#include "ui/selection.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::array<std::uint8_t, 4>, 4> alliance_table{};
std::uint8_t flag_game = 0;
std::array<std::int32_t, 4> flag_home_cells{-1, -1, -1, -1};
std::array<std::int32_t, 4> rock_home_cells{-1, -1, -1, -1};
std::array<std::int8_t, 4> player_slot_state{-1, -1, -1, -1};
std::int32_t net_whole_map_option = 0;
std::uint8_t net_conditions_option = 0;
std::array<network_start_slot, 4> network_start_table{};
std::array<std::int16_t, 4> player_gold{};
std::array<std::array<char, 4>, 4> player_gold_text{};

void reset_net_setup() {
  alliance_table = {};
  flag_game = 0;
  flag_home_cells.fill(-1);
  rock_home_cells.fill(-1);
  net_whole_map_option = 0;
  net_conditions_option = 0;
  network_start_table = {};
}

int setup_chosen_map() { return level_number >= 1 && level_number <= 36 ? level_number - 1 : 0; }

// Nothing of the set-up screen exists to send or place yet.
void send_start_screen_info(int) {}
void open_net_setup_screen() { note_call("open_net_setup_screen"); }
void assign_player_sides(int network, int side) {
  if (network == 0) {
    set_local_side(std::uint8_t(side == 1 ? 1 : 0));
    return;
  }
  // The own slot from the machine table; the level's hero-placing byte,
  // which follows the side in the level file, is not used in a network game.
  set_local_side(std::uint8_t(own_machine_player_slot()));
  hero_place_value = 0;
}

std::uint8_t setup_started = 0;

int start_net_game(int final_start) {
  note_call("start_net_game", final_start);
  if (final_start == 0) return 1;
  // Until the set-up screen builds the skirmish level, the level file of
  // the level number is the map; its side byte gives way to the own slot.
  if (load_level_file(mission_level_file(), 0) != 0) {
    mark_items_at_load();
    create_trap_projectiles();
  }
  assign_player_sides(1, 0);
  assign_player_slots(true);
  for (std::size_t s = 0; s < 4; ++s) player_slot_state[s] = std::int8_t(slot_owner_table[s] != SLOT_FREE ? 1 : -1);
  return 1;
}
int place_base_objects(int, int) { return 0; }
void place_player_bases() {}

// Exit zone `slot` held inside the map.
void clamp_view_rect(int slot) {
  if (slot < 0 || slot >= 4 || map_width < 1 || map_height < 1) return;
  const std::size_t k = std::size_t(slot);
  auto clamp = [](std::int16_t& v, std::int32_t high) { v = std::int16_t(std::clamp<std::int32_t>(v, 0, high)); };
  clamp(exit_zone.x0[k], map_width - 1);
  clamp(exit_zone.x1[k], map_width - 1);
  clamp(exit_zone.y0[k], map_height - 1);
  clamp(exit_zone.y1[k], map_height - 1);
}
// The people slots by player: 25 a slot, the first 8 the player's party
// (side 0), the rest its soldiers (side 3); every other player's unit is an
// enemy (side 1) this machine does not treat as a person of its own.
void assign_player_slots(bool keep) {
  people_count = 100;
  unit_count = 149;
  const int own = own_player_slot();
  selected_unit = own * 25;
  for (int s = 0; s < 100; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.hidden = 0;
    const bool mine = s / 25 == own;
    u.side = mine ? (s % 25 < 8 ? 0 : 3) : 1;
    u.is_object = mine ? 0 : 1;
    if (!keep) {
      u.status = 1;
      u.task = 99;
    }
  }
  if (keep) return;
  for (int s = 100; s < 149; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 2;
    u.is_object = 1;
    u.status = 1;
  }
}
