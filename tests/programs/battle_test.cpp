// The battle level played by the programs on the headless desktop, as a
// player would: a member ordered at the wounded sentry shoots it down, then
// the party turns on another soldier; the enemies wake and fire back. Both
// programs leave the same units behind. The battle goes on whatever falls:
// the level's exit never ends it here.
#include <fstream>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

unit_record unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  decode_unit(dump.data() + std::size_t(slot) * unit_record_size, u);
  return u;
}

// The desktop pixel (dx, dy) of map cell (col, row): the view shows the map
// from its first column and row at the desktop's (4, 4).
std::pair<int, int> pixel(int col, int r, int dx = 12, int dy = 12) {
  return {4 + (col - 1) * 25 + dx, 4 + (r - 1) * 25 + dy};
}
std::string click(std::pair<int, int> p, bool right = false) {
  return "click " + std::to_string(p.first) + " " + std::to_string(p.second) + (right ? " right" : "") + "\n";
}

// The generated battle with both counters of its exit rule at 0: a death
// lowers neither, so the party on its exit never ends the level.
bool write_endless_battle(const std::string& dir) {
  alloc_map_planes(0);
  if (!gen::write_generated_level(dir, "level13")) return false;
  level_counter_3 = level_counter_4 = 0;
  const bool ok = gen::write_level_files(dir, "level13", "level13");
  gen::clear_generated_world();
  return ok;
}

class CombatHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    ASSERT_TRUE(write_endless_battle(game.path()));
  }
  std::vector<std::uint8_t> play(const std::string& script, const char* program, const char* dump) {
    std::ofstream(scratch / "script.txt") << "answer ok\n" << front_end_road_script() << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / dump)};
    EXPECT_EQ(run_program(test_bin() + "/" + program, {"13", "0"}, env, game.path()), 0);
    return scratch.read(dump);
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  // Pale grey pixels (the gun smoke) in the cells of rows r0..r1 and
  // columns c0..c1; grass, coats and fog are never grey, the pointer white.
  static int smoke_pixels(const Png& s, int c0, int c1, int r0, int r1) {
    int n = 0;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (int y = 0; y < 25; ++y)
          for (int x = 0; x < 25; ++x) {
            const auto [px, py] = pixel(c, r, x, y);
            const std::uint8_t* p = s.at(px, py);
            const bool grey = p[0] > 150 && p[0] < 230 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12;
            n += grey ? 1 : 0;
          }
    return n;
  }
  TempFolder game, scratch;
};

TEST_F(CombatHeadless, TheSentryFallsAndTheEnemiesWakeAndFightBack) {
  // Member 0 (column 8, row 21) walks six rows north, in sight of the
  // soldiers, and is ordered at the sentry; soon after, the party turned on
  // soldier 52, a row behind the sentry and three columns east.
  const int sx = gen::battle_sentry_x, sy = gen::battle_sentry_y;
  const std::string script = "net await play 600\nnet await steps 1 600\n" + click(pixel(8, 21)) + "wait 1000\n" +
                             click(pixel(sx, 15)) + "wait 3000\n" + click(pixel(sx, sy), true) + "wait 2000\n" +
                             shot("fired.png") + "wait 6600\n" + click(pixel(sx + 3, sy - 1)) + "wait 15000\n" +
                             shot("battle.png");
  const auto units = play(script, "ksn16", "units16.bin");
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));

  // A musket shot leaves its puff at the shooter, among the party.
  Png s;
  ASSERT_TRUE(read_png(scratch / "fired.png", &s));
  EXPECT_GT(smoke_pixels(s, 6, 13, sy + 5, sy + 9), 40);
  EXPECT_EQ(smoke_pixels(s, 2, 20, 2, sy + 2), 0);  // none where nobody fired

  // The sentry lies dead. Each kill after the first lowered the morale of
  // the enemies still standing; the soldiers woke to the fight and were
  // hurt, and so were members.
  EXPECT_EQ(unit_of(units, gen::battle_sentry_slot).status, 2);
  int disheartened = 0, woken_hurt = 0, members_hurt = 0;
  for (int slot = gen::battle_sentry_slot; slot <= 55; ++slot) {
    const unit_record u = unit_of(units, slot);
    disheartened += u.morale < 100 ? 1 : 0;
    woken_hurt += u.needs_update == 2 && (u.status == 2 || u.health < u.max_health) ? 1 : 0;
  }
  for (int slot = 0; slot < 4; ++slot) {
    const unit_record u = unit_of(units, slot);
    members_hurt += u.status == 2 || u.health < u.max_health || u.hit_flash != 0 ? 1 : 0;
  }
  EXPECT_GE(disheartened, 5);
  EXPECT_GE(woken_hurt, 4);
  EXPECT_GE(members_hurt, 1);

  // The 256-colour program plays the same battle.
  EXPECT_EQ(play(script, "ksn", "units8.bin"), units);
}

}  // namespace
