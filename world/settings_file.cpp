// Reading, writing and resetting "settings.dat", and reopening the panels
// it marks as open.
#include <algorithm>
#include <cstring>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/system_metrics.h"
#include "gfx/surfaces.h"
#include "gfx/view_extent.h"
#include "missions/mission_flags.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/window.h"
#include "sound/sound_engine.h"
#include "sound/music.h"
#include "ui/game_screen.h"
#include "ui/map_panel.h"
#include "ui/formation_window.h"
#include "ui/panel_openers.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/save_stream_io.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

constexpr char settings_name[] = "settings.dat";
constexpr int group_panel = 1, map_panel = 2, formation_window = 7, first_hawk = 11;
constexpr int panel_width = 147;
constexpr int options_caption = 11007;  // "Options", the options window's title

// The failure of the last write of the file, when it failed.
struct unsaved_settings {
  bool failed = false;
  plat::FileError why = plat::FileError::none;
  int number = 0;
  // Compares all three members, so the same kind of error with another system number counts as a
  // new failure.
  bool operator==(const unsaved_settings&) const = default;
};
unsaved_settings settings_failure;

// Calls f(offset, field) for each option after the window part, in file
// order. game_speed is a byte in the file.
template <class F>
void for_each_option(F f, std::uint8_t& speed) {
  // Writing and reading both walk this one list, so their offsets cannot drift apart. Each offset
  // must leave room for the field before it: scroll_speed_step takes two bytes at 302, so the next
  // option is at 304.
  f(298, effects_enabled);
  f(299, speech_enabled);
  f(300, music_enabled);
  f(301, speed);
  f(302, scroll_speed_step);
  f(304, health_bar_option);
  f(305, smoke_enabled);
  f(306, night_lighting_option);
  f(307, fog_of_war_mode);
  f(308, follow_selected_option);
  f(309, view_zoom_level);
  f(310, effects_volume);
  f(312, music_volume);
  f(314, options_switch);
  f(315, edge_scroll_band);
  f(316, view_zoom);
  f(320, stored_view_width);
  f(324, stored_view_height);
  f(328, view_cols);
  f(332, view_rows);
  f(336, settings_desktop_width);
  f(340, centre_on_select_option);
  f(341, selection_box_option);
  f(342, spare_option);
  // The speech mode is stored twice; the later copy wins.
  f(343, speech_enabled);
  f(344, speech_volume);
  f(346, subtitles_on);
  f(347, scrolling_map_option);
  f(348, settings_start_counter);
  f(349, intro_movies_enabled);
  f(350, character_screen_layout);
}

template <class T>
void hold(T& v, int low, int high) {
  // Clamping is done as int, so one helper serves the 8-bit and 16-bit options: a volume of 14
  // becomes 10, and -3 becomes 0.
  v = T(std::clamp<int>(v, low, high));
}

// Values from another build or a damaged file take the nearest end of their range.
void clamp_options() {
  game_speed = std::clamp<std::int32_t>(game_speed, 1, 5);
  hold(effects_volume, 0, 10);
  hold(music_volume, 0, 10);
  hold(speech_volume, 0, 10);
  hold(fog_of_war_mode, 0, 2);
  hold(speech_enabled, 0, 2);
  hold(character_screen_layout, 0, 3);
  const int desktop_w = plat::get_system_metrics(plat::SM_CXSCREEN);
  const int desktop_h = plat::get_system_metrics(plat::SM_CYSCREEN);
  // Zero and negative sizes all become -1, the mark for fitting the frame. The desktop limit below
  // leaves -1 alone and cuts a stored 2560 to 1920 on a desktop 1920 wide.
  if (stored_view_width < 1) stored_view_width = -1;
  if (stored_view_height < 1) stored_view_height = -1;
  if (desktop_w > 0) stored_view_width = std::min(stored_view_width, desktop_w);
  if (desktop_h > 0) stored_view_height = std::min(stored_view_height, desktop_h);
  view_cols = std::max<std::int32_t>(view_cols, 1);
  view_rows = std::max<std::int32_t>(view_rows, 1);
  // A pitch of 800 allows at most 32 columns. Below 25 the division would give 0 and undo the
  // minimum of 1 set above, so the limit is skipped then.
  if (surface_pitch >= 25) view_cols = std::min<std::int32_t>(view_cols, surface_pitch / 25);
  if (buffer_height >= 25) view_rows = std::min<std::int32_t>(view_rows, buffer_height / 25);
  clamp_view_options();
}

