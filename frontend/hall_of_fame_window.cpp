// Window 22: the hall of fame's list, with "OK" and "EFFACER".
#include "app/control_builders.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_greying.h"
#include "frontend/title_screen.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "ui/game_screen.h"
#include "world/settings.h"

namespace {

constexpr int hall_window = 22;
constexpr int hall_ok_button = 0, clear_button = 2;
// The close request arrives before the window goes and starts the closing; window_closes is the
// event on which the greying is undone.
constexpr int hall_close_request = 16, window_closes = 90000;

void no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void hall_no_post_draw(int, int) {}

// OK and the close request: the table back to its file, the panel closed.
void leave_hall() {
  write_hall_of_fame();
  close_floating_window(hall_window, 0);
}

}  // namespace

void open_hall_of_fame() {
  // Read on each opening, so the list shows what the file holds; a missing file leaves the entries
  // in memory.
  read_hall_of_fame();
  // When no window comes up, the function leaves before the greying, which only the window's
  // closing event gives back.
  if (!create_floating_window(hall_window, text_of(20128), window_position_x(hall_window),
                              window_position_y(hall_window), 576, 320, 0, paint_hall_of_fame, hall_of_fame_message,
                              no_input, nullptr, hall_no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(hall_window), frame_window);
  set_window_arrow_cursor(hall_window);
  create_text_button(hall_ok_button, 0, 0, 3, text_of(20149), 'o', 0, 0x40000001);
  create_text_button(clear_button, -10, 0, 0, text_of(20130), 'r', 0, 0x1000);
  grey_round_window(hall_window);
  redraw_floating_window(hall_window, 0);
}

void paint_hall_of_fame() {
  const int w = hall_window;
  load_pcx_picture(w, text_of(14001), 0, 0, PCX_NO_PRESENT);
  save_surface(w);
  draw_string(w, text_of(20128), 323, 21, 0, 0);
  // The score and date columns are placed from the widths of the headings before them, so longer
  // texts push them right: a level heading 40 wide puts the score heading at 475. The values below
  // keep fixed positions.
  const int level_x = 430, score_x = level_x + text_width(text_of(20134), 0) + 5;
  const int date_x = score_x + text_width(text_of(20135), 0) + 8;
  draw_string(w, text_of(20132), 285, 50, 0, 0);
  draw_string(w, text_of(20133), 395, 50, 0, 0);
  draw_string(w, text_of(20134), level_x, 50, 0, 0);
  draw_string(w, text_of(20135), score_x, 50, 0, 0);
  draw_string(w, text_of(20136), date_x, 50, 0, 0);
  int y = 70;
  // Entries that are not shown are already left out of the rows, so the list has no gaps: y goes
  // from 70 in steps of 16, a tenth row landing at 214.
  for (const hall_row& row : hall_rows()) {
    draw_string(w, row.name.c_str(), 280, y, 0, 0);
    draw_string(w, row.side.c_str(), 405, y, 0, 0);
    // A finished campaign shows a text in place of the number and starts further left to make
    // room. The percent sign is drawn in both cases, right after the measured width.
    const char* level = row.finished ? text_of(21952) : row.level.c_str();
    const int lx = row.finished ? 422 : 446;
    draw_string(w, level, lx, y, 0, 0);
    draw_string(w, "%", lx + text_width(level, 0), y, 0, 0);
    draw_string(w, row.score.c_str(), 478, y, 0, 0);
    draw_string(w, row.date.c_str(), 510, y, 0, 0);
    y += 16;
  }
}

// OK and the close request both write the table and close the window; the work that must follow a
// closing sits under window_closes, so it isn't tied to one button.
void hall_of_fame_message(int, int id, int event) {
  if (event == window_closes) {
    give_back_greying(hall_window);
    // Off the title the panel ends a campaign: however it closes, the
    // title screen follows.
    if (screen_mode != TITLE_SCREEN) show_title_screen();
    return;
  }
  if (event == hall_close_request) {
    leave_hall();
    return;
  }
  // Of the remaining events only 2 counts as a press of a button.
  if (event != 2) return;
  if (id == hall_ok_button) {
    leave_hall();
  } else if (id == clear_button) {
    // Clearing also writes the file at once, so leaving without OK doesn't bring the entries back.
    // The redraw then shows the emptied list in the window that stays open.
    clear_hall_of_fame();
    redraw_floating_window(hall_window, 1);
    present_whole_window(hall_window, false);
  }
}
