/*
 * Lays an item kind in item_plane, which holds at most one item per cell. drop_item_near picks
 * candidate cells around the wanted one and hands each to place_ground_item, which makes the final
 * tests and the write. Both work on the map's size and planes, so a level must be loaded first.
 */
#include "world/ground_items.h"

#include <initializer_list>

#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

bool water_tile(int code) { return underground ? (code >= 473 && code <= 521) : (code >= 797 && code <= 834); }

}  // namespace

bool place_ground_item(int kind, std::int32_t cell, int, int) {
  if (!cell_in_map(cell) || map_width <= 0 || item_plane == nullptr) return false;
  if (cell % map_width == 0 || cell / map_width == 0) return false;
  if (is_cell_blocked(cell) || item_plane[cell] != 0) return false;
  item_plane[cell] = std::uint16_t(kind);
  // A mark of 2 to 70 moves up by 71, so 2 becomes 73; the result lies outside the range and is
  // not raised again.
  if (visibility_plane != nullptr && visibility_plane[cell] >= 2 && visibility_plane[cell] <= 70)
    visibility_plane[cell] = std::uint8_t(visibility_plane[cell] + 71);
  return true;
}

std::int32_t drop_item_near(int kind, std::int32_t cell, int unit, int keep_trap) {
  if (!cell_in_map(cell) || map_width <= 0) return 0;
  if (water_tile(tile_plane[cell])) return 0;
  const std::int32_t w = map_width;
  const std::int32_t x = cell % w, y = cell / w;
  auto try_at = [&](std::int32_t c) { return place_ground_item(kind, c, unit, keep_trap); };
  if (item_plane[cell] == 0 && try_at(cell)) return cell + 1;
  struct step {
    std::int32_t dx, dy;
  };
  auto try_steps = [&](std::initializer_list<step> steps) -> std::int32_t {
    for (const step s : steps) {
      const std::int32_t c = cell + s.dy * w + s.dx;
      if (try_at(c)) return c + 1;
    }
    return 0;
  };
  std::int32_t r = 0;
  // The column is tested before stepping, since cell - 1 in column 0 would be the end of the row
  // above.
  if (x >= 2 && (r = try_steps({{-1, 0}})) != 0) return r;
  if (x >= 2 && y < w - 2 && (r = try_steps({{-1, 1}})) != 0) return r;
  if (y >= 2 && (r = try_steps({{1, -1}, {0, -1}})) != 0) return r;
  if (x < w - 2 && (r = try_steps({{-1, -1}, {1, 0}, {1, 1}})) != 0) return r;
  if (y < map_height - 2 && (r = try_steps({{0, 1}})) != 0) return r;
  return 0;
}
