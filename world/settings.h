// The settings file "settings.dat" (351 bytes): the player's options and the
// positions and open flags of the floating windows.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Every floating window 0 to 34 records its position in memory; the file
// holds the first 33, and one open flag for windows 0 to 33.
constexpr int WINDOW_POSITIONS = 35;
constexpr int SAVED_WINDOW_POSITIONS = 33;
constexpr int WINDOW_OPEN_FLAGS = 34;
constexpr std::size_t SETTINGS_WINDOW_PART_BYTES = 8 * SAVED_WINDOW_POSITIONS + WINDOW_OPEN_FLAGS;  // bytes 0 to 297
static_assert(SETTINGS_WINDOW_PART_BYTES == 298);
constexpr std::size_t SETTINGS_FILE_BYTES = 351;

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
// Sound options: music on or off, and the volume levels 0 to 10 of the
// music, speech and effects sliders.
extern std::uint8_t music_enabled;
extern std::int16_t music_volume;
extern std::int16_t speech_volume;
extern std::int16_t effects_volume;
// The other options of the file (see world/game_options.h for the rest).
extern std::uint8_t speech_enabled;     // 0 off, 1 on, 2 on with the speech group muted
extern std::uint8_t subtitles_on;       // speech is also shown as text
extern std::int16_t scroll_speed_step;  // 3 x (4 - slider position)
// Byte 308: the view follows the walking selected unit (the world step's
// follow_option).
extern std::uint8_t follow_selected_option;
extern std::uint8_t view_zoom_level;    // 0 or 1
extern std::uint8_t options_switch;     // the on/off option of the options window
extern std::uint8_t edge_scroll_band;   // pixels; also called edge_band
extern std::int32_t stored_view_width;  // main view size, -1 to fit the frame
extern std::int32_t stored_view_height;
// Byte 340: a follow-me button centres the view on its unit (the group
// panel's follow_selected_option).
extern std::uint8_t centre_on_select_option;
extern std::uint8_t spare_option;
extern std::uint8_t intro_movies_enabled;
extern std::uint8_t character_screen_layout;  // 0 to 3

int window_position_x(int id);  // 0 for an id without a stored position
int window_position_y(int id);
// The window part of the file, little-endian: 33 positions (x, y) then the
// 34 open flags. Decoding takes the first n bytes; fields past them keep
// their values.
void encode_window_part(std::uint8_t* out);
void decode_window_part(const std::uint8_t* in, std::size_t n);

// The whole record, and its reading from the first n bytes of an image
// (fields past them keep their values); out-of-range values are held to
// their ranges.
std::vector<std::uint8_t> encode_settings();
void decode_settings(const std::uint8_t* in, std::size_t n);

void load_settings(int mode);  // 0 reads the file, 1 resets to the defaults
// Writes the file whole; a failed write is told in a box captioned
// "Options", once for as long as it keeps failing the same way.
void save_settings();
// all 0: the default window layout only; 1: every option too, then the file.
void reset_settings(int all);
// The options a file or a saved game may bring in outside their ranges.
void clamp_view_options();
// Reopens the panels the settings mark as open.
void reopen_saved_windows();
