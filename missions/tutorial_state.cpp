/*
 * Runs the tutorial as a step counter with a separate done flag. A call advances at most one step,
 * and only when the flag is up; step 0 can raise it here, later steps rely on code such as the
 * item pick-up. Advancing widens the open columns, does the step's extra work, clears the flag and
 * may open a page.
 */
#include "missions/tutorial_state.h"

#include <algorithm>

#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "movement/path_requests.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::uint8_t tutorial_mode = 0;
std::uint8_t tutorial_step = 0;
std::uint8_t tutorial_step_done = 0;
std::uint8_t demolition_countdown = 201;
std::uint8_t demolition_building = 0;

namespace {

constexpr int last_step = 20;
constexpr int map_panel_window = 2;
constexpr int next_page_kind = 33;

// The inner maximum keeps the clamp's upper bound at 1 or more even without a map. A map panel
// that is open is closed and reopened after the width has changed; a closed one stays closed.
void widen(int width) {
  // The open columns never leave the map.
  tutorial_map_width = std::clamp(width, 1, std::max(1, map_width));
  if (window_exists(map_panel_window)) {
    close_floating_window(map_panel_window, 0);
    open_map_panel();
  }
}

// The four enemies of the last part of the tutorial set off north.
void send_enemies_away() {
  const int units = std::clamp(unit_count, 0, unit_slots);
  for (int s = 50; s <= 53 && s < units; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.ambush_wait = 0;
    u.task = 0;
    if (map_width <= 0) continue;
    int x = u.x / 25;
    if (s == 51) x = std::max(0, x - 2);
    x = std::clamp(x, 0, map_width - 1);
    // A column number alone is a cell of row 0, the top edge. With x at 1300 the column is 52, and
    // slot 51 then heads for cell 50.
    u.target_cell = x;
    path_target_cell = x;
    plan_unit_path(s);
  }
}

}  // namespace

int tutorial_width_after(int step) {
  switch (step) {
    case 0: return 47;
    case 3: return 50;
    case 6: return 76;
    case 7: return 84;
    case 8: return 91;
    case 9: return 122;
    case 10: return 134;
    case 12: return 144;
    case 13: return 158;
    case 14: return 175;
    case 16: return 177;
    case 17: return 182;
    case 18: return 199;
    default: return 0;
  }
}

int run_tutorial_script() {
  note_call("run_tutorial_script");
  const int step = tutorial_step;
  if (step == last_step) return 1;
  if (step > last_step) return 0;
  if (step == 0 && unit_table[0].x / 25 > 4) tutorial_step_done = 1;
  if (tutorial_step_done == 0) return 0;
  if (const int width = tutorial_width_after(step)) widen(width);
  if (step == 14) send_enemies_away();
  if (step == 18) {
    const int people = std::clamp(people_count, 0, unit_slots);
    for (int s = 0; s < people; ++s) unit_table[std::size_t(s)].level_flag_b = 0;
  }
  tutorial_step = std::uint8_t(step + 1);
  tutorial_step_done = 0;
  // The silent test looks at the step just completed, the limit at the new one: completing 18
  // opens a page, completing 19 reaches 20 and opens none.
  const bool silent = step == 4 || step == 7 || step == 15;
  if (!silent && tutorial_step < last_step) show_message_box(next_page_kind);
  return 0;
}
