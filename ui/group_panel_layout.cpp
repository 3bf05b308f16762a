/*
 * Turns a layout number and a member count into the group panel's grid, pixel size, cell origins
 * and control ids. The geometry comes first, since its row count and cell shape decide where
 * member k's cell begins. Control ids map both ways, so an id can be traced back to its member and
 * kind.
 */
#include "ui/group_panel_layout.h"

namespace {

constexpr int horizontal_w = 144, horizontal_h = 72;
constexpr int vertical_w = 88, vertical_h = 144;

constexpr group_cell_places horizontal_places{{0, 0}, {9, 6}, {70, 6}, {107, 6}, {70, 38}, {68, 36}, {104, 4}};
constexpr group_cell_places vertical_places{{0, 0}, {18, 10}, {12, 77}, {49, 77}, {12, 109}, {10, 107}, {46, 75}};

}  // namespace

group_panel_geometry group_panel_geometry_for(int layout, int n) {
  if (layout < 0 || layout > 3) layout = 0;
  if (n < 0) n = 0;
  group_panel_geometry g;
  g.vertical = layout == 1 || layout == 3;
  // Half of n rounded up, so an odd count leaves the last cell empty: five members in layout 2
  // give 2 columns by 3 rows, 288 x 216.
  const int h = (n + 1) / 2;
  switch (layout) {
    case 0:
      g.columns = 1;
      g.rows = n;
      break;
    case 1:
      g.columns = n;
      g.rows = 1;
      break;
    case 2:
      g.columns = n == 1 ? 1 : 2;
      g.rows = n == 1 ? 1 : h;
      break;
    default:
      g.columns = n == 1 ? 1 : h;
      g.rows = n == 1 ? 1 : 2;
      break;
  }
  g.width = g.columns * (g.vertical ? vertical_w : horizontal_w);
  g.height = g.rows * (g.vertical ? vertical_h : horizontal_h);
  return g;
}

panel_point group_cell_origin(const group_panel_geometry& g, int k) {
  // An empty grid can have no rows, so this also prevents a division by zero below.
  if (g.rows <= 0 || k < 0) return {};
  const int column = k / g.rows, row = k % g.rows;
  return g.vertical ? panel_point{vertical_w * column, vertical_h * row}
                    : panel_point{horizontal_w * column, horizontal_h * row};
}

const group_cell_places& group_cell_places_for(bool vertical) {
  return vertical ? vertical_places : horizontal_places;
}

int group_member_control_id(member_control kind, int k) {
  switch (kind) {
    case member_control::fire: return k < 10 ? 50 + k : 1000 + k;
    case member_control::follow: return k < 10 ? 60 + k : 2000 + k;
    default: return k < 10 ? 2 * k + 1 : 3000 + k;
  }
}

// Runs the forward mapping over each member and kind, so both directions follow one rule; on false
// the outputs stay unwritten.
bool group_member_of_control(int id, member_control* kind, int* k) {
  for (member_control c : {member_control::fire, member_control::follow, member_control::portrait})
    for (int m = 0; m < group_panel_members_with_controls; ++m)
      if (group_member_control_id(c, m) == id) {
        *kind = c;
        *k = m;
        return true;
      }
  return false;
}
