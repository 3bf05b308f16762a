// The program played as a player would: a party member clicked and its
// range shown, a box dragged over two members, the two sent six cells east
// and turned toward a right-clicked cell. The unit dump tells where they
// went and how they face; the shots are written along the way.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

struct dumped_unit {
  std::uint8_t status, selected, facing, moving;
  std::int32_t x, y, cell;
};

dumped_unit unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  const std::uint8_t* r = dump.data() + std::size_t(slot) * 796;
  dumped_unit u{};
  u.status = r[offsetof(unit_record, status)];
  u.selected = r[offsetof(unit_record, selected)];
  u.facing = r[offsetof(unit_record, facing)];
  u.moving = r[offsetof(unit_record, moving)];
  std::memcpy(&u.x, r + offsetof(unit_record, x), 4);
  std::memcpy(&u.y, r + offsetof(unit_record, y), 4);
  std::memcpy(&u.cell, r + offsetof(unit_record, cell), 4);
  return u;
}

class PlayerRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // Level 1 under the script; the units as the run left them.
  std::vector<std::uint8_t> play(const std::string& script) {
    // The level box, the leader, briefing and party screens, then play.
    std::ofstream(scratch / "script.txt") << "answer ok\n"
                                          << front_end_road_script(1) << "wait 500\n"
                                          << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
    EXPECT_EQ(run_program(test_bin() + "/ksn16", {"1", "0"}, env, game.path()), 0);
    return scratch.read("units.bin");
  }
  // The desktop point in the middle of map cell (col, row): the view shows
  // the map from column 1 and row 1 at the desktop's (4, 4).
  static std::string at(int col, int row) {
    return std::to_string((col - 1) * 25 + 16) + " " + std::to_string((row - 1) * 25 + 16);
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  TempFolder game, scratch;
};

TEST_F(PlayerRun, SelectDragMoveAndLook) {
  // The party stands on row 21 from column 8.
  const auto start = play("");
  ASSERT_EQ(start.size(), std::size_t(unit_dump_bytes));
  for (int s = 0; s < 4; ++s) ASSERT_EQ(unit_of(start, s).cell, 21 * 40 + 8 + s) << s;

  std::ostringstream script;
  script << "click " << at(8, 21) << "\nclick 848 70\nwait 500\n" << shot("range.png");
  const auto clicked = play(script.str());
  EXPECT_EQ(unit_of(clicked, 0).selected, 1);
  EXPECT_EQ(unit_of(clicked, 1).selected, 0);

  // A box from the left of member 2 to the right of member 3.
  script << "press 230 500\nmove 255 510\nmove 280 530\nrelease 280 530\nwait 300\n" << shot("box.png");
  const auto boxed = play(script.str());
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(boxed, s).selected, s >= 2 ? 1 : 0) << s;

  // Six cells east of member 2: the two arrive in their default formation
  // (member 2 at offset (1, 1), member 3 at (2, 0): a column right of and a
  // row above member 2).
  script << "click " << at(14, 21) << "\nwait 6000\n" << shot("moved.png");
  const auto moved = play(script.str());
  EXPECT_EQ(unit_of(moved, 2).cell, 21 * 40 + 14);
  EXPECT_EQ(unit_of(moved, 3).cell, 20 * 40 + 15);
  EXPECT_EQ(unit_of(moved, 0).cell, 21 * 40 + 8);

  // A right click up and to the left: they turn, mostly up, and stay.
  script << "click " << at(12, 15) << " right\nwait 300\n" << shot("looked.png");
  const auto looked = play(script.str());
  for (int s : {2, 3}) {
    EXPECT_EQ(unit_of(looked, s).cell, unit_of(moved, s).cell) << s;
    EXPECT_EQ(unit_of(looked, s).facing, 7) << s;
    EXPECT_EQ(unit_of(looked, s).moving, 0) << s;
  }
  // The shots: the selection boxes where the selected stand, and the range
  // circle (7 cells of a musket, 174 pixels) round the first of them.
  struct Shot {
    const char* name;
    std::vector<std::pair<int, int>> boxed;  // cells, the others of the party unboxed
    int circle_col, circle_row;              // 0: not looked at
  } shots[] = {{"range.png", {{8, 21}}, 8, 21},
               {"box.png", {{10, 21}, {11, 21}}, 0, 0},
               {"moved.png", {{14, 21}, {15, 20}}, 14, 21},
               {"looked.png", {{14, 21}, {15, 20}}, 14, 21}};
  const auto box_pixels = [](const Png& p, int col, int row) {
    return count_pixels(p, (col - 1) * 25 + 1, (row - 1) * 25 + 1, 31, 31, rgb_is(0xFFFF10));
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    Png p;
    ASSERT_TRUE(read_png(scratch / s.name, &p));
    for (auto [c, r] : {std::pair{8, 21}, {9, 21}, {10, 21}, {11, 21}, {14, 21}, {15, 20}}) {
      const bool selected = std::find(s.boxed.begin(), s.boxed.end(), std::pair{c, r}) != s.boxed.end();
      EXPECT_EQ(box_pixels(p, c, r) > 20, selected) << c << ", " << r;
    }
    if (s.circle_col == 0) continue;
    const int cx = (s.circle_col - 1) * 25 + 16, cy = (s.circle_row - 1) * 25 + 16;
    for (auto [dx, dy] : {std::pair{174, 0}, {-174, 0}, {0, -174}, {0, 174}})
      EXPECT_GT(count_pixels(p, cx + dx - 3, cy + dy - 3, 7, 7, rgb_is(0xDE2100)), 0) << dx << ", " << dy;
  }
}

}  // namespace
