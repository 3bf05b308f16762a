// Level start on generated data: leader and party, French renumbering, the
// terrain's graphics sets and refusals.
#include <cstring>
#include <filesystem>
#include <random>

#include "missions/map_triggers.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "full_level_map.h"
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
  EXPECT_STREQ(unit_table[2].name, "Tate");  // roster id 3
  EXPECT_EQ(unit_table[2].side, 0);
  // Generic units are named by sprite code, animals by kind.
  EXPECT_STREQ(unit_table[50].name,
               "Soldat Fran\xE7"
               "ais");
  EXPECT_STREQ(unit_table[100].name, "Cerf");
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// Orders of the game before (a member's, an ally's, a slot nobody holds
// now) are gone when a level starts: none sends whoever holds the slot to
// its goal when his next fight ends.
TEST_F(Start, ALevelStartLeavesNoOrderOfTheGameBefore) {
  for (int s = 0; s < unit_slots; ++s) {
    unit_table[std::size_t(s)].target_cell = 5 * 40 + 5;
    unit_side_records[std::size_t(s)].player_order = move_order;
    unit_side_records[std::size_t(s)].order_goal[0] = 1;
  }
  ASSERT_EQ(start_level(), 1);
  for (int s = 0; s < unit_slots; ++s) EXPECT_EQ(player_order_of(s), no_player_order) << s;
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
  EXPECT_EQ(level_number, 23);
  EXPECT_EQ(local_side(), 1);
  EXPECT_EQ(unit_table[1].roster_id, 11);
  // Its companion was read: the tile plane file differs from the level file in cell 1.
  const std::vector<std::uint8_t> lev = folder.read("leveldat/level23.lev");
  const std::vector<std::uint8_t> til = folder.read("leveldat/level23.til");
  ASSERT_NE(get_le16(lev.data() + 2), get_le16(til.data() + 2));
  EXPECT_EQ(tile_plane[1], get_le16(til.data() + 2));
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Start, FrenchFieldOf18OrLessIsRenumbered) {
  // The file of level 23 holding the level field 5: the field names the
  // companion (level5.dat, this test's own) and 18 is added after the load.
  patch_level("level23.lev", level_values + 0, 5);
  folder.write("leveldat/level5.dat", folder.read("leveldat/level23.dat"));
  set_local_side(1);
  level_number = 23;
  leader_roster_id = 7;
  ASSERT_EQ(start_level(), 1);
  EXPECT_STREQ(mission_level_file(), ".\\leveldat\\level23.lev");
  EXPECT_EQ(level_number, 23);  // the file says 5
  EXPECT_EQ(local_side(), 1);
  const std::vector<std::uint8_t> til = folder.read("leveldat/level23.til");
  EXPECT_EQ(tile_plane[1], get_le16(til.data() + 2));
  EXPECT_TRUE(BoxRecorder::shown().empty());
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
      {".\\men\\snake.vgk", 6250},          {".\\16bitvgk\\waypnt.vgk", 2500},   {".\\vgk\\shopbut.vgk", 3364},
      {".\\vgk\\eflag.vgk", 17500},         {".\\vgk\\smoken.vgk", 80000},       {".\\vgk\\mantrap.vgk", 2500},
      {".\\16bitvgk\\sandn.vgk", 23750},    {".\\vgk\\oiln.vgk", 5000},          {".\\16bitvgk\\spearn.vgk", 7500},
      {".\\16bitvgk\\ropen.vgk", 6250},     {".\\16bitvgk\\pitn.vgk", 33750},    {".\\16bitvgk\\wpoolni.vgk", 3750},
      {".\\tiles\\grassn.vgk", 2031250},    {".\\16bitvgk\\animn.vgk", 95000},   {".\\16bitvgk\\treen.vgk", 203750},
      {".\\16bitvgk\\brdgnite.vgk", 37500}, {".\\16bitvgk\\rivnite.vgk", 95000}, {".\\16bitvgk\\watedgen.vgk", 170000},
      {".\\16bitvgk\\hutfln.vgk", 253750},
  };
  EXPECT_EQ(asked, expected);
  // Every set was found: no data-file message.
  EXPECT_TRUE(BoxRecorder::shown().empty());
  // The tile sheet holds 1625 frames of 25 x 25 at two bytes a pixel.
  EXPECT_EQ(folder.read("tiles/grassn.vgk").size(), 1625u * 25 * 25 * 2);
}

