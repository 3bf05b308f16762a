// The party's standing orders: who takes each order, what else it writes,
// the walk under way each ends or leaves, the bits a network game
// replicates, the rally and to-fort walks, the route order and the menu
// rows and key that give them.
#include "app/floating_windows.h"
#include "movement/arrival_pickup.h"
#include "movement/group_orders.h"
#include "movement/player_orders.h"
#include "movement/route_drawing.h"
#include "movement/unit_side_record.h"
#include "groups_fixture.h"
#include "ui/command_menus.h"
#include "ui/game_keys.h"
#include "world/cell_queries.h"

namespace {

constexpr int untouched = 77;

class StandingOrders : public PartyOrders {
 protected:
  void SetUp() override {
    PartyOrders::SetUp();
    for (auto& r : unit_side_records) r = unit_side_record{};
  }
  // A selected member on cell (x, y) with no order yet.
  static unit_record& member(int slot, int x, int y, int side = 0) {
    unit_record& u = gen::add_unit(slot, side, x, y);
    u.selected = 1;
    u.order_code = untouched;
    u.action = 5;
    u.fire_at_will = 7;
    return u;
  }
  // Slot 0 the leader; then an own member, an ally, an enemy, one in a
  // building, one not selected, one with weapon kind 1 and a led captive.
  static void cast() {
    member(0, 2, 2);
    member(1, 3, 2);
    member(2, 4, 2, 3);
    member(3, 5, 2, 1);
    member(4, 6, 2).inside_state = 1;
    member(5, 7, 2).selected = 0;
    member(6, 8, 2).weapon_kind = 1;
    member(7, 9, 2).ai_mode = 3;
  }
  // The unit walks a move of the player's to (30, 20), along a route, with
  // a plan parked.
  static void walk_far(int slot) {
    unit_record& u = unit_table[std::size_t(slot)];
    u.action = 1;
    u.moving = 1;
    u.target_cell = far_goal();
    u.step_x = 30 * 25;
    u.step_y = 20 * 25;
    u.dest_x = 12 * 25;
    u.dest_y = 9 * 25;
    u.last_waypoint = 3;
    u.waypoint_index = 1;
    note_move_order(slot);
    unit_side_records[std::size_t(slot)].pending_path = 1;
    unit_side_records[std::size_t(slot)].pending_goal = far_goal();
  }
  static std::int32_t far_goal() { return gen::cell_of(30, 20); }
  // Whether that walk ended where he stands (goal, target cell and
  // destination his own cell, route, parked plan and order gone), or goes
  // on untouched; anything else fails both.
  static bool walk_ended(int slot) {
    const unit_record& u = unit_table[std::size_t(slot)];
    return player_order_of(slot) == no_player_order && u.target_cell == u.cell && u.step_x == u.x && u.dest_y == u.y &&
           u.last_waypoint == 0 && unit_side_records[std::size_t(slot)].pending_path == 0;
  }
  static bool walk_goes_on(int slot) {
    const unit_record& u = unit_table[std::size_t(slot)];
    return player_order_of(slot) == move_order && u.target_cell == far_goal() && u.step_x == 30 * 25 &&
           u.dest_y == 9 * 25 && u.last_waypoint == 3 && unit_side_records[std::size_t(slot)].pending_path == 1;
  }
  static std::vector<int> codes() {
    std::vector<int> c;
    for (int s = 0; s < 8; ++s) c.push_back(unit_table[std::size_t(s)].order_code);
    return c;
  }
};

// Each order reaches its units, with its network bit; each of them walked a
// move of the player's, far off along a route with a plan parked. A
// standing order ends that walk where he stands, at once (goal, target cell
// and destination his own cell, route and parked plan gone, the order
// forgotten, and in a network game the stop bit with the order's own), so
// that nothing takes the old goal up again; a fire setting leaves the walk
// and the order as they were.
TEST_F(StandingOrders, EachOrderReachesItsUnitsWithItsBit) {
  const int U = untouched;
  struct {
    const char* name;
    void (*order)();
    std::vector<int> codes;
    int bit;
    bool ends_walk;
  } cases[] = {
      {"none", order_group_none, {0, 0, 0, U, U, U, 0, 0}, 0x4000, true},
      {"hold fire", order_group_hold_fire, {1, 1, 1, U, U, U, 1, 1}, 0, false},
      {"fire at will", order_group_fire_at_will, {2, 2, 2, U, U, U, 2, 2}, 0, false},
      {"stand", order_group_stand_ground, {3, 3, 3, U, U, U, 3, 3}, 0x20, true},
      {"charge, in a building too", order_group_charge, {4, 4, 4, U, 4, U, 4, 4}, 0x40, true},
      {"pick up, own and free", order_group_pick_up, {6, 6, U, U, U, U, 6, U}, 0x2000, true},
      {"volley, not weapon kind 1", order_group_volley, {49, 49, 49, U, U, U, U, 49}, 0x80, false},
      {"hunt", order_group_hunt, {9, 9, 9, U, U, U, 9, 9}, 0, true},
      {"follow me, not the leader", order_group_follow_me, {U, 10, 10, U, U, U, 10, 10}, 0x100, true},
      {"rear attack", order_group_rear_attack, {11, 11, 11, U, U, U, 11, 11}, 0, true},
  };
  for (const auto& c : cases) {
    for (int net : {0, 2}) {
      SCOPED_TRACE(std::string(c.name) + (net ? " (network)" : ""));
      cast();
      for (int s = 0; s < 8; ++s) walk_far(s);
      network_mode = net;
      c.order();
      EXPECT_EQ(codes(), c.codes);
      for (int s = 0; s < 8; ++s) {
        const unit_record& u = unit_table[std::size_t(s)];
        const bool given = u.order_code != untouched;
        EXPECT_TRUE(given && c.ends_walk ? walk_ended(s) : walk_goes_on(s)) << s;
        EXPECT_EQ(u.change_bits, given && net ? c.bit | (c.ends_walk ? 0x200 : 0) : 0) << s;
        const bool clears_action = c.order == order_group_charge || c.order == order_group_rear_attack;
        EXPECT_EQ(u.action, given && clears_action ? 0 : 1) << s;
        int fire = 7;
        if (given && c.order == order_group_hold_fire) fire = 0;
        if (given && c.order == order_group_fire_at_will) fire = 1;
        EXPECT_EQ(u.fire_at_will, fire) << s;
      }
      network_mode = 0;
    }
  }
}

TEST_F(StandingOrders, NoOrderEndsTheFortWalkAndReleasesDragAndClip) {
  member(1, 3, 2);
  unit_side_records[1].fort_bound = 1;
  drag_box_active = 1;
  plat::Rect r{0, 0, 10, 10};
  plat::clip_cursor(&r);
  order_group_none();
  EXPECT_EQ(unit_side_records[1].fort_bound, 0);
  EXPECT_EQ(drag_box_active, 0);
  plat::set_cursor_pos(500, 500);
  plat::Point p{};
  plat::get_cursor_pos(&p);
  EXPECT_EQ(p.x, 500);
}

TEST_F(StandingOrders, PickUpClearsThePickUpLineOfItsSlotInThePlayersBlock) {
  pickup_line_spoken.fill(1);
  member(3, 3, 2);
  member(27, 4, 2).owner = 1;
  member(60, 5, 2).owner = 0;  // beyond the block: nothing to clear
  order_group_pick_up();
  EXPECT_EQ(pickup_line_spoken[3], 0);
  EXPECT_EQ(pickup_line_spoken[2], 0);  // slot 27 of player 1's block
  EXPECT_EQ(unit_table[27].order_code, 6);
  EXPECT_EQ(unit_table[60].order_code, 6);
  int cleared = 0;
  for (std::uint8_t b : pickup_line_spoken) cleared += b == 0 ? 1 : 0;
  EXPECT_EQ(cleared, 2);  // slots 3 and 27 - 25
}

TEST_F(StandingOrders, HoldAndFireSetTheGroupPanelsFireButtons) {
  // Window 1 is absent: nothing is pressed and nothing fails.
  member(1, 3, 2);
  order_group_fire_at_will();
  EXPECT_EQ(unit_table[1].fire_at_will, 1);
  order_group_hold_fire();
  EXPECT_EQ(unit_table[1].fire_at_will, 0);
}

class Rally : public StandingOrders {
 protected:
  // The leader on (col, row); nine members far off, walking to their cells.
  void rally_round(int col, int row) {
    member(0, col, row);
    for (int s = 1; s <= 9; ++s) member(s, 20 + s, 27);
    order_group_rally();
  }
};

TEST_F(Rally, RowsOfFiveRoundTheLeaderShiftedOffTheEdges) {
  struct {
    const char* name;
    int col, row;
    int dc, dr;  // the shift of every rally cell
  } cases[] = {
      {"in the open", 10, 10, 0, 0},
      {"on column 1", 1, 10, 1, 0},
      {"on row 1", 10, 1, 0, 1},
      {"near the right edge", W - 2, 10, -1, 0},
      {"near the bottom edge", 10, H - 2, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rally_round(c.col, c.row);
    EXPECT_EQ(unit_table[0].order_code, untouched);  // the leader keeps his own
    for (int k = 1; k <= 9; ++k) {
      const unit_record& u = unit_table[std::size_t(k)];
      EXPECT_EQ(u.order_code, 5) << k;
      const int col = std::min(c.col + k % 5 + c.dc, W - 1), row = std::min(c.row + k / 5 + c.dr, H - 1);
      EXPECT_EQ(u.target_cell, cell(col, row)) << k;
    }
  }
}

TEST_F(Rally, ANetworkRallyMovesTheWholeSelectionOncePerMember) {
  network_mode = 2;
  own_machine_index = 1;
  member(25, 10, 10).owner = 1;
  member(26, 2, 2).owner = 1;
  member(27, 3, 3).owner = 1;
  order_group_rally();
  ASSERT_EQ(sent_messages().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::vector<int> w = sent_messages()[std::size_t(i)].words();
    EXPECT_EQ(sent_messages()[std::size_t(i)].type, 115u);
    EXPECT_EQ(w[2], cell(11 + i, 10)) << i;
    EXPECT_EQ(w[0], 3) << i;  // every selected member
  }
}

// Rallying, and going to the fort, are moves the player orders: each member
// walks off to his place, out of a fight too, and that place is his order's
// goal, which a fight on the way does not end.
TEST_F(StandingOrders, RallyAndToFortSetTheMembersWalkingToTheirPlaces) {
  exit_zone.x0[0] = 20;
  exit_zone.y0[0] = 15;
  const std::pair<void (*)(), const char*> orders[] = {{order_group_rally, "rally"},
                                                       {order_group_to_fort, "to the fort"}};
  for (const auto& [order, name] : orders) {
    SCOPED_TRACE(name);
    member(0, 10, 10);
    member(1, 3, 3).action = 3;  // shooting
    order();
    const unit_record& u = unit_table[1];
    EXPECT_EQ(u.action, 1);
    EXPECT_EQ(player_order_of(1), move_order);
    EXPECT_EQ(move_order_goal(1), u.target_cell);
    EXPECT_NE(u.target_cell, u.cell);
  }
}

class ToFort : public StandingOrders {
 protected:
  void SetUp() override {
    StandingOrders::SetUp();
    exit_zone.x0[0] = 20;
    exit_zone.y0[0] = 15;
  }
};

TEST_F(ToFort, EachMemberAimsOneCellFurtherAlongTheDiagonal) {
  for (int s = 0; s < 3; ++s) member(s, 2 + s, 2);
  gen::set_tile(21, 16, gen::wall_tile);  // the first cell of the first member
  order_group_to_fort();
  EXPECT_EQ(unit_table[0].target_cell, cell(21, 17));  // the next row of its column
  EXPECT_EQ(unit_table[1].target_cell, cell(22, 17));
  EXPECT_EQ(unit_table[2].target_cell, cell(23, 18));
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(unit_table[std::size_t(s)].order_code, 7);
    EXPECT_EQ(unit_side_records[std::size_t(s)].fort_bound, 1);
  }
}

TEST_F(ToFort, TheFortGateBeforeThePartyIsPlaced) {
  gen::build_map(200, 154);
  exit_zone.x0[0] = 20;
  exit_zone.y0[0] = 15;
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    set_local_side(std::uint8_t(side));
    base_mode = 1;
    base_party_placed = 0;
    member(1, 100, 100);
    order_group_to_fort();
    EXPECT_EQ(path_target_cell, side == 0 ? 24478 : 20475);
    // Once placed, the exit zone's diagonal.
    base_party_placed = 1;
    order_group_to_fort();
    EXPECT_EQ(path_target_cell, 16 * 200 + 21);
  }
  base_mode = 0;
  set_local_side(0);
}

