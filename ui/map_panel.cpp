/*
 * Shows the whole map, or in the scrolling form a part of 72 x 72 cells, at two pixels a cell, and
 * turns the mouse over it into orders and view movement. update_minimap_window picks the part from
 * the scroll position; minimap_cell_at reverses the drawing's arithmetic to find the cell under a
 * point, and the input handlers store it in pointer_cell for the calls that follow. A left release
 * orders a move or picks a start position, a right drag moves the view. The view's rectangle is
 * drawn on the window's front surface, from which the scrolling form's part is copied to the
 * screen.
 */
#include "ui/map_panel.h"

#include <algorithm>
#include <cstdio>

#include "app/call_log.h"
#include "app/control_input.h"
#include "app/debug_switches.h"
#include "app/error_boxes.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx/fills.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/tutorial_state.h"
#include "movement/group_move.h"
#include "net/chat_window.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/global_memory.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/centre_view.h"
#include "ui/game_input.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "ui/map_clicks.h"
#include "ui/panel_openers.h"
#include "ui/pointer_cursor.h"
#include "ui/start_positions.h"
#include "ui/window_arrow.h"
#include "view/drag_rectangle.h"
#include "view/map_panel_refresh.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "app/data_files.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"

std::uint8_t scrolling_map_option = 1;
// The cells of the scrolling form's part. The last one is not itself copied: 24 to 95 gives 2 * 71
// = 142 pixels, which with the margin of two fill the 144.
std::int32_t minimap_first_col = 1, minimap_first_row = 1;
std::int32_t minimap_last_col = 1, minimap_last_row = 1;
// Counted in cells, and above 0 only where the map is smaller than the part.
std::int32_t minimap_offset_x = 0, minimap_offset_y = 0;