using read_list = std::vector<std::pair<std::string, std::uint32_t>>;
read_list graphics_asked() {
  read_list asked;
  for (const graphics_read& r : level_graphics_reads) asked.emplace_back(r.name, r.bytes);
  return asked;
}

TEST_F(Start, SnowLevelAsksForTheSnowSets) {
  level_number = 2;
  ASSERT_EQ(start_level(), 1);
  EXPECT_EQ(terrain_variant, 1);
  const read_list expected = {
      {".\\men\\snake.vgk", 6250},          {".\\16bitvgk\\waypnt.vgk", 2500},  {".\\vgk\\shopbut.vgk", 3364},
      {".\\vgk\\eflag.vgk", 17500},         {".\\vgk\\gunsmoke.vgk", 80000},    {".\\vgk\\mantrap.vgk", 2500},
      {".\\16bitvgk\\sands.vgk", 23750},    {".\\vgk\\snowind.vgk", 8750},      {".\\vgk\\oil.vgk", 5000},
      {".\\vgk\\spears.vgk", 7500},         {".\\16bitvgk\\ropes.vgk", 6250},   {".\\vgk\\pit.vgk", 33750},
      {".\\tiles\\grasss.vgk", 2031250},    {".\\16bitvgk\\animss.vgk", 95000}, {".\\16bitvgk\\treess.vgk", 203750},
      {".\\16bitvgk\\hutflsn.vgk", 253750},
  };
  EXPECT_EQ(graphics_asked(), expected);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// The cave sets by level: the lava cave, the squid's and the spider's.
TEST_F(Start, CavesAskForTheirSets) {
  const read_list river = {{".\\16bitvgk\\caveall4.vgk", 2031250},
                           {".\\16bitvgk\\riverani.vgk", 125000},
                           {".\\16bitvgk\\caverivf.vgk", 340000}};
  const read_list lava = {{".\\16bitvgk\\cavelav2.vgk", 2031250},
                          {".\\16bitvgk\\lavaani.vgk", 125000},
                          {".\\16bitvgk\\caveall.vgk", 340000}};
  const read_list common = {{".\\16bitvgk\\cvfreani.vgk", 35000},
                            {".\\16bitvgk\\lavaanim.vgk", 150000},
                            {".\\16bitvgk\\ufoanim.vgk", 87500}};
  struct Case {
    int level;
    const read_list* tiles;
    const char* monster;
    std::uint32_t monster_bytes;
    int monster_state;
  } cases[] = {{10, &river, nullptr, 0, 0},
               {30, &lava, nullptr, 0, 0},
               {13, &river, ".\\vgk\\squid.vgk", 50625, 9},
               {32, &river, ".\\vgk\\squid.vgk", 50625, 9},
               {15, &river, ".\\vgk\\spider.vgk", 95625, 17},
               {24, &river, ".\\vgk\\spider.vgk", 95625, 17}};
  underground = 1;
  for (const Case& c : cases) {
    level_number = c.level;
    creature_sheet_frames = 0;
    load_level_graphics();
    read_list expected = {{".\\men\\nessy.vgk", 10625}};
    expected.insert(expected.end(), c.tiles->begin(), c.tiles->end());
    expected.insert(expected.end(), common.begin(), common.end());
    if (c.monster) expected.emplace_back(c.monster, c.monster_bytes);
    EXPECT_EQ(graphics_asked(), expected) << c.level;
    EXPECT_EQ(creature_sheet_frames, c.monster_state) << c.level;
  }
  underground = 0;
  for (const ShownBox& b : BoxRecorder::shown()) ADD_FAILURE() << b.text;
}

TEST_F(Start, MissingLevelOrLeaderCellStopsTheStart) {
  std::filesystem::remove(folder / "leveldat/level14.lev");
  level_number = 14;
  EXPECT_EQ(start_level(), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_NE(BoxRecorder::shown()[0].text.find("level14.lev"), std::string::npos);

  BoxRecorder::shown().clear();
  std::vector<std::uint8_t> b = folder.read("leveldat/level1.lev");
  put_le32(b.data() + level_values + 60, 9999999);
  folder.write("leveldat/level1.lev", b);
  level_number = 1;
  EXPECT_EQ(start_level(), 0);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
}

// A character whose roster file is missing is told by the file's name, the
// leader's as any other's, once each; the level starts all the same.
TEST_F(Start, AMissingRosterFileIsTold) {
  std::filesystem::remove(folder / "man_data/man1.dat");  // the leader's
  std::filesystem::remove(folder / "man_data/man3.dat");  // Tate's, in slot 2
  ASSERT_EQ(start_level(), 1);
  std::vector<std::string> texts;
  for (const ShownBox& b : BoxRecorder::shown()) texts.push_back(b.text);
  const std::string not_loaded = "Probl\xE8me chargement fichier, impossible de charger ";
  const std::string missing = ". Le fichier ou son dossier n'existe pas.";
  EXPECT_EQ(texts, (std::vector<std::string>{not_loaded + (folder / "man_data/man1.dat") + missing,
                                             not_loaded + (folder / "man_data/man3.dat") + missing}));
}

// A refused ".dat" companion stops the start with the one bad-file message.
TEST_F(Start, RefusedDatStopsTheStart) {
  const std::string bad = ".\\leveldat\\level1.til\r\n0\r\n.\\leveldat\\level1.hgt\r\n0\r\n30\r\n";
  folder.write("leveldat/level1.dat", std::vector<std::uint8_t>(bad.begin(), bad.end()));
  EXPECT_EQ(start_level(), 0);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(close_requests(), 1);
  // An empty one reads nothing, shows nothing, and the level starts.
  folder.write("leveldat/level1.dat", {});
  BoxRecorder::shown().clear();
  level_number = 1;
  EXPECT_EQ(start_level(), 1);
  EXPECT_TRUE(BoxRecorder::shown().empty());
  EXPECT_EQ(close_requests(), 0);
  EXPECT_EQ(map_width, 40);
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
  EXPECT_EQ(building_contact_state, 0);  // an ally, not a party member
}

// A hero placed in a party slot inside a building starts the level marked:
// seen inside later, the result speaks of a traitor.
TEST_F(Start, SideHeroInsideTheParty) {
  building_contact_state = 2;  // last level's
  patch_level("level1.lev", level_records + 2 * unit_record_size + 753, 100);
  patch_level("level1.lev", level_values + 139, 4);
  hero_roster_id = 25;
  ASSERT_EQ(start_level(), 1);
  EXPECT_EQ(unit_table[2].inside_state, 4);
  EXPECT_EQ(building_contact_state, 1);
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

// The side's hero by level and placement value, in a non-party slot.
TEST_F(Start, SideHeroByLevelAndPlacementValue) {
  struct Case {
    int level, value, x, y;
    bool placed;
    int at_x, at_y, task;  // where he stands afterwards (-1: not placed), his task
  } cases[] = {
      {1, 0, 250, 250, false, 0, 0, 0},     // value 0: no hero
      {29, 2, 250, 250, false, 0, 0, 0},    // level 29: no hero
      {18, 2, 250, 250, true, 21, 15, 52},  // level 18: cell 1521, waiting in ambush
      {1, 2, 250, 250, true, 10, 10, 53},   // elsewhere his own cell, a joiner
      {1, 2, -25, 250, true, -1, -1, 53},   // a position off the map gives no cell
  };
  const std::vector<std::uint8_t> original = folder.read("leveldat/level1.lev");
  for (const Case& c : cases) {
    std::vector<std::uint8_t> b = original;
    put_le32(b.data() + level_values + 0, c.level);
    put_le32(b.data() + level_values + 13, 100);  // 100 x 30: cell 1521 is (21, 15)
    b[level_values + 139] = std::uint8_t(c.value);
    const std::size_t rec = level_records + 9 * unit_record_size;
    b[rec + offsetof(unit_record, inside_state)] = 100;
    put_le32(b.data() + rec + offsetof(unit_record, x), c.x);
    put_le32(b.data() + rec + offsetof(unit_record, y), c.y);
    b[rec + offsetof(unit_record, task)] = 7;
    b[level_records + 55 * unit_record_size + offsetof(unit_record, status)] = 1;
    const std::uint8_t counter_4 = b[level_values + 37 + 3], counter_6 = b[level_values + 37 + 5];
    folder.write("leveldat/level" + std::to_string(c.level) + ".lev", b);
    unit_table.fill(unit_record{});
    set_local_side(0);
    level_number = c.level;
    hero_roster_id = 23;
    BoxRecorder::shown().clear();
    ASSERT_EQ(start_level(), 1) << c.level;
    const unit_record& u = unit_table[9];
    EXPECT_EQ(hero_placed, c.placed ? 1 : 0) << c.level << " " << c.value;
    if (!c.placed) {
      EXPECT_NE(u.roster_id, 23) << c.level << " " << c.value;
      EXPECT_EQ(level_counter_4, counter_4);
      continue;
    }
    EXPECT_EQ(u.roster_id, 23);
    EXPECT_EQ(u.inside_state, c.value);
    EXPECT_EQ(u.task, c.task);
    EXPECT_EQ(level_counter_4, counter_4 + 1);
    EXPECT_EQ(level_counter_6, counter_6 + 1);
    if (c.at_x < 0) {
      EXPECT_EQ(u.x, c.x);  // left where the file put him
      EXPECT_EQ(u.y, c.y);
    } else {
      EXPECT_EQ(u.x, c.at_x * 25);
      EXPECT_EQ(u.y, c.at_y * 25);
    }
    if (c.level == 18) {
      EXPECT_EQ(unit_table[55].status, 0);
      EXPECT_EQ(u.ambush_wait, 1);
      EXPECT_EQ(u.ai_mode, 0);
    }
  }
}

// Changes one unit record of a level file image whose value block starts at H.
template <typename Edit>
void edit_record(std::vector<std::uint8_t>& b, std::size_t H, int slot, Edit edit) {
  std::uint8_t* at = b.data() + H + 140 + std::size_t(slot) * unit_record_size;
  unit_record u{};
  decode_unit(at, u);
  edit(u);
  encode_unit(u, at);
}

// A campaign map that fills every slot, the last one too. The roster files
// the start reads for the leader and the party, and those play's beginning
// reads again, leave each unit past the party as the level's file gives it
// (the side's hero aside, whom the start puts in his marked slot), and
// nobody but the party stands on side 0.
TEST_F(Start, RosterReadsLeaveEveryLevelUnitAsItsFileGivesIt) {
  for (int level : {6, 7}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string file = "leveldat/level" + std::to_string(level) + ".lev";
    ASSERT_NO_FATAL_FAILURE(fill_every_slot(folder, file));
    const std::vector<std::uint8_t> b = folder.read(file);
    level_number = level;
    ASSERT_EQ(start_level(), 1);
    reload_roster_units(0);
    ASSERT_EQ(unit_count, unit_slots);
    for (int s = 0; s < unit_slots; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (s >= 8 && !(hero_placed && u.roster_id == hero_roster_id)) {
        unit_record f{};
        decode_unit(b.data() + level_records + std::size_t(s) * unit_record_size, f);
        // Bats keep to the caves: above ground the start takes them off.
        EXPECT_EQ(u.status, f.sprite_code == 35 ? 1 : f.status) << s;
        EXPECT_EQ(u.x, f.x) << s;
        EXPECT_EQ(u.y, f.y) << s;
        EXPECT_EQ(u.roster_id, f.roster_id) << s;
      }
      if (u.status == 0 && u.side == 0) EXPECT_LT(s, party_count) << s;
    }
    EXPECT_EQ(unit_table[scratch_slot].status, 0);  // the level's own
  }
}

// A level that does not fill the table has nobody in its last slot after
// the start, whatever its file holds there; the same file filling every
// slot keeps its own last unit.
TEST_F(Start, TheLastSlotIsNobodyWhereTheLevelDoesNotFillTheTable) {
  std::vector<std::uint8_t> b = folder.read("leveldat/level1.lev");
  ASSERT_LT(get_le32(b.data() + level_values + 56) - 1, unit_slots);
  edit_record(b, level_values, scratch_slot, [](unit_record& u) {
    u.status = 0;
    u.side = 1;
    u.sprite_code = 24;
    u.x = 10 * 25;
    u.y = 10 * 25;
  });
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full);
    if (full) put_le32(b.data() + level_values + 56, unit_slots + 1);
    folder.write("leveldat/level1.lev", b);
    unit_table.fill(unit_record{});
    ASSERT_EQ(start_level(), 1);
    EXPECT_EQ(unit_table[scratch_slot].status, full ? 0 : 1);
    EXPECT_EQ(unit_table[scratch_slot].x, 10 * 25);
  }
}

// A unit of the side standing on (x, y) of level 1's map (40 wide).
void stand_on(unit_record& u, int side, int x, int y) {
  u.status = 0;
  u.side = std::uint8_t(side);
  u.x = x * 25;
  u.y = y * 25;
  u.cell = y * 40 + x;
}

// What the mission map does to the units after the file is read: the
// non-party people and the animals (level 1's, with allies, a bear on
// patrol, an idle deer and a wolf put in).
TEST_F(Start, MissionMapPreparesTheUnits) {
  std::vector<std::uint8_t> b = folder.read("leveldat/level1.lev");
  edit_record(b, level_values, 10, [](unit_record& u) {
    stand_on(u, 3, 13, 16);
    u.target_cell = 0;
    u.task = 0;
    u.level_flag_a = 1;
    u.boat_plus_one = 3;
    u.sink_depth = 5;
  });
  edit_record(b, level_values, 11, [](unit_record& u) {
    stand_on(u, 3, 14, 16);
    u.target_cell = 77;
    u.task = 4;
  });
  edit_record(b, level_values, 12, [](unit_record& u) {
    u.status = 1;
    u.target_cell = 0;
  });
  edit_record(b, level_values, 100, [](unit_record& u) {  // the bear, on patrol
    stand_on(u, 2, 25, 15);
    u.sprite_code = 19;
    u.task = 2;
    u.patrol_points[1].cell = 555;
    u.experience = 90;
    u.strength_training = 5;
    u.selected = 1;
    u.leader_slot = 3;
  });
  edit_record(b, level_values, 101, [](unit_record& u) {  // the deer, idle
    stand_on(u, 2, 26, 15);
    u.sprite_code = 21;
    u.task = 0;
    u.inventory[0] = 12;
    u.health = 5;
  });
  edit_record(b, level_values, 102, [](unit_record& u) {  // the wolf
    stand_on(u, 2, 27, 15);
    u.sprite_code = 38;
  });
  edit_record(b, level_values, 105, [](unit_record& u) {  // absent: only its leader is cleared
    u.status = 1;
    u.leader_slot = 3;
    u.experience = 90;
  });
  put_le32(b.data() + level_values + 56, 106 + 1);  // slots up to 105 in use
  folder.write("leveldat/level1.lev", b);
  int idle = 0;
  for (int s = 8; s < 60; ++s) {
    unit_record u{};
    decode_unit(b.data() + level_records + std::size_t(s) * unit_record_size, u);
    idle += u.status == 0 && u.task == 0 ? 1 : 0;
  }
  mission_end_code = 5;
  selected_unit = 3;
  ASSERT_EQ(load_mission_map(), 1);

  EXPECT_EQ(unit_table[10].target_cell, -1);
  EXPECT_EQ(unit_table[10].level_flag_a, 0);
  EXPECT_EQ(unit_table[10].boat_plus_one, 0);
  EXPECT_EQ(unit_table[10].sink_depth, 0);
  EXPECT_EQ(unit_table[11].target_cell, 77);
  EXPECT_EQ(unit_table[12].target_cell, 0);
  EXPECT_GT(idle, 0);
  EXPECT_EQ(idle_npc_count, idle);
  const unit_record& bear = unit_table[100];
  EXPECT_EQ(bear.leader_slot, no_unit);
  EXPECT_EQ(bear.experience, 40);
  EXPECT_EQ(bear.morale, 40);
  EXPECT_EQ(bear.strength_training, 0);
  EXPECT_EQ(bear.selected, 0);
  EXPECT_EQ(bear.patrol_points[0].cell, bear.cell);
  EXPECT_EQ(bear.patrol_index, 1);
  EXPECT_EQ(bear.target_cell, 555);
  EXPECT_EQ(bear.strength_store, 30);
  EXPECT_EQ(bear.health, 2000);
  EXPECT_EQ(bear.max_health, 2000);
  EXPECT_EQ(bear.body_class, 8);
  const unit_record& deer = unit_table[101];
  EXPECT_EQ(deer.patrol_index, 0);
  EXPECT_EQ(deer.strength_store, 90);
  EXPECT_EQ(deer.health, 250);
  EXPECT_EQ(deer.inventory[0], 0);
  EXPECT_EQ(unit_table[102].health, 1000);  // the wolf
  EXPECT_EQ(unit_table[102].strength_store, 30);
  EXPECT_EQ(unit_table[105].leader_slot, no_unit);
  EXPECT_EQ(unit_table[105].experience, 90);
  EXPECT_EQ(selected_unit, no_unit);
  EXPECT_EQ(mission_end_code, 0);
}

// On the home fort a non-party person inside a building is out of the map.
TEST_F(Start, FortPeopleInsideBuildingsAreAbsent) {
  constexpr std::size_t fort_values = 7 * 40000;
  std::vector<std::uint8_t> b = folder.read("leveldat/basebr1.lev");
  edit_record(b, fort_values, 10, [](unit_record& u) { u.inside_state = 3; });
  folder.write("leveldat/basebr1.lev", b);
  base_mode = 1;
  level_number = 1;
  ASSERT_EQ(load_mission_map(), 1);
  EXPECT_EQ(unit_table[10].status, 1);
  EXPECT_EQ(unit_table[11].status, 0);
  base_mode = 0;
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
    if (round % 3 == 0) fill(b, 0, level_values);                    // planes
    fill(b, level_records, level_records + 150 * unit_record_size);  // unit records
    fill(b, level_values + 119540, b.size());                        // boats, triggers
    fill(b, level_values + 29, level_values + 44);                   // view origin, counters
    if (round % 2) fill(b, level_values + 64, level_values + 92);    // start cells but the leader's
    b[level_values + 139] = std::uint8_t(rng());                     // hero placement
    b[level_values] = std::uint8_t(rng() % 40);                      // level number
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
  u.inventory[0] = 35;  // a torch: no weapon class
  u.sprite_code = 26;
  u.inside_state = 3;
  level_counter_2 = 4;
  reset_unit_for_level(60, 0);
  EXPECT_EQ(u.max_health, 1800 - 400 + 50);
  EXPECT_EQ(u.health, u.max_health);
  EXPECT_EQ(u.task, 1);
  EXPECT_EQ(u.hidden, 1);
  EXPECT_EQ(u.ambush_wait, 2);
  EXPECT_EQ(u.equip_bits, 0x200u);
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
