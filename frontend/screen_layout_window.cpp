// Window 9: the four layouts of the group panel, reached from the options
// window, which opens again when it closes.
#include <array>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/menu_greying.h"
#include "frontend/options_window.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "ui/game_screen.h"
#include "ui/panel_openers.h"
#include "world/settings.h"

namespace {

// Controls 3 to 6 are the four layout radios and 7 is the OK button, so a layout's number is its
// control id minus first_layout.
constexpr int layout_window = 9, group_panel = 1;
constexpr int layout_close_request = 16, layout_window_closes = 90000;
constexpr int first_layout = 3, layout_ok_button = 7;
constexpr int picture_size = 115;
constexpr int layout_group = 1;

// Eight 115 by 115 pictures of one byte a pixel, back to back. Static storage keeps the address
// given to the radios valid while the window is open.
std::array<std::uint8_t, 8 * picture_size * picture_size> layout_pictures{};

void layout_no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void layout_no_post_draw(int, int) {}

void choose_layout(int layout) {
  // Picking the layout already in use must not close and reopen the group panel.
  if (layout == character_screen_layout) return;
  character_screen_layout = std::uint8_t(layout);
  if (window_exists(group_panel)) {
    // An open panel is closed and opened again after the new layout is stored, so that it is built
    // from the new value.
    close_floating_window(group_panel, 1);
    open_group_panel();
  }
}

}  // namespace

void open_screen_layout_window() {
  if (!create_floating_window(layout_window, text_of(20630), window_position_x(layout_window),
                              window_position_y(layout_window), 280, 320, 0, draw_screen_layout_window,
                              screen_layout_event, layout_no_input, nullptr, layout_no_post_draw, nullptr,
                              plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(layout_window), frame_window);
  set_window_arrow_cursor(layout_window);
  read_data_file(".\\vgk\\chpanel.vgk", layout_pictures.data(), std::uint32_t(layout_pictures.size()));
  struct place {
    int x, y;
  };
  // A 115 pixel picture at 25 ends at 140, which leaves 3 pixels before the column at 143; the
  // rows at 40 and 158 work the same way.
  static constexpr place places[4] = {{25, 40}, {143, 40}, {25, 158}, {143, 158}};
  // Radio i starts at picture 2 * i: the third has id 5, picture 4 and the character '3'.
  for (int i = 0; i < 4; ++i)
    create_image_radio(first_layout + i, places[i].x, places[i].y, picture_size, picture_size, layout_pictures.data(),
                       2 * i, '1' + i, layout_group, 0);
  // A stored value above 3 falls back to layout 0, so the id pressed stays within 3 to 6.
  const int layout = character_screen_layout <= 3 ? character_screen_layout : 0;
  press_control(layout_window, first_layout + layout, 0);
  create_text_button(layout_ok_button, -3, 5, 3, text_of(20149), 'o', 0, 0x40000001);
  grey_round_window(layout_window);
  redraw_floating_window(layout_window, 0);
}

void draw_screen_layout_window() {
  load_pcx_picture(layout_window, text_of(14012), 0, 0, 0x14);
  draw_string_centred(layout_window, text_of(20665), 136, 19, 0, 0);
  save_surface(layout_window);
}

void screen_layout_event(int, int id, int event) {
  if (event == layout_window_closes) {
    // However it closes, the options come back over the view it greyed:
    // the options' own closing gives the view back.
    map_input_blocked = 0;
    enable_other_windows(layout_window);
    open_options_window(options_from_game);
    return;
  }
  // The close request and the OK button only close the window; the options come back through the
  // layout_window_closes branch.
  if (event == layout_close_request) {
    close_floating_window(layout_window, 0);
    return;
  }
  if (event != 2) return;
  if (id >= first_layout && id < first_layout + 4) {
    choose_layout(id - first_layout);
  } else if (id == layout_ok_button) {
    close_floating_window(layout_window, 0);
  }
}
