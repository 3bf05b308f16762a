#include "app/control_table.h"

#include "app/floating_windows.h"

const std::array<std::uint8_t, CONTROL_RANGES> control_range_sizes = {
    100, 0,  0,  0,  1,  30, 30, 30, 30, 30, 60, 30, 52, 40, 30, 30, 30, 30, 30, 30,
    30,  30, 30, 34, 30, 30, 30, 30, 30, 30, 2,  150, 4, 4,  4,  10, 15, 15, 20};
std::array<control_slot_range, CONTROL_RANGES> control_ranges{};
std::int32_t next_control_slot = 1;
std::uint8_t current_owner_kind = OWNER_MAIN_VIEW;
std::uint8_t new_control_window = 100;
std::int32_t current_range_first = 1;
std::int32_t current_range_end = 100;

void build_control_ranges() {
  control_ranges[0] = {1, control_range_sizes[0]};
  for (int i = 1; i < CONTROL_RANGES; ++i) {
    const std::int32_t first = control_ranges[i - 1].end + 1;
    control_ranges[i] = {first, first + control_range_sizes[i] - 1};
  }
}

int reset_controls(int first, int end) {
  next_control_slot = first;
  return first;
}

// No control records exist yet, so there is nothing to draw.
void redraw_control(int, int) {}

void init_controls() {
  reset_controls(0, CONTROL_SLOTS);
  build_control_ranges();
  reset_all_window_records();
}
