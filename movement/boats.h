// The boats of a level as the world model stores them: 20 records of 88
// bytes, kept whole in level files and saved games.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int boat_slots = 20;
constexpr int boat_record_size = 88;
constexpr int boat_crew_seats = 3;

// One boat, 100 x 100 pixels (4 x 4 cells). The fields sit at their file
// offsets; encode_boat / decode_boat move them to and from the file image.
struct boat_record {
  std::uint8_t disabled;  // 0 a boat in use, 1 unused
  std::uint8_t spare_1[3];
  std::int32_t box_x;  // pixel position of the top-left corner
  std::int32_t box_y;
  std::int8_t heading;  // 0..7: south, south-west, ... south-east
  std::uint8_t spare_13[3];
  std::int32_t dest_x;  // the pixel point the boat sails to
  std::int32_t dest_y;
  std::int32_t last_x;  // position before the last move
  std::int32_t last_y;
  std::int32_t crew[boat_crew_seats];  // unit slots aboard, -1 empty: 0 the steersman, 1 and 2 the rowers
  std::int8_t frame;                   // animation counter 0..9
  std::uint8_t moving;
  std::uint8_t spare_46;
  std::int8_t boat_side;  // 0 British, 1 French
  std::int16_t shuttle_cells[2];
  std::int8_t shuttle_index;
  std::uint8_t spare_53;
  std::int16_t centre_cell;  // where a unit walks to board
  std::int16_t hold;         // non-zero: waits for the player's first order
  std::uint8_t steersman;    // slot of crew entry 0, 255 none
  std::uint8_t spare_59;
  std::int32_t boarding_cell;  // the cell the passenger boarded from
  std::uint8_t spare_64[24];
};
static_assert(offsetof(boat_record, disabled) == 0 && offsetof(boat_record, box_x) == 4 &&
              offsetof(boat_record, box_y) == 8 && offsetof(boat_record, heading) == 12 &&
              offsetof(boat_record, dest_x) == 16 && offsetof(boat_record, dest_y) == 20 &&
              offsetof(boat_record, last_x) == 24 && offsetof(boat_record, crew) == 32 &&
              offsetof(boat_record, frame) == 44 && offsetof(boat_record, moving) == 45 &&
              offsetof(boat_record, boat_side) == 47 && offsetof(boat_record, shuttle_cells) == 48 &&
              offsetof(boat_record, shuttle_index) == 52 && offsetof(boat_record, centre_cell) == 54 &&
              offsetof(boat_record, hold) == 56 && offsetof(boat_record, steersman) == 58 &&
              offsetof(boat_record, boarding_cell) == 60 && offsetof(boat_record, spare_64) == 64);
static_assert(sizeof(boat_record) == boat_record_size);

extern std::array<boat_record, boat_slots> boat_records;

// The 88-byte file image of a boat, little-endian field by field.
void encode_boat(const boat_record& b, std::uint8_t* out);
void decode_boat(const std::uint8_t* in, boat_record& b);

// The last hull cell a boat test looked at; after a refused boat step the
// dry cell ahead (-1 when that lies off the map).
extern std::int32_t boat_door_cell;

// The fields as the boat code reads them: a heading outside 0 to 7, a frame
// outside 0 to 9 or a shuttle index outside 0 to 1 reads as 0; a crew entry
// counts only as a unit slot 0 to 149 (else -1, empty).
int boat_heading(const boat_record& b);
int boat_frame(const boat_record& b);
int boat_crew(const boat_record& b, int seat);
// A cell of a boat by column and row from its top-left cell; -1 off the map.
std::int32_t boat_cell_at(const boat_record& b, int dc, int dr);
// The cell under the boat's middle (50 pixels into it on both axes), -1
// off the map.
std::int32_t boat_centre_cell(const boat_record& b);
// The hull cells of a heading as (column, row) offsets from the top-left cell.
struct boat_cell_offset {
  int dc, dr;
};
struct boat_hull {
  const boat_cell_offset* cells;
  int count;
};
boat_hull boat_hull_cells(int heading);

void disable_all_boats();
void disable_boat(int boat);
// The boat the unit is walking to board (`boat`, 255 none) when it is in
// use, its steersman's seat is free and its box meets the box from 25
// pixels above and left of the unit to 50 below and right of it; -1
// otherwise.
int boat_near_unit(int slot);
// The first boat in use of the local side whose box meets the clicked cell
// (work_cell_x, work_cell_y), 255 none.
int own_boat_at_cell();
// The selected unit leaves what it does and walks to the boat's middle
// cell to board it; to a boat whose seat is taken it walks up to the shore
// beside it and waits there.
void send_unit_to_boat(int boat);
// The unit, walking to its boarding boat, gets in when one of its corner
// cells is a hull cell of the boat (only the two westernmost of a boat
// heading west) and the steersman's seat is free: it sits in the middle
// of the boat. A taken seat stops a unit that reached its goal on its cell.
bool board_boat(int unit);

// The crews and shuttles of levels 9, 11, 12, 24, 27 and 28 after the level
// file is read.
void setup_level_boats();
// Whether sending the boat to the pixel point (x, y) stirs it: its first
// stroke that way meets open water and no boat, or, under way, it runs
// aground there and its own passenger steps ashore. False for a boat
// without rowers or already there.
bool boat_order_moves(int boat, std::int32_t x, std::int32_t y);
// One world step of the boats in use and not held: each sails toward its
// destination 2 pixels a step for each rower, stops at dry land (an own
// passenger steps ashore) and at other boats, and a shuttle turns round at
// each end.
void update_boats();
// The crew in their places: the steersman aims at the destination (or his
// target) from the middle of the boat, the rowers sit at their seats with
// their stroke frame.
void place_boat_crew(int boat);
// Drawing's part of the world step: while the boat's 5 x 5 cells meet the
// view, the back buffer under them is put back from the save buffer and
// the cells are marked for redraw.
void restore_view_under_boat(int boat);
// Draws each boat in use that meets the view into the back buffer, in its
// heading and stroke, the selected boat with its outline, and marks its
// cells for redraw (mode 0 from the renderer; the fog mode is not built).
void draw_boats(int mode);
// Before a frame puts back its marked cells: the cells of each boat that the
// last frame drew with its outline or in its stroke are marked, so that
// neither outlives the selection or the sailing (a resting boat's picture
// is drawn again unchanged and needs nothing).
void erase_boats();
// The boats in the close-up being drawn, below its caption, without outline
// or redraw marks.
void draw_boats_closeup();