namespace {

constexpr int part_cells = 72;  // the scrolling form's part
constexpr int part_pixels = 144;
constexpr int wood_side = 400;  // the wood picture, 400 x 400 bytes
constexpr std::uint32_t wood_bytes = wood_side * wood_side;

// The press of the left button began on the panel; a right drag runs.
bool left_press_on_panel = false;
bool right_drag = false;

void map_panel_no_post_draw(int, int) {}

bool map_panel_pause_key(std::uint32_t key) { return key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE; }

// The part's first and last cell and centring offset along one axis.
void part_bounds(std::int64_t view_first, int view_cells, std::int64_t map_cells, std::int32_t* first,
                 std::int32_t* last, std::int32_t* offset) {
  // A view of 20 cells from 50 on a map of 200 gives 50 + 10 - 36 = 24, so the part runs from 24
  // to 95. From 180 the first guess is 154 to 225; the 26 cells beyond 199 are taken off, leaving
  // 128 to 199.
  std::int64_t f = view_first + view_cells / 2 - part_cells / 2;
  if (f < 1) f = 1;
  std::int64_t l = 0, o = 0;
  // A map of 50 cells is shown from 1 to 49 and moved in by (72 - 50) / 2 = 11 cells.
  if (map_cells < part_cells) {
    f = 1;
    l = map_cells - 1;
    o = (part_cells - map_cells) / 2;
  } else {
    l = f + part_cells - 1;
    if (l > map_cells - 1) {
      f -= l - (map_cells - 1);
      l = map_cells - 1;
    }
  }
  *first = std::int32_t(f);
  *last = std::int32_t(l);
  *offset = std::int32_t(o);
}

// The shown width of the map picture: the tutorial's opened columns.
int picture_columns() { return tutorial_mode != 0 ? std::clamp(tutorial_map_width, 0, map_width) : map_width; }

// The wood behind the cells, at most its 400 x 400 pixels and never past
// the window's surface.
void draw_wood(const std::uint8_t* wood) {
  const bool part = scrolling_map_in_use();
  int w = part ? part_pixels : 2 * picture_columns();
  int h = part ? part_pixels : 2 * map_height;
  w = std::min({w, wood_side, surface_width(map_panel_window)});
  h = std::min({h, wood_side, surface_height(map_panel_window) - caption_height});
  if (w <= 0 || h <= 0) return;
  blit_window_of_frame8(map_panel_window, 0, 0, 0, wood_side, wood_side, w, h, wood);
}

void title_of_panel(char* out, std::size_t size) {
  if (developer_invulnerable != 0) {
    // String 20200 serves as the format itself and takes one int, the level number.
    std::snprintf(out, size, string_resource(20200), int(level_number));
    return;
  }
  std::snprintf(out, size, "%s", string_resource(tutorial_mode != 0 ? 1001 : 20201));
}

// Sets the pointer cell from a point of the panel; false over no cell.
bool take_pointer_cell(int x, int y) {
  const std::int64_t cell = minimap_cell_at(x, y);
  // Over no cell the old pointer cell stays. Cell 1234 on a map 100 wide is column 34, row 12;
  // map_width is at least 3 below, as minimap_cell_at refuses less.
  if (cell < 0) return false;
  pointer_cell = std::int32_t(cell);
  work_cell_x = std::int32_t(cell % map_width);
  work_cell_y = std::int32_t(cell / map_width);
  return true;
}

void release_left(int x, int y) {
  const bool began_here = left_press_on_panel;
  // Cleared before the cell test, so a release over the wood does not leave the press standing for
  // a later one.
  left_press_on_panel = false;
  if (!take_pointer_cell(x, y)) return;
  update_pointer_context(map_panel_window);
  if (start_position_choice_on()) {
    choose_start_position();
  } else if (began_here) {
    order_group_move();
  } else {
    // The press came from outside the panel: a selection box still open is dropped here without
    // selecting.
    plat::clip_cursor(nullptr);
    if (drag_box_active != 0) {
      draw_drag_rectangle(0);
      drag_box_active = 0;
    }
  }
}

void release_right(int x, int y) {
  // The drag ends wherever the button comes up, so the cursor is never left
  // confined; the view moves only over a cell.
  right_drag = false;
  plat::clip_cursor(nullptr);
  if (!take_pointer_cell(x, y)) return;
  update_pointer_context(map_panel_window);
  unit_at_cursor();
  scroll_view_to_minimap_point();
  refresh_map_panel(0);
}

}  // namespace

// The whole map option counts only in a network game; elsewhere scrolling_map_option alone
// decides.
bool scrolling_map_in_use() { return scrolling_map_option != 0 && !(net_whole_map_option != 0 && network_mode != 0); }

bool start_position_choice_on() {
  return network_mode != 0 && net_whole_map_option != 0 && screen_mode != GAME_SCREEN;
}

std::int64_t minimap_cell_at(int x, int y) {
  // A map under three cells has nothing inside its outer ring, which is refused at the end.
  if (map_width < 3 || map_height < 3 || y < caption_height || x < 0) return -1;
  if (!window_exists(map_panel_window)) return -1;
  std::int64_t column = 0, row = 0;
  if (scrolling_map_in_use()) {
    // Margin and size are those of blit_scrolled_minimap, and the two must change together. With
    // first column 24 and no offset, x 12 gives dx 10 and column 29; in the whole form it is
    // column 6.
    const std::int64_t dx = x - (2 * std::int64_t(minimap_offset_x) + 2);
    const std::int64_t dy = y - (2 * std::int64_t(minimap_offset_y) + caption_height + 2);
    if (dx < 0 || dy < 0 || dx >= 2 * std::int64_t(minimap_last_col - minimap_first_col) ||
        dy >= 2 * std::int64_t(minimap_last_row - minimap_first_row))
      return -1;
    column = minimap_first_col + dx / 2;
    row = minimap_first_row + dy / 2;
  } else {
    column = x / 2;
    row = (y - caption_height) / 2;
    if (column >= picture_columns()) return -1;
  }
  // The outer ring of cells is never drawn: the wood shows there.
  if (column < 1 || row < 1 || column > map_width - 2 || row > map_height - 2) return -1;
  return row * map_width + column;
}

