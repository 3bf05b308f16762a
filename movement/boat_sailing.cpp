// The boats' world step: heading, crew, the move by the rowers' strokes,
// the test of the water ahead and of other boats, grounding and shuttles;
// and the crews the levels with boats start with.
#include <algorithm>

#include "app/call_log.h"
#include "movement/boats.h"
#include "movement/unit_cells.h"
#include "ui/selection.h"
#include "view/unit_facing.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int aboard_offset = 38;  // the steersman sits in the middle of the boat
constexpr int aim_offset = 50;     // and looks at the middle of its destination
constexpr int boat_size = 100;
constexpr std::uint16_t first_water_tile = 797, last_water_tile = 834;
enum step_result { dry_ahead = 0, free_ahead = 1, boat_ahead = 2 };

// The rowers' seats by heading, from the boat's top-left corner.
struct seat {
  int x, y;
};
constexpr seat first_rower[8] = {{43, 56}, {31, 51}, {26, 42}, {18, 25}, {29, 19}, {45, 19}, {59, 29}, {56, 49}};
constexpr seat second_rower[8] = {{44, 18}, {57, 25}, {63, 42}, {43, 50}, {29, 58}, {20, 46}, {24, 31}, {31, 27}};

// The leading hull cells by heading: both cells of a straight boat's front,
// the tip of a diagonal one.
struct leading {
  boat_cell_offset cells[2];
  int count;
};
constexpr leading leading_cells[8] = {
    {{{1, 3}, {2, 3}}, 2}, {{{0, 3}, {0, 0}}, 1}, {{{0, 1}, {0, 2}}, 2}, {{{0, 0}, {0, 0}}, 1},
    {{{1, 0}, {2, 0}}, 2}, {{{3, 0}, {0, 0}}, 1}, {{{3, 1}, {3, 2}}, 2}, {{{3, 3}, {0, 0}}, 1},
};
// The leading corners by heading, as (right, bottom) choices: 0 the left or
// top edge, 1 the right or bottom one.
constexpr seat leading_corners[8][2] = {
    {{0, 1}, {1, 1}}, {{0, 1}, {0, 1}}, {{0, 0}, {0, 1}}, {{0, 0}, {0, 0}},
    {{0, 0}, {1, 0}}, {{1, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {1, 1}},
};

std::int32_t add_pixels(std::int32_t v, std::int64_t d) { return std::int32_t(std::int64_t(v) + d); }

bool water(std::int32_t cell) {
  return cell >= 0 && tile_plane[cell] >= first_water_tile && tile_plane[cell] <= last_water_tile;
}

void set_boat_heading(boat_record& b) {
  const std::int64_t x = b.box_x, y = b.box_y, dx = b.dest_x, dy = b.dest_y;
  if (dx == x) b.heading = std::int8_t(dy < y ? 4 : 0);
  else if (dy == y) b.heading = std::int8_t(dx < x ? 2 : 6);
  else if (dx > x) b.heading = std::int8_t(dy > y ? 7 : 5);
  else b.heading = std::int8_t(dy < y ? 3 : 1);
}

// Each axis steps toward the destination and stops on it.
std::int32_t toward(std::int32_t at, std::int32_t goal, int step) {
  if (step == 0) return at;
  const std::int64_t moved = std::int64_t(at) + step;
  return std::int32_t(step < 0 ? std::max<std::int64_t>(moved, goal) : std::min<std::int64_t>(moved, goal));
}

// The steersman in the middle of the boat; his cells follow only when the
// boat made its step (until then he still stands where he boarded).
void seat_steersman(boat_record& b, bool cells) {
  const int s = boat_crew(b, 0);
  if (s < 0) return;
  unit_record& u = unit_table[std::size_t(s)];
  u.x = add_pixels(b.box_x, aboard_offset);
  u.y = add_pixels(b.box_y, aboard_offset);
  if (cells) update_unit_cells(s);
}

int rowers_of(const boat_record& b) { return (boat_crew(b, 1) >= 0 ? 1 : 0) + (boat_crew(b, 2) >= 0 ? 1 : 0); }

// The box one stroke further along the heading: 2 pixels for each rower.
void stroke(boat_record& b) {
  const int s = 2 * rowers_of(b);
  static constexpr int dx[8] = {0, -1, -1, -1, 0, 1, 1, 1}, dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  const int h = boat_heading(b);
  b.box_x = toward(b.box_x, b.dest_x, dx[h] * s);
  b.box_y = toward(b.box_y, b.dest_y, dy[h] * s);
}

void move_boat(boat_record& b) {
  stroke(b);
  seat_steersman(b, false);
}

// The water and the other boats ahead of boat `index` standing where `b`
// puts it.
int test_boat_step_at(const boat_record& b, int index) {
  const int h = boat_heading(b);
  const leading& lead = leading_cells[h];
  for (int i = 0; i < lead.count; ++i) {
    boat_door_cell = boat_cell_at(b, lead.cells[i].dc, lead.cells[i].dr);
    if (!water(boat_door_cell)) return dry_ahead;
  }
  const std::int64_t x = b.box_x, y = b.box_y;
  for (int o = 0; o < boat_slots; ++o) {
    const boat_record& other = boat_records[std::size_t(o)];
    if (o == index || other.disabled != 0) continue;
    const std::int64_t ox = other.box_x, oy = other.box_y;
    if (ox - x >= boat_size || x - ox >= boat_size || oy - y >= boat_size || y - oy >= boat_size) continue;
    for (const seat& c : leading_corners[h]) {
      const std::int64_t px = x + c.x * (boat_size - 1), py = y + c.y * (boat_size - 1);
      if (ox <= px && px < ox + boat_size && oy <= py && py < oy + boat_size) return boat_ahead;
    }
  }
  return free_ahead;
}

int test_boat_step(int index) { return test_boat_step_at(boat_records[std::size_t(index)], index); }

void set_centre_cell(boat_record& b) { b.centre_cell = std::int16_t(boat_centre_cell(b)); }

// An own passenger steps onto the dry cell ahead of a grounded boat.
void step_ashore(int index, boat_record& b) {
  const int s = boat_crew(b, 0);
  if (s < 0 || boat_door_cell < 0 || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(s)];
  if (u.side != 0) return;
  u.x = u.dest_x = (boat_door_cell % map_width) * 25;
  u.y = u.dest_y = (boat_door_cell / map_width) * 25;
  u.target_cell = boat_door_cell;
  update_unit_cells(s);
  u.boat_plus_one = 0;
  b.crew[0] = -1;
  select_landed_passenger(index, s);
}

// A shuttle cell as the top-left pixel of its cell; false when there is no
// shuttle (either cell -1, or off the map).
bool shuttle_point(const boat_record& b, int index, std::int32_t* x, std::int32_t* y) {
  for (std::int16_t c : b.shuttle_cells)
    if (c < 0 || !cell_in_map(c) || map_width <= 0) return false;
  const std::int16_t c = b.shuttle_cells[index];
  *x = (c % map_width) * 25;
  *y = (c / map_width) * 25;
  return true;
}

void update_boat(int index) {
  boat_record& b = boat_records[std::size_t(index)];
  if (b.box_x == b.dest_x && b.box_y == b.dest_y) {
    std::int32_t sx = 0, sy = 0;
    const int next = b.shuttle_index == 1 ? 0 : 1;  // an index outside 0 to 1 reads as 0
    if (!shuttle_point(b, next, &sx, &sy)) {
      b.last_x = b.box_x;
      b.last_y = b.box_y;
      if (boat_crew(b, 0) >= 0) update_unit_cells(boat_crew(b, 0));
      b.moving = 0;
      set_centre_cell(b);
      return;
    }
    b.shuttle_index = std::int8_t(next);
    b.dest_x = sx;
    b.dest_y = sy;
  }
  b.last_x = b.box_x;
  b.last_y = b.box_y;
  set_boat_heading(b);
  place_boat_crew(index);
  restore_view_under_boat(index);
  move_boat(b);
  switch (test_boat_step(index)) {
    case boat_ahead:
      b.box_x = b.last_x;
      b.box_y = b.last_y;
      seat_steersman(b, false);
      set_centre_cell(b);
      return;
    case dry_ahead: {
      b.box_x = b.last_x;
      b.box_y = b.last_y;
      seat_steersman(b, false);
      if (b.moving == 0) return;
      b.moving = 0;
      // A passenger still on the cell he boarded from, which is the dry
      // cell ahead, stays aboard.
      const int s = boat_crew(b, 0);
      const bool on_boarding_cell = s >= 0 && unit_table[std::size_t(s)].cell == b.boarding_cell;
      if (!(on_boarding_cell && b.boarding_cell == boat_door_cell)) step_ashore(index, b);
      set_centre_cell(b);
      return;
    }
    default:
      b.moving = 1;
      set_centre_cell(b);
      seat_steersman(b, true);
      return;
  }
}

// The boat gets rowers r1 and r2 and no steersman.
void man_with_rowers(int boat, int r1, int r2) {
  boat_record& b = boat_records[std::size_t(boat)];
  b.crew[0] = -1;
  b.steersman = 255;
  b.crew[1] = r1;
  b.crew[2] = r2;
  for (int r : {r1, r2}) unit_table[std::size_t(r)].boat_plus_one = std::uint8_t(boat + 1);
}

}  // namespace

