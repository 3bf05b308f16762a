/*
 * Runs eight small floating windows that each show a live close-up round one unit and pass
 * pointer, click and key actions on to the map. Each window registers its own thin entries for
 * events, input and ticks, which store the view's number in current_closeup and then call the
 * shared handlers. These read it back through current(), so it must be set before they run. Timer
 * calls redraw the picture, the buttons change the followed unit, and pointer positions become map
 * cells before the click code acts on them.
 */
#include "ui/hawk_view.h"

#include <algorithm>
#include <utility>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/main_windows.h"
#include "frontend/party_selection.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "movement/boats.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/game_input.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "ui/map_clicks.h"
#include "ui/pointer_cursor.h"
#include "ui/window_arrow.h"
#include "view/closeup_drawing.h"
#include "view/closeup_state.h"
#include "view/drag_rectangle.h"
#include "view/sprite_state.h"
#include "view/unit_sprite_sets.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<std::int32_t, hawk_views> hawk_tick_count{};
std::array<std::uint8_t, 3990> hawk_buttons{};

namespace {

constexpr int view_pixels = 125;  // the close-up's side
constexpr int window_side = 144;
// The line below the close-up that holds the unit's name or a button's hint.
constexpr int hint_row = 128;

void hawk_no_post_draw(int, int) {}

bool hawk_pause_key(std::uint32_t key) { return key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE; }

// Gives -1 when no valid view is being handled, which the shared handlers take as nothing to do.
int current() { return current_closeup >= 0 && current_closeup < hawk_views ? current_closeup : -1; }
int window_of(int n) { return first_hawk_window + n; }
int people_searched() { return std::clamp(people_count, 0, unit_slots); }

// The area's first column or row from the unit's: two back, never past the
// last whole area, never before 1.
std::int32_t area_start(std::int64_t at, std::int64_t size) {
  // Near the far edge the position is pulled back so that five cells fit: on a map 100 wide,
  // column 97 becomes 96 and the area starts at 94, covering 94 to 98.
  if (at >= size - 5) at = size - 4;
  at -= 2;
  return std::int32_t(at < 1 ? 1 : at);
}

// Redrawn whole and presented.
void redraw_view(int n) {
  redraw_floating_window(window_of(n), 1);
  present_rect(window_of(n), 0, 0, window_side, window_side);
}

// The hint line of a view, put back from its save copy.
void clear_hint_line(int n) { restore_rect(window_of(n), 2, hint_row, 140, 16, 1); }

// The plain arrow as the current cursor and as the class cursor of a window.
void plain_pointer(plat::Hwnd class_window) {
  plain_arrow_on(class_window);
  hinted_unit = hinted_item = 999;
}

bool step_candidate(int s) {
  const unit_record& u = unit_table[std::size_t(s)];
  return u.status == 0 && u.side == 0 && u.inside_state == 0 && u.is_object != 1 && u.task != 53;
}

// Searches from `from` stepping by `dir` to the end of the people, then
// from the other end back to `to`; the first slot found, -1 none.
template <typename Test>
int search(int from, int dir, int to, Test test) {
  // With 6 people, stepping up from slot 3 tests 4 and 5, then 0 to 3, so the starting unit comes
  // last and is found again if it alone fits.
  const int people = people_searched();
  if (people == 0) return -1;
  for (int s = from; s >= 0 && s < people; s += dir)
    if (test(s)) return s;
  const int restart = dir > 0 ? 0 : people - 1;
  // The old unit may be -1 or past the present people, so it is brought into range before it
  // bounds the second pass.
  to = std::clamp(to, 0, people - 1);
  for (int s = restart; dir > 0 ? s <= to : s >= to; s += dir)
    if (test(s)) return s;
  return -1;
}

void follow(int n, int unit) {
  if (unit < 0) return;
  closeup_unit[std::size_t(n)] = unit;
  redraw_view(n);
}

void set_pointer(std::int64_t cell) {
  // The three values describe one cell and are set together; the caller must have checked the cell
  // and a map width above zero.
  pointer_cell = std::int32_t(cell);
  work_cell_x = std::int32_t(cell % map_width);
  work_cell_y = std::int32_t(cell / map_width);
}

// The 24 entries: each window's own three, which only name their view.
template <int N>
void event_entry(int slot, int user_id, int event) {
  // The shared handler has no argument for the view, so the number compiled into this entry is
  // stored first.
  current_closeup = N;
  hawk_window_event(slot, user_id, event);
}
template <int N>
void input_entry(std::uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  current_closeup = N;
  hawk_window_input(message, wparam, lparam);
}
template <int N>
void tick_entry() {
  current_closeup = N;
  hawk_window_tick();
}

struct hawk_entry {
  ControlEventHandler event;
  InputHandler input;
  TimerHandler tick;
};
// Unpacks 0 to 7 into one row of three entries per view, so row n belongs to view n.
template <std::size_t... N>
constexpr std::array<hawk_entry, sizeof...(N)> entry_table(std::index_sequence<N...>) {
  return {{{event_entry<int(N)>, input_entry<int(N)>, tick_entry<int(N)>}...}};
}
constexpr std::array<hawk_entry, hawk_views> hawk_entries = entry_table(std::make_index_sequence<hawk_views>{});

}  // namespace

