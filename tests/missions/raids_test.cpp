// The raids on the fort: which events a level draws, the assault, and the
// groups each event brings.
#include "fort_fixture.h"

#include <set>

#include "missions/fort_walks.h"

namespace {

// The enemies present from `first` on.
std::vector<int> present_enemies(int first = 50) {
  std::vector<int> v;
  for (int s = first; s < 100; ++s)
    if (unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].side == 1) v.push_back(s);
  return v;
}

TEST(RaidCells, EntriesSetTheLineUpAxis) {
  gen::build_map(200, 200);
  set_local_side(0);
  raid_lineup_axis = 0;
  EXPECT_EQ(raid_entry_cell(), 84);
  EXPECT_EQ(raid_lineup_axis, 12);
  EXPECT_EQ(lineup_cell(84, 3), 87);
  EXPECT_EQ(raid_crossing_exit(84), 199 * 200 + 95);
  set_local_side(1);
  EXPECT_EQ(raid_entry_cell(), 171 * 200 + 199);
  EXPECT_EQ(raid_lineup_axis, 0);
  EXPECT_EQ(lineup_cell(171 * 200 + 199, 2), 173 * 200 + 199);
  EXPECT_EQ(raid_crossing_exit(171 * 200 + 199), 178 * 200);
  EXPECT_EQ(opposite_lane_end(199 * 200 + 175), 174);  // (175,199) and (174,0)
  EXPECT_EQ(animal_den_cell(130 * 200 + 199), 90 * 200 + 185);
  EXPECT_EQ(raid_lineup_axis, 12);
  EXPECT_EQ(animal_den_cell(5), 5);
  // The goals around the French office: 26 and 27 are one cell.
  EXPECT_EQ(raid_target_cell(26), raid_target_cell(27));
  EXPECT_EQ(raid_target_cell(49), 104 * 200 + 81);
  set_local_side(0);
  EXPECT_EQ(raid_target_cell(18), 134 * 200 + 72);
  EXPECT_EQ(raid_target_cell(49), 140 * 200 + 83);
  // A line-up leaving the map has no cell; so has a fixed cell off a small map.
  EXPECT_EQ(lineup_cell(199 * 200 + 195, 5), -1);
  gen::build_map(60, 50);
  EXPECT_EQ(raid_entry_cell(), -1);  // (84, 0) lies off a 60-column map
}

class Raids : public FortMap {
 protected:
  void SetUp() override {
    FortMap::SetUp();
    gen::add_unit(0, 0, 80, 125);
    free_enemy_slots(50, 50);
    free_animal_slots(100, 50);
  }
  // The event a draw would give on this level with this seed.
  static int drawn(std::uint32_t seed, int range) {
    set_random_state(seed);
    return random_below(range);
  }
};

TEST_F(Raids, TheLevelChoosesTheRangeOfEvents) {
  struct Case {
    int side, level, range;
  };
  const Case cases[] = {{0, 1, 9}, {0, 6, 21}, {0, 11, 34}, {1, 19, 9}, {1, 25, 21}, {1, 30, 34}};
  for (const Case& c : cases) {
    for (std::uint32_t seed : {3u, 17u, 99u}) {
      SetUp();
      set_local_side(std::uint8_t(c.side));
      level_number = c.level;
      const int want = drawn(seed, c.range);
      set_random_state(seed);
      calls.clear();
      EXPECT_TRUE(start_base_raid(-1)) << c.level;
      // The event ran: its group (or its animals) took slots.
      const bool animals = want == 2 || want == 18 || want == 24 || want == 25;
      if (!animals && want != 3) EXPECT_FALSE(present_enemies().empty()) << c.level << " event " << want;
    }
  }
  // Level 15 of both sides always brings event 28: forty raiders.
  for (int level : {15, 33}) {
    SetUp();
    set_local_side(level == 15 ? 0 : 1);
    level_number = level;
    EXPECT_TRUE(start_base_raid(3));
    EXPECT_EQ(present_enemies().size(), 40u);
  }
}