void place_boat_crew(int index) {
  if (index < 0 || index >= boat_slots) return;
  boat_record& b = boat_records[std::size_t(index)];
  const int h = boat_heading(b);
  const int steersman = boat_crew(b, 0);
  if (steersman < 0) {
    b.steersman = 255;
  } else {
    unit_record& u = unit_table[std::size_t(steersman)];
    const bool fights = u.action >= 3 && u.target_unit < unit_slots;
    if (fights) {
      u.dest_x = unit_table[u.target_unit].x;
      u.dest_y = unit_table[u.target_unit].y;
    } else {
      u.dest_x = add_pixels(b.dest_x, aim_offset);
      u.dest_y = add_pixels(b.dest_y, aim_offset);
    }
    update_unit_facing(steersman);
    b.steersman = std::uint8_t(steersman);
    u.pointer_flag = 0;
  }
  for (int seat_no : {1, 2}) {
    const int s = boat_crew(b, seat_no);
    if (s < 0) continue;
    unit_record& u = unit_table[std::size_t(s)];
    const seat& at = (seat_no == 1 ? first_rower : second_rower)[h];
    u.x = add_pixels(b.box_x, at.x);
    u.y = add_pixels(b.box_y, at.y);
    u.anim_counter = std::uint8_t(boat_frame(b) / 5 + h * 2);
    update_unit_cells(s);
    u.pointer_flag = seat_no == 1 ? 1 : 0;
  }
}