// Leaves scrolling_map_option and character_screen_layout to default_layout, which reset_settings
// runs first. settings_desktop_width is reset by neither.
void default_options() {
  effects_enabled = 1;
  speech_enabled = 1;
  music_enabled = 1;
  game_speed = 2;
  scroll_speed_step = 0;
  health_bar_option = 1;
  smoke_enabled = 1;
  night_lighting_option = 1;
  fog_of_war_mode = 0;
  follow_selected_option = 0;
  view_zoom_level = 0;
  effects_volume = 10;
  music_volume = 5;
  options_switch = 1;
  edge_scroll_band = 10;
  view_zoom = 25;
  stored_view_width = stored_view_height = -1;
  view_cols = 30;
  view_rows = 20;
  centre_on_select_option = 0;
  selection_box_option = 1;
  spare_option = 0;
  speech_volume = 10;
  subtitles_on = 1;
  settings_start_counter = 0;
  intro_movies_enabled = 1;
}

void set_position(int id, std::int32_t x, std::int32_t y) { window_positions[std::size_t(id)] = {x, y}; }

void default_layout() {
  cache_system_metrics();
  const std::int32_t w = plat::get_system_metrics(plat::SM_CXSCREEN);
  const std::int32_t h = plat::get_system_metrics(plat::SM_CYSCREEN);
  // The panels line up at the right edge: on a desktop 1920 wide, x is 1773. The group panel
  // starts at 162, leaving the space above it to the map panel.
  set_position(group_panel, w - panel_width, 162);
  set_position(map_panel, w - panel_width, 0);
  window_open_flags[group_panel] = window_open_flags[map_panel] = 1;
  // All the hawk windows, 11 to 19, share one starting place and start closed.
  for (int id = first_hawk; id <= 19; ++id) {
    set_position(id, w - panel_width, 0);
    window_open_flags[std::size_t(id)] = 0;
  }
  set_position(formation_window, w - panel_width, h - 274);
  window_open_flags[formation_window] = 0;
  scrolling_map_option = 1;
  character_screen_layout = 0;
  // A wide map in single play keeps the map panel at the bottom left.
  if (screen_mode == GAME_SCREEN && network_mode == 0 && map_width > 100 && base_mode == 0) {
    // With the map panel moved away, the group panel takes the top of the right column.
    set_position(group_panel, w - panel_width, 0);
    // The height left free is twice the map height plus 20: on a desktop 1080 high with a map
    // height of 100, y is 860. This is a screen position, so it is converted to the frame's client
    // coordinates when there is a frame.
    plat::Point p{0, h - (2 * map_height + 20)};
    if (frame_window) plat::screen_to_client(frame_window, &p);
    set_position(map_panel, p.x, p.y);
  }
}

void settings_in_game_folder() {
  // settings_name has no folder, so the current folder decides which file is read or written. With
  // no game folder set, it stays as it is.
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
}

}  // namespace

std::vector<std::uint8_t> encode_settings() {
  std::vector<std::uint8_t> out(SETTINGS_FILE_BYTES, 0);
  encode_window_part(out.data());
  std::uint8_t speed = std::uint8_t(game_speed);
  for_each_option(
      [&](std::size_t at, auto& v) {
        // Each option goes through a writer of its own, which gives it the number format of the
        // save stream, and is then copied to its fixed offset.
        std::vector<std::uint8_t> field;
        stream_writer s(field);
        s.num(v);
        std::memcpy(out.data() + at, field.data(), field.size());
      },
      speed);
  return out;
}

