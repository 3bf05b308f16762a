// A map built in memory, cell by cell: the planes of the current map, the
// unit table and the level values, as a level load would leave them. Tests
// build their maps with it and the generator its levels, which the level
// writer then stores.
#pragma once
#include <cstdint>

#include "tools/gen.h"  // clear_map_contents
#include "world/unit_record.h"

namespace gen {

// Tile codes the synthetic maps use.
constexpr std::uint16_t grass_tile = 1;
constexpr std::uint16_t wall_tile = 430;       // blocks
constexpr std::uint16_t water_tile = 800;      // surface water (797 to 834)
constexpr std::uint16_t hut_floor_tile = 434;  // building 1
constexpr std::uint16_t start_marker_tile = 851;

// An empty level of width x height cells of one ground tile: planes
// allocated (large when the map needs more than 40000 cells) and cleared,
// every cell explored and none seen, height 0; no unit, trigger, boat or
// exit zone; level counters, the event code and the countdowns reset. The
// level number, side and terrain variant are left as they are.
void build_map(int width, int height, std::uint16_t ground = grass_tile);

std::int32_t cell_of(int x, int y);
void set_tile(int x, int y, std::uint16_t code);
// Every cell of the rectangle from (x0, y0) to (x1, y1), both included.
void fill_tiles(int x0, int y0, int x1, int y1, std::uint16_t code);
void set_height(int x, int y, std::int8_t height);
void fill_region(int x0, int y0, int x1, int y1, std::uint8_t region);
void set_item(int x, int y, std::uint16_t item);
// A trigger of the type on the cell, the cell its anchor, no occupant; its
// index, -1 when the table is full.
int add_trigger(int x, int y, std::uint8_t type);
// One more cell governed by an entry.
void add_trigger_cell(int x, int y, int index);
// A fixed cannon of four tiles (835 to 850) whose anchor, at the breech,
// lies on (x, y), firing west (1), north (2), east (3) or south (4): its
// barrel and muzzle take the three cells beyond it that way. The crew
// stands on the cell behind the anchor. Records come with
// find_level_cannons, as at level load.
void add_cannon(int x, int y, int orientation);
// The start marker on (x, y) and exit zone 0 within 5 cells of it.
void set_start_marker(int x, int y);

// A field over the map that changes smoothly across `grain` cells, 0 to
// 255: values drawn at the corners of a grid, blended between them.
int smooth_field(int x, int y, int grain, int salt);

// Cells no tree grows on: the party's start marker and start cells, tracks,
// the cells before doors and gates, camp fires and the cells beside them.
// Whatever lies on them is kept when woods are painted over them, so they
// are kept before the woods are painted. A new map forgets them.
void keep_clear(int x0, int y0, int x1, int y1);
bool kept_clear(int x, int y);
void forget_kept_cells();

// Woods over the rectangle: trees (walkable cover) on about `percent` of
// its cells, grown in clumps with clearings between them and thinning out
// toward a ragged edge, never in rows, none on a kept cell; `salt` draws
// another wood.
void woods(int x0, int y0, int x1, int y1, int percent, int salt);

// A camp's fire on the cell: a burning tile, drawn in flames and smoke,
// that nobody walks through. The fire and the four cells beside it are
// kept clear; its people may sit under the trees of the corners.
void camp_fire(int x, int y);

// A building that holds a powder charge, from (x0, y0) to (x1, y1), in the
// region: its floor of the tiles whose pictures the explosion's frames
// replace (those of them a party walks on), so that the blast shows over
// it. `burning` takes the run of the hut that keeps burning (level 24).
void charge_hut(int x0, int y0, int x1, int y1, std::uint8_t region, bool burning = false);
// The palisade of the fort that blows up (level 22), round the rectangle:
// each side of the tiles the fort's explosion frames replace.
void blasted_palisade(int x0, int y0, int x1, int y1);

// A present unit standing on cell (x, y) with a side and a sprite code,
// 100 health, facing south, in sight, not boarding; the table's counts
// grow to take it (slots below 100 are people). The caller sets any other
// field on the record returned.
unit_record& add_unit(int slot, int side, int x, int y, std::uint8_t sprite_code = 24);

}  // namespace gen
