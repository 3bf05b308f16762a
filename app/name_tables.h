// Names loaded from the string table at start-up.
#pragma once
#include <array>

constexpr int LEVEL_NAME_COUNT = 37;
extern std::array<std::array<char, 50>, LEVEL_NAME_COUNT> level_names;  // 0 the network map
extern std::array<char, 50> net_game_name_prefix;
extern std::array<std::array<char, 30>, 4> team_names;

void load_name_tables();  // class names, level names, network game prefix and team names
void load_level_names();
