// Every wound and trap counter of a network game has one machine that
// decides it, and the others follow its message: the master's combat, a
// slave's drawn hazards on its own units, a pit given up by its digger's
// player. No machine takes another player's wound from a slave.
#include <cstring>

#include "combat/damage.h"
#include "combat/skill_fields.h"
#include "combat/trap_skill.h"
#include "missions/map_triggers.h"
#include "net/net_log.h"
#include "net_world_fixture.h"
#include "tools/levels/map_builder.h"
#include "ui/selection.h"
#include "view/unit_drawing.h"

namespace netgame {
namespace {

class Wounds : public NetWorld {};

// Machine k plays slot k: units 0 to 3 are the master's, 25 to 28 slave
// 1's, 50 to 53 slave 2's.
TEST_F(Wounds, AWoundIsTakenFromTheMachineThatDecidesIt) {
  const struct {
    const char* what;
    int own, from, victim, attacker;
    bool taken;
  } rows[] = {
      {"the master's combat on a slave", 1, 0, 25, 0, true},
      {"a slave's own unit, on the master", 0, 1, 25, no_attacker, true},
      {"a slave's own unit, on another slave", 2, 1, 25, no_attacker, true},
      {"a slave's own units on both sides", 0, 1, 25, 26, true},
      {"a slave wounding the master's unit", 0, 1, 0, no_attacker, false},
      {"a slave wounding a third player's unit", 0, 1, 50, no_attacker, false},
      {"a slave wounding the receiver's unit", 2, 1, 50, no_attacker, false},
      {"a slave naming the master's unit as attacker", 0, 1, 25, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    gen::build_duel_map();
    if (r.own == 0) master();
    else slave(r.own);
    for (int s : {0, 25, 26, 50}) unit(s).health = 80;
    const std::uint32_t dropped = net_messages_dropped;
    from(r.from, 118, words({r.victim, r.attacker, 30, 44, 7, 0}));
    EXPECT_EQ(unit(r.victim).health, r.taken ? 30 : 80);
    if (r.attacker != no_attacker) EXPECT_EQ(unit(r.attacker).health, r.taken ? 44 : 80);
    EXPECT_EQ(net_messages_dropped, dropped + (r.taken ? 0 : 1));
    EXPECT_TRUE(sent_of(118).empty());  // a wound taken is not sent again
  }
}

// What a slave decides only wounds: its message for its own units never
// raises their health (a machine that took 30000 would disagree with the
// others on the unit from then on), while the master's combat sets it.
TEST_F(Wounds, ASlavesWoundOnlyLowersHealth) {
  const struct {
    const char* what;
    int from, victim_sent, attacker_sent, victim, attacker;
  } rows[] = {
      {"a slave raising its own units", 1, 30000, 30000, 80, 80},
      {"a slave lowering one, raising the other", 1, 30, 90, 30, 80},
      {"the master", 0, 90, 30000, 90, 30000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    gen::build_duel_map();
    master();
    unit(25).health = unit(26).health = 80;
    from(r.from, 118, words({25, 26, r.victim_sent, r.attacker_sent, 7, 0}));
    EXPECT_EQ(unit(25).health, r.victim);
    EXPECT_EQ(unit(26).health, r.attacker);
  }
}

// A drowning is seen as the swimmer is drawn: only the machine of the
// unit's player kills it and tells the others, who take it; elsewhere the
// unit sinks out of sight and waits for that message.
TEST_F(Wounds, ADrowningIsDecidedByTheOwnersMachine) {
  auto sinking = [&](int s) {
    unit(s).skill_active[10] = 3;
    unit(s).sink_depth = 19;
    unit(s).action = 0;
  };
  slave(1);
  sinking(0);
  sinking(25);
  EXPECT_EQ(draw_swimming_unit(0), 0);
  EXPECT_EQ(unit(0).status, 0);
  EXPECT_GT(unit(0).health, 0);
  EXPECT_TRUE(sent_of(118).empty());
  EXPECT_EQ(draw_swimming_unit(25), 0);
  EXPECT_NE(unit(25).status, 0);
  const std::vector<sent_message> told = sent_of(118);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].destination, 254);

  // The master takes the slave's message; its own drawing of the slave's
  // swimmer kills nothing.
  gen::build_duel_map();
  master();
  sinking(25);
  EXPECT_EQ(draw_swimming_unit(25), 0);
  EXPECT_EQ(unit(25).status, 0);
  from(1, 118, told[0].payload);
  EXPECT_NE(unit(25).status, 0);
  EXPECT_TRUE(sent_of(118).empty());
}

// A digger's player gives up its pit: the skill switched off (127) carries
// it, every machine gives the pit up itself, and nobody sends the pit's
// counter or a finished pit.
TEST_F(Wounds, APitGivenUpOnASlaveIsGivenUpAlikeEverywhere) {
  auto digging = [&] {
    map_trigger& pit = map_triggers[gen::duel_pit_trigger];
    pit.aux = 1;  // the last step: a counted step would finish the pit
    pit.counter = 2;
    pit.occupant = 26;
    unit(25).cell = gen::cell_of(gen::duel_pit_x, gen::duel_pit_y);
    unit(25).skill_active[trap_skill] = 2;
  };
  slave(1);
  digging();
  selected_unit = 25;
  use_trap_skill();
  const std::vector<sent_message> told = sent_of(127);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(sent_of(163).empty());
  EXPECT_TRUE(sent_of(157).empty());
  EXPECT_EQ(map_triggers[gen::duel_pit_trigger].type, 0);
  const std::vector<std::int8_t> heights(height_plane, height_plane + map_width * map_height);

  gen::build_duel_map();
  master();
  digging();
  from(1, 127, told[0].payload);
  EXPECT_EQ(map_triggers[gen::duel_pit_trigger].type, 0);
  EXPECT_EQ(unit(25).skill_active[trap_skill], 0);
  EXPECT_TRUE(sent_messages().empty());
  EXPECT_EQ(std::vector<std::int8_t>(height_plane, height_plane + map_width * map_height), heights);
}

}  // namespace
}  // namespace netgame