void open_hawk_window(int n, int unit) {
  note_call("open_hawk_window", n);
  if (n < 0 || n >= hawk_views || !floating_windows_can_open()) return;
  // Set before the window is created and redrawn, since drawing finds its view and unit through
  // these two.
  current_closeup = n;
  closeup_unit[std::size_t(n)] = unit;
  const int w = window_of(n);
  const hawk_entry& e = hawk_entries[std::size_t(n)];
  if (!create_floating_window(w, string_resource(20027), window_position_x(w), window_position_y(w), window_side,
                              window_side, 0, draw_hawk_window, e.event, e.input, e.tick, hawk_no_post_draw, nullptr,
                              plat::STYLE_BORDER | FLOATING_MINIMISE_FLAG))
    return;
  read_data_file(".\\vgk\\cambut2.vgk", hawk_buttons.data(), std::uint32_t(hawk_buttons.size()));
  // The six frames serve three buttons, two apiece: ids 1, 2 and 3 start at frames 0, 2 and 4 and
  // sit at y 0, 35 and 70, right of the close-up.
  for (int id = 1; id <= 3; ++id)
    create_image_button(id, view_pixels, 35 * (id - 1), 19, 35, 1109, hawk_buttons.data(), 2 * (id - 1), 255, 0x50);
  redraw_floating_window(w, 0);
  window_open_flags[std::size_t(w)] = 1;
}

void draw_hawk_window() {
  // Nothing is shown before play has begun once.
  const int n = current();
  if (n < 0 || play_begun == 0) return;
  const int w = window_of(n);
  load_pcx_picture(w, string_resource(14000), 0, 0, 1);
  render_hawk_view();
  // Saved before the name is drawn, so putting the hint line back from the copy wipes a name or
  // hint and leaves the background.
  save_surface(w);
  const int unit = closeup_unit[std::size_t(n)];
  if (unit >= 0 && unit < unit_slots) {
    // The extra element keeps a terminating zero even when all 20 characters are used.
    char name[21] = {};
    for (std::size_t i = 0; i < 20 && unit_table[std::size_t(unit)].name[i] != 0; ++i)
      name[i] = unit_table[std::size_t(unit)].name[i];
    draw_string(w, name, 8, hint_row, 0, 0);
  }
}

// Works out the area from the unit's present cell at each call, so the view follows a moving unit.
// A check that fails before the drawing target is switched leaves the window as it was.
void render_hawk_view() {
  const int n = current();
  if (n < 0 || map_width <= 0) return;
  const int window = window_of(n);
  if (!window_exists(window)) return;
  const int unit = closeup_unit[std::size_t(n)];
  if (unit < 0 || unit >= unit_slots) return;
  const std::int32_t cell = unit_table[std::size_t(unit)].cell;
  if (!cell_in_map(cell)) return;
  target_window_front(window);
  if (!sprite_target_ready()) {
    // Drawing was already turned to the window, so it must be turned back before leaving, or later
    // drawing could land there.
    target_back_buffer();
    return;
  }
  // hawk_cell_at reads this stored origin, so a click is matched to the area last drawn.
  closeup_left[std::size_t(n)] = area_start(cell % map_width, map_width);
  closeup_top[std::size_t(n)] = area_start(cell / map_width, map_height);
  draw_closeup_terrain();
  if (canoes_needed) draw_boats_closeup();
  draw_closeup_units();
  target_back_buffer();
  present_rect(window, 0, 0, view_pixels, view_pixels);
}

void hawk_window_tick() {
  const int n = current();
  if (n < 0 || game_running == 0) return;
  // Counts 1 and 2 return, the third resets and draws: one redraw in three timer calls.
  if (++hawk_tick_count[std::size_t(n)] <= 2) return;
  hawk_tick_count[std::size_t(n)] = 0;
  render_hawk_view();
}

void next_hawk_unit() {
  const int n = current();
  if (n < 0) return;
  const int from = closeup_unit[std::size_t(n)];
  // A view whose unit is -1 starts its search at slot 0.
  follow(n, search(std::max(from + 1, 0), 1, from, step_candidate));
}

