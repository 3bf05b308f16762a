// The trigger table of a level: 100 entries of 8 bytes, stored whole in
// level files and saved games. The trigger plane holds, for each cell, the
// index + 1 of the entry that governs it (0 none); several cells may name
// one entry, whose own cell is then its anchor.
#pragma once
#include <array>
#include <cstdint>

constexpr int trigger_slots = 100;
constexpr int trigger_entry_bytes = 8;
constexpr int highest_trigger_type = 43;
constexpr std::uint8_t no_occupant = 255;

struct map_trigger {
  std::uint8_t type;      // 0 free; 1 to 43 (2 laid trap, 4 twig pit, 5 rope snare, ...)
  std::int8_t counter;    // step or animation counter of the type
  std::uint8_t occupant;  // slot + 1 of the unit the trigger holds; 255 none
  std::int8_t aux;        // digging steps (4), firing phase (39), stage (41)
  std::int32_t cell;      // the entry's own cell, its anchor
};

extern std::array<map_trigger, trigger_slots> map_triggers;

// The 8-byte little-endian form of an entry in level files and saves.
void encode_trigger(const map_trigger& t, std::uint8_t* out);
void decode_trigger(const std::uint8_t* in, map_trigger& t);

// The trigger entry of a cell, null for none, a cell outside the planes or
// a plane byte past the table.
map_trigger* trigger_at_cell(std::int64_t cell);
// Its index, -1 for none.
int trigger_index_at_cell(std::int64_t cell);
// The first cell from cell up to end (not included) whose plane byte is not
// 0; end when there is none or no plane.
std::int32_t next_marked_cell(std::int32_t cell, std::int32_t end);
// The entry of an index taken from a plane, a file or a peer; null outside
// 0 to 99.
map_trigger* trigger_entry(int index);
// The unit slot an entry holds, -1 when its occupant byte names no slot
// (255 none; a byte a file brings that is no slot counts as none too).
int occupant_slot(const map_trigger& t);
bool has_no_occupant(const map_trigger& t);
void set_occupant(map_trigger& t, int unit);  // -1 for none

// Writes 0 into the plane at a cell (nothing off the planes).
void clear_trigger_cell(std::int64_t cell);
// For every entry of the type, 0 into the plane at the entry's own cell.
void clear_trigger_type(int type);
// 0 into every plane cell whose entry has the type.
void clear_trigger_type_cells(int type);

// The frame count of the creature sheet now in the large trigger sheet:
// 9 idle squid, 26 attacking squid, 17 idle spider, 12 attacking spider.
extern std::uint8_t creature_sheet_frames;

// Runs the trigger under a unit; true when the unit is held this step (the
// world step then skips its movement). One plane read for a cell without a
// trigger.
bool run_cell_trigger(int unit);

// Lays a mantrap (type 2) where a unit puts the trap item down and moves
// the unit off it: 1 done; 0 when the cell has a trigger, lies off the map
// or every entry is taken (nothing changes then).
int add_trap_trigger(std::int32_t cell, int unit);

// At level start every snake cell (type 11) gets a drawing entry (type 43)
// in the cell to its left; with the table full the snake cell is cleared.
void convert_type11_triggers();

// Empties the table and the plane.
void clear_triggers();

// Called by the per-unit step for a shooting unit on a type 42 cell; the
// marker has no behaviour of its own.
void unit_step_hook();
