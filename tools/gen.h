// The synthetic data generator. Every part writes its files below `dir`,
// deterministically, byte for byte. Each returns false after printing what
// failed.
#pragma once
#include <cstdint>
#include <array>
#include <string>
#include <vector>

namespace gen {

// The fixed files: palette, grey table, interface images (fixed_files.cpp).
bool write_fixed_files(const std::string& dir);
// Pictures, frame strips, font sheets, text files, TGA overlays (art/graphics.cpp).
bool write_graphics(const std::string& dir);
// Levels, roster files, tile and sprite sheets (levels/world.cpp).
bool write_world(const std::string& dir);
// The levels and roster files of write_world without its sheets (quicker
// fixtures for tests that draw nothing).
bool write_levels_and_roster(const std::string& dir);

// ---- levels (levels/world.cpp) ----
// Writes one of the generated levels (by file name, "level9") again and
// leaves its world in the tables and planes.
bool write_generated_level(const std::string& dir, const std::string& file);
void clear_generated_world();
// The current world as ".\leveldat\<name>.lev" with its plane files and
// the ".dat" companion named dat (the level writer's base_mode as it is).
bool write_level_files(const std::string& dir, const std::string& name, const std::string& dat);
// Empties the world and paints a cave of that size into the planes.
void paint_cave_map(int width, int height);
// The start marker on (marker_x, marker_y), the eight start cells to its
// lower left and `count` party members (roster characters) on them; woods
// painted after it keep them clear.
void place_party(int w, int marker_x, int marker_y, const int* roster_ids, int count);
// A well-mixed number of a cell and a salt, for painting by chance that is
// the same on every run.
unsigned cell_hash(int x, int y, int salt);
// An animal that stays where it stands: task 20, its destination its cell.
void create_staying_animal(int slot, int sprite_code, int x, int y);
// The level's enemy counters from the enemies it places (side 1, present,
// slots first_npc_slot to people_count - 1): placed and alive, and still to
// beat before its exit counts.
void count_level_enemies(int level);
// Level 12 (levels/lake_level.cpp): a lake across the map from its north edge
// to its south edge, with the party on its west shore,
// its own boat moored by them and a French boat shuttling out of their
// sight, painted and peopled on the cleared world of the map's size.
void make_lake_level(int width, int height, int side);

// The skills level (16): its cannon's anchor (firing east, the crew cell
// one to the west), the shovel, the wild wolf that stays; the party starts
// on row 21 from column 8 (the leader, roster 4, roster 22).
constexpr int skills_cannon_x = 9, skills_cannon_y = 24;
constexpr int skills_shovel_x = 9, skills_shovel_y = 19;
constexpr int skills_wolf_slot = 100, skills_wolf_x = 24, skills_wolf_y = 12;

// The battle level (13): the party starts on row 21 from column 8 (the
// marker at (10, 20)); the wounded sentry stands a long musket shot (twelve
// rows) north of the marker, beyond the reach of every musket of the party
// on its start cells (12 cells with "Portée Mousquet"), his fellows 51 to
// 53 a row behind him, the bowman 54 and the axe thrower 55 further north.
constexpr int battle_marker_x = 10, battle_marker_y = 20;
constexpr int battle_sentry_slot = 50;
constexpr int battle_sentry_x = battle_marker_x - 1, battle_sentry_y = battle_marker_y - 12;

// The tutorial (level 0): 200 x 40; the party on columns 2 and 3 of rows
// 19 and 20; a pond on columns 45 and 46; the cave entrances on (71, 18)
// and (71, 19); the hut of building 1 (4 x 3 from (110, 15)) with the
// powder charge; a rope trap.
constexpr int tutorial_width = 200, tutorial_height = 40;
constexpr int tutorial_party_x = 2, tutorial_party_y = 19;
constexpr int tutorial_pond_x = 45, tutorial_pond_y = 22;  // 2 x 3, up to column 46
constexpr int tutorial_cave_x = 71, tutorial_cave_y = 18;
constexpr int tutorial_hut_x = 110, tutorial_hut_y = 15;
constexpr int tutorial_charge_x = 111, tutorial_charge_y = 16;
constexpr int tutorial_trap_x = 128, tutorial_trap_y = 25;

// Level 4 (40 x 30, the party on row 21 from column 8): the hut of
// building 3 (4 x 4 from (26, 22)), the charge on its west side, the
// unarmed enemy in its far corner.
constexpr int level4_hut_x = 26, level4_hut_y = 22;
constexpr int level4_charge_x = 26, level4_charge_y = 23;
constexpr int level4_enemy_slot = 56;

// ---- saved state (levels/saved_state.cpp) ----
// The cave map ".\leveldat\caves9.lev" (level form), the fort's
// "base.dat", the slot saves ".\saves\game0.sav" and "game1.sav" of
// level 1 as its start leaves it, with its "restart.map", the tutorial's
// and the fort's saves, all made by the game's own writers (the other
// levels' caves: levels/caves.h).
bool write_saved_state(const std::string& dir);
// One cave map ".\leveldat\caves<number>.lev": open floor with rock, an
// enemy with a gold coin beside him and two animals. The level form holds slots 8 to 149; the reader
// moves slots 50 on to the level's first non-party slot.
bool write_cave(const std::string& dir, int number, int width, int height);
// The British fort saved whole on the visit before mission 2 (level 2),
// ".\saves\fort2.sav": the hero with 12 gold one cell left of the
// barracks door (door 13, the cells (100, 134) and (100, 135)), the view's
// top-left cell at (85, 125).
inline constexpr const char* fort_save_file = "fort2.sav";
constexpr int fort_save_hero_x = 99, fort_save_hero_y = 134;
constexpr int fort_barracks_door_x = 100, fort_barracks_door_y = 134;
constexpr int fort_save_scroll_x = 85, fort_save_scroll_y = 125;
// Cell of level 9's cave entrance on the surface, and the arrival cell in
// its cave (a cave entrance tile stands at arrival + 1).
constexpr std::int32_t level9_entrance_cell = 1806;
constexpr std::int32_t level9_cave_arrival = 1804;

// The planes of the current map cleared over their whole capacity, no unit
// in the table, no trigger and no boat in use (levels/world.cpp; the levels and
// the map builder start from it).
void clear_map_contents();

// Writing files, for every part (file_writing.cpp).
bool write_file(const std::string& dir, const std::string& relative_path, const std::vector<std::uint8_t>& bytes);
// A text file below textfren, its bytes as they stand.
bool write_text(const std::string& dir, const std::string& name, const std::string& body);
bool make_dirs(const std::string& path);

// ---- the folder's fixed files (fixed_files.cpp) ----
// The palette ".\1757.pal", the art palette (art/art.h): entries 10 to 245
// used, the rest zero. Entry 10 is (255, 128, 7).
std::array<std::uint8_t, 768> fixed_palette();
// One fixed-size interface image as start-up reads it. Frame f of the file
// has every pixel 10 + f % 236 (16-bit files: that value little-endian).
struct FixedImage {
  const char* path;  // below the game folder, as the host spells it
  std::uint32_t bytes;
  std::uint32_t frame_bytes;
  int pixel_bytes;  // 1, or 2 for the high-colour sheets
};
const std::vector<FixedImage>& fixed_images();
// ".\remapcol.dat", the 256-colour program's grey: each art index maps to
// the grey-ramp index nearest its (r + g + b) / 3; 0 to 9, 246 to 255 and
// the grey ramp map to themselves.
std::array<std::uint8_t, 256> grey_remap_table();
// The debug switch files and the clean-exit marker; a negative number or
// false leaves the file out (and removes one left from before).
bool write_switches(const std::string& dir, int debug_mode, bool no_death, int exit_marker);
// A registry file as an installation leaves it: the product's key with
// "PATH" = game_dir and "VALID" = 1 when valid is set.
bool write_install_registry(const std::string& registry_file, const std::string& game_dir, bool valid);

}  // namespace gen
