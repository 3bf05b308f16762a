// Orders played on the generated levels as a player gives them: a party
// sent across the campaign map and round a wall gets there, every member,
// and a member over its river and its stream by their bridges;
// a member sent along the party's row to a friend's cell comes to rest.
#include <cstdlib>

#include "movement/group_move.h"
#include "tools/levels/british_levels.h"
#include "program_fixture.h"
#include "tools/art/art.h"
#include "tools/levels/map_builder.h"
#include "ui/game_input.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class GroupGoals : public GameProgram {
 protected:
  void SetUp() override {}  // each case starts its own level
  static void select_only(int first, int end) {
    for (int s = 0; s < people_count; ++s) unit_table[std::size_t(s)].selected = s >= first && s < end ? 1 : 0;
  }
  // Only the party and its allies on the map: no animal or enemy comes to
  // fight the walkers on their way.
  static void friends_only() {
    for (int s = 49; s < unit_slots; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0 && cell_in_map(u.cell) && occupancy_plane[u.cell] == s + 1) occupancy_plane[u.cell] = 0;
      u.status = 1;
    }
  }
  static void order_to(int col, int row) {
    pointer_cell = row * map_width + col;
    order_group_move();
  }
  // The members, 0 to 7, standing on a row from (col, row) eastwards.
  static void line_up(int col, int row) {
    for (int s = 0; s < 8; ++s) occupancy_plane[unit_table[std::size_t(s)].cell] = 0;
    for (int s = 0; s < 8; ++s) {
      place_unit(s, col + s, row, 8);
      occupancy_plane[unit_table[std::size_t(s)].cell] = std::uint8_t(s + 1);
    }
  }
  // Every member within `reach` cells of (col, row) in both axes.
  static void expect_all_near(int col, int row, int reach) {
    for (int s = 0; s < 8; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      EXPECT_LE(std::abs(u.x / 25 - col), reach) << "member " << s << " at " << u.x / 25 << "," << u.y / 25;
      EXPECT_LE(std::abs(u.y / 25 - row), reach) << "member " << s << " at " << u.x / 25 << "," << u.y / 25;
    }
  }
};

// The party of eight from its start on the campaign map, 50 columns east
// through the woods: the members whose long plans wait their turn all head
// for the one goal, bump into each other on the way and must walk on.
TEST_F(GroupGoals, APartySentAcrossTheCampaignMapGetsThere) {
  start("7 0");
  friends_only();
  select_only(0, 8);
  order_to(70, 121);
  run_for(45000);
  expect_all_near(70, 121, 8);
}

// Over the campaign map's waters by their bridges: from the river's east
// bank north of its south bridge to the west bank south of it, and from the
// party's rows west of the stream near the start to its far bank. Each
// member gets there and steps on the planks on his way: the planner takes
// them like open ground, and every cell painted as planks is open to it.
TEST_F(GroupGoals, MembersCrossTheWatersByTheirBridges) {
  start("7 0");
  friends_only();
  path_avoid_flags = 1;  // as the planner asks, keeping off the avoided tiles
  ignored_unit = 199;
  for (std::int32_t c = 0; c < map_width * map_height; ++c)
    if (gen::tile_painted_as_planks(tile_plane[c]))
      EXPECT_EQ(is_cell_blocked(c), 0) << "planks at " << c % map_width << "," << c / map_width;
  path_avoid_flags = 0;
  const struct {
    const char* water;
    int col, row, member, goal_col, goal_row;
  } cases[] = {{"river", 124, 112, 0, 106, 125}, {"stream", 22, 131, 7, 47, 131}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.water);
    line_up(c.col, c.row);
    select_only(c.member, c.member + 1);
    order_to(c.goal_col, c.goal_row);
    const unit_record& u = unit_table[std::size_t(c.member)];
    bool on_planks = false;
    for (int t = 0; t < 300; ++t) {
      run_for(100);
      on_planks = on_planks || tile_plane[u.cell] == 754;
    }
    EXPECT_TRUE(on_planks);
    EXPECT_LE(std::abs(u.x / 25 - c.goal_col), 1) << u.x / 25 << "," << u.y / 25;
    EXPECT_LE(std::abs(u.y / 25 - c.goal_row), 1) << u.x / 25 << "," << u.y / 25;
  }
}

