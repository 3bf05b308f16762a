// The settings file "settings.dat": the player's options and the positions
// of the floating windows. Until the file is read and written, the options
// keep their defaults.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Every floating window 0 to 34 records its position in memory; the file
// holds the first 33, and one open flag for windows 0 to 33.
constexpr int WINDOW_POSITIONS = 35;
constexpr int SAVED_WINDOW_POSITIONS = 33;
constexpr int WINDOW_OPEN_FLAGS = 34;
constexpr std::size_t SETTINGS_WINDOW_PART_BYTES = 8 * SAVED_WINDOW_POSITIONS + WINDOW_OPEN_FLAGS;  // bytes 0 to 297
static_assert(SETTINGS_WINDOW_PART_BYTES == 298);

struct window_position {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
// Position of floating window k, recorded when the player moves it.
extern std::array<window_position, WINDOW_POSITIONS> window_positions;
// Whether floating window k was open, for reopening the panels.
extern std::array<std::uint8_t, WINDOW_OPEN_FLAGS> window_open_flags;
extern std::int32_t settings_desktop_width;  // desktop width at the last start, -1 when never stored
extern std::uint8_t settings_start_counter;  // starts of the program
// Sound options: music on or off, and the volume levels 0 to 9 of the
// music, speech and effects sliders (the file's defaults are 5, 10 and 10;
// a level above 9 plays at full volume).
extern std::uint8_t music_enabled;
extern std::int16_t music_volume;
extern std::int16_t speech_volume;
extern std::int16_t effects_volume;

int window_position_x(int id);  // 0 for an id without a stored position
int window_position_y(int id);
// The window part of the file, little-endian: 33 positions (x, y) then the
// 34 open flags. Decoding takes the first n bytes; fields past them keep
// their values.
void encode_window_part(std::uint8_t* out);
void decode_window_part(const std::uint8_t* in, std::size_t n);
void load_settings(int mode);  // 0 reads the file, 1 resets to the defaults
void save_settings();
