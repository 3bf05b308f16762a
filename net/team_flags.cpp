#include "net/team_flags.h"

std::uint8_t flag_game_mode = 0;
std::array<std::uint8_t, 8 * 625> flag_marker_sprites{};
