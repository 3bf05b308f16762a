// The fort's doors: who enters which building, and the party coming out.
#include "fort_fixture.h"

#include "frontend/party_selection.h"
#include "frontend/shop_state.h"
#include "missions/orders_screen.h"
#include "missions/mission_clock.h"

namespace {

// Sends units of a 200 x 200 map through the fort's doors and checks the traces left in global
// state: the last sound, the screen mode, the exit marks, the start cells and the planned paths.
// Four named members wait in row 20, away from the door cells, so a unit nobody moved is
// recognised by its old place. Going in runs through enter_base_building, coming out through
// place_party_at_door or place_party_at_cells. Since the tables are shared, a test that needs a
// clean case calls SetUp again.
class FortDoors : public FortMap {
 protected:
  void SetUp() override {
    FortMap::SetUp();
    for (int s = 0; s < 4; ++s) {
      unit_record& u = gen::add_unit(s, 0, 20 + s, 20);
      u.roster_id = std::uint8_t(s);
      std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    }
  }
};

TEST_F(FortDoors, WhoEntersWhichBuilding) {
  struct Case {
    int unit, side, region;
    const char* opens;    // the call the door makes, "" none
    const char* last_fx;  // the last sound, "" none
    bool steps_left;
  };
  const Case cases[] = {
      {0, 0, 2, "", "FX_DOPEN.WAV", false},
      {1, 0, 2, "", "FX_DOPEN.WAV", false},
      {0, 0, 3, "", "FX_DOPEN.WAV", false},
      {0, 0, 5, "", "FX_DOPEN.WAV", false},
      {0, 0, 13, "", "FX_DOPEN.WAV", false},
      {1, 0, 3, "", "FX_DOPEN.WAV", true},
      {1, 0, 5, "", "FX_DOPEN.WAV", true},
      {1, 0, 13, "", "FX_DOPEN.WAV", true},
      {0, 0, 4, "", "", false},
      {0, 0, 7, "", "", false},
      {2, 6, 2, "", "", false},  // the supplier
      {3, 3, 3, "", "", false},  // an ally
  };
  for (const Case& c : cases) {
    SetUp();
    unit_table[std::size_t(c.unit)].side = std::uint8_t(c.side);
    // Kept before the call, because the expected goal is measured from where the unit stood.
    const std::int32_t before = unit_table[std::size_t(c.unit)].cell;
    enter_base_building(c.unit, c.region);
    const std::string what = std::to_string(c.unit) + " at " + std::to_string(c.region);
    if (*c.opens) {
      const bool seen = std::any_of(calls.begin(), calls.end(),
                                    [&](const std::string& n) { return n.rfind(c.opens, 0) == 0; });
      EXPECT_TRUE(seen) << what;
    }
    // SetUp leaves the request null, and a std::string can't be built from null, so silence is
    // compared as "".
    EXPECT_EQ(std::string(last_fx_request ? last_fx_request : ""), c.last_fx) << what;
    // Stepping left means a path to the next lower cell: member 1 stands on 20 * 200 + 21 = 4021
    // and is sent to 4020. Without a path goal_of gives -2, which matches no such cell.
    EXPECT_EQ(goal_of(c.unit) == before - 1, c.steps_left) << what;
    if (*c.last_fx) EXPECT_EQ(base_building_entered, c.region) << what;
    // The hero's office and rest room open their screens.
    if (c.unit == 0 && c.region == 3) EXPECT_EQ(screen_mode, ORDERS_SCREEN);
    if (c.unit == 0 && c.region == 5) EXPECT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
    if ((c.region == 2 && c.side == 0) || (c.unit == 0 && c.region == 13)) EXPECT_NE(screen_mode, 0) << what;
  }
}

TEST_F(FortDoors, TheShopMarksWhoComesOut) {
  // On level 11 the shop does not open: the party comes straight back out.
  level_number = 11;
  place_unit(2, 80, 130, 8);  // in the home area
  enter_base_building(1, 2);
  EXPECT_EQ(shop_character, 1);
  // The one who went in is marked 2, a member in the home area 1, and one elsewhere 0; the zero
  // keeps the hero at (20, 20) below.
  EXPECT_EQ(building_exit_marks[1], 2);
  EXPECT_EQ(building_exit_marks[2], 1);
  EXPECT_EQ(building_exit_marks[0], 0);
  EXPECT_EQ(called("place_party_at_door(2)"), 1);
  EXPECT_STREQ(last_fx_request, "FX_DCLSE.WAV");
  // The marked ones come out on the shop's cells of their slots.
  at(unit_table[1], 79, 125);
  at(unit_table[2], 80, 125);
  at(unit_table[0], 20, 20);
}

TEST_F(FortDoors, AnEnemyAtTheOfficeTakesTheFort) {
  unit_record& raider = gen::add_unit(60, 1, 68, 129);
  raider.task = 11;
  enter_base_building(60, 3);
  EXPECT_EQ(fort_lost, 1);
  EXPECT_EQ(mission_countdown, 100);
  EXPECT_EQ(mission_time_limit, 100);
  EXPECT_EQ(raider.status, 1);
  for (int s = 0; s < 4; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    EXPECT_EQ(u.action, 9);
    EXPECT_EQ(u.task, 0);
    EXPECT_EQ(u.is_object, 1);
    EXPECT_EQ(goal_of(s) / W, 0) << s;  // to the top row
    EXPECT_NE(goal_of(s), 0);
  }
  // Without task 11 nothing happens.
  SetUp();
  // SetUp has cleared fort_lost and rebuilt the units, so the raider must be added anew, this time
  // without the task.
  gen::add_unit(60, 1, 68, 129);
  enter_base_building(60, 3);
  EXPECT_EQ(fort_lost, 0);
}

TEST_F(FortDoors, ComingOutThroughEachDoor) {
  struct Case {
    int side, door;
    int x1, y1;  // slot 1's cell
    // False where only slot 0 is moved: door 13 still fills slot 1's start cell, but member 1
    // stays at (21, 20).
    bool everyone;
  };
  const Case cases[] = {{0, 2, 79, 125, true}, {0, 3, 66, 125, true}, {0, 5, 92, 134, true}, {0, 13, 97, 134, false},
                        {1, 2, 86, 93, true},  {1, 3, 78, 104, true}, {1, 5, 73, 101, true}, {1, 13, 86, 109, false}};
  for (const Case& c : cases) {
    SetUp();
    set_local_side(std::uint8_t(c.side));
    building_exit_marks.fill(1);
    // Slot 0 plays the one who went in, the others those who come out along with him.
    building_exit_marks[0] = 2;
    place_party_at_door(c.door);
    EXPECT_EQ(level_start_cells[1], cell(c.x1, c.y1)) << c.side << " " << c.door;
    if (c.everyone) at(unit_table[1], c.x1, c.y1);
    else at(unit_table[1], 21, 20);
    EXPECT_EQ(unit_table[0].cell, level_start_cells[0]);
    EXPECT_STREQ(last_fx_request, "FX_DCLSE.WAV");
  }
  // The French office skips (77, 104); the British shop's second row.
  set_local_side(1);
  place_party_at_door(3);
  EXPECT_EQ(level_start_cells[0], cell(76, 104));
  EXPECT_EQ(level_start_cells[1], cell(78, 104));
  set_local_side(0);
  place_party_at_door(2);
  // Slot 1 comes out at (79, 125), while slot 4 is already back at x = 78, one row lower.
  EXPECT_EQ(level_start_cells[4], cell(78, 126));
}

TEST_F(FortDoors, ListedMembersStayInAndOnlyPartySlotsHaveCells) {
  party_member_list[2] = 2;  // listed in the group panel: stays where it is
  unit_record& far = gen::add_unit(20, 0, 30, 30);
  far.roster_id = 20;
  // Named, unlike slot 3 below, so an empty name can't be why this unit stays put.
  std::snprintf(far.name, sizeof far.name, "Loin");
  unit_table[3].name[0] = '\0';
  level_start_cells.fill(empty_start_cell);
  level_start_cells[0] = cell(70, 70);
  // Far beyond the map's 40000 cells: member 1 must be left where he is, not written outside the
  // planes.
  level_start_cells[1] = 9999999;
  place_party_at_cells(3, 199);
  at(unit_table[0], 70, 70);
  at(unit_table[1], 21, 20);
  at(unit_table[2], 22, 20);
  // The slot without a name ends with status 1, the value the fixture gives absent units.
  EXPECT_EQ(unit_table[3].status, 1);
  at(far, 30, 30);
}

}  // namespace
