// Drawing the boats: in the map view (with the selected boat's outline and
// the redraw marks of their cells) and in the close-ups.
#include <algorithm>
#include <array>

#include "gfx/surfaces.h"
#include "movement/boats.h"
#include "platform/gdi.h"
#include "ui/selection.h"
#include "view/closeup_state.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/map_planes.h"

namespace {

constexpr int boat_drawing_boat_size = 100;
constexpr int block_cells = 5;  // a boat's cells and the one right of and below it
constexpr int closeup_caption = 18;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A view position kept within reach of int; the clipping cuts it anyway.
int held(std::int64_t v) { return int(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20)); }

struct view_area {
  std::int64_t left, top, cols, rows;
};

view_area main_view_area() { return {scroll_x, scroll_y, view_cols, view_rows}; }

// The boat's 5 x 5 cells against an area of cells; the overlap in pixels
// from the area's top-left corner.
bool boat_in_area(const boat_record& b, const view_area& a, int* x, int* y, int* w, int* h) {
  const std::int64_t col = floor_div(b.box_x, 25), row = floor_div(b.box_y, 25);
  const std::int64_t c0 = std::max(col, a.left), c1 = std::min(col + block_cells, a.left + a.cols);
  const std::int64_t r0 = std::max(row, a.top), r1 = std::min(row + block_cells, a.top + a.rows);
  if (c0 >= c1 || r0 >= r1) return false;
  *x = int((c0 - a.left) * 25);
  *y = int((r0 - a.top) * 25);
  *w = int((c1 - c0) * 25);
  *h = int((r1 - r0) * 25);
  return true;
}

// The 5 x 5 cells from (col, row) that lie in the map get the redraw mark.
void mark_block_cells(std::int64_t col, std::int64_t row) {
  const std::int64_t c0 = std::max<std::int64_t>(col, 0), c1 = std::min<std::int64_t>(col + block_cells, map_width);
  for (std::int64_t r = std::max<std::int64_t>(row, 0); r < std::min<std::int64_t>(row + block_cells, map_height); ++r)
    mark_cell_run_for_redraw(r * map_width + c0, c1 - c0);
}

void mark_boat_cells(const boat_record& b) { mark_block_cells(floor_div(b.box_x, 25), floor_div(b.box_y, 25)); }

// The blocks of the boats whose last picture may not be drawn again as it
// stood: the selected boat's, with its outline (the selection may go before
// the next frame), and a sailing boat's, in its stroke (it may come to
// rest). The next frame puts their cells back, as it does a unit's box.
struct boat_drawing_block {
  bool drawn;
  std::int64_t col, row;
};
std::array<boat_drawing_block, boat_slots> boat_drawing_changing{};

sprite_strip canoes() { return sprite_strip(canoe_sprites.data(), canoe_sprites.size()); }

int boat_picture(const boat_record& b) { return boat_heading(b) * 2 + (b.moving != 0 ? boat_frame(b) / 5 : 0); }

// The selected boat's outline at its view position (x, y), every point
// held inside the view.
void draw_boat_outline(const boat_record& b, int x, int y) {
  plat::Hdc dc = back_buffer_dc;
  if (dc == nullptr) return;
  struct point {
    int x, y;
  };
  point p[4];
  switch (boat_heading(b)) {
    case 0:
    case 4: p[0] = {x + 25, y}, p[1] = {x + 75, y}, p[2] = {x + 75, y + 100}, p[3] = {x + 25, y + 100}; break;
    case 2:
    case 6: p[0] = {x, y + 25}, p[1] = {x + 100, y + 25}, p[2] = {x + 100, y + 75}, p[3] = {x, y + 75}; break;
    case 1:
    case 5: p[0] = {x + 63, y}, p[1] = {x + 100, y + 37}, p[2] = {x + 37, y + 100}, p[3] = {x, y + 63}; break;
    default: p[0] = {x + 37, y}, p[1] = {x + 100, y + 63}, p[2] = {x + 63, y + 100}, p[3] = {x, y + 37}; break;
  }
  for (point& q : p) {
    q.x = std::clamp(q.x, 0, std::max(0, view_width - 1));
    q.y = std::clamp(q.y, 0, std::max(0, view_height - 1));
  }
  const plat::Hpen pen = plat::create_pen(plat::PEN_SOLID, 1, plat::rgb(247, 207, 135));
  const plat::Hgdiobj old_pen = plat::select_object(dc, pen);
  plat::move_to(dc, p[3].x, p[3].y, nullptr);
  for (const point& q : p) plat::line_to(dc, q.x, q.y);
  plat::select_object(dc, old_pen);
  plat::delete_object(pen);
}

