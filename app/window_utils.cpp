/*
 * Moves and resizes windows by their outer size and switches their style bits. Positions are
 * worked out in screen coordinates and, for a window with a parent, turned into that parent's
 * client coordinates just before the move. A changed style bit is followed by a redraw of the
 * frame, or by a resize around the same client area when the frame's thickness changes. The last
 * part creates window 0 and paints its picture.
 */
#include "app/window_utils.h"

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "world/settings.h"

using namespace plat;

void centre_window_on(Hwnd window, Hwnd reference) {
  Rect r{}, ref{};
  if (!get_window_rect(window, &r) || !get_window_rect(reference, &ref)) return;
  // Halves rounded down, also for a window larger than the reference.
  const int left = ref.left + (ref.width() - r.width()) / 2 - ((ref.width() - r.width()) % 2 < 0 ? 1 : 0);
  // Division cuts toward zero, so an odd negative difference needs one more taken off: 600 - 605 =
  // -5 halves to -2 with remainder -1, which makes -3.
  const int top = ref.top + (ref.height() - r.height()) / 2 - ((ref.height() - r.height()) % 2 < 0 ? 1 : 0);
  Point origin{left, top};
  if (Hwnd parent = get_parent(window)) screen_to_client(parent, &origin);
  move_window(window, origin.x, origin.y, r.width(), r.height(), false);
}

void size_frame_for_game(Hwnd window, Hwnd reference) {
  force_next_sizing = 1;
  if (screen_mode == GAME_SCREEN) {
    game_area_width = 798;
    game_area_height = 534;
  } else {
    game_area_width = 800;
    game_area_height = 600;
  }
  // The border is there on both sides: with a border of 1, an area 798 wide needs a window 800
  // wide.
  const int w = game_area_width + 2 * get_system_metrics(SM_CXBORDER);
  const int h = game_area_height + 2 * get_system_metrics(SM_CYBORDER);
  Rect ref{};
  get_window_rect(reference, &ref);
  if (ref.right == 800 && ref.bottom == 600) {
    move_window(window, 0, 0, w, h, true);
  } else {
    // centre_window_on keeps the old size, so the corner it chose is read back and the new size is
    // applied from there.
    centre_window_on(window, reference);
    Rect r{};
    get_window_rect(window, &r);
    Point origin{r.left, r.top};
    if (Hwnd parent = get_parent(window)) screen_to_client(parent, &origin);
    move_window(window, origin.x, origin.y, w, h, false);
  }
  invalidate_rect(mdi_client_window, nullptr, true);
}

namespace {
// Does nothing, not even a redraw, when the bit already has the wanted state.
void set_style_bit(Hwnd window, std::uint32_t bit, bool on) {
  const std::uint32_t style = std::uint32_t(get_window_long(window, WL_STYLE));
  if (((style & bit) != 0) == on) return;
  set_window_long(window, WL_STYLE, long(on ? (style | bit) : (style & ~bit)));
  redraw_frame(window);
}

// The outer size is rebuilt from the client's: a client 256 wide with a frame of 4 gives 264.
// SWP_FRAMECHANGED makes a changed style take effect, so the style must be set before this call.
void keep_client_size(Hwnd window, int border_w, int border_h) {
  Rect client{};
  get_client_rect(window, &client);
  set_window_pos(window, nullptr, 0, 0, client.width() + 2 * border_w, client.height() + 2 * border_h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
}  // namespace

void remove_maximize_box(Hwnd window) { set_style_bit(window, STYLE_MAXIMIZEBOX, false); }
void add_maximize_box(Hwnd window) { set_style_bit(window, STYLE_MAXIMIZEBOX, true); }

void enable_sizing_frame(Hwnd window) {
  const std::uint32_t style = std::uint32_t(get_window_long(window, WL_STYLE));
  set_window_long(window, WL_STYLE, long(style | STYLE_THICKFRAME));
  keep_client_size(window, get_system_metrics(SM_CXFRAME), get_system_metrics(SM_CYFRAME));
}

// Without a sizing frame there is nothing to convert and the size stays; otherwise a thin border
// takes the frame's place around the same client area.
void disable_sizing_frame(Hwnd window) {
  const std::uint32_t style = std::uint32_t(get_window_long(window, WL_STYLE));
  if ((style & STYLE_THICKFRAME) == 0) {
    update_window(window);
    return;
  }
  set_window_long(window, WL_STYLE, long((style & ~STYLE_THICKFRAME) | STYLE_BORDER));
  keep_client_size(window, get_system_metrics(SM_CXBORDER), get_system_metrics(SM_CYBORDER));
}

namespace {
// The wallpaper tile: the 256-colour program has no image library and
// reads a picture of its own, in the palette in force, not presented.
// Window 0 draws no caption and is tiled from its first row, so the picture
// goes up over the caption's rows to fill the whole tile.
void picture_draw() {
#if KSN_PALETTE8
  load_pcx_picture(0, ".\\pcx\\gold.pcx", 0, -caption_height, PCX_NO_PRESENT | PCX_KEEP_PALETTE);
#else
  load_image_into_window(0, nullptr, ".\\tga\\gold.tga", nullptr, 0);
#endif
  save_surface(0);
}
void picture_control_event(int, int, int event) {
  if (event == 16) close_floating_window(0, 0);
}
void picture_input(std::uint32_t, WParam, LParam) {}
void picture_post_draw(int, int) {}
}  // namespace

int create_picture_window() {
  const int created = create_floating_window(0, "", window_position_x(0), window_position_y(0), 256, 256, 0,
                                             picture_draw, picture_control_event, picture_input, nullptr,
                                             picture_post_draw, nullptr, STYLE_BORDER);
  if (created != 0) redraw_floating_window(0, 0);
  return created;
}
