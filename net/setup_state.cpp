#include "net/setup_state.h"

std::array<std::array<std::uint8_t, 4>, 4> alliance_table{};
std::uint8_t flag_game = 0;
std::array<std::int32_t, 4> flag_home_cells{-1, -1, -1, -1};
std::array<std::int8_t, 4> player_slot_state{-1, -1, -1, -1};
std::int32_t net_whole_map_option = 0;
std::array<network_start_slot, 4> network_start_table{};

void reset_net_setup() {
  alliance_table = {};
  flag_game = 0;
  flag_home_cells.fill(-1);
  net_whole_map_option = 0;
  network_start_table = {};
}

// Nothing of the set-up screen exists to send or place yet.
void send_start_screen_info(int) {}
int place_base_objects(int, int) { return 0; }
void place_player_bases() {}
void clamp_view_rect(int) {}
void assign_player_slots(bool) {}
