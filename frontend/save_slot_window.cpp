// Window 33: the ten slots with their names, dates and times, and "Annuler".
#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/menu_greying.h"
#include "frontend/menu_windows.h"
#include "frontend/mission_result.h"
#include "frontend/record_fields.h"
#include "frontend/save_slots.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "ui/game_screen.h"
#include "world/save_stream.h"
#include "world/settings.h"

namespace {

constexpr int slot_window = 33, save_slot_menu_window = 10;
constexpr int save_slot_cancel_button = 0, first_slot_area = 10;
constexpr int save_slot_close_request = 16, save_slot_window_closes = 90000, area_clicked = 6;
constexpr int save_mode = 3;

void save_slot_no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void save_slot_no_post_draw(int, int) {}

void close_menus() {
  close_floating_window(save_slot_menu_window, 0);
  close_floating_window(slot_window, 0);
}

}  // namespace

void open_save_slot_window(int mode) {
  note_call("open_save_slot_window", mode);
  if (window_exists(slot_window)) return;
  // Without a names file there is nothing to load; saving starts one. One
  // that is there but cannot be read (a link that loops, a folder refused)
  // is told, with the system's reason, and no list opens: a save would
  // write the other slots' names away.
  if (mode == save_mode) {
    if (!read_save_names_for_save()) return;
  } else if (!read_save_names()) {
    const plat::FileError why = plat::first_file_error();
    if (why != plat::FileError::missing) report_load_failure(save_names_path, why);
    return;
  }
  save_slot_mode = mode;
  if (!create_floating_window(slot_window, text_of(21944), window_position_x(slot_window),
                              window_position_y(slot_window), 280, 376, 0, draw_save_slot_window, save_slot_event,
                              save_slot_no_input, nullptr, save_slot_no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(slot_window), frame_window);
  set_window_arrow_cursor(slot_window);
  create_text_button(save_slot_cancel_button, 170, 350, 0, text_of(20530), 'c', 0, 0);
  for (int n = 0; n < save_slot_count; ++n) create_hot_area(first_slot_area + n, 1, 13, 46 + 30 * n, 254, 30, 9999, 0);
  grey_round_window(slot_window);
  redraw_floating_window(slot_window, 0);
}

void draw_save_slot_window() {
  // The list shows the file as it is now (a save mode keeps its empty
  // table while no file exists yet).
  if (!read_save_names() && save_slot_mode != save_mode) return;
  const int w = slot_window;
  load_pcx_picture(w, ".\\pcx\\loadsave.pcx", 0, 0, 0x14);
  draw_string(w, text_of(20132), 30, 27, 0, 0);
  draw_string(w, text_of(20136), 155, 27, 0, 0);
  draw_string(w, text_of(21945), 215, 27, 0, 0);
  for (int i = 0; i < save_slot_count; ++i) {
    const int y = 54 + 30 * i;
    const save_slot_row row = save_slot_row_of(i);
    if (!row.used) {
      draw_string(w, text_of(20537), 30, y, 0, 0);
      continue;
    }
    draw_string(w, row.name.c_str(), 30, y, 0, 0);
    draw_string(w, row.date.c_str(), 155, y, 0, 0);
    draw_string(w, row.time.c_str(), 215, y, 0, 0);
  }
  save_surface(w);
}

void save_slot_event(int, int id, int event) {
  if (event == save_slot_window_closes) {
    give_back_greying(slot_window);
    if (screen_mode == STATISTICS_SCREEN) redraw_main_view(1);
    return;
  }
  if (event == save_slot_close_request) {
    close_floating_window(slot_window, 0);
    return;
  }
  if (id == save_slot_cancel_button && event == 2) {
    close_menus();
    resume_game(0);
    return;
  }
  if (id >= first_slot_area && id < first_slot_area + save_slot_count && event == area_clicked) {
    // Both windows close before the slot's action: a load or a save never
    // runs under an open menu.
    close_menus();
    chosen_save_slot = id - first_slot_area;
    act_on_save_slot(chosen_save_slot);
    resume_game(0);
  }
}
