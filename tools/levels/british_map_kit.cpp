/*
 * Works on the shared world tables: begin_level clears them and walls the map, the helpers paint
 * and people it, and finish_level writes out what they hold. One level must therefore be finished
 * before the next begins.
 */
#include "tools/levels/british_map_kit.h"

#include "tools/gen.h"
#include "tools/levels/caves.h"
#include "tools/levels/map_builder.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace gen::british {

void begin_level(int number, int width, int height, int variant) {
  clear_generated_world();
  build_map(width, height);
  level_number = number;
  set_local_side(0);
  terrain_variant = std::uint8_t(variant);
  underground = 0;
  base_mode = 0;
  // Seeded by level number, so each level's draws repeat from run to run.
  set_random_state(std::uint32_t(number));
  fill_tiles(0, 0, width - 1, 0, wall);
  fill_tiles(0, height - 1, width - 1, height - 1, wall);
  fill_tiles(0, 0, 0, height - 1, wall);
  fill_tiles(width - 1, 0, width - 1, height - 1, wall);
  first_npc_slot = 8;
}

void water(int x0, int y0, int x1, int y1) {
  // Tiles run from 797 to 816; cell (3, 2) gives 27 % 20 = 7, tile 804.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set_tile(x, y, std::uint16_t(797 + (x * 7 + y * 3) % 20));
}

void house(int x0, int y0, int x1, int y1, std::uint16_t roof, std::uint8_t region) {
  fill_tiles(x0, y0, x1, y1, roof);
  fill_region(x0, y0, x1, y1, region);
}

void party(int marker_x, int marker_y, int members) {
  // Four rosters, so `members` may not exceed 4.
  static constexpr int rosters[4] = {0, 2, 3, 4};
  place_party(map_width, marker_x, marker_y, rosters, members);
  party_count = members;
  first_npc_slot = 8;
  level_counter_2 = std::uint8_t(members);
  take_slot(members - 1);
}

bool finish_level(const std::string& dir, const char* file) {
  count_level_enemies(level_number);
  // Before the write, so the file holds the entrance; it also records the map's size and slots for
  // write_level_caves.
  add_cave_entrance(level_number);
  return write_level_files(dir, file, file);
}

}  // namespace gen::british
