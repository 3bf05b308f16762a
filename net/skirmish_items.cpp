// The random items of a skirmish, scattered by the master.
#include "frontend/shop_state.h"
#include "net/setup_state.h"
#include "net/skirmish.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/random.h"

namespace {

constexpr int item_kinds = 62;
constexpr int kind_redraws = 1000;

int random_item_count() {
  switch (net_objects_option) {
    case 1: return 10 + random_below(20);
    case 2: return 20 + random_below(20);
    case 3: return 25 + random_below(50);
    default: return 0;
  }
}

// A free cell for an item, -1 after the search gave up.
std::int32_t item_cell() {
  ignored_unit = 199;
  for (int draw = 0; draw < random_cell_draws; ++draw) {
    const std::int32_t cell = random_map_cell();
    if (cell_in_map(cell) && is_cell_blocked(cell) == 0 && item_plane[cell] == 0) return cell;
  }
  return -1;
}

// A kind the shop sells, 0 after the redraws gave up.
int skirmish_item_kind() {
  int kind = random_below(item_kinds);
  // Kind 0 is no item at all.
  for (int draw = 0; kind == 0 || shop_stock_entry[std::size_t(kind)].not_sold != 0; ++draw) {
    if (draw == kind_redraws) return 0;
    kind = random_below(item_kinds);
  }
  return kind;
}

}  // namespace

void scatter_random_items() {
  const int count = random_item_count();
  if (count == 0 || map_width < 4 || map_height < 4 || item_plane == nullptr) return;
  init_item_names();
  for (int i = 0; i < count; ++i) {
    const std::int32_t cell = item_cell();
    if (cell < 0) break;
    const int kind = skirmish_item_kind();
    if (kind != 0) item_plane[cell] = std::uint16_t(kind);
  }
  mark_items_at_load();
}

void place_random_chests() {}
