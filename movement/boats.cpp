/*
 * Holds the level's boats in a fixed array, converts records to and from their file bytes, and
 * carries a unit from the order to board through to its seat. send_unit_to_boat notes the boat in
 * the unit and plans the walk; board_boat then compares the unit's corner cells with the hull and
 * puts it aboard. Positions are pixels, 25 to a cell, so hull tests first turn the box corner into
 * a cell. Unit and boat refer to each other by number, so the crew entry and the unit's boat
 * fields have to change together.
 */
#include "movement/boats.h"

#include "app/call_log.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "ui/game_input.h"
#include "ui/selection.h"
#include "view/scroll_position.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

// Zeroed records have disabled 0 and count as in use, with unit 0 in each seat, so they must be
// decoded or disabled before the boat queries mean anything.
std::array<boat_record, boat_slots> boat_records{};
std::int32_t boat_door_cell = -1;

// Needs room for 88 bytes at out. Spare bytes are copied as they stand, so decoding a record and
// encoding it again gives the same image; the offsets must match those in decode_boat.
void encode_boat(const boat_record& b, std::uint8_t* out) {
  for (int i = 0; i < boat_record_size; ++i) out[i] = 0;
  out[0] = b.disabled;
  for (int i = 0; i < 3; ++i) out[1 + i] = b.spare_1[i];
  put_le32(out + 4, b.box_x);
  put_le32(out + 8, b.box_y);
  out[12] = std::uint8_t(b.heading);
  for (int i = 0; i < 3; ++i) out[13 + i] = b.spare_13[i];
  put_le32(out + 16, b.dest_x);
  put_le32(out + 20, b.dest_y);
  put_le32(out + 24, b.last_x);
  put_le32(out + 28, b.last_y);
  for (int i = 0; i < boat_crew_seats; ++i) put_le32(out + 32 + 4 * i, b.crew[i]);
  out[44] = std::uint8_t(b.frame);
  out[45] = b.moving;
  out[46] = b.spare_46;
  out[47] = std::uint8_t(b.boat_side);
  put_le16(out + 48, std::uint16_t(b.shuttle_cells[0]));
  put_le16(out + 50, std::uint16_t(b.shuttle_cells[1]));
  out[52] = std::uint8_t(b.shuttle_index);
  out[53] = b.spare_53;
  put_le16(out + 54, std::uint16_t(b.centre_cell));
  put_le16(out + 56, std::uint16_t(b.hold));
  out[58] = b.steersman;
  out[59] = b.spare_59;
  put_le32(out + 60, b.boarding_cell);
  for (int i = 0; i < 24; ++i) out[64 + i] = b.spare_64[i];
}

// Signed fields are cast back from unsigned bytes, so a stored 255 returns as -1. No range is
// checked here; boat_heading, boat_frame and boat_crew do that on each read.
void decode_boat(const std::uint8_t* in, boat_record& b) {
  b.disabled = in[0];
  for (int i = 0; i < 3; ++i) b.spare_1[i] = in[1 + i];
  b.box_x = get_le32(in + 4);
  b.box_y = get_le32(in + 8);
  b.heading = std::int8_t(in[12]);
  for (int i = 0; i < 3; ++i) b.spare_13[i] = in[13 + i];
  b.dest_x = get_le32(in + 16);
  b.dest_y = get_le32(in + 20);
  b.last_x = get_le32(in + 24);
  b.last_y = get_le32(in + 28);
  for (int i = 0; i < boat_crew_seats; ++i) b.crew[i] = get_le32(in + 32 + 4 * i);
  b.frame = std::int8_t(in[44]);
  b.moving = in[45];
  b.spare_46 = in[46];
  b.boat_side = std::int8_t(in[47]);
  b.shuttle_cells[0] = std::int16_t(get_le16(in + 48));
  b.shuttle_cells[1] = std::int16_t(get_le16(in + 50));
  b.shuttle_index = std::int8_t(in[52]);
  b.spare_53 = in[53];
  b.centre_cell = std::int16_t(get_le16(in + 54));
  b.hold = std::int16_t(get_le16(in + 56));
  b.steersman = in[58];
  b.spare_59 = in[59];
  b.boarding_cell = get_le32(in + 60);
  for (int i = 0; i < 24; ++i) b.spare_64[i] = in[64 + i];
}