bool boat_order_moves(int boat, std::int32_t x, std::int32_t y) {
  if (boat < 0 || boat >= boat_slots) return false;
  boat_record b = boat_records[std::size_t(boat)];
  if (b.disabled != 0 || rowers_of(b) == 0 || (b.box_x == x && b.box_y == y)) return false;
  b.dest_x = x;
  b.dest_y = y;
  set_boat_heading(b);
  stroke(b);
  // The step test notes the dry cell ahead as the landing cell: a look
  // ahead leaves the one the world step set as it was.
  const std::int32_t door = boat_door_cell;
  const int ahead = test_boat_step_at(b, boat);
  // Under way, a boat that meets the shore runs aground: an own passenger
  // steps ashore, unless he still stands on the cell he boarded from.
  bool lands = false;
  const int s = boat_crew(b, 0);
  if (ahead == dry_ahead && b.moving != 0 && s >= 0) {
    const unit_record& u = unit_table[std::size_t(s)];
    lands = u.side == 0 && !(u.cell == b.boarding_cell && b.boarding_cell == boat_door_cell);
  }
  boat_door_cell = door;
  return ahead == free_ahead || lands;
}

void update_boats() {
  note_call("update_boats");
  for (int b = 0; b < boat_slots; ++b) {
    const boat_record& rec = boat_records[std::size_t(b)];
    if (rec.disabled == 0 && rec.hold == 0) update_boat(b);
  }
}

void setup_level_boats() {
  const auto people = [] { return std::clamp(people_count, 0, unit_slots); };
  switch (level_number) {
    case 9:
    case 24:
    case 27: disable_all_boats(); return;
    case 11:
      man_with_rowers(0, 8, 9);
      boat_records[0].hold = 1;
      place_boat_crew(0);
      return;
    case 28:
      man_with_rowers(0, 12, 13);
      boat_records[0].hold = 1;
      place_boat_crew(0);
      unit_table[14].status = unit_table[15].status = 1;
      return;
    case 12: {
      int next_enemy = 50;
      for (int i = 0; i < boat_slots; ++i) {
        boat_record& b = boat_records[std::size_t(i)];
        if (b.disabled != 0) continue;
        if (b.boat_side == 0) {
          man_with_rowers(i, 8, 9);
        } else if (b.boat_side == 1) {
          const std::int32_t start = boat_cell_at(b, 0, 0);
          b.shuttle_cells[1] = std::int16_t(start);
          b.dest_x = std::int32_t(std::int64_t(b.dest_x) * 25);
          b.dest_y = std::int32_t(std::int64_t(b.dest_y) * 25);
          // The next three enemy slots, as far as the level has people.
          for (int seat_no = 0; seat_no < boat_crew_seats; ++seat_no, ++next_enemy) {
            const int s = next_enemy < people() ? next_enemy : -1;
            b.crew[seat_no] = s;
            if (s >= 0) unit_table[std::size_t(s)].boat_plus_one = std::uint8_t(i + 1);
          }
          b.steersman = b.crew[0] >= 0 ? std::uint8_t(b.crew[0]) : 255;
        }
        place_boat_crew(i);
      }
      return;
    }
    default: return;
  }
}