// Something of the clipped sprite box is left to draw.
bool something_shown() {
  return sprite_width > sprite_clip_left && sprite_height > sprite_clip_top &&
         sprite_clip_left < boat_drawing_boat_size && sprite_clip_top < boat_drawing_boat_size;
}

}  // namespace

void restore_view_under_boat(int index) {
  const boat_record& b = boat_records[std::size_t(index)];
  int x = 0, y = 0, w = 0, h = 0;
  if (!boat_in_area(b, main_view_area(), &x, &y, &w, &h)) return;
  w = std::min(w, view_width - x);
  h = std::min(h, view_height - y);
  if (w > 0 && h > 0) restore_rect(100, x, y, w, h, 0);
  mark_boat_cells(b);
}

void draw_boats(int mode) {
  if (mode != 0) return;  // the fog over the boats: nothing asks for it
  target_back_buffer();
  for (int i = 0; i < boat_slots; ++i) {
    boat_record& b = boat_records[std::size_t(i)];
    int ax = 0, ay = 0, aw = 0, ah = 0;
    if (b.disabled != 0 || !boat_in_area(b, main_view_area(), &ax, &ay, &aw, &ah)) continue;
    const int x = held(std::int64_t(b.box_x) - view_origin_x), y = held(std::int64_t(b.box_y) - view_origin_y);
    set_sprite_box(x, y, boat_drawing_boat_size, boat_drawing_boat_size);
    const bool clipped = clip_big_sprite(boat_drawing_boat_size, 100);
    b.frame = std::int8_t(boat_frame(b) + 1 > 9 ? 0 : boat_frame(b) + 1);
    sprite_frame = boat_picture(b);
    if (!clipped || !something_shown()) continue;
    blit_sprite100(canoes());
    const bool outlined = selected_unit == 200 + i;
    if (outlined) draw_boat_outline(b, x, y);
    mark_boat_cells(b);
    if (outlined || b.moving != 0)
      boat_drawing_changing[std::size_t(i)] = {true, floor_div(b.box_x, 25), floor_div(b.box_y, 25)};
  }
}

void erase_boats() {
  for (boat_drawing_block& block : boat_drawing_changing) {
    if (!block.drawn) continue;
    block.drawn = false;
    mark_block_cells(block.col, block.row);
  }
}

void draw_boats_closeup() {
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count) return;
  const view_area area{closeup_left[std::size_t(j)], closeup_top[std::size_t(j)], closeup_cells, closeup_cells};
  for (int i = 0; i < boat_slots; ++i) {
    const boat_record& b = boat_records[std::size_t(i)];
    int ax = 0, ay = 0, aw = 0, ah = 0;
    if (b.disabled != 0 || !boat_in_area(b, area, &ax, &ay, &aw, &ah)) continue;
    const int x = held(std::int64_t(b.box_x) - area.left * 25), y = held(std::int64_t(b.box_y) - area.top * 25);
    set_sprite_box(x, y, boat_drawing_boat_size, boat_drawing_boat_size);
    // Cut at the close-up's left and top, and at its right and bottom for a
    // boat lying more than a cell into it.
    if (x < 0) {
      sprite_clip_left = -x;
      sprite_x = 0;
    } else if (x > 25) {
      sprite_width = closeup_size - 1 - x;
    }
    if (y < 0) {
      sprite_clip_top = -y;
      sprite_y = 0;
    } else if (y > 25) {
      sprite_height = closeup_size - 1 - y;
    }
    if (!something_shown()) continue;
    sprite_frame = boat_picture(b);
    sprite_y += closeup_caption;
    blit_sprite100(canoes());
  }
}