TEST_F(ToFort, AllRefusedGivesTheLastCellTriedAndOffTheMapNone) {
  gen::fill_tiles(21, 16, 30, 25, gen::wall_tile);
  member(0, 2, 2);
  order_group_to_fort();
  EXPECT_EQ(path_target_cell, cell(30, 25));
  // A zone whose cells all lie off the map sends nobody.
  exit_zone.x0[0] = W - 1;
  exit_zone.y0[0] = H - 1;
  path_target_cell = -7;
  member(0, 2, 2);
  order_group_to_fort();
  EXPECT_EQ(path_target_cell, -7);
  EXPECT_EQ(unit_table[0].order_code, 7);
}

TEST_F(StandingOrders, TheRouteOrderArmsTheFirstMemberOnly) {
  member(5, 3, 2).selected = 0;
  member(6, 4, 2, 1);
  member(7, 5, 2);
  member(8, 6, 2);
  order_group_route();
  EXPECT_EQ(unit_table[7].order_code, 12);
  EXPECT_EQ(unit_table[8].order_code, untouched);
  EXPECT_EQ(selected_unit, 7);
  EXPECT_EQ(route_unit, 7);
  EXPECT_EQ(route_drawing_mode, 1);
  plat::Point origin{0, 0};
  plat::client_to_screen(main_view_window, &origin);
  plat::set_cursor_pos(5000, 5000);
  plat::Point p{};
  plat::get_cursor_pos(&p);
  EXPECT_EQ(p.x, origin.x + view_width - 3);
  plat::clip_cursor(nullptr);

  // Nobody eligible: nothing is armed.
  route_drawing_mode = 0;
  for (int s : {7, 8}) unit_table[std::size_t(s)].selected = 0;
  order_group_route();
  EXPECT_EQ(route_drawing_mode, 0);
}

