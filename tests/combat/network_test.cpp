// What the fighting tells the other machines: launches (152), marks and
// craters (135), items put down (119), lines to speak (134), skill states
// (127), with the cells of the largest map.
#include "combat/damage.h"
#include "combat/melee.h"
#include "combat/projectiles.h"
#include "combat/unit_step.h"
#include "combat/unit_voices.h"
#include "combat_fixture.h"
#include "missions/craters.h"
#include "net/cell_messages.h"
#include "tools/testfiles/combat_maps.h"

namespace {

using namespace flying;

// Runs combat actions in a network game and compares the messages they leave in the sent log.
// SetUp makes this machine number 0, which announces its launches; switching to 1 makes it a slave
// that does not. Tests clear the log between actions so that counts start afresh. Payloads are
// 16-bit words, low byte first, and a cell above 65535 keeps its high bits in the upper byte of
// the first word.
class CombatNetwork : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    clear_projectiles();
    network_mode = 2;
    own_machine_index = 0;
  }
  void TearDown() override {
    clear_projectiles();
    CombatWorld::TearDown();
  }
  // Returns copies, so a result stays usable after the log is cleared.
  static std::vector<sent_message> of_type(std::uint32_t type) {
    std::vector<sent_message> out;
    for (const sent_message& m : sent_messages())
      if (m.type == type) out.push_back(m);
    return out;
  }
};

TEST_F(CombatNetwork, LaunchesTellTheOthers) {
  gen::build_large_map();
  unit_record& u = gen::add_unit(7, 0, 10, 10);
  u.target_unit = 60;
  gen::add_unit(60, 1, 14, 10);
  ASSERT_TRUE(spawn_projectile(arrow, 7, 1));
  std::vector<sent_message> sent = of_type(152);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].destination, 254);
  // The words are kind 2, source unit 7, hit flag 1 and target unit 60.
  EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{2, 0, 7, 0, 1, 0, 60, 0}));
  // A thrown stick carries its cell, the high bits in the first word.
  const std::int32_t far_cell = 250 * gen::large_map_side + 280;  // 74280
  ASSERT_GT(far_cell, 65535);
  throw_target_cell = far_cell;
  sent_messages().clear();
  ASSERT_TRUE(spawn_projectile(dynamite, 7, 1));
  sent = of_type(152);
  ASSERT_EQ(sent.size(), 1u);
  // 74280 is 65536 + 8744: the 1 beside kind 5 stands for the 65536, and 8744 goes out as bytes 40
  // and 34.
  EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{5, 1, 7, 0, 1, 0, 60, 0, std::uint8_t(far_cell & 0xFF),
                                                        std::uint8_t(far_cell >> 8 & 0xFF)}));
  // Record 1, because the arrow still holds record 0; row 250 at 25 pixels a cell gives 6250.
  EXPECT_EQ(projectile_records[1].target_y, 250 * 25);
  trap_arrow_cell = gen::cell_of(3, 3);
  sent_messages().clear();
  ASSERT_TRUE(spawn_projectile(trap_arrow, 7, 1));
  EXPECT_EQ(of_type(152)[0].words(), (std::vector<int>{11, 7, 1, 60, gen::cell_of(3, 3)}));
  // A slave launches only its own copy.
  own_machine_index = 1;
  sent_messages().clear();
  ASSERT_TRUE(spawn_projectile(arrow, 7, 1));
  EXPECT_TRUE(of_type(152).empty());
}

TEST_F(CombatNetwork, MarksCratersAndItemsOnTheLargestMap) {
  gen::build_large_map();
  const int x = 200, y = 280;
  const std::int64_t cell = std::int64_t(y) * gen::large_map_side + x;  // 83080
  place_crater(x, y, true);
  std::vector<sent_message> sent = of_type(135);
  ASSERT_EQ(sent.size(), 1u);
  // 83080 less 65536 is 17544, sent as 136 and 68; the 1 beside mark 200 carries the rest.
  EXPECT_EQ(sent[0].payload,
            (std::vector<std::uint8_t>{200, 1, std::uint8_t(cell & 0xFF), std::uint8_t(cell >> 8 & 0xFF)}));
  place_crater(x, y, false);  // a crater received: not sent again
  EXPECT_EQ(of_type(135).size(), 1u);
  sent_messages().clear();
  // Both sides of the 16-bit limit: 65535 fits the low word, while 65536 becomes high byte 1 and
  // low word 0.
  send_overlay_mark(104, 65535);
  send_item_placed(16, 65536, 9);
  EXPECT_EQ(of_type(135)[0].words(), (std::vector<int>{104, 65535}));
  EXPECT_EQ(of_type(119)[0].payload, (std::vector<std::uint8_t>{16, 1, 0, 0, 9, 0}));
  // A fallen enemy hero's hidden coin far out on the map.
  sent_messages().clear();
  unit_record& hero = gen::add_unit(61, 1, x, y);
  hero.roster_id = 10;
  hero.health = 0;
  level_counter_6 = 2;
  set_draws({{10, 0}});
  damage_unit(61, no_attacker);
  sent = of_type(119);
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<int> w = sent[0].words();
  EXPECT_EQ(w[0] & 0xFF, 5);
  const std::int64_t placed = std::int64_t(w[0] >> 8) << 16 | w[1];
  // The plane holds the coin with 128 added, but the message names the bare item 5.
  EXPECT_EQ(item_plane[placed], 5 + 128);
  EXPECT_EQ(w[2], 61);
}

TEST_F(CombatNetwork, LinesOfAnotherPlayersUnitsGoToItsMachine) {
  unit_record& mine = gen::add_unit(3, 0, 5, 5);
  // Owner 0 matches own_machine_index, so this unit speaks here; a line for owner 1 is sent
  // instead.
  mine.owner = 0;
  unit_record& theirs = gen::add_unit(28, 0, 6, 5);
  theirs.owner = 1;
  gen::add_unit(110, 2, 8, 5, 19).owner = 1;
  say_unit_line(3, 12);
  EXPECT_TRUE(of_type(134).empty());  // spoken here
  say_unit_line(28, 12);
  sound_creature_call(110);
  const std::vector<sent_message> sent = of_type(134);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{28, 0, 12, 0, 0, 0}));
  EXPECT_EQ(sent[1].words(), (std::vector<int>{110, 6, 6}));
  for (const int bad : {-1, 150, 255}) {
    say_unit_line(bad, 12);
    sound_creature_call(bad);
  }
  EXPECT_EQ(of_type(134).size(), 2u);
}

TEST_F(CombatNetwork, DisguisesDroppedByAShot) {
  unit_record& u = gen::add_unit(3, 0, 5, 5);
  u.weapon_kind = 4;
  u.target_unit = no_unit;
  u.firing_step = 60;
  // The one disguise worn gives one message; skills that were not active are not announced.
  u.skill_active[14] = 1;
  step_unit(3, 1);
  const std::vector<sent_message> sent = of_type(127);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words(), (std::vector<int>{3, 14, 0}));
}

}  // namespace
