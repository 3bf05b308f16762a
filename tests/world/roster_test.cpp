// Roster files: reading and writing characters, the new-campaign restore,
// growth after a mission and the end-of-campaign test.
#include <cstring>

#include "frontend/score_counters.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "world/level_start.h"
#include "world/random.h"
#include "world/roster.h"
#include "world_folder.h"

namespace {

class Roster : public WorldFolder {
 protected:
  void SetUp() override {
    WorldFolder::SetUp();
    unit_table.fill(unit_record{});
    intelligence_bonus.fill(0);
    single_mission_mode = 0;
    people_count = 60;
    first_npc_slot = 8;
    party_count = 4;
    level_number = 1;
    mission_end_code = 0;
    for (auto& r : score_counters) r.fill(0);
  }
  unit_record read_roster(int id) {
    std::vector<std::uint8_t> b = folder.read("man_data/man" + std::to_string(id) + ".dat");
    unit_record u{};
    if (b.size() == std::size_t(unit_record_size)) decode_unit(b.data(), u);
    return u;
  }
  void write_roster(int id, const unit_record& u) {
    std::vector<std::uint8_t> b(unit_record_size);
    encode_unit(u, b.data());
    folder.write("man_data/man" + std::to_string(id) + ".dat", b);
  }
};

TEST_F(Roster, RestoreGivesTheDefaultVolunteers) {
  unit_record changed = read_roster(3);
  changed.strength_training = 9;
  changed.health = 5;
  write_roster(3, changed);
  set_local_side(0);
  restore_roster_from_backup();
  const std::array<std::uint8_t, 23> british = {0xFF, 2,    3,    4,    5,    6,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(party_list, british);
  const unit_record back = read_roster(3);
  EXPECT_EQ(back.strength_training, 0);
  EXPECT_EQ(back.health, 1800 - 10 * back.strength_store);
  EXPECT_EQ(folder.read("man_data/man3.dat"), folder.read("man_data/backup2/man3.dat"));

  set_local_side(1);
  restore_roster_from_backup();
  EXPECT_EQ(std::vector<int>(party_list.begin(), party_list.begin() + 7),
            (std::vector<int>{11, 12, 13, 14, 15, 16, 0xFF}));

  single_mission_mode = 1;
  restore_roster_from_backup();
  EXPECT_EQ(std::vector<int>(party_list.begin(), party_list.begin() + 4), (std::vector<int>{7, 8, 11, 12}));
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// A pristine copy too short to read is reported and written into no file:
// every roster file keeps a record of its own id.
TEST_F(Roster, ShortPristineCopyLeavesEveryFileItsOwnId) {
  folder.write("man_data/backup2/man6.dat", std::vector<std::uint8_t>(10, 1));
  set_local_side(0);
  restore_roster_from_backup();
  const char* copy_failed = res::find_string(20217);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  // The copy was made; the file it made is named.
  EXPECT_EQ(BoxRecorder::shown()[0].text, std::string(copy_failed) + " Fichier : " + file("man_data/man6.dat") + ".");
  EXPECT_EQ(folder.read("man_data/man6.dat").size(), 10u);  // the copy as it is, nothing else
  for (int id = 0; id < roster_size; ++id) {
    if (id == 6) continue;
    EXPECT_EQ(folder.read("man_data/man" + std::to_string(id) + ".dat").size(), std::size_t(unit_record_size)) << id;
    EXPECT_EQ(read_roster(id).roster_id, id);
  }
  // The reader says it read nothing and leaves the scratch record alone.
  roster_scratch.roster_id = 5;
  EXPECT_EQ(read_character(6), 0);
  EXPECT_EQ(roster_scratch.roster_id, 5);
  EXPECT_EQ(read_character(7), 1);
  EXPECT_EQ(roster_scratch.roster_id, 7);
}

// Characteristics from a roster file are held to their ranges before use.
TEST_F(Roster, CharacteristicsAreClampedWhenRead) {
  struct Case {
    int strength_store, strength_training, shooting_store, shooting_training, intelligence, experience, morale;
  };
  const Case cases[][2] = {
      // file, then read
      // (experience is a signed byte: 200 reads as -56)
      {{-5, 3, -1, -2, 250, 200, 255}, {0, 0, 0, 0, 100, 0, 100}},
      {{120, 110, 40, 50, 30, 100, 100}, {100, 100, 40, 40, 30, 100, 100}},
      {{20, -4, 30, 10, 100, 0, 0}, {20, 0, 30, 10, 100, 0, 0}},
  };
  for (const auto& c : cases) {
    unit_record r = read_roster(4);
    r.strength_store = std::int8_t(c[0].strength_store);
    r.strength_training = std::int8_t(c[0].strength_training);
    r.shooting_store = std::int8_t(c[0].shooting_store);
    r.shooting_training = std::int8_t(c[0].shooting_training);
    r.intelligence = std::uint8_t(c[0].intelligence);
    r.experience = std::int8_t(c[0].experience);
    r.morale = std::uint8_t(c[0].morale);
    write_roster(4, r);
    ASSERT_EQ(load_character(20, 4, 0), 1);
    const unit_record& u = unit_table[20];
    EXPECT_EQ(u.strength_store, c[1].strength_store);
    EXPECT_EQ(u.strength_training, c[1].strength_training);
    EXPECT_EQ(u.shooting_store, c[1].shooting_store);
    EXPECT_EQ(u.shooting_training, c[1].shooting_training);
    EXPECT_EQ(u.intelligence, c[1].intelligence);
    EXPECT_EQ(u.experience, c[1].experience);
    EXPECT_EQ(u.morale, c[1].morale);
  }
  // An intelligence of 250 no longer wraps the bonus cap: the bonus roll of
  // item 9 leaves no room above 100.
  unit_record r = read_roster(4);
  r.intelligence = 250;
  r.strength_store = -5;
  r.inventory[0] = 9;
  write_roster(4, r);
  for (int seed = 1; seed <= 3; ++seed) {
    unit_table.fill(unit_record{});
    for (unit_record& u : unit_table) u.status = 1;
    intelligence_bonus.fill(0);
    ASSERT_EQ(load_character(1, 4, 0), 1);
    unit_table[1].status = 0;
    unit_table[1].side = 0;
    set_random_state(std::uint32_t(seed));
    grow_characters_after_mission();
    EXPECT_EQ(intelligence_bonus[1], 0) << seed;
    EXPECT_EQ(unit_table[1].strength_training, 0) << seed;
  }
}

TEST_F(Roster, SaveCharacterNeverCreatesNorWritesANameless) {
  std::filesystem::remove(file("man_data/man5.dat"));
  std::strcpy(unit_table[10].name, "Quelqu'un");
  save_character(10, 5);
  EXPECT_FALSE(exists("man_data/man5.dat"));
  const std::vector<std::uint8_t> before = folder.read("man_data/man6.dat");
  unit_table[10].name[0] = 0;
  save_character(10, 6);
  EXPECT_EQ(folder.read("man_data/man6.dat"), before);
  std::strcpy(unit_table[10].name, "Nouveau");
  save_character(10, 6);
  EXPECT_STREQ(read_roster(6).name, "Nouveau");
}

TEST_F(Roster, LoadCharacterCopiesThePersistentFields) {
  unit_record r = read_roster(4);
  r.inventory[1] = 62;  // not a shop item
  r.inventory[2] = -3;
  r.inventory[3] = 61;
  r.x = 5000;
  r.side = 1;
  write_roster(4, r);
  unit_record& u = unit_table[20];
  u.x = 75;
  u.side = 3;
  u.status_icon = 4;
  load_character(20, 4, 0);
  EXPECT_STREQ(u.name, r.name);
  EXPECT_EQ(u.strength_store, r.strength_store);
  EXPECT_EQ(u.skill_state[5], r.skill_state[5]);
  EXPECT_EQ(u.inventory[0], r.inventory[0]);
  EXPECT_EQ(u.inventory[1], 0);
  EXPECT_EQ(u.inventory[2], 0);
  EXPECT_EQ(u.inventory[3], 61);
  EXPECT_EQ(u.gold, r.gold);
  EXPECT_EQ(u.status_icon, 0);
  EXPECT_EQ(u.x, 75);
  EXPECT_EQ(u.side, 3);
  // No health left: absent.
  r.health = 0;
  write_roster(4, r);
  load_character(20, 4, 0);
  EXPECT_EQ(u.status, 1);
  // A missing or short file changes nothing.
  std::strcpy(u.name, "Garde");
  folder.write("man_data/man9.dat", std::vector<std::uint8_t>(100, 1));
  load_character(20, 9, 0);
  load_character(20, 77, 0);
  EXPECT_STREQ(u.name, "Garde");
}

TEST_F(Roster, JoinerStartsFreshAndReplacesHisFile) {
  unit_record grown = read_roster(30);
  grown.experience = 99;
  write_roster(30, grown);
  unit_table[0].roster_id = 0;
  unit_table[12].task = 53;
  load_character(12, 30, 1);
  const unit_record pristine = read_roster(30);
  EXPECT_NE(unit_table[12].experience, 99);
  EXPECT_EQ(pristine.experience, unit_table[12].experience);
  EXPECT_EQ(folder.read("man_data/man30.dat").size(), std::size_t(unit_record_size));
}

TEST_F(Roster, GrowthAfterAMission) {
  // A living party member, one killed who stays in the campaign, one out of it.
  unit_record& a = unit_table[1];
  a.roster_id = 2;
  a.side = 0;
  a.strength_store = 10;
  a.strength_training = 10;
  a.shooting_store = 10;
  a.shooting_training = 10;
  a.intelligence = 100;
  a.max_health = 900;
  a.inventory[0] = 12;
  a.inventory[1] = 9;
  unit_record& b = unit_table[2];
  b.roster_id = 3;
  b.side = 0;
  b.status = 2;
  b.campaign_status = 1;
  b.owner = 1;
  unit_record& c = unit_table[3];
  c.roster_id = 4;
  c.side = 0;
  c.status = 2;
  c.campaign_status = 0;
  c.owner = 400;  // an owner past the flags is not a flag
  unit_table[0].status = 1;
  unit_table[55].status = 2;
  unit_table[55].roster_id = 50;
  for (int s = 4; s < 60; ++s)
    if (s != 55) unit_table[std::size_t(s)].status = 1;
  set_random_state(1);
  grow_characters_after_mission();
  EXPECT_EQ(a.strength_training, 10);
  EXPECT_EQ(a.shooting_training, 10);
  EXPECT_EQ(intelligence_bonus[1], 0);
  EXPECT_EQ(a.health, 900);
  EXPECT_EQ(a.inventory[0], 0);
  EXPECT_EQ(a.inventory[1], 0);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(c.status, 3);
  EXPECT_EQ(std::count(roster_death_flags.begin(), roster_death_flags.end(), 1), 0);  // companions only
  EXPECT_EQ(score_counters[0][1], 1);                                                 // the dead generic enemy
  EXPECT_EQ(score_counters[0][2], 1);                                                 // the living party member
}

// The flag of an owner tells that the player's own character fell (the
// leader in single play, the first of a network player's 25 slots); a
// fallen companion raises none.
TEST_F(Roster, TheOwnersFlagIsItsOwnCharactersFall) {
  struct Case {
    int slot, owner;
    int flag;  // the owner flag raised, -1 none
  } cases[] = {
      {2, 0, -1},    // a companion of the single player, the leader alive
      {0, 0, 0},     // the leader
      {25, 1, 1},    // a network player's own character
      {26, 1, -1},   // his companion
      {0, 400, -1},  // an owner past the flags
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.owner));
    unit_table.fill(unit_record{});
    people_count = 60;
    first_npc_slot = 30;
    for (int s = 0; s < people_count; ++s) unit_table[std::size_t(s)].status = 1;
    unit_record& u = unit_table[std::size_t(c.slot)];
    u.status = 2;
    u.side = 0;
    u.roster_id = 3;
    u.campaign_status = 1;
    u.owner = c.owner;
    grow_characters_after_mission();
    for (int o = 0; o < 8; ++o) EXPECT_EQ(roster_death_flags[std::size_t(o)], o == c.flag ? 1 : 0) << o;
  }
}

TEST_F(Roster, SideWipedOut) {
  set_local_side(0);
  struct Case {
    int leader_status;   // slot 0's campaign_status
    int alive_id;        // a roster id of the side still in the campaign, -1 none
    bool stale_scratch;  // the scratch record holds a character in the campaign, id 0's file is missing
    int result;
    bool message;
  } cases[] = {
      {0, 2, false, 1, false},  // the leader out: over at once, no message
      {1, 2, false, 0, false},  // someone left
      {1, -1, false, 1, true},  // nobody left: "FIN"
      {1, -1, true, 1, true},   // a missing file is nobody, whatever the scratch record held
      {1, 7, false, 1, true},   // only the other side has someone left
  };
  for (const Case& c : cases) {
    WorldFolder::SetUp();
    for (int id = 0; id < roster_size; ++id) {
      unit_record r = read_roster(id);
      r.campaign_status = std::int8_t(id == c.alive_id ? 1 : 0);
      write_roster(id, r);
    }
    if (c.stale_scratch) std::filesystem::remove(file("man_data/man0.dat"));
    roster_scratch.campaign_status = std::int8_t(c.stale_scratch ? 1 : 0);
    unit_table[0].campaign_status = std::int8_t(c.leader_status);
    mission_end_code = 0;
    set_message_title("");
    set_message_text("");
    current_message_kind = -1;
    EXPECT_EQ(check_side_wiped_out(), c.result) << c.alive_id;
    EXPECT_EQ(mission_end_code, c.result ? 99 : 0);
    // The message window's notice (kind 10).
    EXPECT_EQ(current_message_kind, c.message ? 10 : -1) << c.alive_id;
    if (c.message) {
      EXPECT_STREQ(message_title, res::find_string(20228));
      EXPECT_STREQ(message_text, res::find_string(20229));
    }
  }
}

// The hero's name comes from his own file, or is empty without it.
TEST_F(Roster, HeroNameNeverComesFromAnotherCharacter) {
  set_local_side(0);
  hero_roster_id = 23;
  toggle_hero();
  EXPECT_EQ(hero_roster_id, 25);
  EXPECT_STREQ(hero_name, read_roster(25).name);
  std::filesystem::remove(file("man_data/man23.dat"));
  toggle_hero();
  EXPECT_EQ(hero_roster_id, 23);
  EXPECT_STREQ(hero_name, "");
}

TEST_F(Roster, SavePartyWritesRosterCharactersAndDropsOthers) {
  unit_table[0].roster_id = 1;
  std::strcpy(unit_table[0].name, "Chef");
  unit_table[1].roster_id = 45;
  std::strcpy(unit_table[1].name, "Ranger");
  unit_table[2].roster_id = 2;
  for (int s = 3; s < 60; ++s) unit_table[std::size_t(s)].status = 1;
  save_party();
  EXPECT_STREQ(read_roster(1).name, "Chef");
  EXPECT_EQ(unit_table[1].status, 1);
  EXPECT_EQ(unit_table[1].task, 1);
  EXPECT_EQ(unit_table[2].status, 1);  // no name
}

}  // namespace