TEST_F(Raids, LevelFifteenNeedsFortyFreeSlots) {
  level_number = 15;
  for (int s = 50; s < 61; ++s) unit_table[std::size_t(s)].status = 0;  // 39 free: and 11 present
  EXPECT_FALSE(start_base_raid(-1)) << "no assault: more than 5 slots free, and 39 < 40";
  unit_table[60].status = 1;
  EXPECT_TRUE(start_base_raid(3));
  EXPECT_EQ(present_enemies().size(), 10u + 40u);
}

TEST_F(Raids, DeveloperModeThreeAndUnknownEventsStartNothing) {
  developer_mode = 3;
  EXPECT_FALSE(start_base_raid(-1));
  developer_mode = 0;
  for (int e : {-2, 34, 1000}) EXPECT_FALSE(start_base_raid(e)) << e;
  EXPECT_TRUE(present_enemies().empty());
  EXPECT_EQ(called("start_base_raid(-1)"), 1);
}

TEST_F(Raids, WithFewSlotsFreeTheNearestEnemyGoesForTheOffice) {
  level_number = 2;
  for (int s = 50; s < 95; ++s) unit_table[std::size_t(s)].status = 0;  // 5 free
  place_unit(70, 68, 120, 8);
  place_unit(71, 10, 10, 8);
  for (int s = 50; s < 95; ++s)
    if (s != 70 && s != 71) place_unit(s, 150 + (s % 40), 190, 8);
  EXPECT_TRUE(start_base_raid(-1));
  EXPECT_EQ(unit_table[70].task, 11);
  EXPECT_EQ(goal_of(70), cell(68, 129));
  // Level 1 never sends one: a raid comes instead, when one fits.
  SetUp();
  level_number = 1;
  for (int s = 50; s < 95; ++s) unit_table[std::size_t(s)].status = 0;
  EXPECT_TRUE(start_base_raid(0));
  EXPECT_EQ(count_free_enemy_slots(), 0);
  EXPECT_EQ(unit_table[70].task, 0);
}

TEST_F(Raids, EventsBringTheirGroups) {
  struct Case {
    int event;
    int members;
    int task;    // of every member, -1 not checked
    int quarry;  // stalkers
  };
  const Case cases[] = {{0, 5, -1, -1}, {4, 1, 0, -1}, {6, 9, -1, -1},   {9, 6, -1, -1}, {12, 5, -1, -1},
                        {19, 1, 6, -1}, {20, 1, 8, 0}, {27, 24, -1, -1}, {31, 3, 7, -1}, {32, 1, 8, 0}};
  for (const Case& c : cases) {
    SetUp();
    level_number = 1;
    EXPECT_TRUE(start_base_raid(c.event)) << c.event;
    const std::vector<int> group = present_enemies();
    ASSERT_EQ(int(group.size()), c.members) << c.event;
    for (int s : group) {
      const unit_record& u = unit_table[std::size_t(s)];
      EXPECT_EQ(u.side, 1);
      EXPECT_EQ(u.is_object, 0);
      if (c.task >= 0) EXPECT_EQ(u.task, c.task) << c.event;
      if (c.quarry >= 0) EXPECT_EQ(unit_side_records[std::size_t(s)].raid_quarry, c.quarry);
    }
    const unit_record& first = unit_table[std::size_t(group[0])];
    switch (c.event) {
      case 0:
        EXPECT_EQ(goal_of(group[0]), raid_target_cell(1));
        EXPECT_EQ(goal_of(group[4]), raid_target_cell(5));
        break;
      case 4:
        at(first, 84, 0);
        EXPECT_EQ(goal_of(group[0]), cell(95, 199));
        break;
      case 9:
        EXPECT_EQ(first.weapon_kind, 8);
        EXPECT_EQ(first.inventory[2], 24);
        EXPECT_NE(unit_table[std::size_t(group[1])].inventory[0], 24);
        break;
      case 19: {
        int traps = 0;
        for (auto item : first.inventory) traps += item == 6;
        EXPECT_TRUE(traps >= 1 && traps <= 8);
        break;
      }
      case 31:
        EXPECT_EQ(first.inventory[0], 13);
        EXPECT_EQ(first.inventory[1], 14);
        EXPECT_EQ(first.inventory[2], 6);
        break;
      case 6:
      case 27: {
        int purse = 0;
        for (int s : group) {
          const int g = unit_table[std::size_t(s)].gold;
          EXPECT_LE(g, 6);
          purse += g;
        }
        EXPECT_EQ(purse, c.event == 6 ? 10 : 70);
        EXPECT_EQ(unit_table[std::size_t(group.back())].gold, 0);
        break;
      }
      default: break;
    }
    // A line-up along the entry's axis.
    if (c.members > 1 && c.event != 3) {
      const unit_record& second = unit_table[std::size_t(group[1])];
      const int d = second.cell - first.cell;
      EXPECT_TRUE(d == 1 || d == W) << c.event;
    }
  }
}

