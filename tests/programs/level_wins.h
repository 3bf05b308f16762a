// Levels won from the command line by doing what their briefings say, with
// the clicks and keys of a player on the headless desktop. Each run ends on
// the victory, whose OK leads a single mission back to the title. Play is
// counted in world steps, so each run meets the same world whatever its
// screens took.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dump_places.h"
#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "tools/generated_folder.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace level_wins {


// The game view shows 33 x 28 cells of 25 pixels from the desktop's (4, 4);
// key 1 centres it on the leader (cell 16, 14 of the view away from the
// map's edges).
constexpr int view_cols = 33, view_rows = 28;

inline std::string steps(int n) { return "net await steps " + std::to_string(n) + " 600\n"; }

// The desktop point of map cell (col, row) with the view scrolled to (sx, sy).
inline std::string cell_point(int col, int row, int sx, int sy) {
  return std::to_string(4 + (col - sx) * 25 + 12) + " " + std::to_string(4 + (row - sy) * 25 + 12);
}

// The leader centred (key 1), the whole party selected (key 0) and sent to
// the cell (dx, dy) away from him; the world then runs n steps.
struct leg {
  int dx, dy, n;
};
inline std::string party_leg(leg l) {
  return "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
         cell_point(view_cols / 2 + l.dx, view_rows / 2 + l.dy, 0, 0) + "\n" + (l.n > 0 ? steps(l.n) : "");
}

// The British victory's red (the defeat's picture is darker); the French
// victory's laurel, a green ring (the defeat shows a broken sword).
inline bool victory_red(const std::uint8_t* c) { return c[0] > 140 && c[1] < 40 && c[2] < 40; }
inline bool laurel_green(const std::uint8_t* c) { return c[1] > c[0] + 20 && c[1] > c[2] + 20; }
inline bool victory_shown(const Png& result, int side) {
  if (side == 0) return count_pixels(result, 200, 200, 600, 100, victory_red) > 50000;
  return count_pixels(result, 362, 244, 300, 240, laurel_green) > 10000;
}

// Who a leg sends: the whole party (key 0), the leader alone (key 1 leaves
// him selected), or members picked by their portraits in the group panel,
// the first alone and the others added with SHIFT.
const std::string whole_party = "key 0\n";
const std::string leader_alone;
inline std::string members(std::initializer_list<int> picked) {
  std::string s;
  for (const int m : picked) {
    if (m != *picked.begin() && s.find("keydown") == std::string::npos) s += "keydown SHIFT\n";
    s += "click 912 " + std::to_string(215 + 72 * m) + "\n";
  }
  return picked.size() > 1 ? s + "keyup SHIFT\n" : s;
}

struct cell {
  int x, y;
};

// Legs on a map of width x height: key 1 centres the view on the leader
// standing on `at`, as far as the map's edges let it; the selection is
// made and a click (with `button`) lands on `target`; then `n` world steps.
struct map_legs {
  int width, height;
  std::string go(cell at, cell target, int n, const std::string& select = whole_party, const char* button = "") const {
    const auto origin = [](int c, int view, int map) { return std::clamp(c - view / 2, 1, map - view - 1); };
    std::string s = "key 1\n" + steps(3);
    if (!select.empty()) s += select + steps(2);
    return s + "click " +
           cell_point(target.x, target.y, origin(at.x, view_cols, width), origin(at.y, view_rows, height)) + button +
           "\n" + (n > 0 ? steps(n) : "");
  }
};

// The lines of a script's `dump`: slot -> cell, for the units present.
inline std::map<int, cell> dumped_cells(const std::string& path) {
  std::map<int, cell> out;
  for (const auto& [slot, at] : read_places(path)) out[slot] = {at.x / 25, at.y / 25};
  return out;
}

inline unit_record unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  decode_unit(dump.data() + std::size_t(slot) * unit_record_size, u);
  return u;
}

// One game folder for the whole program: a single mission leaves the
// party's files as they were.
class LevelWins : public GeneratedFolderTest {
 protected:
  // The level from the command line: its box, the leader, the briefing, the
  // party and the shop, into play; then the player's own lines, then the
  // result's OK back to the title. The units as the run left them.
  std::vector<std::uint8_t> win(int level, const std::string& play, int limit_ms = 60000, int side = 0) {
    return play_to_result(level, play, true, limit_ms, side);
  }
  // The same in both programs, the 256-colour one second: it plays the
  // same world, its units at the end byte for byte the high-colour one's.
  // What the run leaves in `scratch` is the second run's.
  std::vector<std::uint8_t> win_in_both(int level, const std::string& play, int limit_ms = 60000, int side = 0) {
    const std::vector<std::uint8_t> high_colour = win(level, play, limit_ms, side);
    program = "ksn";
    std::remove((scratch / "boxes.txt").c_str());  // the box log grows run after run
    const std::vector<std::uint8_t> palette = win(level, play, limit_ms, side);
    program = "ksn16";
    EXPECT_TRUE(palette == high_colour) << "ksn's world went another way";
    return high_colour;
  }
  // The same to the result screen, which shows the victory or the defeat
  // as `victory` says.
  std::vector<std::uint8_t> play_to_result(int level, const std::string& play, bool victory, int limit_ms = 60000,
                                           int side = 0) {
    run(level,
        play + "net await screen 11 600\nshot " + (scratch / "result.png") +
            "\nclick 853 662\nnet await screen 8 600\n",
        limit_ms, side);
    Png result;
    EXPECT_TRUE(read_png(scratch / "result.png", &result));
    EXPECT_EQ(victory_shown(result, side), victory);
    return scratch.read("units.bin");
  }
  // The level from the command line into play as for `win`, then the
  // player's lines, then the program quits: the units as the run left them.
  std::vector<std::uint8_t> play_level(int level, const std::string& play, int limit_ms = 60000, int side = 0) {
    run(level, play, limit_ms, side);
    return scratch.read("units.bin");
  }
  // The run itself: the road into play, the lines, and the program quits.
  void run(int level, const std::string& play, int limit_ms, int side) {
    const std::string script = "answer ok\n" + front_end_road_script(level) + "net await play 600\n" + steps(1) +
                               play + "quit\n";
    std::ofstream(scratch / "script.txt") << script;
    const pid_t pid = spawn_program(test_bin() + "/" + program, {std::to_string(level), std::to_string(side)},
                                    headless_run_env(scratch), path_of("."));
    EXPECT_EQ(wait_program(pid, limit_ms), 0) << program;
  }
  // The captions of the message boxes of the run, in order.
  std::vector<std::string> box_captions() const {
    std::vector<std::string> out;
    std::ifstream in(scratch / "boxes.txt");
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find('\t')));
    return out;
  }
  static void expect_party_standing(const std::vector<std::uint8_t>& units, int members) {
    for (int m = 0; m < members; ++m) EXPECT_EQ(unit_of(units, m).status, 0) << "member " << m;
  }

  TempFolder scratch;
  std::string program = "ksn16";  // the program `run` starts
};


}  // namespace level_wins