void open_map_panel() {
  note_call("open_map_panel");
  if (!floating_windows_can_open()) return;
  const bool part = scrolling_map_in_use();
  const int w = part ? part_pixels : 2 * map_width;
  const int h = part ? part_pixels : 2 * map_height;
  char title[64];
  title_of_panel(title, sizeof title);
  if (!create_floating_window(map_panel_window, title, window_position_x(map_panel_window),
                              window_position_y(map_panel_window), w, h, 0, paint_map_panel, map_panel_message,
                              map_panel_input, nullptr, map_panel_no_post_draw, nullptr,
                              plat::STYLE_BORDER | FLOATING_MINIMISE_FLAG))
    return;
  redraw_floating_window(map_panel_window, 0);
  window_open_flags[map_panel_window] = 1;
  if (tutorial_mode == 0) return;
  // The tutorial shows only the columns it has opened.
  int width = 2 * std::max(tutorial_map_width, 0) + 2;
  // Two pixels a column and two more: 30 opened columns make 62, and the scrolling form stops at
  // 144.
  if (part) width = std::min(width, part_pixels);
  const int height = (part ? part_pixels : 2 * map_height) + 20;
  plat::set_window_pos(window_handle(map_panel_window), nullptr, 0, 0, width, height,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
}

void paint_map_panel() {
  const plat::Hglobal block = plat::global_alloc(wood_bytes);
  if (block == nullptr) message_box_call(main_view_window, "0", "GMA Err", plat::MB_OK);
  std::uint8_t* wood = block != nullptr ? static_cast<std::uint8_t*>(plat::global_lock(block)) : nullptr;
  // Without the memory the wood is left out, but the map is still drawn. The wood goes first
  // because the cells lie on top of it.
  if (wood != nullptr) {
    read_data_file(".\\vgk\\wood_bck.vgk", wood, wood_bytes);
    draw_wood(wood);
  }
  render_minimap();
  if (!start_position_choice_on()) refresh_map_panel(0);
  if (block != nullptr) {
    // global_unlock reports whether locks remain; the block is freed once none is left.
    while (plat::global_unlock(block) > 0) {
    }
    plat::global_free(block);
  }
}

void map_panel_message(int, int, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    close_floating_window(map_panel_window, 1);
    return;
  }
  // Leaving the game screen keeps the flag, so the next one reopens it.
  if (event == int(WINDOW_CLOSING_MESSAGE) && screen_mode == GAME_SCREEN) window_open_flags[map_panel_window] = 0;
}

void map_panel_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  // Tested before the running check, so that the pause keys work while game_running is not 1.
  if (message == plat::MSG_KEYUP && map_panel_pause_key(last_key_code)) {
    game_key_command();
    return;
  }
  if (game_running != 1 && !start_position_choice_on()) return;
  const int x = plat::lparam_x(lparam), y = plat::lparam_y(lparam);
  switch (message) {
    case plat::MSG_KEYDOWN:
      key_scroll();
      show_chat_on_key(std::uint32_t(wparam));
      return;
    case plat::MSG_KEYUP: game_key_command(); return;
    case plat::MSG_MOUSEMOVE:
      if (!take_pointer_cell(x, y)) return;
      update_pointer_context(map_panel_window);
      if (right_drag) scroll_view_to_minimap_point();
      return;
    // The press is only noted; release_left orders the move, and needs this flag to know that the
    // press began here.
    case plat::MSG_LBUTTONDOWN: left_press_on_panel = true; return;
    case plat::MSG_LBUTTONUP: release_left(x, y); return;
    case plat::MSG_RBUTTONDOWN:
      right_drag = true;
      // Keeps the drag inside the panel until release_right frees the cursor.
      clip_cursor_to_window(window_handle(map_panel_window));
      return;
    case plat::MSG_RBUTTONUP: release_right(x, y); return;
    default: return;
  }
}

