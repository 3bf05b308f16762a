/*
 * Builds small network worlds in the global map planes, unit table and level values, then stores
 * them as level files or as a network save. Each builder starts from an empty map, adds walls,
 * people and animals, and sets the counts and start cells near its end. The two writers run a
 * builder, adjust the globals, write, and clear the generated world again, whether or not the
 * write succeeded.
 */
#include "tools/levels/net_maps.h"

#include <cstdio>
#include <cstring>

#include "app/folders.h"
#include "combat/skill_fields.h"
#include "missions/map_triggers.h"
#include "net/game_end.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/save_stream.h"
#include "world/unit_table.h"

namespace gen {
namespace {

constexpr std::uint8_t twig_pit = 4, rope_snare = 5;
constexpr int crowd_animal_kinds[5] = {19, 21, 38, 20, 34};

// The walls round the map's edge.
void edge_walls(int w, int h) {
  fill_tiles(0, 0, w - 1, 0, wall_tile);
  fill_tiles(0, h - 1, w - 1, h - 1, wall_tile);
  fill_tiles(0, 0, 0, h - 1, wall_tile);
  fill_tiles(w - 1, 0, w - 1, h - 1, wall_tile);
}

// A person of player slot `player` on (x, y), of the slot's side, owned by
// the player, facing south.
void add_person(int slot, int player, int x, int y) {
  unit_record& u = add_unit(slot, 0, x, y);
  // The class follows the slot number: slots 25 to 28 get classes 1, 2, 0 and 1.
  init_character(slot, slot % 3, player);
  u.owner = player;
}

// Called after the units are added, because it overwrites the counts that add_unit has grown. The
// start cells lie two cells in from the map's edges: on the 30 x 20 duel they are (2, 2), (27, 2),
// (2, 17) and (27, 17) for slots 0 to 3.
void start_values(int w, int h, int people, int units) {
  // Every people slot is a player's.
  party_count = 0;
  first_npc_slot = people;
  people_count = people;
  unit_count = units;
  level_number = 1;
  set_local_side(0);
  terrain_variant = 0;
  // A start cell for each slot's first person (a single player's start
  // marker is not needed on a network map).
  for (int s = 0; s < 4; ++s) level_start_cells[std::size_t(s)] = cell_of(s % 2 == 0 ? 2 : w - 3, s < 2 ? 2 : h - 3);
}

}  // namespace

void build_duel_map() {
  // A fixed random state makes the draws of the set-up the same on each run.
  set_random_state(1);
  build_map(duel_map_width, duel_map_height);
  edge_walls(duel_map_width, duel_map_height);
  // Walls between the slots' corners: none of a slot's persons sees or
  // shoots at another slot's where they stand or on the way south.
  for (int x : {7, 14, 21}) fill_tiles(x, 1, x, 13, wall_tile);
  // The pit must be added before the snare: the indexes follow the order of adding, and
  // duel_pit_trigger and duel_snare_trigger count on 0 and 1.
  add_trigger(duel_pit_x, duel_pit_y, twig_pit);
  add_trigger(duel_snare_x, duel_snare_y, rope_snare);
  for (int player = 0; player < 4; ++player)
    for (int i = 0; i < duel_persons; ++i) add_person(25 * player + i, player, duel_column(player) + i / 2, 3 + i % 2);
  start_values(duel_map_width, duel_map_height, 100, 100);
}

void build_sinking_duel_map() {
  build_duel_map();
  // The cell where build_duel_map has put unit 25, (10, 3); only its tile changes, the unit stays
  // in place.
  const int x = duel_column(1), y = 3;
  fill_tiles(x, y, x, y, water_tile);
  unit_record& u = unit_table[25];
  u.skill_state[swim_skill] = skill_known;
  u.skill_active[swim_skill] = 3;  // worn out: going under
  u.skill_charge[swim_skill] = full_charge;
  u.sink_depth = 0;
}

void build_crowd_map() {
  set_random_state(1);
  build_map(crowd_map_width, crowd_map_height);
  edge_walls(crowd_map_width, crowd_map_height);
  // A few wall runs across the middle, each with gaps.
  for (int k = 0; k < 4; ++k) {
    // Rows 40, 65, 90 and 115; columns 91 to 109 stay open between the two runs.
    const int y = 40 + 25 * k;
    fill_tiles(40, y, 90, y, wall_tile);
    fill_tiles(110, y, 160, y, wall_tile);
  }
  for (int player = 0; player < 4; ++player) {
    const int x0 = player % 2 == 0 ? 4 : crowd_map_width - 14;
    const int y0 = player < 2 ? 4 : crowd_map_height - 14;
    // Persons stand two cells apart, five to a row. Slot 3's block starts at (186, 140), so its
    // last person, unit 99, stands on (194, 148), still inside the wall.
    for (int i = 0; i < 25; ++i) add_person(25 * player + i, player, x0 + 2 * (i % 5), y0 + 2 * (i / 5));
  }
  for (int a = 0; a < 49; ++a)
    create_creature(100 + a, crowd_animal_kinds[a % 5], 30 + 20 * (a % 7), 30 + 15 * (a / 7));
  // The last animal takes slot 148, hence 149 units, while the people stop at 100.
  start_values(crowd_map_width, crowd_map_height, 100, 149);
}

void build_skirmish_map() {
  set_random_state(1);
  const int w = skirmish_map_width, h = skirmish_map_height;
  build_map(w, h);
  edge_walls(w, h);
  fill_tiles(skirmish_river_x0, skirmish_river_row, skirmish_river_x1, skirmish_river_row + 1, water_tile);
  fill_tiles(30, 10, 34, 14, hut_floor_tile);
  fill_region(30, 10, 34, 14, 1);
  fill_tiles(5, 1, 6, 1, wall_tile);
  fill_tiles(w - 2, h - 6, w - 2, h - 5, wall_tile);
  // The counts span the same slots as the crowd's, though no unit is placed here.
  start_values(w, h, 100, 149);
  // Has to follow start_values, which has just given each slot a corner cell.
  for (std::int32_t& cell : level_start_cells) cell = empty_start_cell;
}

bool write_net_map(const std::string& dir, const std::string& kind, int level) {
  if (kind == "duel") build_duel_map();
  else if (kind == "sinking") build_sinking_duel_map();
  else if (kind == "skirmish") build_skirmish_map();
  else if (kind == "crowd") build_crowd_map();
  else return false;
  // Replaces the 1 that start_values stored, so it comes after the builder.
  level_number = level;
  base_mode = 0;
  const std::string name = "level" + std::to_string(level);
  const bool ok = write_level_files(dir, name, name);
  clear_generated_world();
  if (!ok) std::fprintf(stderr, "ksn-gen: the %s map was not written\n", kind.c_str());
  return ok;
}

bool write_duel_network_save(const std::string& dir, const std::string& relative_path) {
  build_duel_map();
  // These globals belong to the running process; they are borrowed for the save and put back below
  // on success and failure alike.
  const std::string saved_folder = game_folder;
  const std::int32_t saved_mode = network_mode, saved_own = own_machine_index;
  network_mode = 2;
  own_machine_index = 0;
  reset_machine_table();
  const char* names[3] = {"HOTE", "JOUEUR1", "JOUEUR2"};
  for (int m = 0; m < 3; ++m) {
    set_machine_name(machine_table[std::size_t(m)], names[m]);
    machine_table[std::size_t(m)].slot = std::uint8_t(m);
    machine_table[std::size_t(m)].player_id = std::uint32_t(0x100 + m);
    slot_owner_table[std::size_t(m)] = std::uint8_t(m);
  }
  machine_table[0].flags = 1;
  connected_machines = 3;
  const std::size_t plane = std::size_t(map_width) * std::size_t(map_height);
  // One plane per slot, laid end to end: with 600 cells on the duel map, slot 2's begins at 1200
  // and is filled with 32.
  for (int s = 0; s < 4; ++s) std::memset(gathered_sight_planes.data() + s * plane, net_save_sight(s), plane);
  // The machine saving is number 0 on slot 0, so its own view gets slot 0's value, 10.
  std::memset(visibility_plane, net_save_sight(0), plane);
  game_folder = dir;
  bool ok = make_dirs(dir);
  std::string path = dir + "/" + relative_path;
  ok = ok && save_game_file(path.c_str(), 0) != 0;
  game_folder = saved_folder;
  network_mode = saved_mode;
  own_machine_index = saved_own;
  reset_machine_table();
  gathered_sight_planes.fill(0);
  clear_generated_world();
  if (!ok) std::fprintf(stderr, "ksn-gen: the network save was not written\n");
  return ok;
}

}  // namespace gen
