// The generated campaign levels end at their exits as their rules say: the
// party back on its start cells after the first contact wins the level
// once it has beaten the enemies the level asks for, and not before.
#include "generated_level_fixture.h"

#include "combat/damage.h"
#include "world/level_start.h"

namespace {

class GeneratedExits : public GeneratedLevelStep {
 protected:
  // One enemy of the level killed by member 0.
  static void kill_an_enemy() {
    for (int s = first_npc_slot; s < people_count; ++s) {
      unit_record& e = unit_table[std::size_t(s)];
      if (e.status != 0 || e.side != 1) continue;
      e.health = 0;
      damage_unit(s, 0);
      return;
    }
    ADD_FAILURE() << "no enemy";
  }
  int outcome() {
    steps(1);
    return mission_outcome;
  }
};

TEST_F(GeneratedExits, TheFirstContactAndTheEnemiesBeatenEndEachLevelWon) {
  struct {
    const char* file;
    int level, side;
    bool kill_needed;
  } cases[] = {
      {"level1", 1, 0, true},    // the British first mission: fewer than three left
      {"level2", 2, 0, false},   // the second: its member 1 is no joiner, the contact is enough
      {"level6", 6, 0, true},    // the campaign map
      {"level13", 13, 0, true},  // the battle
      {"level19", 19, 1, true},  // the French first mission
      {"level34", 34, 1, true},  // the lookout's open ground
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    load(c.file, c.level, c.side);
    hero_roster_id = c.side ? 28 : 23;
    place_side_hero();  // as the level start does: level 6's hero in his hut
    // The party stands on its start cells; nothing has happened yet.
    EXPECT_EQ(outcome(), -1);
    unit_alert_flag = 1;  // the first contact
    if (c.kill_needed) {
      EXPECT_EQ(outcome(), -1);
      kill_an_enemy();
    }
    EXPECT_EQ(outcome(), 0);
    unit_alert_flag = 0;
  }
}

}  // namespace
