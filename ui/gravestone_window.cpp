/*
 * Shows a unit's name on a gravestone picture and, once the window has closed, a message about the
 * same unit. Opening stores the unit in grave_unit, from which both the drawing and the message
 * later fetch the name. While the window stands, map input and the other windows are blocked, and
 * the closing event lifts both blocks.
 */
#include "ui/gravestone_window.h"

#include <cstdio>
#include <cstring>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_utils.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/window.h"
#include "ui/calligraphy.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/window_arrow.h"
#include "world/level_start.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t grave_unit = 0;

namespace {

constexpr int grave_window = 26;
constexpr int gravestone_ok_id = 50;
constexpr std::size_t name_size = 20;

void no_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void gravestone_no_post_draw(int, int) {}

// The unit's name, at most its 20 bytes, terminated.
void name_of_unit(char* out, std::size_t size) {
  // A unit outside the table yields an empty string; size must be at least 1, as the terminator is
  // always written.
  std::size_t n = 0;
  if (grave_unit < unit_slots)
    for (const char* name = unit_table[grave_unit].name; n + 1 < size && n < name_size && name[n] != 0; ++n)
      out[n] = name[n];
  out[n] = 0;
}

void show_fright() {
  char name[name_size + 1];
  name_of_unit(name, sizeof name);
  char text[message_text_size];
  std::snprintf(text, sizeof text, string_resource(20215), name);
  set_message_title(string_resource(20216));
  set_message_text(text);
  show_message_box(10);
}

}  // namespace

void open_gravestone_window(int unit) {
  note_call("open_gravestone_window", unit);
  // These tests come before grave_unit is set, so a refused call cannot change the name on a stone
  // already open.
  if (unit < 0 || unit >= unit_slots || window_exists(grave_window) || !floating_windows_can_open()) return;
  grave_unit = std::uint8_t(unit);
  if (!create_floating_window(grave_window, string_resource(20214), window_position_x(grave_window),
                              window_position_y(grave_window), 200, 232, 0, draw_gravestone_window, gravestone_command,
                              no_keys, nullptr, gravestone_no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_with_arrow(grave_window);
  // 10 pixels in from the bottom-right corner; Enter and Space press it.
  create_text_button(gravestone_ok_id, 0, 0, 0, string_resource(20149), 'o', 0, 0x40000001);
  // The blocks are set only once the window exists, because nothing but its closing event lifts
  // them.
  disable_other_windows(grave_window);
  map_input_blocked = 1;
  redraw_floating_window(grave_window, 0);
}

void draw_gravestone_window() {
  if (load_pcx_picture(grave_window, ".\\pcx\\grave.pcx", 0, 0, PCX_NO_PRESENT) != 0)
    draw_window_caption(grave_window);
  load_calligraphy(".\\vgk\\caliginv.vgk");
  // Text macro 1 ("%1" of the text files) is the second name of hero_name.
  char name[name_size + 1];
  name_of_unit(name, sizeof name);
  // Clearing first leaves no tail of a longer earlier name. A name of 6 bytes is followed by 14
  // zeros, and a full one is cut to 19 so that the last byte stays zero.
  std::memset(hero_name + name_size, 0, name_size);
  std::memcpy(hero_name + name_size, name, std::strlen(name) < name_size ? std::strlen(name) : name_size - 1);
  show_text_file(".\\textfren\\grave.txt", 50, 50, 4, grave_window, 92);
  restore_calligraphy();
  save_surface(grave_window);
}

void gravestone_command(int, int user_id, int event) {
  // The button and the close request only start the closing; the cleanup sits in the closing event
  // below, so both ways share it.
  if (event == int(CLOSE_REQUEST_MESSAGE) || (user_id == gravestone_ok_id && event == 2)) {
    close_floating_window(grave_window, 1);
    return;
  }
  if (event != int(WINDOW_CLOSING_MESSAGE)) return;
  // The stone greyed no view: there is no pause to end here.
  map_input_blocked = 0;
  enable_other_windows(grave_window);
  // This comes after the other windows are enabled again, and it still needs the unit number in
  // grave_unit.
  show_fright();
}
