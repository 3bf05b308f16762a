// The boats' world step on the builder's lake: sailing by the rowers'
// strokes, headings, the water ahead and other boats, rest, shuttles and
// holds, the crew's places, grounding and boarding.
#include <climits>

#include "movement/boats.h"
#include "movement/collisions.h"
#include "movement/group_move.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "world_fixture.h"
#include "tools/levels/map_builder_boats.h"
#include "ui/game_input.h"
#include "ui/selection.h"
#include "world/cell_queries.h"

namespace {

class Boats : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    fill_neighbour_offsets();
    disable_all_boats();
    canoes_needed = 1;
    gen::build_lake_with_spit_and_inlet();
  }
  void TearDown() override {
    disable_all_boats();
    WorldStep::TearDown();
  }
  // Boat 0 on cell (x, y) sailing for pixel (dx, dy) with `rowers` rowers
  // (slots 60 and 61).
  static boat_record& sailing(int x, int y, int heading, std::int32_t dx, std::int32_t dy, int rowers = 2) {
    gen::put_boat(0, x, y, heading);
    boat_record& b = boat_records[0];
    b.dest_x = dx;
    b.dest_y = dy;
    for (int i = 0; i < rowers; ++i) {
      gen::add_unit(60 + i, 3, 1, 1);
      b.crew[1 + i] = 60 + i;
      unit_table[std::size_t(60 + i)].boat_plus_one = 1;
    }
    return b;
  }
  static unit_record& steersman(boat_record& b, int slot, int side) {
    unit_record& u = gen::add_unit(slot, side, 1, 1);
    b.crew[0] = slot;
    u.boat_plus_one = 1;
    return u;
  }
};

TEST_F(Boats, EachRowerRowsTwoPixelsAStep) {
  for (int rowers : {0, 1, 2}) {
    SCOPED_TRACE(rowers);
    boat_record& b = sailing(6, 14, 6, 30 * 25, 14 * 25, rowers);
    update_boats();
    EXPECT_EQ(b.box_x, 150 + 2 * rowers);
  }
}

TEST_F(Boats, TheHeadingFollowsTheDestinationAndEachAxisStopsOnIt) {
  const int x = 12 * 25, y = 14 * 25;
  struct {
    int dx, dy;           // the destination from the boat
    int heading, mx, my;  // the heading taken and the move made
  } cases[] =
      {
          {0, 100, 0, 0, 4},       {-100, 100, 1, -4, 4}, {-100, 0, 2, -4, 0},
          {-100, -100, 3, -4, -4}, {0, -100, 4, 0, -4},   {100, -100, 5, 4, -4},
          {100, 0, 6, 4, 0},       {100, 100, 7, 4, 4},   {1, 100, 7, 1, 4},  // x stops on the destination
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    boat_record& b = sailing(12, 14, 3, x + c.dx, y + c.dy);
    update_boats();
    EXPECT_EQ(b.heading, c.heading);
    EXPECT_EQ(b.box_x, x + c.mx);
    EXPECT_EQ(b.box_y, y + c.my);
    EXPECT_EQ(b.last_x, x);
  }
}

