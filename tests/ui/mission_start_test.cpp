// The characters as play begins: copies of the hero and of the leader under
// another roster name, who may be selected, the creatures and objects that
// stay, and the party's default formation offsets.
#include <cstring>

#include "resources/string_table.h"
#include "world_fixture.h"
#include "tools/levels/map_builder.h"
#include "ui/mission_characters.h"
#include "ui/mission_start.h"
#include "world/level_start.h"

namespace {

class Fixups : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    hero_roster_id = 23;
    // The leader and the party.
    for (int s = 0; s < 4; ++s) {
      unit_record& u = gen::add_unit(s, 0, 5 + s, 5);
      u.roster_id = std::uint8_t(s == 0 ? 2 : 3 + s);
      std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    }
  }
  static std::string name_of(int slot) {
    const unit_record& u = unit_table[std::size_t(slot)];
    return std::string(u.name, strnlen(u.name, sizeof u.name));
  }
  // Roster display name k (0 to 42).
  static std::string roster_name(int k) { return res::find_string(20397 + k); }
};

// The hero's copy takes the name of the side's hero of its voice (voice - 1
// British, voice - 4 French) and another roster id; an own copy becomes an
// ally, any other an enemy. A copy of the leader that joins or is held
// captive likewise, as an ally.
TEST_F(Fixups, CopiesOfTheHeroAndTheLeaderTakeAnotherName) {
  struct {
    int side;  // the local side
    int fresh, level, base, network, hero_byte;
    bool renamed;
  } cases[] = {
      {0, 1, 5, 0, 0, 0, true},  {1, 1, 5, 0, 0, 0, true},  {0, 0, 5, 0, 0, 0, false}, {0, 1, 0, 0, 0, 0, false},
      {0, 1, 5, 1, 0, 0, false}, {0, 1, 5, 0, 2, 0, false}, {0, 1, 5, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side << c.fresh << c.level << c.base << c.network << c.hero_byte);
    set_local_side(std::uint8_t(c.side));
    player_sides[0][1] = std::uint8_t(c.hero_byte);
    level_number = c.level;
    base_mode = std::uint8_t(c.base);
    network_mode = c.network;
    gen::add_unit(20, 0, 12, 12).roster_id = 23;  // the hero's copies, own and enemy
    gen::add_unit(51, 1, 13, 12).roster_id = 23;
    std::strcpy(unit_table[20].name, "Copie");
    unit_record& joiner = gen::add_unit(9, 3, 14, 12);
    joiner.roster_id = 2;  // the leader's roster id
    joiner.task = 53;
    std::strcpy(joiner.name, "Copie");
    prepare_mission_characters(c.fresh);
    // Hero 23 speaks with voice 14, the leader's roster id 2 with voice 3.
    const int hero_entry = c.side == 0 ? 13 : 10, leader_entry = c.side == 0 ? 2 : -1;
    if (c.renamed) {
      EXPECT_EQ(name_of(20), roster_name(hero_entry));
      EXPECT_EQ(unit_table[20].roster_id, 100);
      EXPECT_EQ(unit_table[20].side, 3);
      EXPECT_EQ(unit_table[51].side, 1);
      EXPECT_EQ(unit_table[51].roster_id, 100);
    } else {
      EXPECT_EQ(name_of(20), "Copie");
      EXPECT_EQ(unit_table[20].roster_id, 23);
      EXPECT_EQ(unit_table[20].side, 0);
    }
    const bool leader_copy = c.renamed || (c.hero_byte != 0 && c.network == 0);
    EXPECT_EQ(unit_table[9].roster_id, leader_copy ? 100 : 2);
    // The French side has no hero of voice 3 - 4: the copy keeps its name.
    EXPECT_EQ(name_of(9), leader_copy && leader_entry >= 0 ? roster_name(leader_entry) : "Copie");
    EXPECT_EQ(unit_table[9].is_object, 1);  // a joiner is not under the player's hand
  }
  set_local_side(0);
  player_sides[0][1] = 0;
}

TEST_F(Fixups, WhoMayBeSelectedAndWhoIsAPerson) {
  struct {
    int side, task;
    int not_a_target;
  } cases[] = {{1, 53, 0}, {3, 52, 1}, {3, 53, 1}, {3, 56, 1}, {3, 57, 1}, {3, 58, 1}, {3, 0, 0}, {2, 11, 0}};
  int slot = 20;
  for (const auto& c : cases) {
    unit_record& u = gen::add_unit(slot, c.side, 10 + slot % 20, 14);
    ++slot;
    u.task = std::uint8_t(c.task);
    u.is_object = std::uint8_t(1 - c.not_a_target);
    u.selected = 1;
    u.hit_flash = 7;
  }
  prepare_mission_characters(0);
  slot = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(slot);
    const unit_record& u = unit_table[std::size_t(slot++)];
    EXPECT_EQ(u.is_object, c.not_a_target);
    EXPECT_EQ(u.hit_flash, 0);
    if (c.side == 1) {
      EXPECT_EQ(u.selected, 0);
    }
  }
  // On the fort an ally stays where it stands.
  base_mode = 1;
  unit_record& ally = gen::add_unit(40, 3, 20, 20);
  ally.dest_x = 0;
  prepare_mission_characters(0);
  EXPECT_EQ(ally.dest_x, ally.x);
  EXPECT_EQ(ally.dest_y, ally.y);
}