void scroll_view_to_minimap_point() {
  if (map_width <= 0) return;
  centre_view_on_cell(pointer_cell % map_width, pointer_cell / map_width, 1);
}

void draw_map_view_rectangle() {
  note_call("draw_map_view_rectangle");
  if (!window_exists(map_panel_window)) return;
  // These are positions on the whole map's picture, so the part's first cell is not subtracted;
  // blit_scrolled_minimap cuts the part out of that picture.
  std::int64_t left = 2 * std::int64_t(scroll_x), top = 2 * std::int64_t(scroll_y);
  if (scrolling_map_in_use()) {
    left += 2 * std::int64_t(minimap_offset_x);
    top += 2 * std::int64_t(minimap_offset_y);
  }
  // The last pixel, inclusive: scroll_x 10 and 20 columns give 20 to 59.
  const std::int64_t right = left + 2 * std::int64_t(view_cols) - 1;
  const std::int64_t bottom = top + 2 * std::int64_t(view_rows) - 1;
  // Keeps the values well inside int before they are narrowed below.
  const std::int64_t limit = 1 << 20;
  if (left < -limit || top < -limit || right > limit || bottom > limit) return;
  const int l = int(left), t = int(top) + caption_height, r = int(right), b = int(bottom) + caption_height;
  const plat::Hdc dc = window_front_dc(map_panel_window);
  if (dc == nullptr) return;
  const plat::ColorRef white = plat::rgb(255, 255, 255);
  // A GDI line leaves out its end point, so each side runs one pixel past the corner.
  draw_line(dc, l, t, r + 1, t, white, plat::PEN_SOLID, 1);
  draw_line(dc, r, t, r, b + 1, white, plat::PEN_SOLID, 1);
  draw_line(dc, r, b, l - 1, b, white, plat::PEN_SOLID, 1);
  draw_line(dc, l, b, l, t - 1, white, plat::PEN_SOLID, 1);
}

void update_minimap_window() {
  if (!scrolling_map_in_use()) {
    minimap_offset_x = minimap_offset_y = 0;
    return;
  }
  part_bounds(scroll_x, view_cols, map_width, &minimap_first_col, &minimap_last_col, &minimap_offset_x);
  part_bounds(scroll_y, view_rows, map_height, &minimap_first_row, &minimap_last_row, &minimap_offset_y);
}

void save_minimap_area() {
  // Brings the offsets up to date before the rectangle is worked out from them.
  update_minimap_window();
  restore_rect(map_panel_window, 2 * minimap_offset_x + 2, 2 * minimap_offset_y + 2, 2 * map_width - 2,
               2 * map_height - 2, 4);
}

void blit_scrolled_minimap() {
  note_call("blit_scrolled_minimap");
  if (!window_exists(map_panel_window)) return;
  const floating_window_record& rec = floating_windows[map_panel_window];
  const int w = 2 * (minimap_last_col - minimap_first_col), h = 2 * (minimap_last_row - minimap_first_row);
  if (w <= 0 || h <= 0) return;
  // First column 24 and last 95 without an offset: 142 pixels from source x 48 go to x 2 in the
  // window. The offset stands in source and target alike.
  const int sx = 2 * (minimap_offset_x + minimap_first_col);
  const int sy = 2 * (minimap_offset_y + minimap_first_row) + caption_height;
  // Nothing outside the surface is copied.
  if (sx < 0 || sy < 0 || sx + w > rec.surface_width || sy + h > rec.surface_height) return;
  const plat::Hdc dc = plat::get_dc(rec.hwnd);
  if (dc == nullptr) return;
  select_palette(dc, game_palette, 0);
  plat::bit_blt(dc, 2 * minimap_offset_x + 2, 2 * minimap_offset_y + caption_height + 2, w, h, rec.front.dc, sx, sy,
                plat::ROP_SRCCOPY);
  plat::release_dc(rec.hwnd, dc);
}
