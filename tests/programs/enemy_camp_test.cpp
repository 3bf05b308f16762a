// Level 34 played by the program on the headless desktop, as a player
// would: the party's sight and the fog round it on the screen, the lookout
// falling back before the party, the camp and the patrol; then one member
// walks north-east alone and the camp comes for him.
#include <cstring>
#include <fstream>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "world/unit_dump.h"
#include "world/unit_codec.h"
#include "world/unit_record.h"

namespace {

constexpr int map_w = 48;

unit_record unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  decode_unit(dump.data() + std::size_t(slot) * unit_record_size, u);
  return u;
}
int row(std::int32_t cell) { return cell / map_w; }

class Lookout : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // Level 34 for the French side under the script; the units as the run
  // left them.
  std::vector<std::uint8_t> play(const std::string& script, const char* program = "ksn16") {
    std::ofstream(scratch / "script.txt") << "answer ok\n" << front_end_road_script() << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
    EXPECT_EQ(run_program(test_bin() + "/" + program, {"34", "1"}, env, game.path()), 0);
    return scratch.read("units.bin");
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  // The desktop pixel (dx, dy) of map cell (col, row): the view shows the
  // map from column 1 and row 3 at the desktop's (4, 4).
  static std::pair<int, int> pixel(int col, int r, int dx = 12, int dy = 12) {
    return {4 + (col - 1) * 25 + dx, 4 + (r - 3) * 25 + dy};
  }
  static bool dark(const Png& s, std::pair<int, int> p) {
    const std::uint8_t* c = s.at(p.first, p.second);
    return c[0] < 40 && c[1] < 40 && c[2] < 40;
  }
  static bool grass(const Png& s, std::pair<int, int> p) {
    const std::uint8_t* c = s.at(p.first, p.second);
    return c[1] > 80 && c[1] > c[0] + 20 && c[1] > c[2] + 20;
  }
  TempFolder game, scratch;
};

TEST_F(Lookout, TheLookoutFallsBackAndTheCampComesForALoneMember) {
  const auto watched = play("wait 15000\n" + shot("watched.png"));
  ASSERT_EQ(watched.size(), std::size_t(unit_dump_bytes));
  Png s;
  ASSERT_TRUE(read_png(scratch / "watched.png", &s));
  // The party's sight is clear; its northern edge has a dark band toward
  // the unexplored cells beyond; further off all is dark.
  EXPECT_TRUE(grass(s, pixel(9, 17)));
  EXPECT_TRUE(grass(s, pixel(8, 11, 12, 18)));
  EXPECT_TRUE(dark(s, pixel(8, 11, 12, 2)));
  EXPECT_TRUE(dark(s, pixel(8, 10)));
  EXPECT_TRUE(dark(s, pixel(30, 25)));
  // The lookout saw four of the party and only itself round it: it fell
  // back five to nine rows north.
  const unit_record lookout = unit_of(watched, 50);
  EXPECT_GE(12 - row(lookout.target_cell), 5);
  EXPECT_LE(12 - row(lookout.target_cell), 9);
  EXPECT_LT(row(lookout.cell), 12);
  // The camp saw nobody; the patrol went on to its next points.
  for (int slot = 51; slot <= 55; ++slot) {
    const unit_record camp = unit_of(watched, slot);
    EXPECT_EQ(camp.target_unit, no_unit) << slot;
    EXPECT_EQ(camp.needs_update, 1) << slot;
    EXPECT_EQ(camp.draw_state, 0) << slot;
  }
  const unit_record patrol = unit_of(watched, 56);
  EXPECT_TRUE(patrol.patrol_index != 0 || patrol.cell != 12 * map_w + 22);

  // Member 1 walks alone toward the camp: north out of the party's row
  // first (walking through his neighbours there stalls), then to (28, 15).
  const auto [mx, my] = pixel(9, 21);
  const auto [nx, ny] = pixel(9, 17);
  const auto [gx, gy] = pixel(28, 15);
  auto click = [](std::pair<int, int> p) {
    return "click " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
  };
  const auto attacked = play("wait 15000\n" + click({mx, my}) + click({nx, ny}) + "wait 3000\n" + click({gx, gy}) +
                             "wait 20000\n" + shot("attacked.png"));
  ASSERT_EQ(attacked.size(), std::size_t(unit_dump_bytes));
  ASSERT_TRUE(read_png(scratch / "attacked.png", &s));
  // Ground he saw on his way and sees no longer is explored, under the
  // dithered fog; beyond all sight it is still dark.
  for (auto [col, r] : {std::pair{12, 8}, std::pair{30, 23}}) {
    int dark_pixels = 0, grass_pixels = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        dark_pixels += dark(s, pixel(col, r, x, y)) ? 1 : 0;
        grass_pixels += grass(s, pixel(col, r, x, y)) ? 1 : 0;
      }
    EXPECT_GT(dark_pixels, 150) << col << "," << r;
    EXPECT_GT(grass_pixels, 150) << col << "," << r;
  }
  EXPECT_TRUE(dark(s, pixel(30, 25)));
  EXPECT_EQ(row(unit_of(attacked, 1).cell), 15);
  // The camp comes for him; alone against five he may have fallen already,
  // and then nobody of the party sees them.
  const bool fallen = unit_of(attacked, 1).status == 2;
  int coming = 0, in_sight = 0;
  for (int slot = 51; slot <= 55; ++slot) {
    const unit_record camp = unit_of(attacked, slot);
    const bool engaged = camp.needs_update == 2 && (camp.action == 3 || camp.action == 4 || camp.action == 8);
    const bool attacks = camp.target_unit == 1 && (fallen || engaged) && camp.cell != unit_of(watched, slot).cell;
    coming += attacks ? 1 : 0;
    in_sight += camp.draw_state == 1 ? 1 : 0;
  }
  EXPECT_GE(coming, 3);
  if (!fallen) {
    EXPECT_GE(in_sight, 1);
  }
}

}  // namespace