// Each row of the orders menu gives its order, and ends the walk of the
// member it reaches, or leaves it (the fire settings), or sends him on a
// walk of its own (the rally, to the fort); key W arms the route as row 12
// does, ending the first member's walk.
TEST_F(StandingOrders, TheOrdersMenuRowsAndKeyW) {
  exit_zone.x0[0] = 20;
  exit_zone.y0[0] = 15;
  const int rows[13] = {0, 1, 2, 3, 4, 5, 6, 7, 49, 9, 10, 11, 12};
  for (int row = 0; row < 13; ++row) {
    SCOPED_TRACE(row);
    member(0, 2, 2);
    member(1, 3, 2);
    walk_far(0);
    walk_far(1);
    popup_menu_command(1, row, 0);
    // The route marks the first member only.
    const int given = row == 12 ? 0 : 1;
    EXPECT_EQ(unit_table[std::size_t(given)].order_code, rows[row]);
    if (row == 1 || row == 2 || row == 8) {
      EXPECT_TRUE(walk_goes_on(given));
    } else if (row == 5 || row == 7) {
      EXPECT_EQ(player_order_of(given), move_order);
      EXPECT_NE(move_order_goal(given), far_goal());
      EXPECT_EQ(move_order_goal(given), unit_table[std::size_t(given)].target_cell);
    } else {
      EXPECT_TRUE(walk_ended(given));
    }
    route_drawing_mode = 0;
    plat::clip_cursor(nullptr);
  }
  // Row 13 and other menus give no standing order; a kind-1 call is ignored.
  member(1, 3, 2);
  unit_table[0].selected = 0;
  popup_menu_command(1, 13, 0);
  popup_menu_command(2, 0, 0);  // the trader's "Sortir" (its other rows open lists)
  popup_menu_command(1, 3, 1);
  EXPECT_EQ(unit_table[1].order_code, untouched);
  walk_far(1);
  key(plat::MSG_KEYUP, 'W');
  EXPECT_EQ(unit_table[1].order_code, 12);
  EXPECT_TRUE(walk_ended(1));
  EXPECT_EQ(route_drawing_mode, 1);
  plat::clip_cursor(nullptr);
}

}  // namespace