// Beyond the people: bats only in caves; the cannon and the chest of a
// network game are out of play in single play and made whole in one; a
// supplier's object marks the player's team.
TEST_F(Fixups, CreaturesAndObjectsByMapAndGame) {
  struct {
    int network, underground;
    int bat_status, cannon_status, chest_status, cannon_sprite;
  } cases[] = {{0, 0, 1, 2, 2, 24}, {0, 1, 0, 2, 2, 24}, {2, 0, 1, 0, 0, 53}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.network << c.underground);
    network_mode = c.network;
    underground = std::uint8_t(c.underground);
    player_sides[0][0] = std::uint8_t(c.network != 0 ? 1 : 0);
    gen::add_unit(100, 2, 3, 20, 35);  // a bat
    gen::add_unit(101, 53, 4, 20);     // the cannon
    gen::add_unit(102, 54, 5, 20);     // the chest
    gen::add_unit(103, 6, 6, 20);      // the supplier's object
    prepare_mission_characters(0);
    EXPECT_EQ(unit_table[100].status, c.bat_status);
    EXPECT_EQ(unit_table[101].status, c.cannon_status);
    EXPECT_EQ(unit_table[101].sprite_code, c.cannon_sprite);
    EXPECT_EQ(unit_table[102].status, c.chest_status);
    for (int s = 100; s <= 103; ++s) EXPECT_EQ(unit_table[std::size_t(s)].is_object, 1) << s;
    if (c.network != 0) {
      EXPECT_EQ(unit_table[102].owner, 1);
      EXPECT_EQ(unit_table[103].owner, 1);
    }
  }
  underground = 0;
  player_sides[0][0] = 0;
}

TEST_F(Fixups, TheDefaultFormation) {
  gen::add_unit(4, 1, 20, 20);  // an enemy among the people is left out
  gen::add_unit(5, 3, 21, 20);
  set_default_formation();
  const int expected[6][2] = {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {0, 0}, {2, 1}};
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    const unit_record& u = unit_table[std::size_t(s)];
    EXPECT_EQ(u.formation_index, expected[s][0]);
    EXPECT_EQ(u.formation_leader, expected[s][1]);
    EXPECT_EQ(u.formation_state, s == 4 ? 0 : 9);
  }
  // In a network game each player's block counts from its own first slot.
  network_mode = 2;
  gen::add_unit(25, 0, 10, 25);
  gen::add_unit(26, 0, 11, 25);
  set_default_formation();
  EXPECT_EQ(unit_table[4].formation_index, 2);  // every person counts there
  EXPECT_EQ(unit_table[25].formation_index, 0);
  EXPECT_EQ(unit_table[25].formation_leader, 1);
  EXPECT_EQ(unit_table[26].formation_index, 1);
  EXPECT_EQ(unit_table[26].formation_leader, 0);
}

// Each ally that follows a leader counts once among its followers, up to
// the leader's limit; hidden and carried-off allies, joiners, messengers
// and fighters do not count.
TEST_F(Fixups, FollowersCountedUpToTheLeadersLimit) {
  unit_record& leader = unit_table[0];
  leader.stat_137 = 3;
  leader.formation_pref = 0;
  struct {
    int task, hidden, carried;
  } allies[] = {{0, 0, 0}, {0, 0, 0}, {53, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {52, 0, 0}};
  int slot = 20;
  for (const auto& a : allies) {
    unit_record& u = gen::add_unit(slot, 3, slot % 30 + 2, 26);
    ++slot;
    u.task = std::uint8_t(a.task);
    u.hidden = std::uint8_t(a.hidden);
    u.level_flag_b = std::uint8_t(a.carried);
    u.leader_slot = 0;
  }
  gen::add_unit(slot, 3, 30, 27).leader_slot = 200;  // a leader that is no unit
  set_default_formation();
  EXPECT_EQ(leader.formation_pref, 3);
  leader.stat_137 = 10;
  leader.formation_pref = 0;
  set_default_formation();
  EXPECT_EQ(leader.formation_pref, 4);
}

}  // namespace
