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
  std::uint8_t disabled;      // 0 a boat in use, 1 unused
  std::uint8_t spare_1[3];
  std::int32_t box_x;         // pixel position of the top-left corner
  std::int32_t box_y;
  std::int8_t heading;        // 0..7: south, south-west, ... south-east
  std::uint8_t spare_13[3];
  std::int32_t dest_x;        // the pixel point the boat sails to
  std::int32_t dest_y;
  std::int32_t last_x;        // position before the last move
  std::int32_t last_y;
  std::int32_t crew[boat_crew_seats];  // unit slots aboard, -1 empty: 0 the steersman, 1 and 2 the rowers
  std::int8_t frame;          // animation counter 0..9
  std::uint8_t moving;
  std::uint8_t spare_46;
  std::int8_t boat_side;      // 0 British, 1 French
  std::int16_t shuttle_cells[2];
  std::int8_t shuttle_index;
  std::uint8_t spare_53;
  std::int16_t centre_cell;   // where a unit walks to board
  std::int16_t hold;          // non-zero: waits for the player's first order
  std::uint8_t steersman;     // slot of crew entry 0, 255 none
  std::uint8_t spare_59;
  std::int32_t boarding_cell; // the cell the passenger boarded from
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

void disable_all_boats();
void disable_boat(int boat);
// Index of a boat within 25 pixels of the unit, -1 for none.
int boat_near_unit(int slot);
// The first boat in use of the local side whose box meets the clicked cell
// (work_cell_x, work_cell_y), 255 none.
int own_boat_at_cell();
// The selected unit walks to the boat to board it. Until boarding exists,
// notes the call.
void send_unit_to_boat(int boat);
// The unit, standing at the hull of the boat it walks to, gets in; true
// when it did. Until boarding exists, notes the call and answers false.
bool board_boat(int unit);
// The boats of levels 9, 11, 12, 24, 27 and 28 after the level file is read.
void setup_level_boats();
// One world step of the boats in use (shuttles, crews). Until boats sail it
// only notes the call.
void update_boats();
// Draws each boat in use that overlaps the view and advances its animation
// (mode 0 from the renderer); the close-up form draws into the current
// close-up. No boat moves until movement exists: nothing is drawn.
void draw_boats(int mode);
void draw_boats_closeup();
