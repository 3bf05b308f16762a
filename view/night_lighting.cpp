#include "view/night_lighting.h"

#include <algorithm>

#include "app/data_files.h"
#include "gfx/surfaces.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/tint_pixel.h"
#include "view/view_geometry.h"
#include "view/view_random.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::uint8_t, light_mask_bytes> light_mask{};
std::vector<std::uint8_t> light_map(2500, 0);
std::int32_t light_cell_count = 0;
std::array<std::uint8_t, 150> torch_flags{};

namespace {

constexpr int night_variant = 2;
constexpr std::uint32_t torch_bit = 0x200;  // item 35 carried
constexpr int two_lights_frame = 12;

// The view's cells at zoom 25, whatever the zoom now: the most a frame can use.
std::size_t zoom25_cells() {
  const std::int64_t cols = (std::int64_t(std::max(view_width, 0)) + 24) / 25;
  const std::int64_t rows = (std::int64_t(std::max(view_height, 0)) + 24) / 25;
  return std::size_t(std::clamp<std::int64_t>(cols * rows, 2500, 1 << 20));
}

// This frame's cells in use: view_cols x view_rows within the light map.
std::int32_t cells_in_use() {
  const std::int64_t n = std::int64_t(std::max(view_cols, 0)) * std::max(view_rows, 0);
  return std::int32_t(std::min<std::int64_t>(n, std::int64_t(light_map.size())));
}

bool is_cave_light(int tile) { return tile == 692 || tile == 696 || tile == 699 || tile == 704; }

// The walk of a light centred on map cell (cx, cy): the 7 x 7 cells get the
// redraw mark, the inner 5 x 5 their mask frame in the light map.
void light_block(std::int64_t cx, std::int64_t cy) {
  int k = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const bool inner = dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
      const int frame = inner ? k++ : -1;
      const std::int64_t x = cx + dx, y = cy + dy;
      if (x < 0 || y < 0 || x >= map_width || y >= map_height) continue;
      mark_cell_for_redraw(y * map_width + x);
      if (!inner) continue;
      const std::int64_t vx = (x - scroll_x) * 25, vy = (y - scroll_y) * 25;
      if (vx < 0 || vy < 0 || vx > view_width - 25 || vy > view_height - 25) continue;
      // At 2x and 4x, or on a map narrower than the view, the view's cells
      // in use are fewer than its width in cells: the rest are not lit.
      const std::int64_t col = vx / 25, row = vy / 25;
      if (col >= view_cols || row >= view_rows) continue;
      const std::int64_t at = row * view_cols + col;
      if (at >= cells_in_use()) continue;
      std::uint8_t& entry = light_map[std::size_t(at)];
      entry = std::uint8_t(entry == 0 ? frame : two_lights_frame);
    }
}

// The cell of a pixel position, by floor division (negative positions lie
// left of or above the map).
std::int64_t cell_of_pixel(std::int64_t p) { return p >= 0 ? p / 25 : -((-p + 24) / 25); }

}  // namespace

void load_light_mask(int cols, int rows) {
  read_data_file(".\\16bitvgk\\light.vgk", light_mask.data(), light_mask_bytes);
  const std::size_t size = zoom25_cells();
  if (light_map.size() != size) light_map.assign(size, 0);
  const std::int64_t n = std::int64_t(std::max(cols, 0)) * std::max(rows, 0);
  light_cell_count = std::int32_t(std::min<std::int64_t>(n, std::int64_t(light_map.size())));
}

void clear_light_map() { std::fill(light_map.begin(), light_map.end(), std::uint8_t(0)); }

void light_around_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The cell under pixel (x + 25 dx, y + 25 dy) is the neighbour (dx, dy) of
  // the cell under (x, y), counting cells by floor division.
  light_block(cell_of_pixel(u.x), cell_of_pixel(u.y));
}

void light_around_cell(std::int32_t cell) {
  if (map_width <= 0 || !cell_in_map(cell)) return;
  light_block(cell % map_width, cell / map_width);
}

namespace {

// The cell at sprite_x, sprite_y through mask frame n, read from the save
// buffer at the same place when `from_save` (a cell lit last frame: its
// putting back and its tint in one pass) and from the target itself if not.
void tint_cell(int n, bool from_save) {
  if (n < 0 || n >= light_mask_frames) return;
  std::ptrdiff_t at = 0;
  if (sprite_target == nullptr || save_buffer == nullptr || !target_box_at(sprite_x, sprite_y, 25, 25, &at)) {
    if (from_save) copy_rect_from_save(surface_main_view, sprite_x, sprite_y, 25, 25, sprite_x, sprite_y);
    return;
  }
  std::uint16_t* dst = sprite_target + at;
  const std::uint16_t* from = from_save ? save_buffer + at : dst;
  const std::uint8_t* mask = light_mask.data() + std::size_t(n) * 625;
  // The view's generator, taken once for the cell, not once a pixel.
  std::uint32_t state = view_random_state();
  flicker_rows(dst, from, sprite_target_pitch, mask, 25, 25, &state);
  set_view_random_state(state);
}

// Last frame's light map, while this frame's is built.
std::vector<std::uint8_t> lit_last_frame;

}  // namespace

void tint_lit_cell(int n) { tint_cell(n, false); }

void draw_night_lighting() {
  if (!night_lighting_option || (!underground && terrain_variant != night_variant)) return;
  if (back_buffer == nullptr || save_buffer == nullptr) return;
  target_back_buffer();  // the lights tint the back buffer
  const int people = std::clamp(people_count, 0, int(torch_flags.size()));
  torch_flags.fill(0);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const bool outdoors = cell_in_map(u.cell) && region_plane[u.cell] == 0;
    torch_flags[std::size_t(s)] = u.status == 0 && u.hidden == 0 && (outdoors || underground) &&
                                  (u.equip_bits & torch_bit) != 0;
  }
  const std::int32_t used = cells_in_use();
  // A cell lit last frame is put back from the save buffer: here when it is
  // not lit again, else by its tint, which reads the save buffer.
  if (lit_last_frame.size() != light_map.size()) lit_last_frame.assign(light_map.size(), 0);  // a new view size
  std::copy(light_map.begin(), light_map.end(), lit_last_frame.begin());
  clear_light_map();
  light_cell_count = used;
  for (int s = 0; s < people; ++s)
    if (torch_flags[std::size_t(s)]) light_around_unit(s);
  if (underground) {
    for (int row = 0; row < view_rows; ++row)
      for (int col = 0; col < view_cols; ++col) {
        const std::int64_t x = std::int64_t(scroll_x) + col, y = std::int64_t(scroll_y) + row;
        if (x < 0 || y < 0 || x >= map_width || y >= map_height) continue;
        const std::int64_t cell = y * map_width + x;
        if (cell_in_map(cell) && is_cave_light(tile_plane[cell])) light_around_cell(std::int32_t(cell));
      }
  }
  if (view_cols <= 0) return;
  for (std::int32_t i = 0; i < used; ++i) {
    const int n = light_map[std::size_t(i)];
    const bool was_lit = lit_last_frame[std::size_t(i)] != 0;
    if (n == 0 && !was_lit) continue;
    const int x = i % view_cols * 25, y = i / view_cols * 25;
    if (n == 0) {
      copy_rect_from_save(surface_main_view, x, y, 25, 25, x, y);
      continue;
    }
    sprite_x = x;
    sprite_y = y;
    tint_cell(n, was_lit);
  }
}
