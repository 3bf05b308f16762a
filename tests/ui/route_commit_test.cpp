// Committing a drawn route: the unit walks it in single play or on the
// master; a slave sends it to the master (message 169), whose start leaves
// its own screen alone; the hostile rows of 169 change nothing.
#include <climits>

#include "movement/route_drawing.h"
#include "groups_fixture.h"

namespace {

class RouteCommit : public PartyOrders {
 protected:
  void SetUp() override {
    PartyOrders::SetUp();
    unit_record& u = gen::add_unit(3, 0, 2, 2);
    u.selected = 1;
    for (waypoint& w : u.waypoints) w.wait = 40;  // left over from an old route
    route_unit = 3;
    route_drawing_mode = 1;
  }
  // A right click with the pointer context's end cell on the clicked cell.
  void route_click(int x, int y) {
    send(plat::MSG_MOUSEMOVE, mid(x), mid(y));
    right_click_cell(x, y);
  }
  // World steps until the unit stands still, at most n.
  void walk(int n) {
    for (int i = 0; i < n && !(u.moving == 0 && u.x == u.dest_x && u.y == u.dest_y && i > 0); ++i) steps(1);
  }
  unit_record& u = unit_table[3];
};

TEST_F(RouteCommit, OnePointWalksToWaypointOne) {
  route_click(6, 2);
  click_cell(9, 9);
  EXPECT_EQ(u.last_waypoint, 1);
  EXPECT_EQ(u.dest_x, 150);
  EXPECT_EQ(u.waypoints[1].wait, 0);  // a drawn route does not wait
  walk(200);
  EXPECT_EQ(u.cell, cell(6, 2));
  EXPECT_EQ(u.last_waypoint, 0);
}

TEST_F(RouteCommit, AClosingRouteLoops) {
  route_click(6, 2);
  route_click(6, 6);
  route_click(2, 2);
  ASSERT_EQ(u.patrol_index, 1);
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 600; ++i) {
    steps(1);
    if (seen.empty() || seen.back() != u.cell) seen.push_back(u.cell);
  }
  // Out to (6, 6), back to the start and out again.
  const auto visits = [&](std::int32_t c) { return std::count(seen.begin(), seen.end(), c); };
  EXPECT_GE(visits(cell(6, 6)), 2);
  EXPECT_GE(visits(cell(2, 2)), 2);
}

class SlaveRoute : public RouteCommit {
 protected:
  void SetUp() override {
    RouteCommit::SetUp();
    network_mode = 2;
    own_machine_index = 1;
    u.owner = 1;
  }
  // The message of the last commit as the master receives it.
  const sent_message& sent() {
    EXPECT_EQ(sent_messages().size(), 1u);
    return sent_messages().back();
  }
};

TEST_F(SlaveRoute, TheRouteGoesToTheMasterAsItStands) {
  route_click(6, 2);
  route_click(6, 6);
  click_cell(8, 7);
  const sent_message& m = sent();
  EXPECT_EQ(m.type, 169u);
  EXPECT_EQ(m.destination, DEST_MASTER);
  // Count 3: waypoints 0 to 3, the last one the pointer's.
  EXPECT_EQ(m.words(), (std::vector<int>{3, 3, 0, cell(2, 2), 50, 50, cell(6, 2), 50, 150, cell(6, 6), 150, 150,
                                         cell(6, 6), 150, 150}));
  EXPECT_EQ(route_drawing_mode, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(u.last_waypoint, 3);  // unchanged: the master starts the unit
  EXPECT_EQ(u.dest_x, 50);

  // On the master the unit walks the two points; the master's screen stays.
  network_mode = 2;
  own_machine_index = 0;
  u.last_waypoint = 0;
  route_drawing_mode = 2;
  game_running = 0;
  ASSERT_TRUE(apply_remote_route(m.payload.data(), std::uint32_t(m.payload.size()), 1));
  EXPECT_EQ(u.last_waypoint, 2);
  EXPECT_EQ(u.dest_x, 150);
  EXPECT_EQ(u.step_y, 150);
  EXPECT_EQ(u.action, 1);
  EXPECT_EQ(u.change_bits & 0x1000, 0x1000);
  EXPECT_EQ(route_drawing_mode, 2);
  EXPECT_EQ(game_running, 0);
}

TEST_F(SlaveRoute, TheTwentyFourthClickSendsTwentyFivePoints) {
  for (int i = 0; i < 24; ++i) route_click(4 + i % 10, 3 + i / 10);
  EXPECT_EQ(route_drawing_mode, 0);
  const sent_message& m = sent();
  const std::vector<int> w = m.words();
  ASSERT_EQ(w.size(), 3u + 3u * 25u);
  EXPECT_EQ(w[1], 25);
  EXPECT_EQ(w[3 + 3 * 24], cell(7, 5));  // the 24th click

  own_machine_index = 0;
  u.last_waypoint = 0;
  ASSERT_TRUE(apply_remote_route(m.payload.data(), std::uint32_t(m.payload.size()), 1));
  EXPECT_EQ(u.last_waypoint, 24);
  EXPECT_EQ(u.step_x, 7 * 25);
  EXPECT_EQ(u.step_y, 5 * 25);
}

TEST_F(SlaveRoute, HostileRoutesChangeNothing) {
  own_machine_index = 0;
  gen::add_unit(4, 0, 2, 4).owner = 2;
  gen::add_unit(5, 0, 2, 5).owner = 1;
  unit_table[5].status = 1;
  const int c22 = cell(2, 2), c62 = cell(6, 2);
  const hostile_message cases[] = {
      {"empty", {}, 1},
      {"no waypoints", words({3, 1, 0}), 1},
      {"shorter than its count", words({3, 2, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"count 0", words({3, 0, 0, c22, 50, 50}), 1},
      {"count 26", words({3, 26, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"another player's unit", words({4, 1, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"an absent unit", words({5, 1, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"slot 150", words({150, 1, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"slot 65535", words({65535, 1, 0, c22, 50, 50, c62, 50, 150}), 1},
      {"a point off the map", words({3, 1, 0, c22, 50, 50, c62, 50, 60000}), 1},
      {"a cell that is not its point's", words({3, 1, 0, c22, 50, 50, c62 + 1, 50, 150}), 1},
      {"a sender past the table", words({3, 1, 0, c22, 50, 50, c62, 50, 150}), 4},
      {"a negative sender", words({3, 1, 0, c22, 50, 50, c62, 50, 150}), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const unit_record before = u;
    EXPECT_FALSE(apply_remote_route(c.body.data(), std::uint32_t(c.body.size()), c.sender));
    EXPECT_EQ(std::memcmp(&before, &u, sizeof u), 0);
  }
  // The same route from its owner starts it.
  const std::vector<std::uint8_t> good = words({3, 1, 0, c22, 50, 50, c62, 50, 150});
  EXPECT_TRUE(apply_remote_route(good.data(), std::uint32_t(good.size()), 1));
  EXPECT_EQ(u.dest_x, 50);  // waypoint 1 is the unit's own start here
}

}  // namespace
