// Records from files and peers with values out of every range: route and
// unit indices, owners, facings and positions stay inside their tables
// (the sanitizers watch), with the outcomes the movement gives them.
#include "movement_fixture.h"

#include <climits>
#include <cstring>

namespace {

using HostileInput = Movement;

// The next test uses 24 as a valid route end, so 25 is the first value past the list and 255 is
// the largest a byte can hold. The index of 3 is in range here, so it is the bad end alone that
// makes the arrival clear the route and stop the unit.
TEST_F(HostileInput, ARouteIndexPastTheListEndsTheRoute) {
  for (int last : {25, 26, 200, 255}) {
    SCOPED_TRACE(last);
    unit_record& u = gen::add_unit(0, 0, 10, 10);
    u.moving = 1;
    u.action = 1;
    u.last_waypoint = std::uint8_t(last);
    u.waypoint_index = 3;
    EXPECT_TRUE(arrive_at_waypoint(0));
    EXPECT_EQ(u.last_waypoint, 0);
    EXPECT_EQ(u.moving, 0);
  }
}

// Here the end of 24 is valid and only the index is wrong. The arrival must reset both to 0, since
// an index left at 250 would be used again with the next route.
TEST_F(HostileInput, AWaypointIndexPastTheLastOneEndsTheRouteToo) {
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  u.moving = 1;
  u.last_waypoint = 24;
  u.waypoint_index = 250;
  EXPECT_TRUE(arrive_at_waypoint(0));
  EXPECT_EQ(u.waypoint_index, 0);
  EXPECT_EQ(u.last_waypoint, 0);
  // A side-step of a unit whose index lies past its route moves nothing.
  u.last_waypoint = 5;
  // The call still succeeds and counts one waypoint more, 5 to 6, although no entry from index 200
  // on is left to shift.
  u.waypoint_index = 200;
  EXPECT_TRUE(push_current_destination(0));
  EXPECT_EQ(u.last_waypoint, 6);
}

// Each row spoils one number through `set`, and `check` looks at the record after the speed,
// arrival and step calls have all run on it. A bad number has to end in the state the unit would
// have without that leader, target or selection.
TEST_F(HostileInput, UnitNumbersOutsideTheTable) {
  struct {
    const char* name;
    void (*set)(unit_record&);
    void (*check)(const unit_record&);
  } cases[] = {
      {"a leader past the table frees a captive",
       [](unit_record& u) {
         // With no valid leader in slot 200 the captive's mode 3 falls back to 0.
         u.ai_mode = 3;
         u.leader_slot = 200;
       },
       [](const unit_record& u) { EXPECT_EQ(u.ai_mode, 0); }},
      {"flanking a target past the table",
       [](unit_record& u) {
         u.action = 8;
         u.target_unit = 255;
       },
       [](const unit_record& u) { EXPECT_EQ(u.action, 0); }},
      {"a duel against a number past the table",
       [](unit_record& u) {
         // For action 6 the opponent's number travels in action_step, so this is the field to
         // spoil; the target must end as no_unit and not as 255.
         u.action = 6;
         u.action_step = 255;
       },
       [](const unit_record& u) { EXPECT_EQ(u.target_unit, no_unit); }},
      {"a boat selected (200 + boat)",
       [](unit_record& u) {
         // A selection of 203 is no slot in the unit table. The unit must still be treated as an
         // unselected one and go on to waypoint 1 of its route of 2.
         selected_unit = 203;
         u.last_waypoint = 2;
       },
       [](const unit_record& u) { EXPECT_EQ(u.waypoint_index, 1); }},
      {"the selected number past everything",
       [](unit_record& u) {
         selected_unit = INT_MAX;
         u.last_waypoint = 2;
       },
       [](const unit_record& u) { EXPECT_EQ(u.waypoint_index, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows change the global selected_unit, so the map and the selection are set afresh before
    // each row.
    gen::build_map(W, H);
    selected_unit = no_unit;
    unit_record& u = gen::add_unit(0, 0, 10, 10);
    u.moving = 1;
    c.set(u);
    set_move_speed(0);
    arrive_at_waypoint(0);
    move_unit_step(0);
    c.check(u);
  }
  // The last row leaves INT_MAX in the selection, which later tests must not inherit.
  selected_unit = no_unit;
}

// Every call gets a number outside the table, as the mover, as the other unit or as a cell. Those
// with a result must give their answer for "nothing to do"; the others only have to return without
// touching memory outside the tables.
TEST_F(HostileInput, CollidingNumbersAndTargetsOutsideTheTable) {
  gen::add_unit(0, 0, 10, 10);
  // This friend stands right beside unit 0, so it is the one that would be pushed if a bad
  // colliding number were turned into some valid slot. Its route must stay empty.
  unit_record& w = gen::add_unit(1, 0, 11, 10);
  for (std::int32_t bad : {-1, 150, 199, 100000, INT_MIN}) {
    colliding_unit = bad;
    EXPECT_FALSE(ask_blocker_to_step_aside(0));
    EXPECT_EQ(w.last_waypoint, 0);
  }
  // 99 is the answer for no direction, whichever of the two numbers is bad.
  EXPECT_EQ(direction_to_unit(0, 150), 99);
  EXPECT_EQ(direction_to_unit(-3, 1), 99);
  EXPECT_TRUE(replan_and_hold(300, 4));
  EXPECT_FALSE(give_way_on_shared_target(0, 150));
  swap_unit_positions(0, 150);
  // Here the unit number is bad and the cell good; in the two calls after it the unit is good and
  // the cell lies before or past the map.
  EXPECT_FALSE(nearest_free_neighbour_cell(150, gen::cell_of(5, 5), 1));
  EXPECT_FALSE(nearest_free_neighbour_cell(0, -1, 1));
  EXPECT_FALSE(nearest_free_neighbour_cell(0, INT_MAX, 1));
  EXPECT_EQ(test_unit_collision(150), 0);
  EXPECT_FALSE(stop_short_of_occupied_goal(-1));
  EXPECT_TRUE(arrive_at_waypoint(1000));
  // These calls return nothing to compare, so a bad access shows only through the sanitizers.
  move_unit_step(150);
  update_unit_cells(-5);
  set_move_speed(150);
  step_in_direction(0, 150);
  EXPECT_EQ(test_unit_step(150), 0);
  EXPECT_FALSE(can_enter_cell(150, 0));
  EXPECT_FALSE(leading_corners_passable(-1));
  EXPECT_FALSE(unit_inside_border(150));
}

// The players are 0 to 3, so 4 is the first owner past them. INT_MIN and INT_MAX also catch index
// arithmetic that would overflow before a range test.
TEST_F(HostileInput, OwnersOutsideThePlayers) {
  network_mode = 2;
  for (std::int32_t owner : {-1, 4, 7, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(owner);
    gen::build_map(W, H);
    // The checks below want 0 in every player's row, so counts from earlier passes must be gone
    // first.
    for (auto& r : score_counters) r.fill(0);
    pickup_line_spoken.fill(0);
    unit_record& u = gen::add_unit(2, 0, 10, 10);
    u.owner = owner;
    u.moving = 1;
    u.action = 2;
    u.order_code = 6;
    gen::set_item(10, 10, 7 + 128);
    arrive_at_waypoint(2);
    // The pickup itself goes through: 7 + 128 on the map becomes 7 in the inventory. Only the
    // counting and the spoken line, which are kept per player, are left out.
    EXPECT_EQ(u.inventory[0], 7);
    for (const auto& r : score_counters) EXPECT_EQ(r[5], 0);
    for (std::uint8_t spoken : pickup_line_spoken) EXPECT_EQ(spoken, 0);
    // A robbed chest of an owner out of range: no purse changes.
    unit_table[0].gold = 10;
    // The robber v has the valid owner 0, so only the owner of the unit 26 pixels east of it, just
    // ahead of its step, is out of range.
    unit_record& v = unit_at_pixel(3, 0, 300, 300);
    walk_to(v, 600, 300, 12);
    v.owner = 0;
    unit_at_pixel(120, 54, 326, 300).owner = owner;
    move_unit_step(3);
    EXPECT_EQ(unit_table[0].gold, 10);
  }
  network_mode = 0;
}

// Facings run from 0 to 15, so 16 is the first without a heading.
TEST_F(HostileInput, FacingsOutOfRange) {
  for (int facing : {16, 17, 100, 255}) {
    SCOPED_TRACE(facing);
    gen::build_map(W, H);
    unit_record& u = unit_at_pixel(0, 0, 300, 300);
    walk_to(u, 600, 300, std::uint8_t(facing));
    move_unit_step(0);
    EXPECT_EQ(u.x, 300);  // no heading: the unit does not move
    EXPECT_EQ(u.y, 300);
    // The other unit is 10 pixels lower, so the boxes overlap already. The collision test must
    // find it without a valid heading to look along.
    unit_at_pixel(1, 1, 300, 310);
    EXPECT_EQ(test_unit_collision(0), 101);  // a hostile unit still blocks
    // A placed facing out of range is taken as it is, and moves nothing.
    u.formation_state = std::uint8_t(facing + 1 > 255 ? 255 : facing + 1);
    // Standing on its destination, the unit arrives and takes the placed facing. formation_state
    // holds that facing plus one, with 0 for none: 17 gives facing 16. For 255 the sum does not
    // fit a byte, so 255 is stored and 254 comes out.
    u.x = u.dest_x;
    u.y = u.dest_y;
    arrive_at_waypoint(0);
    EXPECT_EQ(u.formation_state, 0);
    EXPECT_EQ(u.facing, facing + 1 > 255 ? 254 : facing);
    // The destination is now 500 pixels west, yet the facing taken at the arrival has no heading,
    // so x stays 600.
    u.dest_x = 100;
    move_unit_step(0);
    EXPECT_EQ(u.x, 600);
  }
}

TEST_F(HostileInput, PositionsAndCellsOffTheMap) {
  struct {
    const char* name;
    std::int32_t x, y, dest_x, dest_y;
  } cases[] = {
      {"far beyond the corner", INT_MAX, INT_MAX, INT_MIN, INT_MIN},
      {"far before the corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {"just left of the map", -3, 100, 100, 100},
      {"just below the map", 100, H * 25, 100, 100},
      {"past the last column", W * 25 - 5, 100, W * 25 + 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // The unit is first placed on a valid pixel and its position spoiled afterwards, so the
    // fixture's own cell arithmetic never sees the extreme values.
    unit_record& u = unit_at_pixel(0, 1, 100, 100);
    unit_at_pixel(1, 0, 110, 100);
    u.x = c.x;
    u.y = c.y;
    u.drawn_x = c.x;
    u.drawn_y = c.y;
    // -7 is no cell of any map. The last check can therefore tell a cell that was left alone from
    // one that was computed wrongly.
    u.cell = u.prev_cell = -7;
    walk_to(u, c.dest_x, c.dest_y, 12);
    u.step_x = c.x;
    u.step_y = c.y;
    // Five rounds let the positions and cells left by one call become the input of the next.
    for (int i = 0; i < 5; ++i) {
      move_unit_step(0);
      arrive_at_waypoint(0);
      stop_short_of_occupied_goal(0);
      update_unit_cells(0);
    }
    set_move_speed(0);
    // Even from such a record the speed must not come out as 0 or negative.
    EXPECT_GE(move_step_x, 1);
    // Nothing was written off the planes; the unit's cells are either on the
    // map or left as they were.
    EXPECT_TRUE(u.cell == -7 || cell_in_map(u.cell));
  }
}

TEST_F(HostileInput, AWorldOfHostileRecordsSteps) {
  // Every slot filled with the same unlikely values; a few world steps run.
  for (std::uint8_t fill : {std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)}) {
    SCOPED_TRACE(int(fill));
    gen::build_map(W, H);
    for (int s = 0; s < 20; ++s) {
      unit_record& u = gen::add_unit(s, s % 5, 2 + s, 5);
      // The place is saved before the fill and put back after it, so the units start on the map in
      // columns 2 to 21 of row 5.
      const std::int32_t x = u.x, y = u.y;
      // The fill gives signed 32-bit fields -1 for 0xFF, a large negative number for 0x80 and a
      // large positive one for 0x7F. It also overwrites the side given to add_unit.
      std::memset(&u, fill, sizeof u);
      // Status 0 and hidden 0 keep the unit present; filled with the pattern it might be skipped
      // and the steps would test nothing.
      u.status = 0;
      u.hidden = 0;
      u.x = x;
      u.y = y;
      u.skill_active[10] = 0;
    }
    people_count = 20;
    unit_count = 20;
    selected_unit = 5;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(update_world());
    // What the step wrote it wrote on the map: occupancy holds slots in use.
    for (std::int32_t c = 0; c < map_cell_count; ++c) EXPECT_LE(occupancy_plane[c], 20) << c;
  }
  selected_unit = no_unit;
}

}  // namespace
