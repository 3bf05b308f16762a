// The group move order in single play: the goal of each member round the
// leader, a boat steered instead, the tamed animals, the answers and the
// occupancy marks.
#include <set>

#include "combat/companions.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "orders_fixture.h"
#include "world/cell_queries.h"

namespace {

class GroupMove : public Orders {
 protected:
  unit_record& member(int slot, int x, int y, int fx = 0, int fy = 0) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = 1;
    u.formation_index = std::int16_t(fx);
    u.formation_leader = std::int16_t(fy);
    return u;
  }
  // The order as the game screen gives it: the pointer on cell (x, y).
  static void order_to(int x, int y) {
    point_at(x, y);
    order_group_move();
  }
};

TEST_F(GroupMove, OneUnitGoesToTheCellItself) {
  unit_record& u = member(0, 2, 2, 3, 4);
  order_to(9, 7);
  EXPECT_EQ(u.target_cell, cell(9, 7));
  EXPECT_EQ(u.dest_x, 9 * 25);
  EXPECT_EQ(u.dest_y, 7 * 25);
  EXPECT_EQ(u.action, 1);
  EXPECT_EQ(path_in_formation, 0);
}

TEST_F(GroupMove, MembersKeepTheirOffsetsRoundTheLeader) {
  struct {
    const char* name;
    std::array<std::array<int, 2>, 3> offsets;
    std::array<std::int32_t, 3> goals;  // from the clicked cell C
  } cases[] = {
      {"the leader at (0, 0)", {{{0, 0}, {1, 0}, {0, 1}}}, {0, 1, W}},
      {"the leader in the middle slot", {{{1, 0}, {0, 0}, {0, 1}}}, {1, 0, W}},
      {"a tie: the first slot leads", {{{1, 0}, {0, 1}, {2, 2}}}, {0, W - 1, 1 + 2 * W}},
      {"a negative sum leads", {{{-1, 0}, {0, 0}, {0, -2}}}, {2 * W - 1, 2 * W, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 0; s < 3; ++s) member(s, 2 + s, 2, c.offsets[std::size_t(s)][0], c.offsets[std::size_t(s)][1]);
    order_to(12, 10);
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(unit_table[std::size_t(s)].target_cell, cell(12, 10) + c.goals[std::size_t(s)]) << s;
  }
}

TEST_F(GroupMove, AnOffsetNearTheMapsEdgeIsDropped) {
  member(0, 2, 2, 0, 0);
  unit_record& b = member(1, 3, 2, -3, 0);
  order_to(3, 10);  // three cells west of column 3 lies column 0
  EXPECT_EQ(b.target_cell, cell(3, 10));
}

// Each member of a group order gets a cell of his own: free, on the clicked
// cell's side of any wall, and near his place in the formation. Places cut
// at a wall used to fall on one cell; the member who came second stopped
// short on the way, in a doorway or outside the wall, for good.
TEST_F(GroupMove, EachMemberGetsACellOfHisOwnOnTheClickedSide) {
  struct {
    const char* name;
    void (*build)();
    int click_x, click_y;
    int step_x, step_y;  // the members' formation: a row or a column
    bool (*on_side)(int x, int y);
  } cases[] = {
      // The inner north-east corner of a palisade: every place east of the
      // click lies in or beyond its east wall.
      {"a corner",
       [] {
         gen::fill_tiles(10, 5, 20, 5, gen::wall_tile);
         gen::fill_tiles(20, 5, 20, 20, gen::wall_tile);
       },
       19, 6, 1, 0, [](int x, int y) { return x < 20 && y > 5; }},
      // Just inside a door in a wall two cells thick: the places west of
      // the click lie in the wall, the door or outside.
      {"a doorway",
       [] {
         gen::fill_tiles(16, 1, 17, 28, gen::wall_tile);
         gen::fill_tiles(16, 14, 17, 14, gen::grass_tile);
       },
       19, 14, -1, 0, [](int x, int y) { return x > 17 && !(y == 14 && x <= 17); }},
      // Past the map's edge the offsets are dropped: each takes the free
      // cell nearest the clicked one.
      {"the map's edge", [] {}, 3, 10, -1, 0, [](int x, int y) { return x >= 2 && y >= 2; }},
      // A friend who is no member stands on a place: it is not given.
      {"a place held",
       [] {
         const unit_record& f = gen::add_unit(9, 0, 23, 12);
         occupancy_plane[f.cell] = 10;  // as the world step marks it
       },
       22, 12, 1, 0, [](int x, int y) { return !(x == 23 && y == 12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reveal_whole_map();
    c.build();
    for (int s = 0; s < 4; ++s) member(s, 26 + s, 24, s * c.step_x, s * c.step_y);
    order_to(c.click_x, c.click_y);
    std::set<std::int32_t> places;
    for (int s = 0; s < 4; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      const int x = u.target_cell % W, y = u.target_cell / W;
      EXPECT_TRUE(places.insert(u.target_cell).second) << s << " shares (" << x << "," << y << ")";
      EXPECT_TRUE(c.on_side(x, y)) << s << " at (" << x << "," << y << ")";
      EXPECT_LE(std::abs(x - c.click_x), 3) << s;
      EXPECT_LE(std::abs(y - c.click_y), 3) << s;
      ignored_unit = s;
      EXPECT_EQ(is_cell_blocked(u.target_cell), 0) << s;
    }
    // The leader (offset 0 from himself) takes the clicked cell itself.
    const int leader = c.step_x + c.step_y < 0 ? 3 : 0;
    EXPECT_EQ(unit_table[std::size_t(leader)].target_cell, cell(c.click_x, c.click_y));
  }
}

// Members whose long plans wait their turn keep their own places: parked
// with the clicked cell, they all made for it.
TEST_F(GroupMove, AMemberWhosePlanWaitsKeepsHisPlace) {
  gen::fill_tiles(15, 1, 15, 28, gen::wall_tile);
  gen::set_tile(15, 8, gen::grass_tile);
  for (int s = 0; s < 4; ++s) member(s, 10, 12 + s, 0, s);
  long_path_done = 1;  // a long plan already ran in this step
  order_to(20, 12);
  std::set<std::int32_t> goals;
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(unit_side_records[std::size_t(s)].pending_path, 1);
    const std::int32_t goal = unit_side_records[std::size_t(s)].pending_goal;
    EXPECT_EQ(goal, cell(20, 12 + s));
    EXPECT_EQ(unit_table[std::size_t(s)].target_cell, goal);
    goals.insert(goal);
  }
  EXPECT_EQ(goals.size(), 4U);
  // Their turn comes, one a step, each planned to his place.
  for (int s = 0; s < 4; ++s) {
    run_deferred_path();
    EXPECT_EQ(unit_table[std::size_t(s)].target_cell, cell(20, 12 + s)) << s;
    EXPECT_EQ(unit_table[std::size_t(s)].step_x, 20 * 25) << s;
  }
}

TEST_F(GroupMove, AMoveEndsTheStandingGroupOrder) {
  unit_record& a = member(0, 2, 2);
  a.order_code = 3;
  a.patrol_index = 1;
  a.wait_counter = 9;
  unit_side_records[0].fort_bound = 1;
  // Without a group order the loop mark stays.
  unit_record& b = member(1, 3, 2);
  b.patrol_index = 1;
  order_to(9, 7);
  EXPECT_EQ(a.order_code, 0);
  EXPECT_EQ(a.patrol_index, 0);
  EXPECT_EQ(a.wait_counter, 0);
  EXPECT_EQ(unit_side_records[0].fort_bound, 0);
  EXPECT_EQ(b.patrol_index, 1);
}

TEST_F(GroupMove, WhoFollowsTheSelection) {
  struct {
    const char* name;
    int side;
    std::uint8_t action, ai_mode, is_object, status, selected;
    bool moves;
  } cases[] = {
      {"an own unit", 0, 0, 0, 0, 0, 1, true},         {"an ally", 3, 0, 0, 0, 0, 1, true},
      {"a neutral", 2, 0, 0, 0, 0, 1, true},           {"a routed ally", 3, 9, 0, 0, 0, 1, false},
      {"an enemy", 1, 0, 0, 0, 0, 1, false},           {"an enemy under the player's command", 1, 0, 1, 0, 0, 1, true},
      {"an object", 0, 0, 0, 1, 0, 1, false},          {"an absent unit", 0, 0, 0, 0, 1, 1, false},
      {"an unselected unit", 0, 0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    unit_record& u = gen::add_unit(8, c.side, 2, 2);
    u.action = c.action;
    u.ai_mode = c.ai_mode;
    u.is_object = c.is_object;
    u.status = c.status;
    u.selected = c.selected;
    order_to(9, 7);
    EXPECT_EQ(called("plan_path_from_position(8)"), c.moves ? 1 : 0);
    EXPECT_EQ(u.target_cell == cell(9, 7), c.moves);
  }
}

TEST_F(GroupMove, APartyInTheSelectedBoatSteersIt) {
  // A lake on a map 72 cells wide: the boat goes two rows up and two
  // columns left of the click, where its top-left corner lies.
  gen::build_map(72, 30);
  reveal_whole_map();
  gen::fill_tiles(10, 5, 30, 20, gen::water_tile);
  unit_record& a = member(0, 20, 10);
  gen::add_boat(2, 19, 9, 0, 0);
  boat_selected = 1;
  order_to(25, 15);
  EXPECT_EQ(boat_records[2].dest_x, 23 * 25);
  EXPECT_EQ(boat_records[2].dest_y, 13 * 25);
  EXPECT_EQ(fx(), "FX_CANOE.WAV");
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
  EXPECT_EQ(a.action, 1);

  // On land two rows up and two columns left the party walks instead.
  boat_records[2].dest_x = 0;
  gen::set_tile(23, 13, gen::grass_tile);
  order_to(25, 15);
  EXPECT_EQ(boat_records[2].dest_x, 0);
  EXPECT_EQ(called("plan_path_from_position(0)"), 1);
  // So it does without the boat selected.
  gen::set_tile(23, 13, gen::water_tile);
  boat_selected = 0;
  order_to(25, 15);
  EXPECT_EQ(called("plan_path_from_position(0)"), 2);
}

TEST_F(GroupMove, TamedAnimalsRunStraightThereWithTheirCall) {
  member(0, 2, 2);
  for (const companion_kind& k : companion_kinds) {
    SCOPED_TRACE(int(k.sprite_code));
    calls.clear();
    unit_record& a = gen::add_animal(100, 4, 4, k.sprite_code, 0);
    a.selected = 1;
    order_to(9, 7);
    EXPECT_EQ(a.dest_x, 9 * 25);
    EXPECT_EQ(a.step_x, 9 * 25);
    EXPECT_EQ(a.dest_y, 7 * 25);
    EXPECT_EQ(a.step_y, 7 * 25);
    EXPECT_EQ(a.action, 1);
    EXPECT_EQ(fx(), k.call);
    EXPECT_EQ(called("plan_path_from_position(100)"), 0);
  }
}

TEST_F(GroupMove, TheMembersAnswerAndHoldTheirCells) {
  first_npc_slot = 8;
  unit_record& a = member(0, 2, 2);
  a.roster_id = 1;
  unit_record& b = member(1, 3, 2);
  b.roster_id = 2;
  for (int s : {8, 9}) {
    unit_record& u = gen::add_unit(s, 3, 2 + s, 4);
    u.roster_id = 5;
    u.selected = 1;
  }
  // An ally's cell is its own business unless it takes the player's orders
  // (one led by member 0).
  unit_table[9].ai_mode = 1;
  unit_table[9].leader_slot = 0;
  occupancy_plane[a.cell] = 1;
  occupancy_plane[unit_table[8].cell] = 9;
  const std::int32_t ally_cell = unit_table[8].cell;
  order_to(20, 12);
  EXPECT_EQ(chatter_state[1].participants, 1);
  EXPECT_EQ(chatter_state[2].participants, 1);
  EXPECT_EQ(chatter_state[5].participants, 2);
  // Planning leaves the units on their cells: marked again.
  EXPECT_EQ(occupancy_plane[a.cell], 1);
  EXPECT_EQ(occupancy_plane[b.cell], 2);
  EXPECT_EQ(occupancy_plane[ally_cell], 0);
  EXPECT_EQ(occupancy_plane[unit_table[9].cell], 10);
}

TEST_F(GroupMove, AGoalOffTheMapOrdersNothing) {
  unit_record& a = member(0, 2, 2);
  for (std::int32_t goal : {-1, -W, W * H, W * H + 5, 0x7FFFFFFF}) {
    SCOPED_TRACE(goal);
    pointer_cell = goal;
    order_group_move();
    EXPECT_EQ(a.action, 0);
    EXPECT_EQ(called("plan_path_from_position(0)"), 0);
  }
}

}  // namespace
