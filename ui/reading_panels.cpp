/*
 * Opens three picture windows that hold the player's attention until closed. One shared opener
 * creates the floating window, centres it, adds the OK button, then greys the other windows and
 * blocks map input. Each window brings its own draw callback, which paints the picture and saves
 * the surface, and its own event callback. OK and close requests only start the closing; the
 * blocks are lifted when WINDOW_CLOSING_MESSAGE arrives.
 */
#include "ui/reading_panels.h"

#include <cstddef>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_utils.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/window.h"
#include "ui/calligraphy.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "ui/window_arrow.h"
#include "world/level_state.h"
#include "world/settings.h"

namespace {

constexpr int sign_window = 21, altar_window = 29, legend_window = 30;
constexpr int ok_id = 1;

void reading_no_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void reading_no_post_draw(int, int) {}

// The game folder is made current first because the picture paths are relative to it. The caption
// is drawn over the picture, and only when the load reports a nonzero result.
void draw_picture(int window, const char* file) {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  if (load_pcx_picture(window, file, 0, 0, PCX_NO_PRESENT) != 0) draw_window_caption(window);
}

void draw_sign() {
  static constexpr const char* pictures[3] = {".\\sign\\sign.pcx", ".\\sign\\signsn.pcx", ".\\sign\\signni.pcx"};
  // A terrain_variant above 2 has no picture of its own and takes the first: 1 shows signsn.pcx, 3
  // shows sign.pcx.
  draw_picture(sign_window, pictures[terrain_variant <= 2 ? terrain_variant : 0]);
  // The carved letters only for the sign's own text.
  load_calligraphy(".\\vgk\\carve.vgk");
  draw_string(sign_window, string_resource(20867), 50, 115, 5, 0);
  restore_calligraphy();
  // Saved after the text is drawn, so the kept copy holds the picture and the carved letters
  // together.
  save_surface(sign_window);
}

void draw_altar() {
  draw_picture(altar_window, ".\\pcx\\alter.pcx");
  save_surface(altar_window);
}

void draw_legend() {
  draw_picture(legend_window, ".\\pcx\\werewolf.pcx");
  save_surface(legend_window);
}

// The closing of any of the three: the map and the other windows back, and
// in single play the world the caller stopped.
void closed(int window) {
  // Undoes the two blocks set at the end of open_reading; a further block added there needs its
  // release here.
  map_input_blocked = 0;
  enable_other_windows(window);
  if (network_mode == 0) resume_game_view(window);
}

void sign_event(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE) || (user_id == ok_id && event == 2)) close_floating_window(sign_window, 1);
  else if (event == int(WINDOW_CLOSING_MESSAGE)) closed(sign_window);
}

void altar_event(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE) || (user_id == ok_id && event == 2)) close_floating_window(altar_window, 1);
  else if (event == int(WINDOW_CLOSING_MESSAGE)) closed(altar_window);
}

// Unlike the other two windows, this one tells OK from a plain close request: both close it, but
// only OK goes on to the message box.
void legend_event(int, int user_id, int event) {
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    closed(legend_window);
  } else if (event == int(CLOSE_REQUEST_MESSAGE)) {
    close_floating_window(legend_window, 1);
  } else if (user_id == ok_id && event == 2) {
    close_floating_window(legend_window, 1);
    set_message_title(string_resource(20882));
    set_message_text(string_resource(20883));
    show_message_box(30);
  }
}

// Nothing happens when the window is already open or floating windows may not open now. If
// creation fails it returns before any block is set, so the map is not left blocked with no window
// whose closing would free it.
void open_reading(int window, int title_id, int w, int h, void (*draw)(), void (*event)(int, int, int)) {
  if (window_exists(window) || !floating_windows_can_open()) return;
  if (!create_floating_window(window, string_resource(title_id), window_position_x(window), window_position_y(window),
                              w, h, 0, draw, event, reading_no_keys, nullptr, reading_no_post_draw, nullptr,
                              plat::STYLE_BORDER))
    return;
  centre_with_arrow(window);
  create_text_button(ok_id, 0, 0, 0, string_resource(20149), 'o', 0, 0x40000001);
  disable_other_windows(window);
  map_input_blocked = 1;
  redraw_floating_window(window, 0);
}

}  // namespace

void open_sign_panel() {
  note_call("open_sign_panel");
  open_reading(sign_window, 20866, 448, 240, draw_sign, sign_event);
}

void open_altar_panel() {
  note_call("open_altar_panel");
  open_reading(altar_window, 20069, 200, 232, draw_altar, altar_event);
}

void open_legend_panel() {
  note_call("open_legend_panel");
  open_reading(legend_window, 21276, 200, 232, draw_legend, legend_event);
}