namespace {

constexpr int boats_aboard_offset = 38;  // a passenger sits in the middle of the boat

// Rounds down where plain division rounds toward zero: -10 over 25 gives -((10 + 24) / 25) = -1,
// not 0, so a box hanging over the left or top edge keeps its true column or row. b must be
// positive.
std::int64_t boats_floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr boat_cell_offset upright[] = {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}};
constexpr boat_cell_offset rising[] = {{3, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {0, 3}};
// at_hull takes the first two entries as the western end, so (0, 1) and (0, 2) must stay in front.
constexpr boat_cell_offset level[] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
constexpr boat_cell_offset falling[] = {{0, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 3}};

bool in_use(int b) { return b >= 0 && b < boat_slots && boat_records[std::size_t(b)].disabled == 0; }

}  // namespace

int boat_heading(const boat_record& b) { return b.heading >= 0 && b.heading <= 7 ? b.heading : 0; }
int boat_frame(const boat_record& b) { return b.frame >= 0 && b.frame <= 9 ? b.frame : 0; }

int boat_crew(const boat_record& b, int seat) {
  if (seat < 0 || seat >= boat_crew_seats) return -1;
  const std::int32_t s = b.crew[seat];
  return s >= 0 && s < unit_slots ? s : -1;
}

std::int32_t boat_cell_at(const boat_record& b, int dc, int dr) {
  if (map_width <= 0) return -1;
  const std::int64_t col = boats_floor_div(b.box_x, 25) + dc, row = boats_floor_div(b.box_y, 25) + dr;
  if (col < 0 || row < 0 || col >= map_width || row >= map_height) return -1;
  return std::int32_t(row * map_width + col);
}

std::int32_t boat_centre_cell(const boat_record& b) {
  std::int64_t cell = -1;
  return pixel_cell_in_map(std::int64_t(b.box_x) + 50, std::int64_t(b.box_y) + 50, &cell) ? std::int32_t(cell) : -1;
}

// Opposite headings cover the same cells and share a table. Headings 3 and 7, and any value out of
// range, take the last case. The returned pointer refers to constant tables, so nobody frees it.
boat_hull boat_hull_cells(int heading) {
  switch (heading) {
    case 0:
    case 4: return {upright, int(std::size(upright))};
    case 1:
    case 5: return {rising, int(std::size(rising))};
    case 2:
    case 6: return {level, int(std::size(level))};
    default: return {falling, int(std::size(falling))};
  }
}

void disable_boat(int boat) {
  if (boat >= 0 && boat < boat_slots) boat_records[std::size_t(boat)].disabled = 1;
}

void disable_all_boats() {
  for (int i = 0; i < boat_slots; ++i) disable_boat(i);
}

int boat_near_unit(int slot) {
  if (slot < 0 || slot >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(slot)];
  const int b = u.boat;
  if (!in_use(b)) return -1;
  const boat_record& rec = boat_records[std::size_t(b)];
  const std::int64_t bx = rec.box_x, by = rec.box_y;
  const std::int64_t x = u.x, y = u.y;
  // The sums are 64-bit so that extreme stored positions cannot overflow. For a unit at x = 200,
  // bx may run from 76 to 250.
  const bool meets = bx <= x + 50 && bx + 99 >= x - 25 && by <= y + 50 && by + 99 >= y - 25;
  // The water round a boat whose seat is taken is no way in: a unit sent to
  // it stops on the shore instead of in the water beside it.
  return meets && boat_crew(rec, 0) < 0 ? b : -1;
}

int own_boat_at_cell() {
  const std::int64_t cx = std::int64_t(work_cell_x) * 25, cy = std::int64_t(work_cell_y) * 25;
  for (int b = 0; b < boat_slots; ++b) {
    const boat_record& rec = boat_records[std::size_t(b)];
    if (rec.disabled != 0 || rec.boat_side != std::int8_t(local_side())) continue;
    const std::int64_t bx = rec.box_x, by = rec.box_y;
    // Strict comparisons leave out a box that merely touches the cell: for column 8, cx is 200 and
    // bx must lie from 101 to 224.
    if (bx < cx + 25 && cx < bx + 100 && by < cy + 25 && cy < by + 100) return b;
  }
  return 255;
}

