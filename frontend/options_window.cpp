// Window 8. In the 256-colour program (KSN_PALETTE8) the animations pair
// does not read the light mask again.
#include "frontend/options_window.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/composite_builders.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/icon_slots.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/menu_greying.h"
#include "frontend/title_screen.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "platform/messages.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "ui/map_panel.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/zoom_change.h"
#include "view/night_lighting.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "world/map_planes.h"
#include "world/settings.h"

std::uint8_t options_from_game = 0;
// Cleared at each opening and read at the closing, so the view is resized once however often the
// check was clicked.
std::uint8_t zoom_changed = 0;

namespace {

constexpr int options_window = 8, layout_window = 9, map_panel = 2;
// 16 asks for the closing and is answered with close_floating_window; 90000 comes as the window
// goes and runs the clean-up.
constexpr int close_request = 16, window_closes = 90000, slider_moved = 4;
constexpr int fog_group = 1;
constexpr std::array<std::int32_t, 4> effect_groups = {101, 102, 103, 105};

enum : int {
  OK_BUTTON = 1,
  SPEED_SLIDER = 2,
  SCROLL_SLIDER = 6,
  FOG_COMPLETE = 10,
  FOG_NONE = 11,
  FOG_PARTIAL = 12,
  SMOKE_ON = 13,
  SMOKE_OFF = 14,
  HEALTH_BAR_CHECK = 15,
  SELECTION_BOX_CHECK = 16,
  EFFECTS_ON = 17,
  EFFECTS_OFF = 18,
  EFFECTS_SLIDER = 19,
  MUSIC_ON = 23,
  MUSIC_OFF = 24,
  MUSIC_SLIDER = 25,
  ZOOM_CHECK = 29,
  SUBTITLES_ON = 31,
  SUBTITLES_OFF = 32,
  FOLLOW_ON = 33,
  FOLLOW_OFF = 34,
  DEFAULTS_BUTTON = 44,
  CENTRED_ON = 45,
  CENTRED_OFF = 46,
  MAP_OFF = 49,
  MAP_ON = 50,
  MOVIES_ON = 51,
  MOVIES_OFF = 52,
  LAYOUT_BUTTON = 148,
};

// Both picture files are strips of 29 x 29 frames of one byte per pixel: 26 frames make 21866
// bytes, 5 make 4205.
constexpr int option_frame = 29;
std::array<std::uint8_t, 26 * option_frame * option_frame> option_pictures{};
std::array<std::uint8_t, 5 * option_frame * option_frame> slider_pictures{};
// The closing compares the option with this copy, so a change taken back leaves the map panel
// alone.
std::uint8_t map_option_at_opening = 0;
// Set while the controls are put to the settings: the sliders' steps then
// change nothing.
bool positioning = false;

void no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void no_post_draw(int, int) {}

// The pairs: the first id shown while the option is on, the second while it
// is off (the map's pair the other way round).
struct option_pair {
  int on_id, off_id, x, y;
  std::uint8_t* option;
};
// The table keeps addresses, not values, which lets pair_of hold one static copy and still see the
// present settings.
std::array<option_pair, 8> pairs() {
  return {{{SUBTITLES_ON, SUBTITLES_OFF, 218, 331, &subtitles_on},
           {MAP_ON, MAP_OFF, 346, 331, &scrolling_map_option},
           {SMOKE_ON, SMOKE_OFF, 315, 377, &smoke_enabled},
           {EFFECTS_ON, EFFECTS_OFF, 137, 101, &effects_enabled},
           {MUSIC_ON, MUSIC_OFF, 137, 143, &music_enabled},
           {CENTRED_ON, CENTRED_OFF, 276, 415, &centre_on_select_option},
           {FOLLOW_ON, FOLLOW_OFF, 137, 415, &follow_selected_option},
           {MOVIES_ON, MOVIES_OFF, 355, 415, &intro_movies_enabled}}};
}

void show_pair(int shown, int hidden, int flags) {
  // Both buttons lie at the same place, so the old one goes before the new one is drawn.
  hide_control(options_window, hidden, flags);
  show_control(options_window, shown, flags);
}

// The pair's look after its option changed: the button of the new state shows.
void swap_pair(int shown, int hidden) { show_pair(shown, hidden, 0x21); }

void set_check(int id, bool on) {
  if (on) press_control(options_window, id, 0x21);
  else release_control(options_window, id, 0x21);
}

void place_slider(int id, int position) {
  // options_event drops slider steps while this is set; otherwise putting back the speed slider in
  // change_speed would call change_speed again and show its message anew.
  positioning = true;
  scroll_list_to(options_window, id, position);
  positioning = false;
}

void create_slider(int id, int y, int positions) {
  create_scrolling_list(id, 188, y, option_frame, option_frame, 114, option_frame, positions, 9999,
                        slider_pictures.data(), 0);
}

void create_option_controls() {
  create_text_button(OK_BUTTON, 0, 0, 3, text_of(20149), 'o', 0, 0x40000001);
  create_text_button(LAYOUT_BUTTON, -10, 0, 4, text_of(20627), 'c', 0, 0x1000);
  create_text_button(DEFAULTS_BUTTON, -10, 0, 4, text_of(20628), 'd', 0, 0x1000);
  create_slider(SPEED_SLIDER, 223, 5);
  create_slider(SCROLL_SLIDER, 273, 5);
  create_slider(EFFECTS_SLIDER, 101, 10);
  create_slider(MUSIC_SLIDER, 143, 10);
  std::uint8_t* pictures = option_pictures.data();
  create_image_check(ZOOM_CHECK, 81, 331, option_frame, option_frame, pictures, 20, 255, 0);
  create_image_check(HEALTH_BAR_CHECK, 137, 377, option_frame, option_frame, pictures, 18, 255, 0);
  create_image_check(SELECTION_BOX_CHECK, 172, 377, option_frame, option_frame, pictures, 16, 255, 0);
  // The map pair: 50 (on) holds the on frame, 49 (off) the off frame.
  for (const option_pair& p : pairs()) {
    // The map pair takes its frames crosswise: 49 gets frame 0 and 50 gets frame 2, while pairs()
    // shows 50 when scrolling_map_option is set.
    const bool map = p.on_id == MAP_ON;
    create_image_button(map ? MAP_OFF : p.on_id, p.x, p.y, option_frame, option_frame, 1109, pictures, 0, 255, 0);
    create_image_button(map ? MAP_ON : p.off_id, p.x, p.y, option_frame, option_frame, 1109, pictures, 2, 255, 0);
  }
  // The fog choice exists only for developers; the pressed radio follows the mode as options_event
  // sets it: 1 none, 2 partial, anything else complete.
  if (developer_switches_armed != 0 || developer_mode != 0) {
    create_image_radio(FOG_COMPLETE, 166, 347, option_frame, option_frame, pictures, 12, 255, fog_group, 0);
    create_image_radio(FOG_PARTIAL, 261, 347, option_frame, option_frame, pictures, 10, 255, fog_group, 0);
    create_image_radio(FOG_NONE, 351, 347, option_frame, option_frame, pictures, 8, 255, fog_group, 0);
    const int pressed = fog_of_war_mode == 1 ? FOG_NONE : fog_of_war_mode == 2 ? FOG_PARTIAL : FOG_COMPLETE;
    press_control(options_window, pressed, 0);
  }
}

// Presses but does not release, so it suits controls just created and not a refresh of used ones;
// restore_defaults closes the window instead.
void set_controls_to_settings() {
  place_slider(SPEED_SLIDER, speed_position());
  place_slider(SCROLL_SLIDER, scroll_position());
  place_slider(EFFECTS_SLIDER, volume_position(effects_volume));
  place_slider(MUSIC_SLIDER, volume_position(music_volume));
  if (view_zoom_level == 1) press_control(options_window, ZOOM_CHECK, 0);
  if (health_bar_option != 0) press_control(options_window, HEALTH_BAR_CHECK, 0);
  if (selection_box_option != 0) press_control(options_window, SELECTION_BOX_CHECK, 0);
  for (const option_pair& p : pairs()) {
    const bool on = *p.option != 0;
    if (on) show_pair(p.on_id, p.off_id, 0);
    else show_pair(p.off_id, p.on_id, 0);
  }
}

// Stores the value and shows the button that stands for it; side effects such as muting belong to
// the callers.
void set_pair(const option_pair& p, std::uint8_t value) {
  *p.option = value;
  if (value != 0) swap_pair(p.on_id, p.off_id);
  else swap_pair(p.off_id, p.on_id);
}

const option_pair* pair_of(int id) {
  static const std::array<option_pair, 8> all = pairs();
  for (const option_pair& p : all)
    if (p.on_id == id || p.off_id == id) return &p;
  // Ids outside the pairs give null, which options_event uses to pass on to its other controls;
  // set_effects, set_music and set_smoke ask with ids of the table and need no test.
  return nullptr;
}

void set_effects(std::uint8_t on) {
  set_pair(*pair_of(EFFECTS_ON), on);
  for (std::int32_t group : effect_groups) {
    if (on != 0) {
      unmute_sound_group(group);
    } else {
      // Muting is followed by a stop, so effects already playing end too; turning effects on
      // starts none, unlike the music.
      mute_sound_group(group);
      stop_sound_group(group);
    }
  }
}

void set_music(std::uint8_t on) {
  set_pair(*pair_of(MUSIC_ON), on);
  if (on != 0) {
    unmute_sound_group(MUSIC_KEY);
    // The group was stopped when the music went off, so it has to be started again after the
    // unmuting.
    play_mode_music();
  } else {
    mute_sound_group(MUSIC_KEY);
    stop_sound_group(MUSIC_KEY);
  }
}

void set_smoke(std::uint8_t on) {
  // The option is in place before load_light_mask runs; set_pair then stores the same value and
  // swaps the buttons.
  smoke_enabled = on;
#if !KSN_PALETTE8
  load_light_mask(view_cols, view_rows);
#endif
  set_pair(*pair_of(SMOKE_ON), on);
}

void set_fog(std::uint8_t mode) {
  fog_of_war_mode = mode;
  // 0 unexplored, 70 seen (no fog), 1 seen once; only while planes exist.
  const std::uint8_t value = mode == 1 ? 70 : mode == 2 ? 1 : 0;
  // The whole plane takes one value, so what the player had explored so far is lost with each
  // change of mode.
  if (visibility_plane != nullptr && plane_cell_capacity > 0)
    std::memset(visibility_plane, value, std::size_t(plane_cell_capacity));
}

void change_speed(int position) {
  // In a network game only machine 0 sets the speed. Another machine gets a message, and its
  // slider returns to the unchanged game_speed.
  if (network_mode != 0 && own_machine_index != 0) {
    set_message_text(text_of(21954));
    set_message_title(text_of(20700));
    show_message_box(10);
    place_slider(SPEED_SLIDER, speed_position());
    return;
  }
  // The slider runs backwards: position 0 is speed 5 and position 4 is speed 1; speed_position is
  // the inverse.
  game_speed = std::clamp(5 - position, 1, 5);
  if (network_mode != 0) {
    const std::uint8_t speed = std::uint8_t(game_speed);
    send_game_message(154, DEST_OTHERS, &speed, 1);
  }
}

void toggle_selection(bool health_bars) {
  std::uint8_t& mine = health_bars ? health_bar_option : selection_box_option;
  std::uint8_t& other = health_bars ? selection_box_option : health_bar_option;
  mine = mine != 0 ? 0 : 1;
  set_check(health_bars ? HEALTH_BAR_CHECK : SELECTION_BOX_CHECK, mine != 0);
  // One marking at least stays.
  if (mine == 0 && other == 0) {
    other = 1;
    set_check(health_bars ? SELECTION_BOX_CHECK : HEALTH_BAR_CHECK, true);
  }
}

void toggle_zoom() {
  view_zoom_level = view_zoom_level != 0 ? 0 : 1;
  view_zoom = view_zoom_level == 1 ? 50 : 25;
  set_check(ZOOM_CHECK, view_zoom_level == 1);
  // The zoom values change now, but the view is fitted to them only by options_closing.
  zoom_changed = 1;
}

// Order matters here: the settings are reset, the window is closed rather than refreshed, and only
// a window opened from the game goes on to resume play and rebuild the panels. The two options set
// after reset_settings override what it left in them.
void restore_defaults() {
  reset_settings(1);
  centre_on_select_option = 0;
  selection_box_option = 1;
  close_floating_window(options_window, 0);
  apply_stored_view_size = 1;
  play_mode_music();
  if (options_from_game == 0) return;
  // Frozen only while the game resumes; it is released before size_main_window and
  // reopen_saved_windows run.
  window_positions_frozen = 1;
  resume_game(0);
  window_positions_frozen = 0;
  force_next_sizing = 1;
  size_main_window();
  reopen_saved_windows();
}

void open_layout_window() {
  // An existing layout window is just brought back, and window 8 stays open beside it.
  if (window_exists(layout_window)) {
    restore_floating_window(layout_window);
    return;
  }
  close_floating_window(options_window, 0);
  pause_game_view(layout_window);
  open_screen_layout_window();
}

// The closing of window 8, however it closes.
void options_closing() {
  // The panel is closed and opened again so that it is built for the new map option; a map panel
  // that is not open needs nothing.
  if (scrolling_map_option != map_option_at_opening && window_exists(map_panel)) {
    window_positions_frozen = 1;
    close_floating_window(map_panel, 1);
    window_positions_frozen = 0;
    open_map_panel();
  }
  give_back_greying(options_window);
  // Off the game screen the new zoom level stays in the settings and no view is changed.
  if (zoom_changed != 0 && screen_mode == GAME_SCREEN) apply_zoom_change();
}

void slider_event(int id) {
  const int position = list_top_row(options_window, id);
  switch (id) {
    case SPEED_SLIDER: change_speed(position); return;
    // Steps of 3: position 0 gives 12, position 3 gives 3, position 4 gives 0. scroll_position
    // divides by 3 to come back, so a step of 7 shows as position 2.
    case SCROLL_SLIDER: scroll_speed_step = std::int16_t((4 - std::clamp(position, 0, 4)) * 3); return;
    case EFFECTS_SLIDER:
      effects_volume = std::int16_t(position);
      apply_volume_setting(position, 101);
      return;
    case MUSIC_SLIDER:
      music_volume = std::int16_t(position);
      apply_volume_setting(position, MUSIC_KEY);
      return;
    default: return;
  }
}

}  // namespace

