// The generated skills level played in both programs as a player would:
// the trap hero picks up the shovel and digs a pit, the leader mans the
// cannon and a comrade learns it by watching the shot, the cannon is chosen
// for aiming, and the trap hero tames the wild wolf and sends it off. The
// box log, the unit dump and the shots tell what happened; both programs
// leave the same units.
#include <fstream>
#include <sstream>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

constexpr int map_w = 40;

// The desktop point in the middle of map cell (col, row): the view shows
// the map from column 1 and row 1 at the desktop's (4, 4).
std::string at(int col, int row) {
  return std::to_string((col - 1) * 25 + 16) + " " + std::to_string((row - 1) * 25 + 16);
}
// Skill button i of the bar, on the default 1024 x 768 headless desktop.
std::string button(int i) { return std::to_string(279 + 33 * i) + " 725"; }

bool yellow(const std::uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] < 40; }

const std::uint8_t* record(const std::vector<std::uint8_t>& dump, int slot) {
  return dump.data() + std::size_t(slot) * 796;
}
std::int32_t field32(const std::vector<std::uint8_t>& dump, int slot, std::size_t offset) {
  std::int32_t v = 0;
  std::memcpy(&v, record(dump, slot) + offset, 4);
  return v;
}
std::uint8_t field8(const std::vector<std::uint8_t>& dump, int slot, std::size_t offset) {
  return record(dump, slot)[offset];
}

struct run_result {
  std::vector<std::uint8_t> dump;
  std::string boxes;
};

class SkillsRun : public ::testing::Test {
 protected:
  run_result play(const std::string& program) {
    TempFolder game;
    EXPECT_TRUE(generate_game_folder(game.path()));
    const std::string shots = scratch / program;
    std::ostringstream s;
    s << "answer ok\n" << front_end_road_script() << "wait 1000\n";
    // The trap hero (member 1) picks up the shovel two cells above him.
    s << "click " << at(9, 21) << "\nwait 200\nclick " << at(9, 19) << " right\nwait 4000\nanswer ok\nwait 300\n";
    s << "shot " << shots << "_bar.png\n";
    // The trap button, then open ground: he walks there and digs.
    s << "click " << button(1) << "\nwait 200\nclick " << at(16, 14) << "\nwait 4400\n";
    s << "shot " << shots << "_dig.png\nwait 1500\n";
    // The leader walks behind the cannon's breech and is selected again.
    s << "click " << at(8, 21) << "\nwait 300\nclick " << at(8, 24) << "\nwait 3000\n";
    // The comrade comes near.
    s << "click " << at(10, 21) << "\nwait 300\nclick " << at(10, 22) << "\nwait 2000\n";
    s << "click " << at(8, 24) << "\nwait 300\n";
    // The cannon skill, and a right click on the cannon: it fires at once.
    s << "click " << button(2) << "\nwait 300\nclick " << at(11, 24) << " right\nwait 100\n";
    s << "shot " << shots << "_flash.png\nwait 1000\nanswer ok\nwait 600\n";
    // The cannon chosen for aiming.
    s << "click " << at(11, 24) << "\nwait 200\nshot " << shots << "_outline.png\nwait 300\n";
    // The trap hero tames the wolf and sends it off.
    s << "click " << at(14, 12) << "\nwait 300\nclick " << button(0) << "\nwait 300\nclick " << at(24, 12)
      << "\nwait 2500\nclick " << at(28, 8) << "\nwait 4000\nquit\n";
    std::ofstream(scratch / (program + ".txt")) << s.str();
    const std::vector<std::string> env{"KSN_BACKEND=headless",
                                       "KSN_SCRIPT=" + (scratch / (program + ".txt")),
                                       "KSN_REGISTRY=" + (scratch / (program + "_registry.txt")),
                                       "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / (program + "_units.bin")),
                                       "KSN_BOX_LOG=" + (scratch / (program + "_boxes.txt"))};
    EXPECT_EQ(run_program(test_bin() + "/" + program, {"16", "0"}, env, game.path()), 0) << program;
    const std::vector<std::uint8_t> boxes = scratch.read(program + "_boxes.txt");
    return {scratch.read(program + "_units.bin"), std::string(boxes.begin(), boxes.end())};
  }
  TempFolder scratch;
};

