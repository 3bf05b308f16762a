// The builder's 40 x 30 map on the game screen's input: a view of 16 x 12
// cells at zoom 25 from (0, 0), every cell seen, the world running. Tests
// send the input handler the messages the window procedure passes it.
#pragma once
#include <cstring>

#include "app/data_files.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "combat/cannons.h"
#include "combat/projectiles.h"
#include "combat/sight_fog.h"
#include "combat/unit_orders.h"
#include "frontend/shop_state.h"
#include "movement/boats.h"
#include "movement/group_move.h"
#include "movement/route_drawing.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "sound/sound_effects.h"
#include "sound/sound_request_log.h"
#include "sound/speech_lines.h"
#include "sound/squad_chatter.h"
#include "world_fixture.h"
#include "tools/testfiles/map_builder_orders.h"
#include "ui/game_input.h"
#include "ui/map_clicks.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "view/drag_rectangle.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/caves.h"
#include "world/game_options.h"

// On the game screen the message window's notices are recorded, not shown
// in a box; the view has no buffers here, so full redraws are held back.
inline void reset_order_globals() {
  screen_mode = GAME_SCREEN;
  silent_world_update = 1;
  view_zoom = 25;
  view_width = 400;
  view_height = 300;
  view_cols = 16;
  view_rows = 12;
  scroll_x = scroll_y = 0;
  game_running = 1;
  map_input_blocked = 0;
  route_drawing_mode = 0;
  route_unit = 0;
  drag_box_active = 0;
  drag_anchor_x = drag_anchor_y = drag_corner_x = drag_corner_y = 0;
  custom_cursor_set = 0;
  animal_control_skill = 0;
  aimed_cannon = -1;
  clear_projectiles();
  boat_selected = 0;
  shift_flag = 0;
  dynamite_button_down = 0;
  disable_all_boats();
  subtitles_on = 0;
  speech_enabled = 1;
  effects_enabled = 1;
  skip_next_wave = 0;
  clear_sound_request_log();
  last_fx_request = nullptr;
  chatter_state = {};
  base_mode = 0;
  developer_mode = 0;
  mouse_x = mouse_y = 0;
  last_key_code = 0;
  order_action = 0;
  prompt_subject = 0;
  shop_character = 0;
  dialog_result_flag = 0;
  pointer_cell = work_cell_x = work_cell_y = 0;
  route_end_cell = 0;
  path_in_formation = 0;
  path_group_leader = 0;
  tutorial_step_done = 0;
  machine_table = {};
  std::memset(message_text, 0, sizeof message_text);
  std::memset(message_title, 0, sizeof message_title);
}

class Orders : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    reset_order_globals();
    reveal_whole_map();
  }
  void TearDown() override {
    reset_order_globals();
    game_running = 0;
    silent_world_update = 0;
    WorldStep::TearDown();
  }

  // A message as the window procedure passes it: the pointer first in
  // mouse_x, mouse_y.
  static void send(std::uint32_t message, int x, int y, plat::WParam wparam = 0) {
    mouse_x = x;
    mouse_y = y;
    game_screen_input(message, wparam, plat::make_lparam(x, y));
  }
  static void key(std::uint32_t message, std::uint32_t code) {
    last_key_code = code;
    game_screen_input(message, code, 0);
  }
  static void left_click(int x, int y) {
    send(plat::MSG_LBUTTONDOWN, x, y, plat::MK_LBUTTON);
    send(plat::MSG_LBUTTONUP, x, y);
  }
  // A drag from one point to another: the view's rectangle drawer leaves the
  // box's corner where the pointer went.
  static void drag(int x0, int y0, int x1, int y1) {
    send(plat::MSG_LBUTTONDOWN, x0, y0, plat::MK_LBUTTON);
    drag_corner_x = x1;
    drag_corner_y = y1;
    send(plat::MSG_LBUTTONUP, x1, y1);
  }
  static void right_click(int x, int y) {
    send(plat::MSG_RBUTTONDOWN, x, y);
    send(plat::MSG_RBUTTONUP, x, y);
  }
  // The middle of cell (x, y) in the view.
  static int mid(int cell) { return cell * 25 + 12; }
  static void click_cell(int x, int y) { left_click(mid(x), mid(y)); }
  static void right_click_cell(int x, int y) { right_click(mid(x), mid(y)); }
  // Points the map's clicks at a cell without the input handler.
  static void point_at(int x, int y) { set_pointer_cell(x * 25 + 12, y * 25 + 12); }
  static std::string fx() { return last_fx_request ? last_fx_request : ""; }
  // How often the sound routines asked for the file.
  static int requested(const std::string& file) {
    int n = 0;
    for (const logged_sound_request& r : sound_request_log()) n += r.file == file ? 1 : 0;
    return n;
  }
  static int selected_count() {
    int n = 0;
    for (int s = 0; s < unit_count; ++s) n += unit_table[std::size_t(s)].selected != 0 ? 1 : 0;
    return n;
  }
};