// North of a wall on open ground (row 100, columns 30 to 89, painted over
// the campaign map's woods), the goal south of it: round the wall's end.
TEST_F(GroupGoals, APartyGoesRoundTheWallToItsGoal) {
  start("6 0");
  friends_only();
  for (int y = 88; y <= 114; ++y)
    for (int x = 24; x <= 96; ++x)
      tile_plane[y * map_width + x] = y == 100 && x >= 30 && x < 90 ? gen::wall_tile : gen::grass_tile;
  select_only(0, 8);
  line_up(56, 95);
  order_to(60, 110);
  run_for(60000);
  expect_all_near(60, 110, 8);
}

// Sent into a corner of the outpost's palisade (level 17), the party stands
// round the clicked cell, each on a cell of his own inside the walls. Their
// places in the formation lay in or beyond the walls: cut there they fell
// on few cells, and the party stood strung out along a wall, the leader
// three cells short, for good.
TEST_F(GroupGoals, APartySentIntoACornerOfAPalisadeStandsRoundTheClickedCell) {
  start("17 0");
  friends_only();
  select_only(0, 4);
  const struct {
    const char* corner;
    int col, row;
  } corners[] = {{"north-east", 29, 19}, {"south-east", 29, 27}, {"north-west", 11, 18}, {"south-west", 11, 27}};
  for (const auto& c : corners) {
    SCOPED_TRACE(c.corner);
    order_to(c.col, c.row);
    run_for(30000);
    for (int s = 0; s < 4; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      SCOPED_TRACE(s);
      EXPECT_EQ(u.moving, 0);
      EXPECT_LE(std::abs(u.x / 25 - c.col), 2) << u.x / 25 << "," << u.y / 25;
      EXPECT_LE(std::abs(u.y / 25 - c.row), 2) << u.x / 25 << "," << u.y / 25;
      for (int o = 0; o < s; ++o) EXPECT_NE(unit_table[std::size_t(o)].cell, u.cell) << o;
    }
    EXPECT_EQ(unit_table[0].cell, c.row * map_width + c.col);  // the leader on it
  }
}

// Level 18's small gate open, the party outside it: sent to a cell just
// inside, every member gets in. Their places west of the clicked cell lay in
// the wall: the member who came second to a cell stopped short in the gate,
// the next outside the wall, and neither walked on once a fight there ended.
TEST_F(GroupGoals, TheWholePartySentJustInsideTheSmallGateGetsIn) {
  start("18 0");
  friends_only();
  const std::int32_t gate = gen::level18_small_gate_y * map_width + gen::level18_small_gate_x;
  tile_plane[gate - map_width] = 1532;  // the gate opened, as the golden key opens it
  tile_plane[gate - map_width + 1] = 1533;
  tile_plane[gate] = 1535;
  select_only(0, 4);
  for (const int goal_col : {8, 9}) {
    for (int row = 0; row < 4; ++row) {
      occupancy_plane[unit_table[std::size_t(row)].cell] = 0;
      place_unit(row, 5 - row % 2, 20 + row, 8);
    }
    SCOPED_TRACE(goal_col);
    order_to(goal_col, 19);
    run_for(30000);
    for (int s = 0; s < 4; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      EXPECT_EQ(u.moving, 0) << s;
      EXPECT_GE(u.x / 25, 8) << "member " << s << " at " << u.x / 25 << "," << u.y / 25;
      EXPECT_LE(std::abs(u.y / 25 - 19), 3) << "member " << s << " at " << u.x / 25 << "," << u.y / 25;
    }
  }
}

// A member sent east along the party's row onto a friend's cell: he ran into
// his neighbour's cell, and the two, stopping on one cell, bumped into each
// other for ever. He comes to rest, and no two members share a cell.
TEST_F(GroupGoals, AMemberSentOntoAFriendsCellComesToRest) {
  for (const char* level : {"1 0", "34 1"}) {
    SCOPED_TRACE(level);
    start(level);
    select_only(0, 1);
    const unit_record& u = unit_table[0];
    order_to(u.x / 25 + 3, u.y / 25);
    run_for(8000);
    EXPECT_EQ(u.moving, 0);
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        if (unit_table[std::size_t(a)].status == 0 && unit_table[std::size_t(b)].status == 0)
          EXPECT_NE(unit_table[std::size_t(a)].cell, unit_table[std::size_t(b)].cell) << a << " and " << b;
    stop_in_process_program();
  }
}

}  // namespace