TEST_F(Boats, StraightBoatsNeedBothLeadingCellsDiagonalOnesTheirTip) {
  struct {
    const char* name;
    int heading;
    int dry_x, dry_y;  // a cell made dry
    bool moves;
  } cases[] = {
      {"east, upper leading cell dry", 6, 18, 15, false},  {"east, lower leading cell dry", 6, 18, 16, false},
      {"east, a cell off the front dry", 6, 18, 17, true}, {"south-east, its tip dry", 7, 18, 18, false},
      {"south-east, beside its tip dry", 7, 18, 17, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_lake_with_spit_and_inlet();
    gen::set_tile(c.dry_x, c.dry_y, gen::grass_tile);
    const std::int32_t dx = 30 * 25, dy = c.heading == 6 ? 14 * 25 : 22 * 25;
    boat_record& b = sailing(14, 14, c.heading, dx, dy);
    b.box_x = b.last_x = 14 * 25 + 24;  // the next step reaches the next column
    b.box_y = b.last_y = 14 * 25 + (c.heading == 7 ? 24 : 0);
    const std::int32_t x = b.box_x;
    update_boats();
    EXPECT_EQ(b.box_x != x, c.moves);
    if (!c.moves) {
      EXPECT_EQ(boat_door_cell, cell(c.dry_x, c.dry_y));
    }
  }
}

TEST_F(Boats, HeadOnBoatsStopEachOtherAFollowerKeepsGoing) {
  gen::put_facing_boats(0, 1, 6, 10, 14, 60);
  update_boats();
  EXPECT_EQ(boat_records[0].box_x, 150);
  EXPECT_EQ(boat_records[1].box_x, 250);

  // One boat behind the other, both heading east at the same speed.
  gen::put_facing_boats(0, 1, 6, 11, 14, 60);
  boat_records[1].heading = 6;
  boat_records[1].dest_x = 30 * 25;
  for (int i = 0; i < 5; ++i) update_boats();
  EXPECT_EQ(boat_records[0].box_x, 150 + 20);
  EXPECT_EQ(boat_records[1].box_x, 275 + 20);
}

TEST_F(Boats, ABoatRestsAtItsDestinationAShuttleTurnsRound) {
  boat_record& b = sailing(12, 14, 6, 12 * 25, 14 * 25);
  b.moving = 1;
  unit_record& s = steersman(b, 5, 0);
  s.x = 12 * 25 + 38;
  s.y = 14 * 25 + 38;
  update_boats();
  EXPECT_EQ(b.moving, 0);
  EXPECT_EQ(b.centre_cell, cell(14, 16));
  EXPECT_EQ(s.cell, cell(14, 16));  // the steersman's cells follow

  struct {
    int index;
    std::int16_t cells[2];
    int dest_x, dest_y;  // in cells; -1: no shuttle, it rests
  } cases[] = {
      {0, {std::int16_t(cell(20, 20)), std::int16_t(cell(6, 6))}, 6, 6},
      {1, {std::int16_t(cell(20, 20)), std::int16_t(cell(6, 6))}, 20, 20},
      {7, {std::int16_t(cell(20, 20)), std::int16_t(cell(6, 6))}, 6, 6},  // index 7 reads as 0
      {0, {std::int16_t(cell(20, 20)), -1}, -1, -1},
      {0, {std::int16_t(cell(20, 20)), 32000}, -1, -1},  // off the map
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    boat_record& r = sailing(12, 14, 6, 12 * 25, 14 * 25);
    r.shuttle_index = std::int8_t(c.index);
    r.shuttle_cells[0] = c.cells[0];
    r.shuttle_cells[1] = c.cells[1];
    update_boats();
    if (c.dest_x < 0) {
      EXPECT_EQ(r.moving, 0);
      EXPECT_EQ(r.dest_x, 12 * 25);
    } else {
      EXPECT_EQ(r.dest_x, c.dest_x * 25);
      EXPECT_EQ(r.dest_y, c.dest_y * 25);
      EXPECT_EQ(r.moving, 1);
    }
  }
}

TEST_F(Boats, AHeldBoatWaits) {
  boat_record& b = sailing(12, 14, 6, 30 * 25, 14 * 25);
  b.hold = 1;
  update_boats();
  EXPECT_EQ(b.box_x, 300);
  EXPECT_EQ(unit_table[60].x, 25);  // its rowers are not even seated
}

TEST_F(Boats, TheCrewSitsByHeading) {
  constexpr int first[8][2] = {{43, 56}, {31, 51}, {26, 42}, {18, 25}, {29, 19}, {45, 19}, {59, 29}, {56, 49}};
  constexpr int second[8][2] = {{44, 18}, {57, 25}, {63, 42}, {43, 50}, {29, 58}, {20, 46}, {24, 31}, {31, 27}};
  for (int h = 0; h < 8; ++h) {
    for (int frame : {3, 7}) {
      SCOPED_TRACE(h * 10 + frame);
      boat_record& b = sailing(12, 14, h, 20 * 25, 15 * 25);
      b.frame = std::int8_t(frame);
      place_boat_crew(0);
      const unit_record &r1 = unit_table[60], &r2 = unit_table[61];
      EXPECT_EQ(r1.x, 300 + first[h][0]);
      EXPECT_EQ(r1.y, 350 + first[h][1]);
      EXPECT_EQ(r2.x, 300 + second[h][0]);
      EXPECT_EQ(r2.y, 350 + second[h][1]);
      EXPECT_EQ(r1.anim_counter, frame / 5 + 2 * h);
      EXPECT_EQ(r1.pointer_flag, 1);
      EXPECT_EQ(r2.pointer_flag, 0);
      EXPECT_EQ(r1.cell, cell((300 + first[h][0] + 12) / 25, (350 + first[h][1] + 12) / 25));
      EXPECT_EQ(b.steersman, 255);
    }
  }
}

TEST_F(Boats, TheSteersmanAimsAtTheDestinationOrHisTargetFromTheMiddle) {
  boat_record& b = sailing(12, 14, 6, 20 * 25, 14 * 25);
  unit_record& s = steersman(b, 5, 0);
  gen::add_unit(70, 1, 30, 2);
  struct {
    int action, target;
    std::int32_t dest_x, dest_y;
  } cases[] = {
      {0, 70, 20 * 25 + 50, 14 * 25 + 50},
      {2, 70, 20 * 25 + 50, 14 * 25 + 50},
      {3, 70, 30 * 25, 2 * 25},              // fighting: his target
      {4, 150, 20 * 25 + 50, 14 * 25 + 50},  // no target slot: the destination
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    s.action = std::uint8_t(c.action);
    s.target_unit = std::uint8_t(c.target);
    s.pointer_flag = 1;
    place_boat_crew(0);
    EXPECT_EQ(s.dest_x, c.dest_x);
    EXPECT_EQ(s.dest_y, c.dest_y);
    EXPECT_EQ(b.steersman, 5);
    EXPECT_EQ(s.pointer_flag, 0);
  }
  s.action = 0;
  update_boats();
  EXPECT_EQ(s.x, b.box_x + 38);
  EXPECT_EQ(s.y, b.box_y + 38);
}

class Grounding : public Boats {
 protected:
  // Boat 0 under way east, one step short of the spit (columns 19 and 20 of
  // rows 4 to 12), the steersman aboard on the boat's middle.
  boat_record& run_aground(int side, bool moving = true) {
    boat_record& b = sailing(15, 8, 6, 30 * 25, 8 * 25);
    b.box_x = b.last_x = 15 * 25 + 24;
    b.moving = std::uint8_t(moving ? 1 : 0);
    unit_record& s = steersman(b, 5, side);
    s.x = b.box_x + 38;
    s.y = b.box_y + 38;
    s.cell = cell(17, 10);
    return b;
  }
};

TEST_F(Grounding, AnOwnPassengerStepsOntoTheDryCellAhead) {
  boat_record& b = run_aground(0);
  update_boats();
  EXPECT_EQ(b.box_x, 15 * 25 + 24);
  EXPECT_EQ(b.moving, 0);
  EXPECT_EQ(boat_door_cell, cell(19, 9));
  const unit_record& s = unit_table[5];
  EXPECT_EQ(s.x, 19 * 25);
  EXPECT_EQ(s.y, 9 * 25);
  EXPECT_EQ(s.dest_x, 19 * 25);
  EXPECT_EQ(s.target_cell, cell(19, 9));
  EXPECT_EQ(s.cell, cell(19, 9));
  EXPECT_EQ(s.boat_plus_one, 0);
  EXPECT_EQ(b.crew[0], -1);
}

TEST_F(Grounding, WhoStaysAboard) {
  struct {
    const char* name;
    int side;
    bool moving, on_boarding_door;
  } cases[] = {
      {"an enemy", 1, true, false},
      {"an own unit still on the cell it boarded from, the door", 0, true, true},
      {"a boat at rest", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boat_record& b = run_aground(c.side, c.moving);
    if (c.on_boarding_door) b.boarding_cell = unit_table[5].cell = cell(19, 9);
    update_boats();
    EXPECT_EQ(b.crew[0], 5);
    EXPECT_EQ(unit_table[5].boat_plus_one, 1);
    EXPECT_EQ(b.box_x, 15 * 25 + 24);
    EXPECT_EQ(b.moving, 0);
  }
}

// What an order to sail to a point would do, asked without doing it: the
// boat stirs, or lands its passenger, or stays where it is.
TEST_F(Grounding, WhetherAnOrderStirsTheBoat) {
  struct {
    const char* name;
    int side;
    bool moving;
    int rowers;
    int to_col;  // on row 8
    bool stirs;
  } cases[] = {
      {"under way into the spit: its passenger lands", 0, true, 2, 30, true},
      {"under way, an enemy aboard, who stays", 1, true, 2, 30, false},
      {"at rest against the spit, sent on into it", 0, false, 2, 30, false},
      {"at rest, sent back west over the lake to its far shore", 0, false, 2, 2, true},
      {"without rowers", 0, false, 0, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boat_record& b = run_aground(c.side, c.moving);
    for (int seat = 1 + c.rowers; seat < 3; ++seat) b.crew[seat] = -1;
    const boat_record before = b;
    const unit_record passenger = unit_table[5];
    boat_door_cell = 1234;
    EXPECT_EQ(boat_order_moves(0, c.to_col * 25, 8 * 25), c.stirs);
    EXPECT_EQ(b.box_x, before.box_x);
    EXPECT_EQ(b.dest_x, before.dest_x);
    EXPECT_EQ(b.heading, before.heading);
    EXPECT_EQ(b.crew[0], 5);
    EXPECT_EQ(unit_table[5].x, passenger.x);
    EXPECT_EQ(boat_door_cell, 1234);
  }
  EXPECT_FALSE(boat_order_moves(-1, 0, 0));
  EXPECT_FALSE(boat_order_moves(boat_slots, 0, 0));
}

// The passenger of the selected boat steps ashore: he is the selection now.
// A boat that is not the selection leaves the selection as it was.
TEST_F(Grounding, TheLandedPassengerOfTheSelectedBoatIsSelected) {
  for (bool boat_chosen : {true, false}) {
    SCOPED_TRACE(boat_chosen);
    run_aground(0);
    selected_unit = boat_chosen ? 200 : no_unit;
    boat_selected = boat_chosen ? 1 : 0;
    update_boats();
    EXPECT_EQ(unit_table[5].boat_plus_one, 0);
    EXPECT_EQ(selected_unit, boat_chosen ? 5 : no_unit);
    EXPECT_EQ(boat_selected, 0);
    EXPECT_EQ(unit_table[5].selected, boat_chosen ? 1 : 0);
  }
  selected_unit = no_unit;
}

TEST_F(Grounding, ADoorOffTheMapKeepsThePassengerAboard) {
  gen::build_edge_lakes();
  boat_record& b = sailing(0, 10, 2, -100, 250);
  b.moving = 1;
  unit_record& s = steersman(b, 5, 0);
  update_boats();
  EXPECT_EQ(boat_door_cell, -1);
  EXPECT_EQ(b.box_x, 0);
  EXPECT_EQ(b.moving, 0);
  EXPECT_EQ(b.crew[0], 5);
  EXPECT_EQ(s.boat_plus_one, 1);
}

TEST_F(Boats, BoardingAtAHullCellAWestboundBoatOnlyAtItsWesternEnd) {
  struct {
    int heading;
    int dc, dr;
    bool boards;
  } cases[] = {
      {0, 1, 0, true},  {0, 2, 3, true}, {0, 0, 0, false}, {1, 3, 0, true},  {1, 0, 3, true},
      {1, 0, 0, false}, {2, 0, 1, true}, {2, 0, 2, true},  {2, 1, 1, false}, {2, 3, 2, false},
      {3, 0, 0, true},  {3, 3, 3, true}, {3, 3, 0, false}, {6, 3, 2, true},  {6, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading * 100 + c.dc * 10 + c.dr);
    boat_record& b = sailing(12, 14, c.heading, 12 * 25, 14 * 25);
    unit_record& u = gen::add_unit(5, 0, 12 + c.dc, 14 + c.dr);
    u.boat = 0;
    u.boat_passenger = 1;
    EXPECT_EQ(board_boat(5), c.boards);
    if (!c.boards) continue;
    EXPECT_EQ(b.crew[0], 5);
    EXPECT_EQ(b.boarding_cell, cell(12 + c.dc, 14 + c.dr));
    EXPECT_EQ(u.boat_plus_one, 1);
    EXPECT_EQ(u.x, 300 + 38);
    EXPECT_EQ(u.y, 350 + 38);
    EXPECT_EQ(u.boat, 255);
    EXPECT_EQ(u.boat_passenger, 0);
  }
}

TEST_F(Boats, ATakenSeatStopsAUnitThatReachedItsGoal) {
  boat_record& b = sailing(12, 14, 0, 12 * 25, 14 * 25);
  steersman(b, 6, 0);
  unit_record& u = gen::add_unit(5, 0, 13, 14);
  u.boat = 0;
  u.dest_x = 20 * 25;  // still walking: nothing
  EXPECT_FALSE(board_boat(5));
  EXPECT_EQ(u.dest_x, 20 * 25);
  u.dest_x = u.x;
  u.target_cell = cell(20, 20);
  EXPECT_FALSE(board_boat(5));
  EXPECT_EQ(u.target_cell, cell(13, 14));
  EXPECT_EQ(b.crew[0], 6);
}

TEST_F(Boats, SendingTheSelectedUnitToABoat) {
  sailing(12, 14, 0, 12 * 25, 14 * 25);
  unit_record& u = gen::add_unit(5, 0, 3, 3);
  u.action = 3;  // in a fight, which he leaves for the boat
  u.target_cell = cell(30, 20);
  note_move_order(5);  // a move of the player's, which the walk to the boat replaces
  selected_unit = 5;
  send_unit_to_boat(0);
  EXPECT_EQ(player_order_of(5), no_player_order);
  EXPECT_EQ(u.boat, 0);
  EXPECT_EQ(u.boat_passenger, 1);
  EXPECT_EQ(u.action, 1);
  EXPECT_EQ(u.target_cell, cell(14, 16));
  // On a map of more than 32767 cells the goal is the whole cell; the
  // record's 16-bit field wraps.
  gen::build_map(250, 170);
  gen::fill_lake(100, 155, 120, 168);
  gen::put_boat(0, 110, 160, 0);
  gen::add_unit(5, 0, 100, 100);
  selected_unit = 5;
  send_unit_to_boat(0);
  EXPECT_EQ(path_target_cell, 162 * 250 + 112);
  EXPECT_EQ(boat_records[0].centre_cell, std::int16_t(162 * 250 + 112));
  // No unit selected, or a boat not in use: nothing.
  selected_unit = no_unit;
  path_target_cell = 0;
  send_unit_to_boat(0);
  selected_unit = 5;
  send_unit_to_boat(3);
  send_unit_to_boat(-1);
  send_unit_to_boat(20);
  EXPECT_EQ(path_target_cell, 0);
}

// A boat moored against the west shore (its box from cell (4, 14), heading
// east), its seat taken: a member sent to it walks up to the shore beside
// it and waits there; the water round it is no way in until the seat is
// free again.
TEST_F(Boats, AFullBoatIsWaitedForOnTheShoreBesideIt) {
  boat_record& b = sailing(4, 14, 6, 4 * 25, 14 * 25);
  steersman(b, 6, 0);
  unit_record& u = gen::add_unit(5, 0, 1, 15);
  selected_unit = 5;
  send_unit_to_boat(0);
  EXPECT_EQ(path_target_cell, cell(3, 15));
  EXPECT_EQ(u.target_cell, cell(3, 15));
  EXPECT_EQ(u.boat, 0);

  place_unit(5, 3, 15, 12);
  ignored_unit = 5;
  EXPECT_EQ(boat_near_unit(5), -1);
  EXPECT_EQ(is_cell_usable(cell(4, 15)), 0);
  b.crew[0] = -1;
  EXPECT_EQ(boat_near_unit(5), 0);
  EXPECT_EQ(is_cell_usable(cell(4, 15)), 1);
  ignored_unit = no_unit;
}

// A boat moored against the lake's east shore (its box from cell (32, 10),
// the shore from column 36), its rowers seated, its seat free: a member sent
// to it from inland, north-east, east or south-east of it, walks up and
// boards it in every heading, whichever rower sits on the cell he makes for.
TEST_F(Boats, AMemberSentToAFreeBoatBoardsItFromEverySide) {
  for (int heading : {5, 6, 7}) {
    for (const auto& from : {std::pair{38, 5}, std::pair{38, 12}, std::pair{37, 18}}) {
      SCOPED_TRACE(std::to_string(heading) + " from " + std::to_string(from.first) + "," +
                   std::to_string(from.second));
      gen::build_lake_with_spit_and_inlet();
      // Run aground a pixel short of the next cell, as a boat sent onto the
      // shore stops.
      boat_record& b = sailing(32, 10, heading, 32 * 25 + 24, 10 * 25 + 24);
      b.box_x = b.last_x = 32 * 25 + 24;
      b.box_y = b.last_y = 10 * 25 + 24;
      place_boat_crew(0);
      unit_record& u = gen::add_unit(5, 0, from.first, from.second);
      unit_count = people_count = 62;
      selected_unit = 5;
      long_path_done = 0;
      send_unit_to_boat(0);
      for (int i = 0; i < 300 && b.crew[0] != 5; ++i) {
        long_path_done = 0;
        steps(1);
        board_boat(5);  // as the character step tries each world step
      }
      EXPECT_EQ(b.crew[0], 5) << u.x << "," << u.y;
      EXPECT_EQ(u.boat_plus_one, 1);
    }
  }
  selected_unit = no_unit;
}

// Standing still on the water three cells off the west shore, the boat he
// walked to full or gone: a member who cannot swim steps onto the nearest
// dry cell, his boarding over; who swims, walks on or may board stays.
TEST_F(Boats, AMemberLeftStandingOnTheWaterStepsAshore) {
  struct {
    const char* name;
    int side;
    std::uint8_t swims, moving;
    bool boat_free;  // a boat of his with a free seat beside him
    bool ashore;
  } cases[] = {
      {"a member", 0, 0, 0, false, true},
      {"an ally", 3, 0, 0, false, true},
      {"a member boarding a boat with its seat free", 0, 0, 0, true, false},
      {"a swimmer", 0, 1, 0, false, false},
      {"a walker whose centre cuts the water's corner", 0, 0, 1, false, false},
      {"an enemy", 1, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boat_record& b = sailing(6, 13, 6, 6 * 25, 13 * 25);
    if (!c.boat_free) steersman(b, 6, 0);
    unit_record& u = gen::add_unit(5, c.side, 6, 12);
    u.boat = 0;
    u.boat_passenger = 1;
    u.skill_active[10] = c.swims;
    u.moving = c.moving;
    u.dest_x = u.x + (c.moving ? 25 : 0);
    steps(1);
    EXPECT_EQ(u.cell == cell(3, 12), c.ashore) << u.cell % W << "," << u.cell / W;
    if (!c.ashore) continue;
    EXPECT_EQ(u.x, 3 * 25);
    EXPECT_EQ(u.dest_x, 3 * 25);
    EXPECT_EQ(u.target_cell, cell(3, 12));
    EXPECT_EQ(u.boat, 255);
    EXPECT_EQ(u.boat_passenger, 0);
  }
}

// A member standing in the water beside a full boat, told to walk to the
// shore's far side: he goes, from the dry cell beside him.
TEST_F(Boats, AnOrderToAMemberOnTheWaterIsObeyed) {
  boat_record& b = sailing(6, 13, 6, 6 * 25, 13 * 25);
  steersman(b, 6, 0);
  unit_record& u = gen::add_unit(5, 0, 6, 12);
  u.boat = 0;
  u.boat_passenger = 1;
  u.selected = 1;
  people_count = 10;
  pointer_cell = cell(1, 12);
  order_group_move();
  EXPECT_EQ(u.target_cell, cell(1, 12));
  steps(100);
  EXPECT_EQ(u.cell, cell(1, 12));
}

// The rowers sit in the boat: a member walking up to it runs into neither,
// where a friend standing in the same place would stop him.
TEST_F(Boats, ARowerIsInNobodysWay) {
  sailing(12, 14, 6, 12 * 25, 14 * 25);
  place_boat_crew(0);
  unit_record& rower = unit_table[60];
  for (bool aboard : {true, false}) {
    SCOPED_TRACE(aboard ? "a rower" : "a friend on foot");
    rower.boat_plus_one = aboard ? 1 : 0;
    unit_record& u = gen::add_unit(5, 0, 1, 1);
    u.x = rower.x - 20;
    u.y = rower.y;
    u.facing = 12;  // east, toward him
    unit_count = 62;
    EXPECT_EQ(test_unit_collision(5), aboard ? COLLISION_NONE : COLLISION_BLOCKED);
  }
}

TEST_F(Boats, LevelStartCrews) {
  struct {
    int level;
    const char* expect;
  } cases[] = {{9, "off"},         {24, "off"},  {27, "off"},   {11, "held 8 9"},
               {28, "held 12 13"}, {12, "lake"}, {5, "as read"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    level_number = c.level;
    for (int s = 0; s < 60; ++s) gen::add_unit(s, s >= 50 ? 1 : 0, 1 + s % 30, 1 + s / 30);
    people_count = 55;
    gen::put_boat(0, 12, 14, 6, 0);
    gen::put_boat(1, 6, 20, 2, 1);
    boat_records[1].dest_x = 20;  // cells in the level file
    boat_records[1].dest_y = 20;
    boat_records[1].shuttle_cells[0] = std::int16_t(cell(20, 20));
    gen::put_boat(2, 24, 6, 2, 1);
    boat_records[2].dest_x = 28;
    boat_records[2].dest_y = 6;
    setup_level_boats();
    const std::string e = c.expect;
    if (e == "off") {
      for (const boat_record& b : boat_records) EXPECT_EQ(b.disabled, 1);
      continue;
    }
    if (e == "as read") {
      EXPECT_EQ(boat_records[0].crew[1], -1);
      EXPECT_EQ(boat_records[1].dest_x, 20);
      continue;
    }
    if (e != "lake") {
      const int r = c.level == 11 ? 8 : 12;
      EXPECT_EQ(boat_records[0].hold, 1);
      EXPECT_EQ(boat_records[0].crew[0], -1);
      EXPECT_EQ(boat_records[0].steersman, 255);
      EXPECT_EQ(boat_records[0].crew[1], r);
      EXPECT_EQ(boat_records[0].crew[2], r + 1);
      EXPECT_EQ(unit_table[std::size_t(r)].boat_plus_one, 1);
      EXPECT_EQ(unit_table[std::size_t(r)].x, 12 * 25 + 59);  // seated, heading east
      EXPECT_EQ(unit_table[14].status, c.level == 28 ? 1 : 0);
      EXPECT_EQ(unit_table[15].status, c.level == 28 ? 1 : 0);
      continue;
    }
    // Level 12: the British boat rowed by 8 and 9; each French boat a
    // shuttle of three enemies from slot 50 on, as far as the people go.
    EXPECT_EQ(boat_records[0].crew[1], 8);
    EXPECT_EQ(boat_records[0].crew[2], 9);
    EXPECT_EQ(boat_records[0].hold, 0);
    const boat_record& f = boat_records[1];
    EXPECT_EQ(f.shuttle_cells[1], cell(6, 20));
    EXPECT_EQ(f.dest_x, 500);
    EXPECT_EQ(f.dest_y, 500);
    EXPECT_EQ(f.crew[0], 50);
    EXPECT_EQ(f.crew[2], 52);
    EXPECT_EQ(f.steersman, 50);
    EXPECT_EQ(unit_table[51].boat_plus_one, 2);
    const boat_record& g = boat_records[2];
    EXPECT_EQ(g.crew[0], 53);
    EXPECT_EQ(g.crew[1], 54);
    EXPECT_EQ(g.crew[2], -1);  // slot 55 is past the level's people
    EXPECT_EQ(unit_table[55].boat_plus_one, 0);
  }
  level_number = 5;
}

TEST_F(Boats, TheFrenchBoatOfTheLakeLevelShuttlesForEver) {
  level_number = 12;
  for (int s = 50; s < 53; ++s) gen::add_unit(s, 1, 1, 1);
  gen::put_boat(1, 6, 20, 2, 1);
  boat_records[1].dest_x = 12;
  boat_records[1].dest_y = 20;
  boat_records[1].shuttle_cells[0] = std::int16_t(cell(12, 20));
  setup_level_boats();
  level_number = 5;
  std::vector<std::int32_t> turns;
  for (int i = 0; i < 400; ++i) {
    const std::int32_t dest = boat_records[1].dest_x;
    update_boats();
    if (boat_records[1].dest_x != dest) turns.push_back(boat_records[1].dest_x / 25);
  }
  ASSERT_GE(turns.size(), 6u);
  turns.resize(6);
  EXPECT_EQ(turns, (std::vector<std::int32_t>{6, 12, 6, 12, 6, 12}));
  EXPECT_EQ(boat_records[1].moving, 1);
}

}  // namespace

namespace {

// Records read from a damaged or hostile file: every routine stays inside
// the tables and planes (the sanitizers watch), and the values read as the
// boat code reads them.
TEST_F(Boats, HostileRecordsAreReadSafely) {
  gen::build_edge_lakes();
  struct {
    const char* name;
    std::int32_t x, y;
    std::int32_t crew[3];
    std::int8_t heading, frame, shuttle;
  } cases[] = {
      {"crews out of range", 300, 300, {300, -5, 149}, 6, 0, 0},
      {"heading 9", 300, 300, {-1, 60, 61}, 9, 0, 0},
      {"heading -1", 300, 300, {-1, 60, 61}, -1, 50, 7},
      {"at INT_MAX", INT32_MAX - 2, INT32_MAX - 2, {5, 60, 61}, 7, 0, 0},
      {"at INT_MIN", INT32_MIN, INT32_MIN, {5, 60, 61}, 3, 0, 0},
      {"at the left edge", -60, 300, {5, 60, 61}, 2, 0, 0},
      {"at the top edge", 300, -60, {5, 60, 61}, 4, 0, 0},
      {"at the right edge", W * 25 - 40, 300, {5, 60, 61}, 6, 0, 0},
      {"at the bottom edge", 300, H * 25 - 40, {5, 60, 61}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s : {5, 60, 61, 149}) gen::add_unit(s, 0, 2, 2).boat = 0;
    gen::put_boat(0, 0, 0, 0);
    boat_record& b = boat_records[0];
    b.box_x = c.x;
    b.box_y = c.y;
    b.dest_x = c.x / 2;
    b.dest_y = c.y / 2;
    b.heading = c.heading;
    b.frame = c.frame;
    b.shuttle_index = c.shuttle;
    b.moving = 1;
    for (int i = 0; i < 3; ++i) b.crew[i] = c.crew[i];
    b.shuttle_cells[0] = 5;
    b.shuttle_cells[1] = 7;
    b.boarding_cell = INT32_MIN;
    for (int i = 0; i < 3; ++i) update_boats();
    place_boat_crew(0);
    EXPECT_GE(boat_door_cell, -1);
    EXPECT_LT(boat_door_cell, W * H);
    board_boat(5);
    boat_near_unit(5);
    selected_unit = 5;
    send_unit_to_boat(0);
    work_cell_x = W - 1;
    work_cell_y = H - 1;
    own_boat_at_cell();
  }
  // A unit boarding boat 20 or 254 boards nothing.
  gen::put_boat(0, 12, 14, 0);
  for (int bad : {20, 254}) {
    unit_record& u = gen::add_unit(5, 0, 13, 14);
    u.boat = std::uint8_t(bad);
    EXPECT_FALSE(board_boat(5));
    EXPECT_EQ(boat_near_unit(5), -1);
  }
  EXPECT_EQ(boat_records[0].crew[0], -1);
}

}  // namespace
