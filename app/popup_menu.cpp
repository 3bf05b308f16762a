/*
 * Opens, draws and closes a single pop-up menu and turns keys and mouse messages into a row
 * choice. Both open functions close another owner's menu first, measure the new one, fill the
 * shared record, set the open flag and then draw. Input moves a highlight through that record; a
 * release or Return on an enabled row closes the menu and then calls the owner back. Closing only
 * clears the flag, so the record keeps its last contents until the next opening, and the input and
 * draw functions test the flag before they use it.
 */
#include "app/popup_menu.h"

#include <algorithm>
#include <cstring>

#include "app/control_input.h"
#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/main_windows.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "view/view_scrolling.h"

popup_menu_record popup_menu_state;
std::int32_t popup_menu_open = 0;
std::int32_t popup_owner_control = 0;
std::int32_t popup_highlighted_row = -1;
// Limits that point menus are pushed back into; menus beside a control use MENU_BOTTOM instead.
std::int32_t popup_bounds_left = 0, popup_bounds_top = 0, popup_bounds_right = 638, popup_bounds_bottom = 459;

namespace {

using namespace plat;

constexpr int MENU_BOTTOM = 420;  // a menu beside a control ends above this line
constexpr int ENABLED_TEXT_COLOUR = 30, DISABLED_TEXT_COLOUR = 235;
constexpr int MASK_ROWS = 32;  // rows from 32 on have no enable bit
constexpr int MAX_ROWS = 64;   // more than any view is tall enough to show
constexpr ColorRef LIGHT = palette_rgb(255, 231, 183);
constexpr ColorRef DARK = palette_rgb(179, 111, 19);
constexpr ColorRef MIDDLE = palette_rgb(203, 147, 35);

const popup_menu_record& menu() { return popup_menu_state; }

bool row_enabled(int row) {
  // The row limit is tested before the shift, because shifting a 32-bit value by 32 or more is
  // undefined. A mask of 5 enables rows 0 and 2 only.
  return row >= 0 && row < menu().item_count && row < MASK_ROWS &&
         ((std::uint32_t(menu().enabled_mask) >> row) & 1u) != 0;
}

// The text of row n of a menu at a point: the texts follow each other, each
// ended by one or more zero bytes; the walk never goes past row n's text.
const char* point_menu_text(int n) {
  // The list must hold more than n texts, since nothing here recognises its end. Because a run of
  // zero bytes counts as one separator, an empty text cannot be a row of its own.
  const char* p = menu().string_list;
  if (p == nullptr) return "";
  for (int i = 0; i < n; ++i) {
    p += std::strlen(p);
    while (*p == 0) ++p;
  }
  return p;
}

int widest_in_list(const char* list, int rows) {
  if (list == nullptr) return 0;
  int widest = 0;
  const char* p = list;
  for (int i = 0; i < rows; ++i) {
    // Stepping before each row but the first keeps the walk from looking beyond the last text,
    // where there may be no further text to stop the skipping of zeros.
    if (i > 0) {
      p += std::strlen(p);
      while (*p == 0) ++p;
    }
    widest = std::max(widest, text_width(p, 0));
  }
  return widest;
}

bool inside_menu(int px, int py) {
  const popup_menu_record& m = menu();
  // Both edges count as inside, so a menu at x 100 with width 50 takes pointers from 100 to 150.
  return px >= m.x && px <= m.x + m.width && py >= m.y && py <= m.y + m.height;
}

// Closes the open menu and tells its owner nothing was chosen; the owner id
// of the menu that was open.
int close_unchosen() {
  // The record is copied and the menu closed before the callback runs, so a callback that opens
  // another menu finds none open and cannot change the owner id returned here.
  const popup_menu_record old = menu();
  close_popup_menu();
  popup_highlighted_row = -1;
  if (old.callback != nullptr) old.callback(old.owner_id, -1, 2);
  return old.owner_id;
}

void choose(int row) {
  // A disabled row, or -1 for no highlight, leaves the menu open and calls nobody.
  if (!row_enabled(row)) return;
  // Copied for the same reason as in close_unchosen: the callback may refill the shared record.
  const popup_menu_record m = menu();
  close_popup_menu();
  popup_highlighted_row = -1;
  if (m.callback != nullptr) m.callback(m.owner_id, row, 2);
}

void highlight(int row) {
  const popup_menu_record& m = menu();
  // Toggling the old row a second time is what removes its highlight, so popup_highlighted_row
  // must match what is on the screen. Asking for the row already highlighted toggles it twice and
  // leaves it as it was.
  if (popup_highlighted_row >= 0) toggle_popup_row(m.x, m.y, m.width, popup_highlighted_row);
  popup_highlighted_row = row;
  toggle_popup_row(m.x, m.y, m.width, row);
}

void popup_follow_pointer(int py) {
  // The menu is 8 pixels taller than its rows, so the quotient can be one too high: with 3 rows,
  // offsets 57 to 65 give row 3, which is ignored and leaves the highlight alone. A highlight of
  // -1, as in an empty menu, is not moved either.
  const int row = (py - menu().y) / POPUP_ROW_HEIGHT;
  if (row != popup_highlighted_row && row < menu().item_count && popup_highlighted_row != -1) highlight(row);
}

void key_down(std::uint32_t message, std::uint32_t key, LParam lparam) {
  // An empty menu gives -1 here, and the movement keys then do nothing.
  const int last = menu().item_count - 1;
  const int row = popup_highlighted_row;
  switch (key) {
    case VK_RETURN: choose(row); break;
    case VK_END:
      if (last >= 0) highlight(last);
      break;
    case VK_HOME:
      if (last >= 0) highlight(0);
      break;
    case VK_LEFT:
    case VK_UP:
      // Movement wraps at both ends and also stops on disabled rows; only choose() looks at the
      // mask.
      if (last >= 0) highlight(row <= 0 ? last : row - 1);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (last >= 0) highlight(row >= last || row < 0 ? 0 : row + 1);
      break;
    default: handle_key_down(message, key, lparam); break;
  }
}

void fill_menu(int owner_id, int kind, int x, int y, int width, int height, int count, int first_id, int mask,
               PopupMenuCallback callback, const char* list) {
  popup_menu_state = popup_menu_record{owner_id, kind, x, y, width, height, count, first_id, mask, callback, list};
}

}  // namespace