TEST_F(SkillsRun, TrapCannonAndWolfInBothPrograms) {
  std::vector<std::uint8_t> first;
  for (const std::string program : {"ksn16", "ksn"}) {
    SCOPED_TRACE(program);
    const run_result r = play(program);
    ASSERT_EQ(r.dump.size(), std::size_t(unit_dump_bytes));
    // What the player was told.
    EXPECT_NE(r.boxes.find("Objet Ramass"), std::string::npos) << r.boxes;
    EXPECT_NE(r.boxes.find("Pelle"), std::string::npos);
    EXPECT_NE(r.boxes.find("vient d'apprendre"), std::string::npos);
    EXPECT_NE(r.boxes.find("Canon"), std::string::npos);
    // The digger climbed out beside his finished pit.
    const std::int32_t pit = 14 * map_w + 16, dug = field32(r.dump, 1, offsetof(unit_record, cell));
    EXPECT_EQ(field8(r.dump, 1, offsetof(unit_record, skill_active) + 5), 0);
    EXPECT_EQ(field8(r.dump, 1, offsetof(unit_record, sink_depth)), 0);
    EXPECT_NE(dug, pit);
    EXPECT_LE(std::abs(dug % map_w - 16), 2);
    EXPECT_LE(std::abs(dug / map_w - 14), 2);
    // The leader mans the cannon from behind its breech.
    EXPECT_EQ(field8(r.dump, 0, offsetof(unit_record, action)), 5);
    EXPECT_EQ(field8(r.dump, 0, offsetof(unit_record, cannon_index)), 0);
    EXPECT_EQ(field32(r.dump, 0, offsetof(unit_record, cell)),
              gen::skills_cannon_y * map_w + gen::skills_cannon_x - 1);
    // The comrade learnt the cannon.
    std::int16_t state = 0;
    std::memcpy(&state, record(r.dump, 2) + offsetof(unit_record, skill_state) + 2 * 9, 2);
    EXPECT_EQ(state, 1);
    // The wolf follows the trap hero, the two linked, and went where it was
    // sent: the view had centred on it, five columns on.
    const int wolf = gen::skills_wolf_slot;
    EXPECT_EQ(field8(r.dump, wolf, offsetof(unit_record, task)), 102);
    EXPECT_EQ(field8(r.dump, wolf, offsetof(unit_record, leader_slot)), 1);
    EXPECT_EQ(field8(r.dump, wolf, offsetof(unit_record, skill_active) + 2), 1);
    EXPECT_EQ(field8(r.dump, 1, offsetof(unit_record, skill_active) + 2), wolf);
    EXPECT_EQ(field32(r.dump, wolf, offsetof(unit_record, cell)), 8 * map_w + 33);
    // The shots: the outline round the cannon's four tiles in yellow.
    Png outline;
    ASSERT_TRUE(read_png(scratch / (program + "_outline.png"), &outline));
    const int left = 4 + (gen::skills_cannon_x - 1) * 25, top = 4 + (gen::skills_cannon_y - 1) * 25;
    int lit = 0;
    for (int x = left; x < left + 100; ++x) lit += yellow(outline.at(x, top)) ? 1 : 0;
    EXPECT_EQ(lit, 100);
    for (const char* shot : {"_bar.png", "_dig.png", "_flash.png"})
      EXPECT_GT(scratch.read(program + shot).size(), 1000u) << shot;
    if (first.empty()) first = r.dump;
    else EXPECT_EQ(r.dump, first);  // the same units in both programs
  }
}

}  // namespace
