// Roster files: reading and writing characters, the new-campaign restore,
// growth after a mission and the end-of-campaign test.
#include <cstring>

#include "frontend/score_counters.h"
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
  const std::array<std::uint8_t, 23> british = {0xFF, 2, 3, 4, 5, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(party_list, british);
  const unit_record back = read_roster(3);
  EXPECT_EQ(back.strength_training, 0);
  EXPECT_EQ(back.health, 1800 - 10 * back.strength_store);
  EXPECT_EQ(folder.read("man_data/man3.dat"), folder.read("man_data/backup2/man3.dat"));

  set_local_side(1);
  restore_roster_from_backup();
  EXPECT_EQ(std::vector<int>(party_list.begin(), party_list.begin() + 7), (std::vector<int>{11, 12, 13, 14, 15, 16, 0xFF}));

  single_mission_mode = 1;
  restore_roster_from_backup();
  EXPECT_EQ(std::vector<int>(party_list.begin(), party_list.begin() + 4), (std::vector<int>{7, 8, 11, 12}));
  EXPECT_TRUE(BoxRecorder::shown().empty());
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
  EXPECT_EQ(roster_death_flags[1], 1);
  EXPECT_EQ(std::count(roster_death_flags.begin(), roster_death_flags.end(), 1), 1);
  EXPECT_EQ(score_counters[0][1], 1);  // the dead generic enemy
  EXPECT_EQ(score_counters[0][2], 1);  // the living party member
}

TEST_F(Roster, SideWipedOut) {
  unit_table[0].campaign_status = 1;
  set_local_side(0);
  EXPECT_EQ(check_side_wiped_out(), 0);
  unit_table[0].campaign_status = 0;
  EXPECT_EQ(check_side_wiped_out(), 1);
  EXPECT_EQ(mission_end_code, 99);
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
