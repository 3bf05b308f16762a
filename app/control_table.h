// The control table's slot ranges and creation state. Each window owns a
// fixed range of slots; the controls themselves are not built yet, so the
// table holds no records and every range is empty.
#pragma once
#include <array>
#include <cstdint>

constexpr int CONTROL_SLOTS = 1500;
constexpr int CONTROL_RANGES = 39;  // 0 main view, 1-3 in-view panels, 4 + n floating window n
constexpr int MAIN_VIEW_RANGE = 0;
constexpr std::uint8_t OWNER_MAIN_VIEW = 'd';
constexpr std::uint8_t OWNER_PANEL = 'e';
constexpr std::uint8_t OWNER_WINDOW = 'f';

struct control_slot_range {
  std::int32_t first = 0;
  std::int32_t end = 0;
};

extern const std::array<std::uint8_t, CONTROL_RANGES> control_range_sizes;
extern std::array<control_slot_range, CONTROL_RANGES> control_ranges;
extern std::int32_t next_control_slot;
extern std::uint8_t current_owner_kind;   // owner kind of new controls
extern std::uint8_t new_control_window;   // owner window of new controls: 100 main view, else the window id
extern std::int32_t current_range_first;  // the range that redraws, hit tests and key rules scan
extern std::int32_t current_range_end;

void init_controls();  // start-up: empties the table, builds the ranges, resets the window records
void build_control_ranges();
int reset_controls(int first, int end);  // returns first
void redraw_control(int slot, int flags);  // slot 0: every visible control of the current range
