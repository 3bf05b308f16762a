/*
 * Builds a level in global world state, which the callers fill step by step. A level is begun
 * first, since that clears the world and sizes the map; ground and people follow in between, and
 * finishing counts the enemies and writes the files. Each placed figure raises the shared slot
 * counts, and the figure helpers return the table entry itself so that callers can adjust it.
 */
#include "tools/gen_british_map_kit.h"

#include <algorithm>
#include <cstdio>

#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/gen_caves.h"
#include "tools/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace gen::british {

namespace {

// Counts grow to the highest slot used plus one, gaps included: slot 50 makes both at least 51,
// while slot 103 raises unit_count to 104 and leaves people_count alone.
void take_slot(int slot) {
  if (slot < 100) people_count = std::max(people_count, slot + 1);
  unit_count = std::max(unit_count, slot + 1);
}

}  // namespace

void begin_level(int number, int width, int height, int variant) {
  clear_generated_world();
  build_map(width, height);
  level_number = number;
  set_local_side(0);
  terrain_variant = std::uint8_t(variant);
  underground = 0;
  base_mode = 0;
  // Seeding with the level number makes a level's random draws start alike on every run.
  set_random_state(std::uint32_t(number));
  fill_tiles(0, 0, width - 1, 0, wall);
  fill_tiles(0, height - 1, width - 1, height - 1, wall);
  fill_tiles(0, 0, 0, height - 1, wall);
  fill_tiles(width - 1, 0, width - 1, height - 1, wall);
  first_npc_slot = 8;
}

void water(int x0, int y0, int x1, int y1) {
  // Tiles run from 797 to 816; x 3, y 2 gives 27 % 20 = 7, tile 804.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set_tile(x, y, std::uint16_t(797 + (x * 7 + y * 3) % 20));
}

void house(int x0, int y0, int x1, int y1, std::uint16_t roof, std::uint8_t region) {
  fill_tiles(x0, y0, x1, y1, roof);
  fill_region(x0, y0, x1, y1, region);
}

void party(int marker_x, int marker_y, int members) {
  static constexpr int rosters[4] = {0, 2, 3, 4};
  place_party(map_width, marker_x, marker_y, rosters, members);
  party_count = members;
  first_npc_slot = 8;
  // Level rules that change either count must run after this, or they are overwritten.
  level_counter_2 = std::uint8_t(members);
  take_slot(members - 1);
}

unit_record& person(int slot, int char_class, int roster_side, int side, int x, int y) {
  init_character(slot, char_class, roster_side);
  place_unit(slot, x, y, 0);
  unit_record& u = unit_table[std::size_t(slot)];
  u.side = std::uint8_t(side);
  u.target_unit = no_unit;
  take_slot(slot);
  return u;
}

unit_record& enemy(int slot, int char_class, int x, int y, int task) {
  unit_record& u = person(slot, char_class, 1, 1, x, y);
  u.task = std::uint8_t(task);
  // The cell is set by placing the unit, so its post is where it stands.
  u.target_cell = u.cell;
  u.needs_update = 1;
  return u;
}

unit_record& ally(int slot, int char_class, int x, int y) {
  unit_record& u = person(slot, char_class, 0, 3, x, y);
  u.target_cell = u.cell;
  return u;
}

unit_record& joiner(int slot, int roster_id, int x, int y) {
  unit_record& u = person(slot, ranger, 0, 0, x, y);
  // A negative roster_id keeps the name and roster fields that person() left.
  if (roster_id >= 0) {
    u.roster_id = std::uint8_t(roster_id);
    u.campaign_status = 1;
    // The hero's own name, as his roster file has it: the briefing's list
    // of those the party will need reads it from the level file.
    const char* hero = res::find_string(20397 + roster_id);
    std::snprintf(u.name, sizeof u.name, "%.19s", hero ? hero : "?");
  }
  u.task = 53;
  u.target_cell = u.cell;
  return u;
}

void animal(int slot, int sprite_code, int x, int y) {
  create_staying_animal(slot, sprite_code, x, y);
  take_slot(slot);
}

bool finish_level(const std::string& dir, const char* file) {
  // Counting comes last, once every enemy is placed, and before the files are written.
  count_level_enemies(level_number);
  add_cave_entrance(level_number);
  return write_level_files(dir, file, file);
}

}  // namespace gen::british
