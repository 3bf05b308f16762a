// The boats of a level as the world model stores them: 20 records of 88
// bytes, kept whole in level files and saved games.
#pragma once
#include <array>
#include <cstdint>

constexpr int boat_slots = 20;
constexpr int boat_record_size = 88;

struct boat_record {
  std::array<std::uint8_t, boat_record_size> bytes;  // byte 0: 0 in use; +32: steering unit (-1 none)
};
extern std::array<boat_record, boat_slots> boat_records;

void disable_all_boats();
void disable_boat(int boat);
// Index of a boat within 25 pixels of the unit, -1 for none.
int boat_near_unit(int slot);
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
