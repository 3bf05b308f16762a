// The fixed cannons of a level: four tiles in a row drawn into the terrain,
// fired every 51 world steps while a crew member stands behind the breech.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The cannon records: 20 slots of 56 bytes of which the first 3 are used,
// saved whole with the game.
constexpr int cannon_area_bytes = 1120;
constexpr int cannon_record_size = 56;
constexpr int cannon_record_slots = 20;
constexpr int level_cannon_slots = 3;
extern std::array<std::uint8_t, cannon_area_bytes> cannon_area;
// The cannon the player is aiming (0 to 2), -1 none.
extern std::int8_t aimed_cannon;

// One record as it lies in cannon_area (little-endian, field by field).
struct cannon_record {
  std::int32_t anchor_cell;  // the anchor tile's cell; -1 unused
  std::int32_t orientation;  // 1 fires west, 2 north, 3 east, 4 south
  std::int32_t reload;       // world steps since the last shot
  std::uint8_t crew;         // unit slot, 255 none
  std::uint8_t padding[3];
  std::int32_t crew_cell;  // behind the breech
  std::uint8_t reserved[8];
  std::int32_t aim_cell;
  std::int32_t tile_cells[4];  // from the west or north end
  std::int32_t muzzle_x;       // cell column and row of the muzzle
  std::int32_t muzzle_y;
};
static_assert(offsetof(cannon_record, orientation) == 4 && offsetof(cannon_record, reload) == 8);
static_assert(offsetof(cannon_record, crew) == 12 && offsetof(cannon_record, crew_cell) == 16);
static_assert(offsetof(cannon_record, aim_cell) == 28 && offsetof(cannon_record, tile_cells) == 32);
static_assert(offsetof(cannon_record, muzzle_x) == 48 && offsetof(cannon_record, muzzle_y) == 52);
static_assert(sizeof(cannon_record) == cannon_record_size);
constexpr std::uint8_t no_crew = 255;
constexpr int cannon_reload_steps = 51;

// Record `cannon` (0 to 19) decoded. A record a save or a level brings
// that is not sound reads as unused (anchor -1): an orientation outside 1
// to 4 or a cell off the map. A crew byte naming no unit reads 255; a
// reload counter above 51 reads 51.
cannon_record load_cannon(int cannon);
void store_cannon(int cannon, const cannon_record& c);
// Cannon 0 to 2 is in use.
bool cannon_in_use(int cannon);
// The first cannon in use of 0 to 2 one of whose tiles is the cell, -1.
int cannon_at_tile(std::int32_t cell);

// Fields of cannons 0 to 2 (other numbers read -1 and change nothing).
std::int32_t cannon_aim_cell(int cannon);
void set_cannon_aim_cell(int cannon, std::int32_t cell);
std::int32_t cannon_anchor_cell(int cannon);
int cannon_orientation(int cannon);
int cannon_crew(int cannon);                 // a unit slot, -1 none
void set_cannon_crew(int cannon, int unit);  // -1 or any number past the table: none
// No crew, with the two bytes after the crew byte set as level 7's ambush
// leaves them.
void clear_cannon_crew(int cannon);
std::int32_t cannon_muzzle_x(int cannon);
std::int32_t cannon_muzzle_y(int cannon);

// At level load: records 0 to 2 from the tile map, row by row. An anchor
// whose tiles or crew cell would leave the map or wrap into another row is
// passed over; the aim cell, 20 cells out, stays on the map along the
// cannon's line. Levels 17, 18 and 7 start with crews.
void find_level_cannons();
// 1 to 4 for the four tile groups of a cannon (tiles 835..850), 0 for other tiles.
int cannon_facing_at(std::int32_t cell);
// One world step of the cannons (never in a cave): each reloads, and a
// loaded one fires at its aim when a unit at the cannon (action 5) with its
// index stands on the crew cell, an own crew teaching the cannon round it;
// one cannon sound a step.
void update_cannons();
// Plans the unit's path to the cell.
void send_unit_to_cell(int unit, std::int32_t cell);

// The right click on a cannon tile: the first selected own character with
// the cannon skill in force walks to an unmanned cannon's crew cell and
// mans it. Nothing off a cannon tile. The call is noted for the tests.
void assign_cannon_crew();
// The left click on a cannon tile (surface only): a manned cannon whose
// crew stands at it and whose ends are explored becomes the aimed cannon,
// its crew the single selection, its outline drawn (every other cannon's
// erased); true then. An unmanned one takes a gunner instead.
bool select_manned_cannon(int orientation);
// The aimed cannon's yellow outline round its four tiles, cut to the view;
// nothing for a cannon wholly outside the view or on the cave map.
void draw_cannon_frame(int cannon);
// The outline erased from the save copy, when its ends are explored.
void restore_cannon_aim(int cannon);
// The muzzle flash of a cannon that just fired, drawn by the view for each
// seen cell: frames 80 + 6 x (orientation - 1) + the counter for counters
// 0 to 4, the cell put back at 5.
void draw_cannon_tile(std::int32_t cell);
// The terrain redrew one of the aimed cannon's tiles: its outline again.
void redraw_cannon_aim_at_tile(std::int32_t cell);
