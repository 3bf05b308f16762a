/*
 * Holds the fixed table of control records and divides it into one slot range for each window,
 * panel and the main view. init_controls has to run first: it empties the table and then builds
 * the ranges, which hold no slots until then. Later lookups go through range_of_window or the
 * current range.
 */
#include "app/control_table.h"

#include <algorithm>

#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/panels.h"

std::array<control_record, CONTROL_SLOTS> control_table{};
// Window 1 holds its caption buttons and three controls for each member of a
// party of up to 84; window 26 its close box and its "OK".
const std::array<std::uint8_t, CONTROL_RANGES> control_range_sizes = {100, 0,   0,  0,  1,  255, 30, 30, 30, 30,
                                                                      60,  30,  52, 40, 30, 30,  30, 30, 30, 30,
                                                                      30,  30,  30, 34, 30, 30,  30, 30, 30, 30,
                                                                      3,   150, 4,  4,  4,  10,  15, 15, 20};
std::array<control_slot_range, CONTROL_RANGES> control_ranges{};
std::int32_t next_control_slot = 1;
std::uint8_t current_owner_kind = OWNER_MAIN_VIEW;
std::uint8_t new_control_window = MAIN_VIEW_WINDOW;
std::int32_t current_range_first = 1;
std::int32_t current_range_end = 100;

const control_record& control_at(int slot) {
  static const control_record empty{};
  // Slots outside the table read as a shared empty record, so callers can look at neighbours such
  // as slot - 2 without a check.
  return control_slot_in_table(slot) ? control_table[std::size_t(slot)] : empty;
}

int current_scan_first() { return std::clamp(current_range_first, 0, CONTROL_SLOTS); }
int current_scan_end() { return std::clamp(current_range_end, 0, CONTROL_SLOTS); }

const control_slot_range* range_of_window(int window) {
  if (window == MAIN_VIEW_WINDOW) return &control_ranges[MAIN_VIEW_RANGE];
  if (window == OWNER_NONE) return &control_ranges[std::size_t(1 + panel_depth)];
  if (window >= 0 && window < floating_window_count) return &control_ranges[std::size_t(FIRST_WINDOW_RANGE + window)];
  return nullptr;
}

void build_control_ranges() {
  control_ranges[0] = {1, control_range_sizes[0]};
  for (int i = 1; i < CONTROL_RANGES; ++i) {
    // The end is exclusive, so a range holds one control fewer than its size. Range 0 is 1 to 100
    // and holds slots 1 to 99; range 5, of size 255, runs from 102 to 356 and holds 254.
    const std::int32_t first = control_ranges[std::size_t(i - 1)].end + 1;
    control_ranges[std::size_t(i)] = {first, first + control_range_sizes[std::size_t(i)] - 1};
  }
}

int reset_controls(int first, int end) {
  const int from = std::clamp(first, 0, CONTROL_SLOTS), to = std::clamp(end, 0, CONTROL_SLOTS);
  for (int s = from; s < to; ++s) control_table[std::size_t(s)] = control_record{};
  next_control_slot = first;
  // The hovered slot may just have been emptied, so it is forgotten.
  hovered_control = 0;
  return first;
}

void init_controls() {
  reset_controls(0, CONTROL_SLOTS);
  build_control_ranges();
  reset_all_window_records();
  window_button_down = 0;
  repeat_running = 0;
  bevel_colours_changed = 0;
}
