/*
 * Copies names from the string table into fixed global buffers, passing each buffer's size along
 * with it.
 */
#include "app/name_tables.h"

#include "app/main_windows.h"
#include "resources/string_table.h"

std::array<std::array<char, 50>, LEVEL_NAME_COUNT> level_names{};
std::array<char, 50> net_game_name_prefix{};
std::array<std::array<char, 30>, 4> team_names{};

void load_level_names() {
  for (int i = 0; i < LEVEL_NAME_COUNT; ++i) {
    auto& entry = level_names[std::size_t(i)];
    // Ids run in step with the index: entry 0 reads string 20747, entry 36 reads 20783.
    res::load_string(20747 + i, entry.data(), int(entry.size()));
  }
}

void load_name_tables() {
  res::load_string(20340, frame_class_name, int(sizeof frame_class_name));
  res::load_string(1, main_view_class_name, int(sizeof main_view_class_name));
  load_level_names();
  res::load_string(20681, net_game_name_prefix.data(), int(net_game_name_prefix.size()));
  for (int i = 0; i < 4; ++i) {
    auto& name = team_names[std::size_t(i)];
    // Strings 20682 to 20685, directly after the prefix.
    res::load_string(20682 + i, name.data(), int(name.size()));
  }
}
