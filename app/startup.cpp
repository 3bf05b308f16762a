#include "app/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/control_table.h"
#include "app/data_files.h"
#include "app/debug_switches.h"
#include "app/error_boxes.h"
#include "app/exit_marker.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "app/folders.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/name_tables.h"
#include "app/registry_helper.h"
#include "app/system_metrics.h"
#include "app/window_utils.h"
#include "frontend/intro.h"
#include "frontend/printing.h"
#include "frontend/title_screen.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "movement/path_buffers.h"
#include "frontend/shop_state.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/global_memory.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/movies.h"
#include "sound/sound_engine.h"
#include "sound/tile_ground_types.h"
#include "ui/formation_block.h"
#include "ui/game_screen.h"
#include "ui/talking_head.h"
#include "view/night_lighting_hooks.h"
#include "view/unit_sprite_sets.h"
#include "world/characters.h"
#include "world/file_group.h"
#include "world/map_planes.h"
#include "world/roster_files.h"
#include "world/save_stream_io.h"
#include "world/settings.h"
#include "world/tile_attributes.h"

using namespace plat;

Hinstance instance_handle = nullptr;
std::int32_t command_line_level = -1;
std::int32_t command_line_side = 0;
std::uint8_t command_line_pending = 0;
std::uint8_t display_kind = DISPLAY_HIGH_COLOUR;

const char* const registry_root_primary = "SOFTWARE\\Orvane\\Kestrane\\1.00.000";
const char* const registry_root_fallback = "SOFTWARE\\Orvane Interactive\\Kestrane\\1.00.000";

namespace {
constexpr std::uint32_t INTERFACE_TIMER_ID = 1;
constexpr std::uint32_t INTERFACE_TIMER_MS = 30;

// A signed number at the start of text, as the standard conversion reads it:
// at most a few digits, so nothing overflows.
bool leading_number(const char* text, std::int32_t* value) {
  while (*text == ' ') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  std::int32_t v = 0;
  int digits = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    if (++digits > 6) return false;
    v = v * 10 + (*text - '0');
  }
  *value = negative ? -v : v;
  return true;
}

std::string string_or(int id, const char* fallback) {
  const char* s = res::find_string(id);
  return s != nullptr ? std::string(s) : std::string(fallback);
}

void show_error_string(int id) {
  char text[260];
  res::load_string(id, text, int(sizeof text));
  error_box(text);
}

// False when "PATH" names a folder that cannot be made current; *named
// receives the value.
bool read_game_folder(std::string* named) {
  // The folder is read whole, however long: a cut path would name another folder.
  std::string path;
  reg_set_root_key(registry_root_primary);
  int got = reg_read_text(nullptr, "PATH", nullptr, &path);
  if (got == 0) {
    reg_set_root_key(registry_root_fallback);
    got = reg_read_text(nullptr, "PATH", nullptr, &path);
  }
  const bool taken = got == 0 || set_current_folder(path);
  *named = got != 0 ? path : std::string();
  // Read whole like "PATH": a value longer than any buffer still names its drive.
  std::string install;
  reg_read_text(nullptr, "INSTALL", "", &install);
  game_folder = current_folder();
  read_debug_switches();
  // Only the drive letter of "INSTALL" is used.
  install_folder = !install.empty() ? std::string(1, install[0]) + ":\\KSN" : std::string();
  game_folder = current_folder();
  return taken;
}

// The game's data can be read: the palette, the first file start-up reads,
// opens in the game folder or in the install folder.
bool game_data_readable() {
  const Hfile f = open_data_file(string_or(5, ".\\1757.pal"));
  if (f == nullptr) return false;
  file_close(f);
  return true;
}

// A game folder that cannot be used: one message naming it, and no start
// (each of the game's files would otherwise have its own box).
void report_unusable_game_folder(const std::string& folder) {
  const std::string shown = shown_path(folder);
  std::fprintf(stderr, "game folder %s: missing, not a folder, or its files cannot be read\n", shown.c_str());
  // A folder only looked for (no call failed) is not there, or is a file.
  FileError why = first_file_error();
  if (why == FileError::none) why = file_exists(folder) ? FileError::not_folder : FileError::missing;
  error_box_text(with_file_error(string_with_name(22010, shown).c_str(), why));
}

void read_command_line(const std::string& line) {
  command_line_level = -1;
  command_line_pending = 0;
  std::int32_t level = -1, side = 0;
  if (!parse_command_line(line, &level, &side)) {
    // The game opens on its title all the same; the line is not lost silently.
    if (line.find_first_not_of(' ') != std::string::npos)
      std::fprintf(stderr,
                   "command line \"%s\" refused: a level from 0 to 36 and a side 0 (British) or 1 (French) "
                   "are expected; the title screen opens\n",
                   line.c_str());
    return;
  }
  command_line_level = level;
  command_line_side = side;
  command_line_pending = 1;
  char text[64];
  std::snprintf(text, sizeof text, "Level :- %d", int(level));
  message_box(nullptr, text, side == 0 ? "BRITISH SIDE" : "FRENCH SIDE", MB_OK | MB_SYSTEMMODAL);
}

