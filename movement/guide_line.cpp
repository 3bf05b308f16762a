// The wall follower's guide line from a start point to the goal, kept in
// 32-bit floats (this file is built without fused multiply-add, so every
// machine draws the same line).
#include <algorithm>

#include "movement/path_planner_internal.h"
#include "world/unit_table.h"

namespace planner {

guide_line_state guide_line;

namespace {

void set_line_from(std::int32_t col, std::int32_t row) {
  guide_line_state& g = guide_line;
  g.start_col = col;
  g.start_row = row;
  const std::int32_t gc = goal_col(), gr = goal_row();
  // A goal in the start's own column would divide by zero, so it gets slope 0, the same as a level
  // line. From (2, 3) to (6, 5) the slope is 0.5 and the intercept 2.
  g.slope = gc == col ? 0.0f : float(gr - row) / float(gc - col);
  const float run = float(col) * g.slope;
  g.intercept = float(row) - run;
  g.min_col = gc;
  g.max_col = col;
  g.min_row = gr;
  g.max_row = row;
  // Slope 0 is ambiguous, so the rows decide: equal rows mean a level line, also when start and
  // goal coincide.
  if (g.slope == 0.0f && gr == row) {
    g.kind = 1;
    g.fixed = row;
  } else if (g.slope == 0.0f) {
    g.kind = 0;
    g.fixed = col;
  } else {
    g.kind = 2;
  }
  if (g.min_col > g.max_col) std::swap(g.min_col, g.max_col);
  if (g.min_row > g.max_row) std::swap(g.min_row, g.max_row);
}

}  // namespace

void init_guide_line(int unit) {
  std::int32_t col = 0, row = 0;
  cell_xy(unit_table[std::size_t(unit)].cell, col, row);
  set_line_from(col, row);
  // Set only here, so the first cell outlasts every reset_guide_line.
  guide_line.first_col = col;
  guide_line.first_row = row;
}

void reset_guide_line() {
  const waypoint_list_entry& head = waypoint_list[std::size_t(waypoint_count)];
  set_line_from(head.column, head.row);
}

bool head_on_guide_line() {
  const guide_line_state& g = guide_line;
  const waypoint_list_entry& head = waypoint_list[std::size_t(waypoint_count)];
  const std::int32_t col = head.column, row = head.row;
  // The unit's first cell never counts, even when the line passes through it.
  if (col == g.first_col && row == g.first_row) return false;
  switch (g.kind) {
    // The higher end is left out: with rows 3 to 7, row 3 counts and row 7 does not, whichever is
    // the goal.
    case 0: return col == g.fixed && g.min_row <= row && row < g.max_row;
    case 1: return row == g.fixed && g.min_col <= col && col < g.max_col;
    default: {
      const float run = g.slope * float(col);
      const float on_line = run + g.intercept;
      // One row of slack either way, both ends included: at column 4 of the example line, rows 3
      // to 5 pass.
      return float(row - 1) <= on_line && on_line <= float(row + 1) && g.min_col <= col && col <= g.max_col &&
             g.min_row <= row && row <= g.max_row;
    }
  }
}

}  // namespace planner