// Keeps a stored level outside 0 to 9 on the slider's ten positions.
int volume_position(int level) { return std::clamp(level, 0, 9); }
int speed_position() { return std::clamp(5 - game_speed, 0, 4); }
int scroll_position() { return std::clamp(4 - scroll_speed_step / 3, 0, 4); }

void open_options_window(int from_game) {
  note_call("open_options_window", from_game);
  map_option_at_opening = scrolling_map_option;
  options_from_game = std::uint8_t(from_game);
  // A failed creation returns before anything touches the controls or greys the surroundings.
  if (!create_floating_window(options_window, text_of(11007), window_position_x(options_window),
                              window_position_y(options_window), 400, 504, 0, draw_options_window, options_event,
                              no_input, nullptr, no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  zoom_changed = 0;
  centre_window_on(window_handle(options_window), frame_window);
  // The pictures are read into the static arrays before the controls that use them are built.
  read_data_file(".\\vgk\\optbutt.vgk", option_pictures.data(), std::uint32_t(option_pictures.size()));
  read_data_file(".\\vgk\\hsb.vgk", slider_pictures.data(), std::uint32_t(slider_pictures.size()));
  set_window_arrow_cursor(options_window);
  create_option_controls();
  set_controls_to_settings();
  // give_back_greying in options_closing is the counterpart, so each opening that greys needs that
  // closing.
  grey_round_window(options_window);
  redraw_floating_window(options_window, 0);
}

void draw_options_window() {
  const int w = options_window;
  load_pcx_picture(w, developer_switches_armed ? ".\\pcx\\setting2.pcx" : ".\\pcx\\setting4.pcx", 0, 0, 0x14);
  draw_string_centred(w, text_of(20630), 200, 12, 0, 0);
  struct label {
    int id, x, y;
  };
  static constexpr label labels[] = {{20631, 238, 69}, {20633, 43, 101},  {41, 43, 146},    {20635, 15, 226},
                                     {40, 15, 271},    {20652, 120, 320}, {20636, 24, 334}, {20653, 280, 334},
                                     {20638, 36, 377}, {20644, 206, 377}, {20640, 26, 416}, {20639, 171, 416},
                                     {21939, 312, 416}};
  for (const label& l : labels) draw_string(w, text_of(l.id), l.x, l.y, 0, 0);
  if (developer_switches_armed) {
    static constexpr label fog_labels[] = {{20645, 29, 347}, {20646, 131, 347}, {20647, 205, 347}, {15062, 300, 347}};
    for (const label& l : fog_labels) draw_string(w, text_of(l.id), l.x, l.y, 0, 0);
  }
  save_surface(w);
}

void options_event(int, int id, int event) {
  if (event == window_closes) {
    options_closing();
    return;
  }
  if (event == close_request) {
    close_floating_window(options_window, 0);
    return;
  }
  if (event == slider_moved) {
    if (!positioning) slider_event(id);
    return;
  }
  if (event != 2) return;
  // Pairs are looked up first; effects, music and smoke go through their own setters because more
  // than the option byte has to change.
  if (const option_pair* p = pair_of(id)) {
    // The button shown while the option is off turns it on.
    const bool turn_on = id == p->off_id;
    if (id == EFFECTS_ON || id == EFFECTS_OFF) set_effects(turn_on ? 1 : 0);
    else if (id == MUSIC_ON || id == MUSIC_OFF) set_music(turn_on ? 1 : 0);
    else if (id == SMOKE_ON || id == SMOKE_OFF) set_smoke(turn_on ? 1 : 0);
    else set_pair(*p, turn_on ? 1 : 0);
    return;
  }
  switch (id) {
    case OK_BUTTON: close_floating_window(options_window, 0); return;
    case FOG_COMPLETE: set_fog(0); return;
    case FOG_NONE: set_fog(1); return;
    case FOG_PARTIAL: set_fog(2); return;
    case HEALTH_BAR_CHECK: toggle_selection(true); return;
    case SELECTION_BOX_CHECK: toggle_selection(false); return;
    case ZOOM_CHECK: toggle_zoom(); return;
    case DEFAULTS_BUTTON: restore_defaults(); return;
    case LAYOUT_BUTTON: open_layout_window(); return;
    default: return;
  }
}
