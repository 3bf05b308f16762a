/*
 * Keeps the options and the window layout as globals, and turns the layout into bytes and back.
 * The values given here stand until the settings are loaded or reset. encode_window_part and
 * decode_window_part share one layout: 33 pairs of eight bytes, then the open flags from byte 264.
 * The positions of windows 33 and 34 therefore last only as long as the program runs.
 */
#include "world/settings.h"

std::array<window_position, WINDOW_POSITIONS> window_positions{};
std::array<std::uint8_t, WINDOW_OPEN_FLAGS> window_open_flags{};
std::int32_t settings_desktop_width = -1;
std::uint8_t settings_start_counter = 0;
std::uint8_t music_enabled = 1;
std::int16_t music_volume = 5;
std::int16_t speech_volume = 10;
std::int16_t effects_volume = 10;
std::uint8_t speech_enabled = 1;
std::uint8_t subtitles_on = 1;
std::int16_t scroll_speed_step = 0;
std::uint8_t follow_selected_option = 0;
std::uint8_t view_zoom_level = 0;
std::uint8_t options_switch = 1;
std::uint8_t edge_scroll_band = 10;
std::int32_t stored_view_width = -1;
std::int32_t stored_view_height = -1;
std::uint8_t centre_on_select_option = 0;
std::uint8_t spare_option = 0;
std::uint8_t intro_movies_enabled = 1;
std::uint8_t character_screen_layout = 0;

int window_position_x(int id) { return id >= 0 && id < WINDOW_POSITIONS ? window_positions[std::size_t(id)].x : 0; }
int window_position_y(int id) { return id >= 0 && id < WINDOW_POSITIONS ? window_positions[std::size_t(id)].y : 0; }

namespace {
void put32(std::uint8_t* p, std::int32_t v) {
  // Shifting the unsigned value keeps negative numbers exact: -1 becomes four bytes of 255, and
  // get32 turns them back into -1.
  const std::uint32_t u = std::uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(u >> (8 * i));
}
std::int32_t get32(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(p[i]) << (8 * i);
  return std::int32_t(u);
}
}  // namespace

void encode_window_part(std::uint8_t* out) {
  for (int k = 0; k < SAVED_WINDOW_POSITIONS; ++k) {
    put32(out + 8 * k, window_positions[std::size_t(k)].x);
    put32(out + 8 * k + 4, window_positions[std::size_t(k)].y);
  }
  for (int k = 0; k < WINDOW_OPEN_FLAGS; ++k) out[8 * SAVED_WINDOW_POSITIONS + k] = window_open_flags[std::size_t(k)];
}

void decode_window_part(const std::uint8_t* in, std::size_t n) {
  if (in == nullptr) return;
  for (int k = 0; k < SAVED_WINDOW_POSITIONS; ++k) {
    const std::size_t at = std::size_t(8 * k);
    // x and y are tested separately, so a short image can set one without the other: with n = 12,
    // window 1 gets a new x and keeps its y.
    if (at + 4 <= n) window_positions[std::size_t(k)].x = get32(in + at);
    if (at + 8 <= n) window_positions[std::size_t(k)].y = get32(in + at + 4);
  }
  for (int k = 0; k < WINDOW_OPEN_FLAGS; ++k) {
    const std::size_t at = std::size_t(8 * SAVED_WINDOW_POSITIONS + k);
    if (at < n) window_open_flags[std::size_t(k)] = in[at];
  }
}