// Step 24: the first run resets the layout; a narrower desktop offers it.
void check_window_layout(int desktop_width) {
  std::uint32_t valid = 0;
  reg_read_dword(nullptr, "VALID", 0, &valid);
  if (valid == 0) settings_start_counter = 0;
  if (developer_mode == 3) settings_start_counter = 1;
  if (valid == 0) {
    load_settings(1);
    reg_write_dword(nullptr, "VALID", 1);
  } else if (desktop_width < settings_desktop_width && settings_desktop_width != -1) {
    if (message_box_from_strings(main_view_window, 20343, 20344, MB_YESNO) == ID_YES) load_settings(1);
  }
  ++settings_start_counter;
  settings_desktop_width = desktop_width;
}

int fail_after_windows() {
  free_memory_blocks();
  destroy_window(frame_window);
  return 0;
}
}  // namespace

int parse_command_line(const std::string& line, std::int32_t* level, std::int32_t* side) {
  if (line.empty()) return 0;
  std::int32_t l = 0, s = 0;
  if (!leading_number(line.c_str(), &l) || l < 0 || l > 36) return 0;
  // No number from the third character on reads as side 0; any number but
  // 0 or 1 (a negative one too) is no side.
  if (line.size() >= 3 && !leading_number(line.c_str() + 2, &s)) s = 0;
  if (s != 0 && s != 1) return 0;
  *level = l;
  *side = s;
  return 1;
}

void set_main_title(const char* text) { set_window_text(main_view_window, text != nullptr ? text : ""); }

