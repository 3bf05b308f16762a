// Pop-up menus drawn on the main view: one beside a main-view control with
// consecutive string-table rows, or one at a point with a list of texts.
// Only one is open at a time; while it is open the main view gives it the
// keys and the mouse first, and it answers with a callback to its owner.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Called with (owner id, row chosen or -1 for none, 2).
using PopupMenuCallback = void (*)(int owner_id, int item, int code);

constexpr int POPUP_ROW_HEIGHT = 19;
constexpr int POPUP_BESIDE_CONTROL = 1;
constexpr int POPUP_AT_POINT = 3;

struct popup_menu_record {
  std::int32_t owner_id = 0;
  std::int32_t kind = 0;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t item_count = 0;
  std::int32_t first_string_id = 0;  // beside a control: row n is string first + n
  std::int32_t enabled_mask = 0;     // bit n set: row n can be chosen
  PopupMenuCallback callback = nullptr;
  const char* string_list = nullptr;  // at a point: the texts, each followed by one or more zero bytes
};

extern popup_menu_record popup_menu_state;
extern std::int32_t popup_menu_open;
extern std::int32_t popup_owner_control;    // user id of the main-view control the menu opened beside; 0 at a point
extern std::int32_t popup_highlighted_row;  // -1 none
extern std::int32_t popup_bounds_left, popup_bounds_top, popup_bounds_right, popup_bounds_bottom;

// Beside main-view control `control_id`: side 2 left of it, 3 right of it,
// anything else at x 0. A second request of the open menu's owner closes
// it and gives 1.
int open_control_menu(int owner_id, int control_id, int item_count, int first_string_id, int side, int enabled_mask,
                      PopupMenuCallback callback);
// At (x, y), kept inside the bounds; 0 when the same owner's menu is open.
int open_point_menu(int owner_id, int x, int y, int min_width, int item_count, int enabled_mask,
                    PopupMenuCallback callback, const char* string_list);
void close_popup_menu();  // the caller redraws what lay under the menu

// Key down, mouse move, left button down and up of the main view. 1 when
// the message was a press on the menu itself, which nothing else is to see.
int popup_menu_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
// flags bit 0 also presents the menu.
void draw_popup_menu(int flags);
void toggle_popup_row(int x, int y, int width, int row);

int popup_menu_height(int rows);
int popup_menu_width(int first_string_id, int rows);
void set_popup_bounds(int left, int top, int right, int bottom);
// Stores the value and returns it.
int store_int(std::int32_t* address, int value);
