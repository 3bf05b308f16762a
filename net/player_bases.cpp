/*
 * Holds four players' flag and rock cells and pulls exit zones back inside the map.
 */
#include "net/player_bases.h"

#include <algorithm>

#include "world/level_state.h"
#include "world/map_planes.h"

std::array<std::int32_t, 4> flag_cells{};
std::array<std::int32_t, 4> rock_cells{};
std::uint8_t flag_rock_option = 0;

// Bases and slots come with the network game's start.
void place_player_bases() {}
void assign_player_slots(int) {}

void clamp_view_rect(int i) {
  // std::clamp needs a high bound of at least 0, so a map without cells must stop here.
  if (i < 0 || i >= 4 || map_width < 1 || map_height < 1) return;
  const std::size_t k = std::size_t(i);
  auto clamp = [](std::int16_t& v, std::int32_t high) { v = std::int16_t(std::clamp<std::int32_t>(v, 0, high)); };
  // On a map 100 wide, x 120 becomes 99 and x -3 becomes 0.
  clamp(exit_zone.x0[k], map_width - 1);
  clamp(exit_zone.x1[k], map_width - 1);
  clamp(exit_zone.y0[k], map_height - 1);
  clamp(exit_zone.y1[k], map_height - 1);
}
