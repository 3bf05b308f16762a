// The fog of war: the frame each cell shows from what is seen and explored
// round it, kept in step with the seen flags by a pass over the view on
// most frames and over the whole map on every 20th; the map panel's fog
// and unit dots.
#include "combat/sight_fog.h"

#include <algorithm>

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "combat/minimap_paint.h"
#include "combat/sight_scan.h"
#include "combat/spotting.h"
#include "net/network.h"
#include "ui/map_panel.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t clear_frame = 70, redraw = 71;
constexpr int north = 2, west = 8, east = 16, south = 64;
constexpr int map_panel = 2;
constexpr int panel_top = 18;

bool unexplored(std::uint8_t v) { return v == 0 || v == redraw; }

// The bits of the four neighbours that pass the test; a neighbour off the
// map adds none. A test giving 1 + 256 sets the bit in the second byte too.
template <class Test>
int neighbour_mask(std::int32_t cell, Test&& test) {
  const int x = cell % map_width, y = cell / map_width;
  int mask = 0;
  if (y > 0) mask |= test(cell - map_width) * north;
  if (x > 0) mask |= test(cell - 1) * west;
  if (x < map_width - 1 && cell_in_map(cell + 1)) mask |= test(cell + 1) * east;
  if (y < map_height - 1 && cell_in_map(std::int64_t(cell) + map_width)) mask |= test(cell + map_width) * south;
  return mask;
}

// A cell not seen, by its unexplored neighbours.
std::uint8_t hidden_frame(int mask) {
  switch (mask) {
    case 0: return 1;
    case north: return 18;
    case west: return 16;
    case north | west: return 17;
    case east: return 20;
    case north | east: return 19;
    case north | west | east: return 26;
    case south: return 23;
    case west | south: return 25;
    case north | west | south: return 15;
    case east | south: return 22;
    case north | east | south: return 21;
    case west | east | south: return 24;
    default: return 1;
  }
}

// A seen cell, by its neighbours not seen now.
std::uint8_t seen_frame(int a) {
  switch (a) {
    case 0: return clear_frame;
    case north: return 6;
    case west: return 4;
    case north | west: return 5;
    case east: return 8;
    case north | east: return 7;
    case north | west | east: return 14;
    case south: return 11;
    case west | south: return 13;
    case north | west | south: return 3;
    case east | south: return 10;
    case north | east | south: return 9;
    case west | east | south: return 12;
    default: return 1;
  }
}

// A seen cell with unexplored neighbours b among its unseen ones a.
std::uint8_t seen_frame_by_unexplored(int b, int a) {
  switch (b) {
    case north: return a == (north | west) ? 49 : a == (north | east) ? 50 : 30;
    case west: return a == (north | west) ? 43 : (a == (west | south) || a == (north | west | south)) ? 40 : 28;
    case north | west: return 29;
    case east: return a == (north | east) ? 44 : a == (east | south) ? 46 : a == (north | east | south) ? 39 : 32;
    case north | east: return 31;
    case north | west | east: return 38;
    case south: return a == (west | south) ? 47 : a == (east | south) ? 48 : a == (west | east | south) ? 42 : 35;
    case west | south: return 37;
    case north | west | south: return 27;
    case east | south: return 34;
    case north | east | south: return 33;
    case west | east | south: return 36;
    default: return 1;
  }
}

bool in_view(int x, int y) {
  return x >= scroll_x && x < scroll_x + view_cols && y >= scroll_y && y < scroll_y + view_rows;
}

// One cell of a pass; true when its frame changed.
bool refresh_cell(std::int32_t cell, int x, int y) {
  bool changed = false;
  if (sight_owner_plane[cell] == 0) {
    if (unexplored(visibility_plane[cell])) return false;
    changed = fog_edge_mask(x, y, cell);
  } else {
    changed = fog_edge_mask_view(x, y, cell);
  }
  if (changed && in_view(x, y) && visibility_plane[cell] < redraw) visibility_plane[cell] += redraw;
  return changed;
}

bool planes_ready() {
  return visibility_plane != nullptr && sight_owner_plane != nullptr && map_width > 0 && map_height > 0;
}

// The map panel's front pixels, written only below its caption and inside
// its surface.
struct panel_pixels {
  int width = 0, height = 0;
  int offset_x = 0, offset_y = 0;  // the image's offsets in the scrolling map

  bool open() {
    if (!window_exists(map_panel) || !panel_surface(&width, &height)) return false;
    if (scrolling_map_in_use()) {
      offset_x = minimap_offset_x;
      offset_y = minimap_offset_y;
    }
    return true;
  }
  void put(int px, int py, int colour) {
    if (px >= 0 && py >= panel_top && px < width && py < height) set_panel_pixel(px, py, colour);
  }
  // The 2 x 2 block of cell (x, y); `corners` paints only its top-left and
  // bottom-right pixels.
  void block(int x, int y, int colour, bool corners = false) {
    const int px = 2 * (x + offset_x), py = panel_top + 2 * (y + offset_y);
    put(px, py, colour);
    put(px + 1, py + 1, colour);
    if (corners) return;
    put(px + 1, py, colour);
    put(px, py + 1, colour);
  }
};

