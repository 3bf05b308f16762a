#include "world/settings.h"

std::array<window_position, SAVED_WINDOW_POSITIONS> window_positions{};
std::int32_t settings_desktop_width = -1;
std::uint8_t settings_start_counter = 0;
std::uint8_t music_enabled = 1;
std::int16_t music_volume = 5;
std::int16_t speech_volume = 10;
std::int16_t effects_volume = 10;

int window_position_x(int id) {
  return id >= 0 && id < SAVED_WINDOW_POSITIONS ? window_positions[std::size_t(id)].x : 0;
}
int window_position_y(int id) {
  return id >= 0 && id < SAVED_WINDOW_POSITIONS ? window_positions[std::size_t(id)].y : 0;
}

// The file is not read yet: both modes leave the defaults in place.
void load_settings(int) {}
void save_settings() {}