TEST_F(Raids, AStalkerFollowsAListedMember) {
  party_slot_flags[5] = 1;
  EXPECT_TRUE(start_base_raid(20));
  EXPECT_EQ(unit_side_records[std::size_t(present_enemies()[0])].raid_quarry, 5);
}

TEST_F(Raids, AFullTableStillCountsAsARaid) {
  // Event 22 counts free animal slots but brings five enemies: with two
  // enemy slots free, two come and the raid has started.
  for (int s = 52; s < 100; ++s) unit_table[std::size_t(s)].status = 0;
  level_number = 1;
  EXPECT_TRUE(start_base_raid(22));
  EXPECT_EQ(unit_table[50].status, 0);
  EXPECT_EQ(unit_table[51].inventory[0], 24);
  EXPECT_FALSE(start_base_raid(0));
}

TEST_F(Raids, RatsWolvesAndTheAnimalsOfEventTwo) {
  level_number = 1;
  EXPECT_TRUE(start_base_raid(18));
  int rats = 0;
  for (int s = 100; s < 150; ++s)
    rats += unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].task == 18;
  EXPECT_EQ(rats, 5);
  EXPECT_EQ(called("end_wild_animal_group"), 1);
  EXPECT_TRUE(start_base_raid(18));
  EXPECT_EQ(unit_table[100].needs_update, 18);  // ten now: the pack bites
  // Wolves: the first runs in from the edge to the den, the others wait there.
  SetUp();
  level_number = 11;
  EXPECT_TRUE(start_base_raid(24));
  std::vector<int> wolves;
  for (int s = 100; s < 150; ++s)
    if (unit_table[std::size_t(s)].status == 0) wolves.push_back(s);
  ASSERT_EQ(wolves.size(), 10u);
  EXPECT_EQ(unit_table[std::size_t(wolves[0])].sprite_code, 38);
  EXPECT_EQ(goal_of(wolves[1]), unit_table[std::size_t(wolves[1])].cell);
  // Event 2 wakes two animals of side 23 and spawns none.
  SetUp();
  gen::add_unit(110, 23, 40, 40, 20);
  gen::add_unit(111, 23, 41, 40, 20);
  gen::add_unit(112, 23, 42, 40, 20);
  EXPECT_TRUE(start_base_raid(2));
  EXPECT_EQ(unit_table[110].task, 17);
  EXPECT_EQ(unit_table[111].action, 2);
  EXPECT_EQ(unit_table[112].task, 0);
}

TEST_F(Raids, TheThiefGoesToADroppedItem) {
  send_guard_to_cell(cell(30, 30));
  EXPECT_TRUE(fort_paths().empty());
  unit_record& thief = gen::add_unit(60, 1, 40, 40);
  thief.action = 2;
  thief.task = 9;
  send_guard_to_cell(cell(30, 30));
  EXPECT_EQ(goal_of(60), cell(30, 30));
}

}  // namespace
