#include "world/save_stream_after_load.h"

#include <algorithm>
#include <cstring>

#include "app/folders.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/no_coverage.h"
#include "platform/system_info.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "ui/selection_markers.h"
#include "view/view_scrolling.h"
#include "world/base_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"

namespace {

std::uint8_t trigger_byte(std::int32_t cell) {
  return trigger_plane && cell < plane_cell_capacity ? trigger_plane[cell] : 0;
}
void set_tile(std::int32_t cell, std::uint16_t code) {
  if (cell_in_map(cell)) tile_plane[cell] = code;
}
void set_item(std::int32_t cell, std::uint16_t code) {
  if (cell_in_map(cell)) item_plane[cell] = code;
}
void clear_trigger(std::int32_t cell) {
  if (cell_in_map(cell)) trigger_plane[cell] = 0;
}

// Which scripted demolitions of levels 18 and 36 have happened: the trigger
// cells they clear (bit 0 the first passage, bit 1 the second).
int demolitions_done() {
  if (level_number != 18 && level_number != 36) return 0;
  int bits = trigger_byte(1805) == 0 ? 1 : 0;
  if (trigger_byte(level_number == 18 ? 2911 : 3111) == 0) bits |= 2;
  return bits;
}

// The tiles are not in the stream: open the passages again.
void reopen_demolished_passages(int bits) {
  if (bits & 1) {
    set_tile(1706, 1532);
    set_tile(1707, 1533);
    set_tile(1806, 1535);
    clear_trigger(1805);
  }
  if (bits & 2) {
    const std::int32_t first = level_number == 36 ? 3111 : 2911;
    const std::int32_t last = level_number == 36 ? 3113 : 2914;
    for (std::int32_t c = first; c <= last; ++c) clear_trigger(c);
    for (int i = 0; i < 5; ++i) {
      set_tile(3010 + i, std::uint16_t(1519 + i));
      set_tile(3110 + i, std::uint16_t(1524 + i));
    }
  }
}

// Scans of whole planes, each cell asked the same question: the fuzz build
// does not trace them cell by cell (some 40,000 compares a load).
// The first start-marker tile of the first n cells, -1 for none.
KSN_NO_COVERAGE std::int32_t first_start_marker(std::int32_t n) {
  for (std::int32_t c = 0; c < n; ++c) {
    if (tile_plane[c] == 851 && trigger_plane[c] != 12) return c;
  }
  return -1;
}

KSN_NO_COVERAGE_HELPER void clear_marker_item(std::int32_t c) {
  if (item_plane[c] >= 30000 && item_plane[c] <= 30003) item_plane[c] = 0;
}

// The exit marker's four items taken off the first n cells. Four cells are
// read at once, and looked at one by one only when one of them is 30000 to
// 30003 (30000 with its two lowest bits free): a zero among the four
// differences, found with the borrow of a subtraction.
KSN_NO_COVERAGE void clear_marker_items(std::int32_t n) {
  constexpr std::uint64_t lanes = 0x0001000100010001ull, highs = 0x8000800080008000ull;
  std::int32_t c = 0;
  for (; c + 4 <= n; c += 4) {
    std::uint64_t four;
    std::memcpy(&four, item_plane + c, sizeof four);
    const std::uint64_t apart = (four & (0xFFFC * lanes)) ^ (30000 * lanes);
    if (((apart - lanes) & ~apart & highs) == 0) continue;
    for (std::int32_t k = 0; k < 4; ++k) clear_marker_item(c + k);
  }
  for (; c < n; ++c) clear_marker_item(c);
}

// The exit marker's cell: on the fort by the side and the way the party
// came, elsewhere the first start-marker tile; -1 for none.
std::int32_t find_exit_marker() {
  if (base_mode != 0 && base_party_placed != 0) {
    if (developer_mode == 3) {
      for (int i = 0; i < 8; ++i) level_start_cells[std::size_t(i)] = 24477 + i;
      return 24477;
    }
    static constexpr std::int32_t british[4] = {909, 26997, 39316, 19405};
    static constexpr std::int32_t french[4] = {312, 22598, 39712, 26808};
    if (base_visit_kind > 3) return -1;
    return (local_side() == 1 ? french : british)[base_visit_kind];
  }
  return first_start_marker(std::min(map_cell_count, plane_cell_capacity));
}

void place_exit_marker() {
  const std::int32_t m0 = map_width > 0 ? find_exit_marker() : -1;
  if (item_plane) clear_marker_items(plane_cell_capacity);
  if (m0 < 0) {
    exit_zone.x0[0] = exit_zone.y0[0] = exit_zone.x1[0] = exit_zone.y1[0] = -1;
    return;
  }
  const std::int32_t y = m0 / map_width, x = m0 % map_width;
  std::int32_t m = m0;
  // The marker's top row lies above it: keep it on the map.
  if (y <= 1) m += map_width;
  if (x >= map_width - 1) m -= 1;
  if (network_mode == 0 && base_mode == 0 && level_number == 36) return;
  set_item(m - map_width, 30000);
  set_item(m - map_width + 1, 30001);
  set_item(m, 30002);
  set_item(m + 1, 30003);
  exit_zone.x0[0] = std::int16_t(x - 5);
  exit_zone.y0[0] = std::int16_t(y - 5);
  exit_zone.x1[0] = std::int16_t(x + 5);
  exit_zone.y1[0] = std::int16_t(y + 5);
  clamp_view_rect(0);
}

}  // namespace

void run_after_load_steps(std::uint8_t full, bool restore_variant, std::uint8_t variant) {
  const int bits = demolitions_done();
  if (restore_variant) terrain_variant = variant;
  place_exit_marker();
  mission_end_code = 0;
  clamp_view_options();
  map_cell_count = map_width * map_height;
  // The charge's building is not saved: it is the region of the saved cell.
  restore_charge_region();
  // The tutorial's open columns lie on the map, whatever the file held.
  if (tutorial_mode != 0) tutorial_map_width = std::clamp(tutorial_map_width, 1, std::max(1, map_width));
  mission_start_time = calendar_seconds();
  reset_shop_state();
  resume_follow_markers();
  if (full) {
    game_paused = 0;
    reopen_saved_windows();
    set_mission_time_limit(0);
  }
  reopen_demolished_passages(bits);
}