int open_control_menu(int owner_id, int control_id, int item_count, int first_string_id, int side, int enabled_mask,
                      PopupMenuCallback callback) {
  const control_record& c = control_at(find_control(surface_main_view, control_id));
  // While the view scrolls the request is dropped before an open menu is touched.
  if (scroll_direction != 0) return 0;
  // The open menu is closed whoever owns it. If the same owner asked, that is the whole effect;
  // otherwise the new menu opens in its place.
  if (popup_menu_open != 0 && close_unchosen() == owner_id) {
    game_running = 1;
    animation_enabled = 1;
    return 1;
  }
  item_count = std::clamp(item_count, 0, MAX_ROWS);
  const int width = popup_menu_width(first_string_id, item_count);
  const int height = popup_menu_height(item_count);
  const int x = side == 2 ? c.x - width : side == 3 ? c.x + c.w : 0;
  // The menu hangs from the middle of the control and is moved up if it would reach the limit.
  // With 5 rows the height is 103, so a control at y 400 with height 20 first gives 410, and 410 +
  // 103 passes 420, which makes y 317.
  int y = c.y + (c.h >> 1);
  if (y + height >= MENU_BOTTOM) y = MENU_BOTTOM - height;
  if (y < 0) y = 0;
  fill_menu(owner_id, POPUP_BESIDE_CONTROL, x, y, width, height, item_count, first_string_id, enabled_mask, callback,
            nullptr);
  popup_owner_control = control_id;
  popup_menu_open = 1;
  draw_popup_menu(1);
  return 0;
}

int open_point_menu(int owner_id, int x, int y, int min_width, int item_count, int enabled_mask,
                    PopupMenuCallback callback, const char* string_list) {
  if (popup_menu_open != 0) {
    // Unlike a menu beside a control, a repeated request leaves the open menu as it is.
    if (menu().owner_id == owner_id) return 0;
    close_unchosen();
  }
  item_count = std::clamp(item_count, 0, MAX_ROWS);
  const int width = std::max(widest_in_list(string_list, item_count) + 20, min_width);
  const int height = popup_menu_height(item_count);
  // With the right bound at 638, a menu of width 100 asked for at x 600 is moved to 538.
  if (popup_bounds_left >= x) x = popup_bounds_left;
  else if (x + width >= popup_bounds_right) x = popup_bounds_right - width;
  if (popup_bounds_top >= y) y = popup_bounds_top;
  else if (y + height >= popup_bounds_bottom) y = popup_bounds_bottom - height;
  fill_menu(owner_id, POPUP_AT_POINT, x, y, width, height, item_count, 0, enabled_mask, callback, string_list);
  popup_owner_control = 0;
  popup_highlighted_row = 0;
  popup_menu_open = 1;
  draw_popup_menu(1);
  return 1;
}

void close_popup_menu() { popup_menu_open = 0; }