// The dot colour of a present unit, -1 for none: in a network game by the
// player the slot belongs to.
int dot_colour(int slot) {
  if (network_mode == 0) return side_dot_colour(slot);
  if (slot < 25) return 176;
  if (slot < 50) return 192;
  if (slot < 75) return 188;
  if (slot < 100) return 136;
  return 236;
}

bool paint_dot(panel_pixels& panel, std::int32_t cell, int x, int y) {
  const int slot = unit_on_cell(cell);
  if (slot < 0 || unit_table[std::size_t(slot)].status != 0) return false;
  const int colour = dot_colour(slot);
  if (colour < 0) return false;
  panel.block(x, y, colour);
  return true;
}

}  // namespace

bool fog_edge_mask(int, int, std::int32_t cell) {
  if (fog_of_war_mode == 1 || !planes_ready() || !cell_in_map(cell)) return false;
  const int mask = neighbour_mask(cell, [](std::int32_t n) { return unexplored(visibility_plane[n]); });
  const std::uint8_t frame = hidden_frame(mask);
  if (frame == visibility_plane[cell]) return false;
  visibility_plane[cell] = frame;
  return true;
}

bool fog_edge_mask_view(int, int, std::int32_t cell) {
  if (!planes_ready() || !cell_in_map(cell)) return false;
  // Both masks in one walk of the neighbours: a the ones out of sight, b
  // the ones of those never explored (shifted up by 8).
  const int ab = neighbour_mask(cell, [](std::int32_t n) {
    return sight_owner_plane[n] != 0 ? 0 : unexplored(visibility_plane[n]) ? 1 + 256 : 1;
  });
  const int a = ab & 0xFF, b = ab >> 8;
  const std::uint8_t stored = visibility_plane[cell];
  const std::uint8_t frame = (b == 0 || stored == clear_frame) ? seen_frame(a) : seen_frame_by_unexplored(b, a);
  if (frame == stored) return false;
  visibility_plane[cell] = std::uint8_t(stored >= redraw ? frame + redraw : frame);
  return true;
}

void mark_fog_edges_in_view() {
  if (!planes_ready()) return;
  const int x0 = std::max(1, scroll_x - 5), x1 = std::min(map_width - 2, scroll_x + view_cols + 4);
  const int y0 = std::max(1, scroll_y - 5), y1 = std::min(map_height - 2, scroll_y + view_rows + 4);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      std::int32_t cell = 0;
      if (map_cell_at(x, y, &cell)) refresh_cell(cell, x, y);
    }
}

void draw_fog_edges(int paint) {
  if (!planes_ready()) return;
  panel_pixels panel;
  const bool painting = paint != 0 && panel.open();
  for (int x = 1; x <= map_width - 2; ++x)
    for (int y = 1; y <= map_height - 2; ++y) {
      std::int32_t cell = 0;
      if (!map_cell_at(x, y, &cell)) continue;
      const bool changed = refresh_cell(cell, x, y);
      if (!painting || (changed && in_view(x, y))) continue;
      if (sight_owner_plane[cell] == 0) {
        panel.block(x, y, panel_fog, !unexplored(visibility_plane[cell]));
      } else {
        paint_dot(panel, cell, x, y);
      }
    }
  if (painting) draw_map_view_rectangle();
}

void draw_minimap_units() {
  if (!planes_ready()) return;
  panel_pixels panel;
  if (!panel.open()) return;
  for (int x = 1; x <= map_width - 2; ++x)
    for (int y = 1; y <= map_height - 2; ++y) {
      std::int32_t cell = 0;
      if (map_cell_at(x, y, &cell)) paint_dot(panel, cell, x, y);
    }
  draw_map_view_rectangle();
}

void reveal_whole_map() {
  if (visibility_plane == nullptr || sight_owner_plane == nullptr) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    visibility_plane[c] = 70;
    sight_owner_plane[c] = 1;
  }
  // Every unit in play is seen.
  const int units = std::clamp<std::int32_t>(unit_count, 0, unit_slots);
  for (int s = 0; s < units; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if ((u.status == 0 || u.status == 2) && u.draw_state == 0) u.draw_state = 1;
  }
}

void fill_fog_for_option() {
  if (visibility_plane == nullptr || plane_cell_capacity <= 0) return;
  if (fog_of_war_mode == 1) std::fill_n(visibility_plane, plane_cell_capacity, clear_frame);
  else if (fog_of_war_mode == 2) std::fill_n(visibility_plane, plane_cell_capacity, std::uint8_t(1));
}
