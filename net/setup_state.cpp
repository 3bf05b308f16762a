#include "net/setup_state.h"

#include <algorithm>

#include "app/call_log.h"
#include "world/level_state.h"
#include "world/map_planes.h"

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

// Nothing of the set-up screen exists to send or place yet.
void send_start_screen_info(int) {}
void open_net_setup_screen() { note_call("open_net_setup_screen"); }
int start_net_game(int final_start) {
  note_call("start_net_game", final_start);
  return 1;
}
void assign_player_sides(int mode, int side) {
  if (mode == 0) set_local_side(std::uint8_t(side == 1 ? 1 : 0));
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
void assign_player_slots(bool) {}