void previous_hawk_unit() {
  const int n = current();
  if (n < 0) return;
  const int from = closeup_unit[std::size_t(n)];
  // From slot 0 the start is -1, so the first pass is empty and the search wraps to the last
  // person.
  follow(n, search(std::min(from - 1, people_searched() - 1), -1, from, step_candidate));
}

bool danger_hawk_unit() {
  const int n = current();
  if (n < 0) return false;
  const int from = closeup_unit[std::size_t(n)];
  const int found = search(std::min(from - 1, people_searched() - 1), -1, from, [](int s) {
    const unit_record& u = unit_table[std::size_t(s)];
    return u.status == 0 && u.side == 0 && u.alert == 2;
  });
  if (found < 0) return false;
  // Clearing the alert takes this unit out of the search until it is raised again, so the next
  // press can move on to another one in danger.
  unit_table[std::size_t(found)].alert = 0;
  follow(n, found);
  return true;
}

void show_hawk_button_hint(int user_id) {
  const int n = current();
  // One hint at a time: a nonzero status_hint_id blocks further ones until event 4 clears it.
  if (n < 0 || status_hint_id != 0) return;
  const int w = window_of(n);
  if (custom_cursor_set != 0) plain_pointer(window_handle(w));
  clear_hint_line(n);
  draw_string(w, string_resource(11999 + user_id), 2, hint_row, 0, 1);
  status_hint_id = std::uint8_t(user_id);
}

void hawk_window_event(int, int user_id, int event) {
  const int n = current();
  if (n < 0 || game_paused != 0) return;
  const int w = window_of(n);
  switch (event) {
    case int(WINDOW_CLOSING_MESSAGE):
      // The flag is cleared here only while the game screen is up; a window closing under another
      // screen keeps its flag.
      if (screen_mode == GAME_SCREEN) window_open_flags[std::size_t(w)] = 0;
      return;
    case int(CLOSE_REQUEST_MESSAGE): close_floating_window(w, 1); return;
    case 2:
      if (user_id == 1) next_hawk_unit();
      else if (user_id == 2) previous_hawk_unit();
      else if (user_id == 3) danger_hawk_unit();
      return;
    case 3: show_hawk_button_hint(user_id); return;
    case 4:
      status_hint_id = 0;
      if (custom_cursor_set == 0) return;
      clear_hint_line(n);
      plain_pointer(main_view_window);
      return;
    default: return;
  }
}

std::int64_t hawk_cell_at(int x, int y) {
  const int n = current();
  // The close-up lies below the caption band: 125 x 125 from row 18.
  if (n < 0 || map_width <= 0 || x < 0 || x >= view_pixels || y < caption_height || y >= caption_height + view_pixels)
    return -1;
  // Cells are 25 pixels wide: with the area starting at column 10, x 60 gives (250 + 60) / 25 =
  // 12, the third column shown.
  const std::int64_t column = (std::int64_t(closeup_left[std::size_t(n)]) * 25 + x) / 25;
  const std::int64_t row = (std::int64_t(closeup_top[std::size_t(n)]) * 25 + y - caption_height) / 25;
  if (column < 0 || row < 0 || column >= map_width || row >= map_height) return -1;
  return row * map_width + column;
}

void hawk_window_input(std::uint32_t message, plat::WParam, plat::LParam lparam) {
  const int n = current();
  if (n < 0) return;
  // Tested before the checks below, so these keys still reach the key command while the game is
  // paused or not running.
  if (message == plat::MSG_KEYUP && hawk_pause_key(last_key_code)) {
    dialog_result_flag = 0;
    game_key_command();
    return;
  }
  if (game_running == 0 || game_paused != 0) return;
  const int x = plat::lparam_x(lparam), y = plat::lparam_y(lparam);
  const std::int64_t cell = hawk_cell_at(x, y);
  switch (message) {
    case plat::MSG_MOUSEMOVE:
      if (cell >= 0) {
        set_pointer(cell);
        update_pointer_context(window_of(n));
      } else if (custom_cursor_set != 0) {
        // The pointer has left the close-up, so the hint and the special cursor go with it.
        clear_hint_line(n);
        plain_pointer(main_view_window);
      }
      return;
    case plat::MSG_KEYDOWN: key_scroll(); return;
    case plat::MSG_KEYUP: game_key_command(); return;
    case plat::MSG_LBUTTONUP:
      if (cell < 0) return;
      set_pointer(cell);
      // The drag box is put away before the click is handled, with the pointer already set to the
      // clicked cell.
      draw_drag_rectangle(0);
      drag_box_active = 0;
      map_left_click();
      return;
    case plat::MSG_RBUTTONUP:
      if (cell < 0) return;
      set_pointer(cell);
      map_right_click();
      return;
    default: return;
  }
}
