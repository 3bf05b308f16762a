// Maps for network play, built with the map builder and written under any
// level number: the duel, a small map where each player slot has four
// persons, and the crowd, the 200 x 154 map with every people slot and
// animal in use. Also a network save of the duel.
#pragma once
#include <cstdint>
#include <string>

namespace gen {

// The duel: 30 x 20 cells of grass inside a wall. Player slot s has the
// persons 25 s to 25 s + 3 (owner s) on columns 3 + 7 s and 4 + 7 s, rows 3
// and 4; walls run down columns 7, 14 and 21 from row 1 to 13, between the
// slots' corners; a twig pit (trigger 0, type 4) on (6, 15), a rope snare
// (trigger 1, type 5) on (24, 15).
constexpr int duel_map_width = 30, duel_map_height = 20;
constexpr int duel_pit_x = 6, duel_pit_y = 15, duel_snare_x = 24, duel_snare_y = 15;
constexpr int duel_pit_trigger = 0, duel_snare_trigger = 1;
constexpr int duel_persons = 4;
constexpr int duel_column(int slot) { return 3 + 7 * slot; }
void build_duel_map();

// The duel with unit 25, slot 1's first person, worn out on a water cell
// where it stands (duel_column(1), 3): it goes under as it is drawn, seen
// by slot 1 only (the walls hide it from the other slots).
void build_sinking_duel_map();

// The crowd: 200 x 154 cells; 25 persons a slot (owner the slot) in a 5 x 5
// block at the map's corner of the slot (0 top left, 1 top right, 2 bottom
// left, 3 bottom right) and 49 animals (slots 100 to 148) in the middle.
constexpr int crowd_map_width = 200, crowd_map_height = 154;
void build_crowd_map();

// The skirmish map, written as level 10 where a test plays a network game
// on it (the game folder's level 10 is the campaign's): 60 x 50 cells
// of grass inside a wall, nobody on it. A river (rows 24 and 25, columns 5
// to 54: 100 water cells) crosses it; a hut (building region 1) stands on
// columns 30 to 34, rows 10 to 14; walls block (5, 1) and (6, 1) on slot
// 0's first row and (58, 44), (58, 45) on slot 3's column; the four corner
// cells inside the wall are free.
constexpr int skirmish_map_width = 60, skirmish_map_height = 50, skirmish_level = 10;
constexpr int skirmish_river_row = 24, skirmish_river_x0 = 5, skirmish_river_x1 = 54;
void build_skirmish_map();

// The map kind ("duel", "sinking", "crowd", "skirmish") as ".\leveldat\level<level>.lev" with its
// companions. False for an unknown kind or a failed write.
bool write_net_map(const std::string& dir, const std::string& kind, int level);

// The duel as level 1 saved by the master of a network game of HOTE,
// JOUEUR1 and JOUEUR2 (machines 0 to 2 on slots 0 to 2, slot 3 free), as
// an unpacked save stream in the file below dir. The fog store's plane of
// slot s holds net_save_sight(s) in every cell.
bool write_duel_network_save(const std::string& dir, const std::string& relative_path);
constexpr std::uint8_t net_save_sight(int slot) { return std::uint8_t(10 + 11 * slot); }

}  // namespace gen