int popup_menu_input(std::uint32_t message, WParam wparam, LParam lparam) {
  if (popup_menu_open == 0) return 0;
  const int px = lparam_x(lparam), py = lparam_y(lparam);
  switch (message) {
    case MSG_KEYDOWN: key_down(message, std::uint32_t(wparam), lparam); break;
    case MSG_MOUSEMOVE:
      if (inside_menu(px, py)) popup_follow_pointer(py);
      else dispatch_control_mouse(message, wparam, lparam);
      break;
    case MSG_LBUTTONDOWN:
      // The press is only swallowed; the choice is made on release.
      if (inside_menu(px, py)) return 1;
      // The press position is stored before the hit test. If a control is hit the menu stays open
      // here and the message goes on; a press on neither menu nor control closes it.
      mouse_x = px;
      mouse_y = py;
      if (hit_test_controls() != 0) break;
      close_unchosen();
      game_running = 1;
      animation_enabled = 1;
      break;
    case MSG_LBUTTONUP:
      if (!inside_menu(px, py)) {
        dispatch_control_mouse(message, wparam, lparam);
        break;
      }
      // The row under the pointer is the one chosen, as a move there first
      // would have made it.
      popup_follow_pointer(py);
      choose(popup_highlighted_row);
      break;
    default: break;
  }
  return 0;
}

void draw_popup_menu(int flags) {
  if (popup_menu_open == 0) return;
  const popup_menu_record& m = menu();
  draw_parchment(m.x, m.y, m.width, m.height);
  const int x = m.x, y = m.y, w = m.width, h = m.height;
  draw_line(back_buffer_dc, x, y, x + w, y, LIGHT, PEN_SOLID, 1);
  draw_line(back_buffer_dc, x, y, x, y + h, LIGHT, PEN_SOLID, 1);
  draw_line(back_buffer_dc, x, y + h - 1, x + w, y + h - 1, DARK, PEN_SOLID, 1);
  draw_line(back_buffer_dc, x + w - 1, y, x + w - 1, y + h, DARK, PEN_SOLID, 1);
  draw_line(back_buffer_dc, x + 1, y + h - 2, x + w - 1, y + h - 2, MIDDLE, PEN_SOLID, 1);
  draw_line(back_buffer_dc, x + w - 2, y + 1, x + w - 2, y + h - 1, MIDDLE, PEN_SOLID, 1);
  for (int n = 0; n < m.item_count; ++n) {
    // Text comes from the caller's list or from consecutive string resources, depending on the
    // kind. The list pointer is kept in the record and read again at each drawing, so the texts
    // must stay valid while the menu is open.
    const char* text = m.kind == POPUP_AT_POINT ? point_menu_text(n) : string_resource(m.first_string_id + n);
    const bool enabled = row_enabled(n);
    const int old = set_text_colour(enabled ? ENABLED_TEXT_COLOUR : DISABLED_TEXT_COLOUR);
    draw_string(surface_main_view, text, x + 10, y + POPUP_ROW_HEIGHT * n + 6, 0, enabled ? 0 : 0x10);
    set_text_colour(old);
  }
  // The fresh background has wiped the old highlight, so it is forgotten first; otherwise
  // highlight() would toggle a row that is no longer marked. Every redraw therefore puts the
  // highlight back on row 0.
  popup_highlighted_row = -1;
  if (m.item_count > 0) highlight(0);
  if (flags & 0x1) present_rect(surface_main_view_present, x, y, w, h);
}

void toggle_popup_row(int x, int y, int width, int row) {
  // Rows start 4 pixels below the menu's top, so row 2 of a menu at y 100 begins at 142. The strip
  // is presented at once, which lets a highlight move without redrawing the menu.
  const int top = y + POPUP_ROW_HEIGHT * row + 4;
  swap_colour_in_rect(x + 4, top, x + width - 4, top + POPUP_ROW_HEIGHT);
  present_rect(surface_main_view_present, x + 4, top, width - 4, POPUP_ROW_HEIGHT);
}

// The 8 extra pixels are the 4 above the first row and 4 below the last: 3 rows give 65.
int popup_menu_height(int rows) { return rows * POPUP_ROW_HEIGHT + 8; }

// Text is drawn 10 pixels from the left edge, and the 20 leaves the same space on the right.
int popup_menu_width(int first_string_id, int rows) { return widest_string_resource(rows, first_string_id, 0) + 20; }

void set_popup_bounds(int left, int top, int right, int bottom) {
  popup_bounds_left = left;
  popup_bounds_top = top;
  popup_bounds_right = right;
  popup_bounds_bottom = bottom;
}

int store_int(std::int32_t* address, int value) {
  if (address != nullptr) *address = value;
  return value;
}