namespace {

// A full boat is waited for on the shore: the dry cell round its box that
// lies nearest the unit (the first in row order on a tie), -1 none.
std::int32_t shore_beside_boat(const boat_record& b, int unit) {
  // The caller has already checked that u.cell is on the map, which the remainder and division
  // here rely on.
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t ucol = u.cell % map_width, urow = u.cell / map_width;
  const std::int32_t asked_for = ignored_unit;
  // Shared state, set just for the is_cell_blocked calls below and put back before returning.
  ignored_unit = unit;
  std::int32_t best = -1;
  std::int64_t best_distance = 0;
  // With the box on cell boundaries, -1 to 4 takes in its four cells and one more on each side.
  for (int dr = -1; dr < 5; ++dr)
    for (int dc = -1; dc < 5; ++dc) {
      const std::int32_t cell = boat_cell_at(b, dc, dr);
      if (cell < 0 || is_cell_blocked(cell)) continue;
      const std::int64_t c = cell % map_width, r = cell / map_width;
      const std::int64_t distance = (c - ucol) * (c - ucol) + (r - urow) * (r - urow);
      if (best < 0 || distance < best_distance) {
        best = cell;
        best_distance = distance;
      }
    }
  ignored_unit = asked_for;
  return best;
}

}  // namespace

void send_unit_to_boat(int boat) {
  const int s = selected_unit_slot();
  if (s < 0 || !in_use(boat)) return;
  boat_record& b = boat_records[std::size_t(boat)];
  // The goal from the box in 32 bits; the record's 16-bit field wraps on
  // the largest maps.
  const std::int32_t centre = boat_centre_cell(b);
  // Returning before the first write leaves the unit's present order untouched.
  if (centre < 0) return;
  b.centre_cell = std::int16_t(centre);
  unit_record& u = unit_table[std::size_t(s)];
  u.boat = std::uint8_t(boat);
  u.boat_passenger = 1;
  u.action = ACTION_WALK;  // a member in a fight leaves it for the boat
  replace_player_order(s);
  // The shore is searched only when the seat is taken; if no cell is found, the walk goes to the
  // centre as for a free boat.
  const std::int32_t shore = boat_crew(b, 0) >= 0 && cell_in_map(u.cell) ? shore_beside_boat(b, s) : -1;
  path_target_cell = shore >= 0 ? shore : centre;
  plan_unit_path(s);
}

namespace {

bool at_hull(const unit_record& u, const boat_record& b) {
  const int heading = boat_heading(b);
  const boat_hull hull = boat_hull_cells(heading);
  // A boat heading west is boarded at its two westernmost cells only.
  const int count = heading == 2 ? 2 : hull.count;
  for (int i = 0; i < count; ++i) {
    const std::int32_t cell = boat_cell_at(b, hull.cells[i].dc, hull.cells[i].dr);
    // Skipped so that an off-map hull cell cannot match a corner that is also -1.
    if (cell < 0) continue;
    for (std::int32_t corner : {u.cell_tl, u.cell_tr, u.cell_bl, u.cell_br})
      if (corner == cell) return true;
  }
  return false;
}

bool enter_boat(int unit, int boat) {
  unit_record& u = unit_table[std::size_t(unit)];
  boat_record& b = boat_records[std::size_t(boat)];
  if (boat_crew(b, 0) >= 0) {
    // Only a unit standing at its destination is planned anew, onto its own cell; one still
    // walking keeps its route.
    if (u.x == u.dest_x && u.y == u.dest_y) {
      path_target_cell = u.cell;
      plan_unit_path(unit);
    }
    return false;
  }
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
  // Comes before x and y change, while the unit still has its position on the shore.
  restore_unit_background(unit);
  b.boarding_cell = u.cell;
  b.crew[0] = unit;
  u.boat_plus_one = std::uint8_t(boat + 1);
  u.x = std::int32_t(std::int64_t(b.box_x) + boats_aboard_offset);
  u.y = std::int32_t(std::int64_t(b.box_y) + boats_aboard_offset);
  // 255 fails in_use, so board_boat refuses this unit until send_unit_to_boat names a boat again.
  u.boat = 255;
  u.boat_passenger = 0;
  return true;
}

}  // namespace

bool board_boat(int unit) {
  note_call("board_boat", unit);
  if (unit < 0 || unit >= unit_slots) return false;
  const int boat = unit_table[std::size_t(unit)].boat;
  if (!in_use(boat) || !at_hull(unit_table[std::size_t(unit)], boat_records[std::size_t(boat)])) return false;
  return enter_boat(unit, boat);
}