void decode_settings(const std::uint8_t* in, std::size_t n) {
  if (in == nullptr) return;
  decode_window_part(in, n);
  std::uint8_t speed = std::uint8_t(game_speed);
  for_each_option(
      [&](std::size_t at, auto& v) {
        // An option cut off by the end of the image is skipped whole: with n = 345, the two bytes
        // of speech_volume at 344 do not fit, so it keeps its value.
        if (at + sizeof v > n) return;
        stream_reader s(in + at, sizeof v);
        s.num(v);
      },
      speed);
  // Without byte 301, speed is only the low byte of the current game_speed, so it is not written
  // back.
  if (n > 301) game_speed = speed;
  clamp_options();
}

void clamp_view_options() {
  if (options_switch > 1) options_switch = 1;
  // The band is set to 10 whatever the file or saved game held.
  edge_scroll_band = 10;
  // Zoom and level are reset together, so a bad value in one never leaves the other behind: a zoom
  // of 30 with level 1 becomes 25 with level 0.
  if ((view_zoom != 25 && view_zoom != 50) || view_zoom_level > 1) {
    view_zoom = 25;
    view_zoom_level = 0;
  }
}

void save_settings() {
  settings_in_game_folder();
  const std::vector<std::uint8_t> image = encode_settings();
  if (write_whole_file(settings_name, image.data(), image.size())) {
    // Forgetting the old failure after a good write lets the same error be reported again if it
    // returns.
    settings_failure = {};
    return;
  }
  // The options are written twice on a first start and again at each pause
  // and menu click: a failure already told is not told again until a write
  // goes through or fails for another reason.
  const unsaved_settings now{true, plat::first_file_error(), plat::first_file_error_number()};
  if (now == settings_failure) return;
  settings_failure = now;
  report_unsaved(22005, settings_name, options_caption);
}

// A file that cannot be read is handled like mode 1: everything is reset and a new file is
// written. A good read only sets the values; unlike a reset, it does not apply the volumes or
// compute the view extent here.
void load_settings(int mode) {
  if (mode == 1) {
    reset_settings(1);
    return;
  }
  settings_in_game_folder();
  std::vector<std::uint8_t> image;
  if (!read_whole_file(settings_name, SETTINGS_FILE_BYTES, image)) {
    reset_settings(1);
    return;
  }
  decode_settings(image.data(), image.size());
}

// With all 0, only the layout in memory changes and no file is written. Otherwise the defaults
// must be set before the volumes and the view extent that use them, and the save comes last so
// that the file holds the final state.
void reset_settings(int all) {
  default_layout();
  if (all == 0) return;
  default_options();
  objectives_shown = 0;
  apply_volume_setting(music_volume, std::int32_t(MUSIC_KEY));
  apply_volume_setting(speech_volume, 100);
  apply_volume_setting(effects_volume, 101);
  compute_view_extent();
  save_settings();
}

void reopen_saved_windows() {
  const struct {
    int id;
    void (*open)();
  } panels[] = {{group_panel, open_group_panel}, {map_panel, open_map_panel}, {formation_window, [] {
                                                                                 open_formation_window();
                                                                               }}};
  for (const auto& p : panels) {
    if (window_open_flags[std::size_t(p.id)] == 0) continue;
    // A panel already on screen is closed first, so it is opened afresh instead of twice.
    if (window_exists(p.id)) close_floating_window(p.id, 0);
    p.open();
  }
  // Hawk views only on the machine of player slot 0.
  if (own_player_slot() != 0) return;
  // Only the first hawk window is reopened; the flags of windows 12 to 19 are not looked at.
  if (window_open_flags[first_hawk] == 0) return;
  int unit = -1;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // The lowest slot with status 0 and side 0 supplies the unit for the hawk view. If there is
    // none, no hawk window is opened or moved.
    if (u.status == 0 && u.side == 0) {
      unit = s;
      break;
    }
  }
  if (unit < 0) return;
  if (window_exists(first_hawk)) {
    // An existing hawk window is moved to its stored position at its present size and redrawn, and
    // keeps the unit it has.
    const window_position& at = window_positions[first_hawk];
    plat::move_window(window_handle(first_hawk), at.x, at.y, window_width(first_hawk), window_height(first_hawk),
                      true);
    redraw_floating_window(first_hawk, 1);
  } else {
    open_hawk_window(0, unit);
  }
}
