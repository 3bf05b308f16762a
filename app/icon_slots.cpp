/*
 * Parks minimised floating windows as caption-sized icons in a shared table of places and later
 * puts them back. layout_icon_slots derives the places' coordinates from the size of the MDI
 * client, so it has to run before minimising hands them out, and again before
 * reposition_minimised_windows when that size changes. Minimising claims a free place and saves
 * the window's position; restoring finds the place by window id, frees it and moves the window
 * back. Windows with an icon place of their own bypass the table.
 */
#include "app/icon_slots.h"

#include <algorithm>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "missions/tutorial_state.h"
#include "platform/window.h"
#include "ui/map_panel.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"

std::array<minimised_icon_slot, ICON_SLOTS> icon_slots{};

namespace {

int icon_height() { return 18 + 2 * plat::get_system_metrics(plat::SM_CYBORDER); }

int slot_of(int id) {
  for (int i = 0; i < ICON_SLOTS; ++i)
    if (icon_slots[std::size_t(i)].in_use != 0 && icon_slots[std::size_t(i)].window_id == id) return i;
  return -1;
}

// The window's place in the MDI client.
plat::Point client_position(plat::Hwnd hwnd) {
  // The window rectangle is in screen coordinates, while moving a window inside the MDI client
  // takes client coordinates, so the corner is converted before it is stored.
  plat::Rect r{};
  plat::get_window_rect(hwnd, &r);
  plat::Point p{r.left, r.top};
  plat::screen_to_client(mdi_client_window, &p);
  return p;
}

void show_as_icon(int id, int x, int y) {
  plat::move_window(window_handle(id), x, y, ICON_WIDTH, icon_height(), true);
  draw_window_caption(id);
  layout_caption_buttons(id);
}

}  // namespace

void clear_icon_slots() {
  for (auto& s : icon_slots) s.in_use = 0;
}

void layout_icon_slots() {
  plat::Rect client{};
  plat::get_client_rect(mdi_client_window, &client);
  // A client narrower than one icon still has one column.
  const int cols = std::max(1, client.width() / ICON_WIDTH);
  const int rows = ICON_SLOTS / cols;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      minimised_icon_slot& s = icon_slots[std::size_t(row * cols + col)];
      s.x = col * ICON_WIDTH;
      // Row 0 touches the bottom edge: with a client bottom of 600 and icons 20 high, row 2 starts
      // at 540.
      s.y = client.bottom - icon_height() * (row + 1);
    }
}

int first_free_icon_slot() {
  for (int i = 0; i < ICON_SLOTS; ++i)
    if (icon_slots[std::size_t(i)].in_use == 0) return i;
  return -1;
}

void free_icon_slot(int id) {
  const int i = slot_of(id);
  if (i >= 0) icon_slots[std::size_t(i)].in_use = 0;
}

void reposition_minimised_windows() {
  for (const minimised_icon_slot& s : icon_slots)
    if (s.in_use != 0 && window_exists(s.window_id)) show_as_icon(s.window_id, s.x, s.y);
}

void minimise_floating_window(int id) {
  if (!is_valid_window(id) || window_is_minimised(id) != 0) return;
  floating_window_record& w = floating_windows[std::size_t(id)];
  int x = w.icon_x, y = w.icon_y;
  if (w.own_icon_place == 0) {
    const int i = first_free_icon_slot();
    // With no slot free the window stays open; nothing has been changed yet.
    if (i < 0) return;
    icon_slots[std::size_t(i)].window_id = id;
    icon_slots[std::size_t(i)].in_use = 1;
    x = icon_slots[std::size_t(i)].x;
    y = icon_slots[std::size_t(i)].y;
  }
  const plat::Point normal = client_position(w.hwnd);
  w.normal_x = normal.x;
  w.normal_y = normal.y;
  // Marked first, so that the move to the icon's place is not taken for
  // the window's own position.
  w.minimised = 1;
  show_as_icon(id, x, y);
}

int restore_floating_window(int id) {
  if (!is_valid_window(id)) return 0;
  floating_window_record& w = floating_windows[std::size_t(id)];
  if (w.own_icon_place == 0) {
    const int i = slot_of(id);
    // Returns before minimised is cleared, so the window keeps its icon state.
    if (i < 0) return -1;
    icon_slots[std::size_t(i)].in_use = 0;
  }
  w.minimised = 0;
  int width = w.window_width, height = w.window_height;
  if (id == 2 && tutorial_mode == 1) {
    // A tutorial_map_width of 60 gives a width of 122 in place of the stored one.
    width = 2 * tutorial_map_width + 2;
    height = 20 + (scrolling_map_in_use() ? 144 : 2 * map_height);
  }
  plat::move_window(w.hwnd, w.normal_x, w.normal_y, width, height, true);
  draw_window_caption(id);
  layout_caption_buttons(id);
  return 1;
}
