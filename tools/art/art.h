// The generator's art palette and pictures: ramps of eight shades (dark to
// light) that the synthetic sprites, items and fog are painted in, and the
// 16-bit tiles of the map, painted so that a person reading a picture tells
// ground, water, walls, roofs, snow and caves apart at a glance.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// First palette index of each ramp; ramp + 0 darkest, ramp + 7 lightest.
enum art_ramp : int {
  ramp_grass = 11,
  ramp_water = 19,
  ramp_stone = 27,
  ramp_wood = 35,
  ramp_snow = 43,
  ramp_cave = 51,
  ramp_red = 59,
  ramp_blue = 67,
  ramp_ochre = 75,
  ramp_purple = 83,
  ramp_skin = 91,
  ramp_yellow = 99,
  ramp_grey = 107,
  ramp_fur = 115,
  ramp_leaf = 123,
};
// Within the snow ramp, the 256-colour program's fixed colours: the shadow
// shade and the map panel's unexplored ground (black), and the grey of
// greyed fills.
constexpr int shadow_index = 46, greyed_index = 47;
// The grey ramp's first shade is true black: the black pictures (the fades'
// and the movies' backgrounds) are drawn in it, so that they stay black under
// whichever picture's palette the 256-colour program takes next.
constexpr int black_index = ramp_grey;
// Indices 131 to 245: single marks of many hues; a sprite's set and frame
// are written into two of its pixels with them.
constexpr int mark_base = 131;

// ---- the palette (fixed_files.cpp, beside the palette file) ----
// The palette of the game's art (".\1757.pal" and the pictures): the ramps,
// the marks, entry 10 the orange (255, 128, 7), black_index black; 0 to 9
// and 246 to 255 black.
std::array<std::uint8_t, 768> art_palette();
// An entry of the art palette as the high-colour program converts it:
// 5-5-5, the five high bits of each component.
std::uint16_t art_colour555(int index);
// A picture of art palette indices in those colours, pixel by pixel.
std::vector<std::uint16_t> art_colours555(const std::vector<std::uint8_t>& indices);

// ---- sprites (art/view.cpp) ----
// Frame `frame` of the sprite set of unit type `type` (54: the chest).
std::array<std::uint8_t, 625> unit_frame(int type, int frame);
// The whole set of a type at its size in bytes.
std::vector<std::uint8_t> unit_set(int type, std::uint32_t bytes);
// Writes the unit sets, the cannon-fire and chest sheets,
// and the fog, smoke, item, flag, skill and gesture sheets over the
// interface images' flat frames.
bool write_view_art(const std::string& dir);
// Gun smoke and everything that flies (art/combat_art.cpp), over the flat
// frames of the interface images and the level sheets.
bool write_combat_art(const std::string& dir);

// ---- cave creatures (art/cave_art.cpp) ----
// The squid's and the spider's sheets, waiting and attacking, and the lake
// monster's, over the flat frames of the level sheets.
bool write_cave_creature_art(const std::string& dir);

// ---- traps (art/trap_art.cpp) ----
// The laid mantrap, the rope snares, the pits and the whirlpools over the
// flat frames of the level sheets.
bool write_trap_art(const std::string& dir);

// ---- barricades (art/barricade_art.cpp) ----
// The barricade pieces of both programs by day, in snow and at night, and
// the shop's corner button, over the flat frames of the level sheets.
bool write_barricade_art(const std::string& dir);

// ---- boats, formations, routes and tracks (art/group_art.cpp) ----
// The canoe sheet (16 frames of 100 x 100, frame 2 h + s for heading h and
// stroke s), a paddler sheet in a coat's ramp (16 of 35 x 35, the same
// frames), the formation pictures (64 of 45 x 45: formation f and facing d
// at (f - 4) x 16 + 2 d, pressed, then normal), the footprints (16 of 5 x
// 5, by facing) and the route markers (a flag, then a ring; 25 x 25, in
// palette indices or 5-5-5 pixels with 0 transparent).
std::vector<std::uint8_t> canoe_sheet();
std::vector<std::uint8_t> paddler_sheet(int coat);
std::vector<std::uint8_t> formation_sheet();
std::vector<std::uint8_t> footprint_sheet();
std::vector<std::uint8_t> route_marker_sheet8();
std::vector<std::uint8_t> route_marker_sheet16();
// Writes them, the turn buttons and the formation window's background over
// the flat frames written before.
bool write_group_art(const std::string& dir);

// ---- buttons (art/buttons.cpp) ----
// The text buttons' tiles of both programs, the toolbar and the corner
// buttons of the game screen, over the flat frames of the base folder.
bool write_button_art(const std::string& dir);
// The shop's corner button of network games (4 frames of 29 x 29: the
// British side's pressed and raised, then the French side's).
std::vector<std::uint8_t> shop_buttons();

// ---- tiles (art/tiles.cpp) ----
// 16-bit tile sheets: `kind` names the sheet's file below the game folder
// ("tiles/grass.vgk"...); null when the generator paints no tiles for it.
bool painted_tile_sheet(const char* path, std::uint32_t bytes, std::vector<std::uint8_t>* out);
// True for a surface tile painted as planks (a bridge's deck, a fort's gate
// or post), in every sheet and variant of the surface.
bool tile_painted_as_planks(int code);
// The code a painted 16-bit frame carries in the lowest blue bit of its
// first eleven pixels.
int tile_frame_code(const std::uint8_t* frame);
// The phase (1 to 8) a frame of an animation sheet carries in the lowest
// blue bit of pixels 11 to 14 of its first row; its tile code is in pixels
// 0 to 10 as for the ground frames.
int tile_frame_phase(const std::uint8_t* frame);
// ".\16bitvgk\light.vgk": 25 frames of 25 x 25 bytes, a disc of light
// (byte 0 lit) over the 125 x 125 pool.
std::vector<std::uint8_t> light_mask_sheet();
// The 256-colour program's tile sheets (".\\tiles\\tiles2.vgk"...): the
// painted 16-bit frames of the same kind (without their marks) in the
// nearest colours of the art palette, the 16-bit key 0x3E0 as index 0; false
// for a sheet not painted.
bool painted_tile_sheet8(const char* path, std::uint32_t bytes, std::vector<std::uint8_t>* out);
// The art palette's index (10 to 245) nearest to a 5-5-5 colour.
std::uint8_t nearest_art_index(std::uint16_t p);
// The explosion frames the demolitions swap into the tile sheets, for both
// programs: a fire that flares, then burns down to embers; and the overlay's
// crater (32 frames) and burning rubble (8 frames) sheets.
bool write_explosions(const std::string& dir);
// One 5-5-5 pixel of a painted frame (sheet kind as for painted_tile_sheet).
std::uint16_t tile_pixel(const char* path, int frame, int x, int y);
// The same pixel without the marks in the lowest bits of the first row (the
// frame's code) and of the map panel's four pixels: the colour the 8-bit
// sheets take the nearest art colour of.
std::uint16_t tile_pixel_unmarked(const char* path, int frame, int x, int y);

}  // namespace gen