namespace {

int startup_steps(Hinstance instance, Hinstance previous, int show_command, const std::string& command_line) {
  music_restart = 0;
  std::string named;
  const bool folder_taken = read_game_folder(&named);
  clear_file_error();
  if (!folder_taken || !game_data_readable()) {
    report_unusable_game_folder(folder_taken ? game_folder : named);
    return 0;
  }
  // The same for the folder of the interface pictures.
  clear_file_error();
  if (const std::string pictures = missing_interface_folder(); !pictures.empty()) {
    report_unusable_game_folder(game_folder + pictures.substr(1));
    return 0;
  }
  // What a kill left half done is settled before any file is read.
  settle_file_groups();
  read_command_line(command_line);
  load_name_tables();
  clear_roster_file_attributes();
  apply_stored_view_size = 1;
  applied_client_width = game_area_width;
  applied_client_height = game_area_height;
  instance_handle = instance;
  if (alloc_memory_blocks() == 0) {  // the failed block has been reported
    free_memory_blocks();
    return 0;
  }
  if (previous != nullptr) return 0;
  if (register_window_classes(instance) == 0) return 0;

  cache_system_metrics();
  Rect desktop{};
  get_window_rect(get_desktop_window(), &desktop);
  settings_desktop_width = desktop.width();
  if (desktop.width() < 800 || desktop.height() < 600) {
    show_error_string(20345);
    free_memory_blocks();
    return 0;
  }
  init_controls();

  frame_window = create_window(0, frame_class_name, string_or(20341, "Kestrane"),
                               STYLE_CLIPCHILDREN | STYLE_CAPTION | STYLE_SYSMENU | STYLE_MINIMIZEBOX, 0, 0,
                               desktop.width(), desktop.height(), nullptr, 0, instance, nullptr);
  if (frame_window == nullptr || mdi_client_window == nullptr) return 0;
  previous_mdi_client_proc = set_window_proc(mdi_client_window, mdi_client_proc);
  set_window_long(frame_window, WL_STYLE, long(STYLE_CLIPCHILDREN));

  main_view_window = create_mdi_window(main_view_class_name, main_view_class_name, STYLE_BORDER, 0, 0,
                                       game_area_width + 2 * get_system_metrics(SM_CXBORDER),
                                       game_area_height + 2 * get_system_metrics(SM_CYBORDER), mdi_client_window,
                                       instance, 0);
  if (main_view_window == nullptr) return fail_after_windows();
  Rect client{};
  get_client_rect(main_view_window, &client);
  view_client_width = client.width();
  view_client_height = client.height();

  window_dc = get_dc(main_view_window);
  if (window_dc == nullptr) {
    show_error_string(20342);
    return fail_after_windows();
  }
  Hdc screen = get_dc(nullptr);
  if (screen == nullptr) return 0;
  if ((get_device_caps(screen, CAPS_RASTERCAPS) & RC_PALETTE) != 0) {
    display_kind = DISPLAY_PALETTE;
#if !KSN_PALETTE8
    message_box(main_view_window,
                "Sie f\xFChren die 16 Bit-Grafikversion des Spiels im 256-Farbenmodus aus. Bitte w\xE4hlen Sie statt "
                "dessen die Bildschirmaufl\xF6sung High Colour (16 Bit).",
                main_view_class_name, MB_OK);
    return 0;
#else
    release_dc(nullptr, screen);
#endif
  } else {
    display_kind = DISPLAY_HIGH_COLOUR;
    release_dc(nullptr, screen);
  }

  init_network(instance, main_view_window, main_view_class_name);

  read_data_file(string_or(5, ".\\1757.pal").c_str(), palette_file.data(), std::uint32_t(palette_file.size()));
  clear_system_palette();
  init_game_palette();
  fill_dib_colour_table();
  select_palette(window_dc, game_palette, 0);

  if (create_back_buffer_dcs() == nullptr) {
    show_error_string(20348);
    return fail_after_windows();
  }
  if (create_back_buffers() == 0) return fail_after_windows();

  load_interface_images();
  init_tile_attributes();
  init_tile_ground_types();
  load_settings(0);
  init_sound();
  check_window_layout(desktop.width());

  if (set_timer(main_view_window, INTERFACE_TIMER_ID, INTERFACE_TIMER_MS, nullptr) != 0) {
    animation_enabled = 1;
    game_running = 1;
  } else {
    message_box_from_strings(main_view_window, 15, 16, MB_OK);
  }

  reset_game_state();
  // A first single mission or a level from the command line finds the
  // shop stocked as a fresh campaign.
  init_shop_stock();
  clear_movie_slot();
  set_main_title(main_view_class_name);
  if (create_picture_window() != 0) show_window(window_handle(0), SHOW_HIDE);

  show_window(frame_window, SHOW_NORMAL);
  send_message(frame_window, MSG_SYSCOMMAND, SC_RESTORE, 0);
  get_client_rect(frame_window, &frame_client_rect);
  show_window(main_view_window, SHOW_NORMAL);
  set_focus(main_view_window);

  read_exit_marker();
  if (connect_via_lobby() != 0) {
    start_lobbied_game();
  } else {
    const auto before_intro = screen_mode;
    play_intro();
    // An intro whose movies could not be played has led on to the title (or
    // a named level's leader choice) itself: shown again, the title would
    // take the leader choice's place.
    if (current_movie == 0 && screen_mode == before_intro) show_title_screen();
  }
  set_focus(main_view_window);
  clear_icon_slots();
  layout_icon_slots();
  write_exit_marker_started();
  (void)show_command;
  return 1;
}

}  // namespace

int init_application(Hinstance instance, Hinstance previous, int show_command, const std::string& command_line) {
  startup_running = 1;
  close_held = 0;
  const int ready = startup_steps(instance, previous, show_command, command_line);
  startup_running = 0;
  // A close request held during start-up is asked now, by the message loop.
  if (ready != 0 && close_held != 0) post_message(frame_window, MSG_CLOSE, 0, 0);
  close_held = 0;
  return ready;
}

void shutdown_application() {
  kill_timer(main_view_window, INTERFACE_TIMER_ID);
  clip_cursor(nullptr);
  remove_all_floating_windows();
  remove_floating_windows(0);
  shutdown_sound();
  close_movies();
  end_printing_pages();
  free_path_buffers();
  if (back_buffer_dc != nullptr || save_buffer_dc != nullptr) release_back_buffers();
  if (back_buffer_dc != nullptr) {
    delete_dc(back_buffer_dc);
    back_buffer_dc = nullptr;
  }
  if (save_buffer_dc != nullptr) {
    delete_dc(save_buffer_dc);
    save_buffer_dc = nullptr;
  }
  free_all_bitmap_copies();
  if (game_palette != nullptr) {
    select_palette(window_dc, get_stock_object(STOCK_DEFAULT_PALETTE), 0);
    game_palette = nullptr;
  }
  free_memory_blocks();
  free_unit_sprites();
  free_map_planes();
#if !KSN_PALETTE8
  light_module_shutdown();
#endif
  stop_talking_head();
  if (formation_block != nullptr) {
    while (global_unlock(formation_block) > 0) {
    }
    global_free(formation_block);
    formation_block = nullptr;
  }
  if (release_dc(main_view_window, window_dc) != 1) show_error_string(20353);
  window_dc = nullptr;
  set_system_palette_use(0);
  shutdown_network();
}
