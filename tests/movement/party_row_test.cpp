// A member sent east along the party's row on the generated levels, through
// the friends standing there: they step aside and come back, he arrives,
// and nobody is left walking on the spot.
#include <fstream>
#include <iterator>

#include "movement_fixture.h"
#include "temp_folder.h"
#include "world/level_file.h"

namespace {

using PartyRow = Movement;

std::vector<std::uint8_t> level_bytes(const TempFolder& dir, const char* name) {
  std::ifstream in(dir / (std::string("leveldat/") + name + ".lev"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PartyRow, AMemberSentThroughHisNeighboursArrivesAndAllStand) {
  TempFolder dir;
  ASSERT_TRUE(gen::write_levels_and_roster(dir.path()));
  // The party stands on row 21 from column 8. On level 34 member 1 sent to
  // (12, 21) made member 2 step aside; coming back, member 2 sent member 1
  // (then waiting for member 3 to step aside) back west, and the two did
  // the same again for ever.
  for (const char* level : {"level1", "level34"}) {
    const std::vector<std::uint8_t> bytes = level_bytes(dir, level);
    for (int seed = 1; seed <= 3; ++seed)
      for (int goal = 12; goal <= 30; goal += 2) {
        const int member = seed % 3;
        SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed) + " goal " + std::to_string(goal));
        alloc_map_planes(0);
        ASSERT_EQ(decode_level_file(bytes, 0), level_decode::ok);
        reset_movement_state();
        set_random_state(std::uint32_t(seed));
        for (int s = 0; s < 4; ++s) {
          set_unit_cells(unit_table[std::size_t(s)]);
          ASSERT_EQ(unit_table[std::size_t(s)].cell, 21 * map_width + 8 + s);
        }
        path_target_cell = 21 * map_width + goal;
        plan_unit_path(member);
        auto all_stand = [] {
          for (int s = 0; s < 4; ++s)
            if (unit_table[std::size_t(s)].moving != 0) return false;
          return true;
        };
        int n = 0;
        for (; n < 600 && !all_stand(); ++n) update_world();
        EXPECT_LT(n, 600);
        EXPECT_EQ(unit_table[std::size_t(member)].cell, 21 * map_width + goal);
      }
  }
}

TEST_F(PartyRow, AWalkerIsNotSentBackTheWayItCame) {
  // w walks east on (10, 5); u asks from the south (direction 8): the side
  // cells are west, then east. West is behind w: a walker goes east; one
  // that stands still takes west.
  for (int walking : {1, 0}) {
    SCOPED_TRACE(walking);
    gen::build_map(W, H);
    gen::add_unit(0, 0, 10, 6);
    unit_record& w = gen::add_unit(1, 0, 10, 5);
    if (walking) walk_to(w, 500, 125, 12);
    colliding_unit = 1;
    EXPECT_TRUE(ask_blocker_to_step_aside(0));
    EXPECT_EQ(w.dest_x, walking ? 275 : 225);
    EXPECT_EQ(w.dest_y, 125);
  }
}

}  // namespace
