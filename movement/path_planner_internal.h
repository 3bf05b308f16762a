// The planner's scratch state and steps, shared by its files. Everything
// here is valid during one planning call only.
#pragma once
#include <cstdint>

#include "movement/path_planner.h"

namespace planner {

// The line from a start point to the goal that the wall follower tries to
// get back to.
struct guide_line_state {
  std::int32_t start_col = 0, start_row = 0;
  std::int32_t first_col = 0, first_row = 0;  // the first start of the call, never reset
  int kind = 0;                               // 0 vertical, 1 horizontal, 2 sloped
  float slope = 0.0f;                         // row = slope * column + intercept
  float intercept = 0.0f;
  std::int32_t fixed = 0;  // the column of a vertical line, the row of a horizontal one
  std::int32_t min_col = 0, max_col = 0, min_row = 0, max_row = 0;
};

extern guide_line_state guide_line;
extern int search_heading;      // 0 south, 4 west, 8 north, 12 east
extern std::uint8_t wall_side;  // 0 the obstacle on the left hand, 1 on the right
extern std::uint8_t skip_loop_check;

constexpr std::int32_t empty_entry = 9999;

// Column and row of a cell of the map; a cell off the map has none.
bool cell_xy(std::int32_t cell, std::int32_t& col, std::int32_t& row);
std::int32_t goal_col();
std::int32_t goal_row();

// Writes an entry of the route list; false (nothing written) past its end.
bool put_entry(std::int32_t index, std::int32_t cell, std::int32_t col, std::int32_t row);
void put_probe_entry(std::int32_t index);  // probe_cell into the entry

void init_guide_line(int unit);
void reset_guide_line();
bool head_on_guide_line();
bool choose_follow_heading(int unit);
bool follow_obstacle_step(int unit);
void cut_path_at_nearest();
void shorten_path(int unit);
void store_unit_path(int unit);
void follow_walls(int unit);

// The unit cannot get there: it stays on its cell and says so.
void give_up_planning(int unit, bool clear_blocked_steps);
// One more planning call without a route; the 21st reports the unit.
void count_planning_failure(int unit);
// While failure_on_hold is set, the two above only set failure_held: a
// trace that another may replace leaves no mark of its failure.
extern bool failure_on_hold;
extern bool failure_held;
// Destination of the simulated walk at a cell's top-left pixel.
void place_unit_at(int unit, std::int32_t col, std::int32_t row);

}  // namespace planner
