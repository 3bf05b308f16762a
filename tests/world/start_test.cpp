// Level start on generated data: leader and party, French renumbering, the
// terrain's graphics sets and refusals.
#include <cstring>
#include <random>

#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "world_folder.h"

namespace {

class Start : public WorldFolder {
 protected:
  bool with_sheets() const override { return true; }
  void SetUp() override {
    WorldFolder::SetUp();
    unit_table.fill(unit_record{});
    single_mission_mode = 0;
    leader_roster_id = 1;
    std::strcpy(player_name, "Joueur");
    level_number = 1;
  }
  void patch_level(const char* name, std::size_t offset, std::uint8_t value) {
    std::vector<std::uint8_t> b = folder.read(std::string("leveldat/") + name);
    b[offset] = value;
    folder.write(std::string("leveldat/") + name, b);
  }
};

TEST_F(Start, BritishLevelOnePlacesTheLeader) {
  ASSERT_EQ(start_level(), 1);
  const unit_record& leader = unit_table[0];
  const std::int32_t cell = level_start_cells[0];
  EXPECT_EQ(leader.x, cell % map_width * 25);
  EXPECT_EQ(leader.y, cell / map_width * 25);
  EXPECT_EQ(leader.cell, cell);
  EXPECT_EQ(leader.side, 0);
  EXPECT_EQ(leader.task, 99);
  EXPECT_EQ(leader.status, 0);
  EXPECT_EQ(leader.roster_id, 1);
  EXPECT_STREQ(leader.name, "Joueur");
  EXPECT_EQ(unit_table[scratch_slot].status, 1);
  // Party members come from their roster files.
  EXPECT_STREQ(unit_table[2].name, "Personnage 3");
  EXPECT_EQ(unit_table[2].side, 0);
  // Generic units are named by sprite code, animals by kind.
  EXPECT_STREQ(unit_table[50].name, "Soldat Fran\xE7" "ais");
  EXPECT_STREQ(unit_table[102].name, "Loup");
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Start, PartySlotOutOfTheCampaignIsAbsent) {
  patch_level("level1.lev", level_records + 2 * unit_record_size, 3);
  ASSERT_EQ(start_level(), 1);
  EXPECT_EQ(unit_table[2].status, 1);
  EXPECT_EQ(unit_table[3].status, 0);
}

TEST_F(Start, FrenchLevel23ReadsItsOwnFile) {
  set_local_side(1);
  level_number = 23;
  leader_roster_id = 7;
  ASSERT_EQ(start_level(), 1);
  EXPECT_STREQ(mission_level_file(), ".\\leveldat\\level23.lev");
  EXPECT_EQ(level_number, 23);  // the file says 5
  EXPECT_EQ(local_side(), 1);
  EXPECT_EQ(unit_table[1].roster_id, 11);
  // A level field of 19 or more makes the local side French whatever the file says.
  patch_level("level23.lev", level_values + 138, 0);
  patch_level("level23.lev", level_values + 0, 23);
  set_local_side(1);
  level_number = 23;
  ASSERT_EQ(start_level(), 1);
  EXPECT_EQ(level_number, 23);
  EXPECT_EQ(local_side(), 1);
}

TEST_F(Start, NightLevelAsksForTheNightSets) {
  level_number = 3;
  ASSERT_EQ(start_level(), 1);
  std::vector<std::pair<std::string, std::uint32_t>> asked;
  for (const graphics_read& r : level_graphics_reads) asked.emplace_back(r.name, r.bytes);
  const std::vector<std::pair<std::string, std::uint32_t>> expected = {
      {".\\men\\snake.vgk", 6250},          {".\\16bitvgk\\waypnt.vgk", 2500},  {".\\vgk\\shopbut.vgk", 3364},
      {".\\vgk\\eflag.vgk", 17500},         {".\\vgk\\smoken.vgk", 80000},      {".\\vgk\\mantrap.vgk", 2500},
      {".\\16bitvgk\\sandn.vgk", 23750},    {".\\vgk\\oiln.vgk", 5000},         {".\\16bitvgk\\spearn.vgk", 7500},
      {".\\16bitvgk\\ropen.vgk", 6250},     {".\\16bitvgk\\pitn.vgk", 33750},   {".\\16bitvgk\\wpoolni.vgk", 3750},
      {".\\tiles\\grassn.vgk", 2031250},    {".\\16bitvgk\\animn.vgk", 95000},  {".\\16bitvgk\\treen.vgk", 203750},
      {".\\16bitvgk\\brdgnite.vgk", 37500}, {".\\16bitvgk\\rivnite.vgk", 95000}, {".\\16bitvgk\\watedgen.vgk", 170000},
      {".\\16bitvgk\\hutfln.vgk", 253750},
  };
  EXPECT_EQ(asked, expected);
  // Every set was found: no data-file message.
  EXPECT_TRUE(BoxRecorder::shown().empty());
  // The tile sheet holds 1625 frames of 25 x 25 at two bytes a pixel.
  EXPECT_EQ(folder.read("tiles/grassn.vgk").size(), 1625u * 25 * 25 * 2);
}

TEST_F(Start, MissingLevelOrLeaderCellStopsTheStart) {
  level_number = 12;
  EXPECT_EQ(start_level(), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_NE(BoxRecorder::shown()[0].text.find("level12.lev"), std::string::npos);

  BoxRecorder::shown().clear();
  std::vector<std::uint8_t> b = folder.read("leveldat/level1.lev");
  put_le32(b.data() + level_values + 60, 9999999);
  folder.write("leveldat/level1.lev", b);
  level_number = 1;
  EXPECT_EQ(start_level(), 0);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
}

TEST_F(Start, SideHeroTakesTheMarkedSlot) {
  // Slot 9 (an ally) marked for the hero, with placement value 2.
  patch_level("level1.lev", level_records + 9 * unit_record_size + 753, 100);
  patch_level("level1.lev", level_values + 139, 2);
  hero_roster_id = 25;
  ASSERT_EQ(start_level(), 1);
  const unit_record& hero = unit_table[9];
  EXPECT_EQ(hero_placed, 1);
  EXPECT_EQ(hero.roster_id, 25);
  EXPECT_EQ(hero.inside_state, 2);
  EXPECT_EQ(hero.task, 53);
  EXPECT_EQ(hero.cell, (hero.y + 12) / 25 * map_width + (hero.x + 12) / 25);
}

TEST_F(Start, SideHeroBetweenPartyAndNpcsStandsOnHisOwnCell) {
  // Slot 5 lies between the party (4) and the first non-party slot (8).
  const std::size_t rec = level_records + 5 * unit_record_size;
  std::vector<std::uint8_t> b = folder.read("leveldat/level1.lev");
  b[rec + offsetof(unit_record, inside_state)] = 100;
  put_le32(b.data() + rec + offsetof(unit_record, x), 12 * 25);
  put_le32(b.data() + rec + offsetof(unit_record, y), 20 * 25);
  b[level_values + 139] = 2;
  folder.write("leveldat/level1.lev", b);
  hero_roster_id = 23;
  ASSERT_EQ(start_level(), 1);
  const unit_record& hero = unit_table[5];
  EXPECT_EQ(hero_placed, 1);
  EXPECT_EQ(hero.roster_id, 23);
  EXPECT_EQ(hero.status, 0);
  EXPECT_EQ(hero.x, 12 * 25);
  EXPECT_EQ(hero.y, 20 * 25);
  EXPECT_EQ(hero.cell, 20 * map_width + 12);
}

TEST_F(Start, HostileLevelContentsNeverCrashTheStart) {
  // Sound sizes and counts around random records, planes, triggers, start
  // cells and level bytes: the start may refuse but stays in its tables.
  const std::vector<std::uint8_t> original = folder.read("leveldat/level1.lev");
  std::mt19937 rng(56);
  auto fill = [&](std::vector<std::uint8_t>& b, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) b[i] = std::uint8_t(rng());
  };
  for (int round = 0; round < 12; ++round) {
    std::vector<std::uint8_t> b = original;
    if (round % 3 == 0) fill(b, 0, level_values);                                // planes
    fill(b, level_records, level_records + 150 * unit_record_size);             // unit records
    fill(b, level_values + 119540, b.size());                                    // boats, triggers
    fill(b, level_values + 29, level_values + 44);                               // view origin, counters
    if (round % 2) fill(b, level_values + 64, level_values + 92);                // start cells but the leader's
    b[level_values + 139] = std::uint8_t(rng());                                 // hero placement
    b[level_values] = std::uint8_t(rng() % 40);                                  // level number
    folder.write("leveldat/level1.lev", b);
    level_number = 1;
    unit_table.fill(unit_record{});
    const std::uint8_t started = start_level();
    EXPECT_LE(started, 1) << "round " << round;
  }
}

TEST_F(Start, FirstFortVisitGivesTheLeaderHisGold) {
  base_mode = 1;
  leader_roster_id = 0;  // voice 1: 45 gold
  ASSERT_EQ(start_base_level(), 1);
  EXPECT_EQ(unit_table[0].gold, 45);
  EXPECT_EQ(unit_table[0].selected, 1);
  std::vector<std::uint8_t> b = folder.read("man_data/man0.dat");
  ASSERT_EQ(b.size(), std::size_t(unit_record_size));
  EXPECT_EQ(b[752], 45);
  base_mode = 0;
}

TEST_F(Start, LevelResetOfAUnit) {
  alloc_map_planes(0);
  map_width = map_height = 10;
  map_cell_count = 100;
  tile_plane[44] = 500;  // inside a building's tiles
  unit_record& u = unit_table[60];
  u.roster_id = 3;
  u.strength_store = 40;
  u.strength_training = 5;
  u.task = 58;
  u.side = 1;
  u.ambush_wait = 1;
  u.cell = 44;
  u.inventory[0] = 30;
  u.sprite_code = 26;
  u.inside_state = 3;
  level_counter_2 = 4;
  reset_unit_for_level(60, 0);
  EXPECT_EQ(u.max_health, 1800 - 400 + 50);
  EXPECT_EQ(u.health, u.max_health);
  EXPECT_EQ(u.task, 1);
  EXPECT_EQ(u.hidden, 1);
  EXPECT_EQ(u.ambush_wait, 2);
  EXPECT_EQ(u.equip_bits, 0x10u);
  EXPECT_EQ(u.body_class, 1);
  EXPECT_EQ(u.weapon_kind, 3);
  EXPECT_EQ(u.inside_state, 0);
  EXPECT_EQ(u.boat, 255);
  EXPECT_EQ(u.fire_at_will, 1);
  EXPECT_EQ(level_counter_2, 4);
  // An own hidden joiner lowers the party count and joins.
  u.task = 58;
  u.side = 0;
  reset_unit_for_level(60, 0);
  EXPECT_EQ(u.task, 53);
  EXPECT_EQ(level_counter_2, 3);
}

TEST_F(Start, PartyListEdits) {
  party_list.fill(0xFF);
  add_to_party(43);
  add_to_party(44);
  add_to_party(5);
  EXPECT_EQ(party_list[0], 43);
  EXPECT_EQ(party_list[1], 5);
  remove_from_party(43);
  EXPECT_EQ(party_list[0], 0xFF);
  EXPECT_EQ(starting_gold_by_voice(0), 45);
  EXPECT_EQ(starting_gold_by_voice(7), 26);  // voice 27
}

}  // namespace
