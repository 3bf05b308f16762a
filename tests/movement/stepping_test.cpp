// Stepping along the 16 headings, the leading corners of each facing,
// landing on the destination and the drawn offset on ramps.
#include "movement_fixture.h"

namespace {

using Stepping = Movement;

// The pixels of one step of 3 along each heading, and of a step of 1.
struct heading_step {
  int heading;
  int dx3, dy3;
  // At a step of 1 the minor axis of an in-between heading rounds to nothing: heading 1 moves (-2,
  // 3) at step 3 but (0, 1) at step 1, while a diagonal such as heading 2 still moves both axes.
  int dx1, dy1;
};
// Heading 0 points down the screen and the numbers run clockwise: 4 is left, 8 up, 12 right.
constexpr heading_step heading_steps[] = {
    {0, 0, 3, 0, 1},   {1, -2, 3, 0, 1},   {2, -3, 3, -1, 1},   {3, -3, 2, -1, 0},
    {4, -3, 0, -1, 0}, {5, -3, -2, -1, 0}, {6, -3, -3, -1, -1}, {7, -2, -3, 0, -1},
    {8, 0, -3, 0, -1}, {9, 2, -3, 0, -1},  {10, 3, -3, 1, -1},  {11, 3, -2, 1, 0},
    {12, 3, 0, 1, 0},  {13, 3, 2, 1, 0},   {14, 3, 3, 1, 1},    {15, 2, 3, 0, 1},
};

int sign(int v) { return (v > 0) - (v < 0); }

TEST_F(Stepping, EveryHeadingStepSizeAndDestination) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  for (const heading_step& h : heading_steps) {
    for (int step : {3, 1}) {
      const int dx = step == 3 ? h.dx3 : h.dx1, dy = step == 3 ? h.dy3 : h.dy1;
      // Which way each axis is moved by the heading (0: not at all).
      const int wx = sign(h.dx3), wy = sign(h.dy3);
      // With heading 1 and step 3 (wx -1, wy 1) the four destinations are (200, 400), (299, 301),
      // (350, 250) and (298, 303). For an axis the heading does not move, "far away" still puts
      // the destination 100 pixels off, to show that this axis is left alone.
      struct {
        const char* name;
        int dest_x, dest_y;
        int want_x, want_y;
      } cases[] = {
          {"far away", 300 + 100 * (wx ? wx : 1), 300 + 100 * (wy ? wy : 1), 300 + dx, 300 + dy},
          {"one pixel on: clamped", 300 + wx, 300 + wy, wx ? 300 + wx : 300, wy ? 300 + wy : 300},
          {"behind: jumps onto it", 300 - 50 * wx, 300 - 50 * wy, wx ? 300 - 50 * wx : 300, wy ? 300 - 50 * wy : 300},
          {"exactly one step on", 300 + dx, 300 + dy, 300 + dx, 300 + dy},
      };
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", heading " + std::to_string(h.heading) + ", step " +
                     std::to_string(step));
        // The step writes the position, so each case has to start again from 300.
        u.x = u.y = 300;
        u.dest_x = c.dest_x;
        u.dest_y = c.dest_y;
        move_step_x = move_step_y = step;
        step_in_direction(h.heading, 0);
        // A moved axis of 0 pixels (step 1, the minor axis) still lands
        // on a destination behind it; an axis the heading does not move
        // stays whatever the destination.
        int want_x = c.want_x, want_y = c.want_y;
        if (std::string(c.name) == "one pixel on: clamped") {
          // Heading 1 at step 1 moves x by 0, so x has not reached 299 and stays at 300, while y
          // does reach 301.
          if (wx && dx == 0) want_x = 300;
          if (wy && dy == 0) want_y = 300;
        }
        EXPECT_EQ(u.x, want_x);
        EXPECT_EQ(u.y, want_y);
      }
    }
  }
}

TEST_F(Stepping, AHeadingOutOfRangeMovesNothing) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  // The destination is far from the unit, so a step or a jump onto it would show in the position.
  u.dest_x = u.dest_y = 0;
  move_step_x = move_step_y = 3;
  for (int heading : {16, 99, 255, -1}) {
    step_in_direction(heading, 0);
    EXPECT_EQ(u.x, 300);
    EXPECT_EQ(u.y, 300);
  }
}

TEST_F(Stepping, LeadingCornersOfEachFacing) {
  // The box at (112, 112) stands on four cells: top-left (4, 4), top-right
  // (5, 4), bottom-left (4, 5), bottom-right (5, 5).
  struct corner {
    const char* name;
    int x, y;
  };
  // The index in this array is what leads takes as its corner. The order differs from that of
  // under_roof, where bottom-right comes before bottom-left.
  const corner corners[] = {{"top-left", 4, 4}, {"top-right", 5, 4}, {"bottom-left", 4, 5}, {"bottom-right", 5, 5}};
  // A slanted facing tests just the corner it points at: facing 2 goes down and left, so a wall
  // blocks it at bottom-left (2) but not at top-left (0).
  auto leads = [](int facing, int corner) {
    if (facing >= 1 && facing <= 3) return corner == 2;
    if (facing >= 5 && facing <= 7) return corner == 0;
    if (facing >= 9 && facing <= 11) return corner == 1;
    if (facing >= 13 && facing <= 15) return corner == 3;
    return true;  // 0, 4, 8, 12 and anything out of range: all four
  };
  for (int k = 0; k < 4; ++k) {
    // A fresh map removes the wall of the previous corner, so exactly one corner is blocked at a
    // time.
    gen::build_map(W, H);
    unit_record& u = unit_at_pixel(0, 0, 112, 112);
    gen::set_tile(corners[k].x, corners[k].y, gen::wall_tile);
    for (int facing : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 200}) {
      SCOPED_TRACE(std::string("wall on the ") + corners[k].name + ", facing " + std::to_string(facing));
      u.facing = std::uint8_t(facing);
      EXPECT_EQ(leading_corners_passable(0), !leads(facing, k));
      EXPECT_EQ(ignored_unit, 0);
    }
  }
}

TEST_F(Stepping, WaterPassesForASwimmer) {
  unit_record& u = unit_at_pixel(0, 0, 112, 112);
  // All four cells under the box become water, so each corner tested for facing 0 meets it.
  gen::fill_tiles(4, 4, 5, 5, gen::water_tile);
  u.facing = 0;
  EXPECT_FALSE(leading_corners_passable(0));
  u.skill_active[10] = 1;
  EXPECT_TRUE(leading_corners_passable(0));
}

TEST_F(Stepping, LandsExactlyOnTheDestination) {
  // From 25 to 100 is 75 pixels. Sprite code 0 takes 25 steps of 3, the last from 97; code 22
  // covers 70 pixels in ten steps, 7 each, and lands with the remaining 5 from 95.
  struct {
    std::uint8_t sprite;
    int steps;
    int last_from;  // where the landing started
  } cases[] = {{0, 25, 97}, {22, 11, 95}};
  for (const auto& c : cases) {
    SCOPED_TRACE("sprite code " + std::to_string(c.sprite));
    gen::build_flat_map();
    unit_record& u = unit_at_pixel(0, 0, 25, 25, c.sprite);
    walk_to(u, 100, 25, 12);
    int n = 0;
    // The bound on n ends the loop if the unit never arrives; the step count below then fails.
    while (u.x != 100 && n < 100) {
      move_unit_step(0);
      ++n;
      ASSERT_LE(u.x, 100);
      EXPECT_EQ(u.y, 25);
    }
    EXPECT_EQ(n, c.steps);
    EXPECT_EQ(u.move_state, 0);
    // drawn_x holds the position from before the latest step, not the one just reached.
    EXPECT_EQ(u.drawn_x, c.last_from);
  }
}

TEST_F(Stepping, ARefusedStepLeavesTheUnitWhereItWas) {
  unit_record& u = unit_at_pixel(0, 0, 125, 125);
  // The wall covers x 150 to 174. A step of 3 from 127 would put the box's right edge at 130 + 24
  // = 154, inside it.
  gen::set_tile(6, 5, gen::wall_tile);
  walk_to(u, 200, 125, 12);
  u.x = 127;  // the next step reaches into the wall
  u.facing = 12;
  u.move_state = 4;
  const unit_record before = u;
  move_unit_step(0);
  EXPECT_EQ(u.x, 127);
  EXPECT_EQ(u.y, 125);
  EXPECT_EQ(u.facing, 12);
  // A refused step adds 1 to move_state, here from 4 to 5.
  EXPECT_EQ(u.move_state, 5);
  EXPECT_EQ(u.dest_x, before.dest_x);
  u.move_state = 255;
  move_unit_step(0);
  EXPECT_EQ(u.move_state, 255);  // held, never wrapping back to the recovery counts
}

TEST_F(Stepping, RampsRaiseAndLowerTheDrawnUnit) {
  struct {
    const char* name;
    std::uint16_t tile;
    std::uint8_t facing;
    int per_step;
  } cases[] = {
      {"west over 734: lower", gen::ramp_down_west_tile, 4, 2},
      {"east over 734: higher", gen::ramp_down_west_tile, 12, -2},
      {"west over 736: higher", gen::ramp_up_west_tile, 4, -2},
      {"east over 736: lower", gen::ramp_up_west_tile, 12, 2},
      {"735 keeps it", gen::ramp_level_tile, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // The ramp fills the row nearly from edge to edge, so the unit is on it for all three steps.
    gen::fill_tiles(1, 5, W - 2, 5, c.tile);
    unit_record& u = unit_at_pixel(0, 0, 500, 125);
    walk_to(u, c.facing == 4 ? 100 : 900, 125, c.facing);
    u.draw_offset_y = 6;
    for (int i = 1; i <= 3; ++i) {
      const int offset_before = u.draw_offset_y;
      move_unit_step(0);
      // A positive offset draws the unit lower. From 6, a per_step of 2 gives 8, 10, 12 and one of
      // -2 gives 4, 2, 0.
      EXPECT_EQ(u.draw_offset_y, 6 + i * c.per_step);
      EXPECT_EQ(u.drawn_y, 125 + offset_before);  // the erase box follows the drawn offset
    }
  }
}

TEST_F(Stepping, OtherTilesResetTheOffsetButALandingKeepsIt) {
  unit_record& u = unit_at_pixel(0, 0, 500, 125);
  walk_to(u, 100, 125, 4);
  u.draw_offset_y = 8;
  move_unit_step(0);
  EXPECT_EQ(u.draw_offset_y, 0);
  // The ordinary step above cleared the offset, so it is set again to show that the landing leaves
  // it alone.
  u.draw_offset_y = 8;
  u.dest_x = u.x - 2;  // within one step: a landing
  move_unit_step(0);
  EXPECT_EQ(u.x, u.dest_x);
  EXPECT_EQ(u.draw_offset_y, 8);
}

TEST_F(Stepping, ACompletedStepOnTheMasterIsMarkedForReplication) {
  network_mode = 2;
  unit_record& u = unit_at_pixel(0, 0, 500, 125);
  walk_to(u, 100, 125, 4);
  // Leftover values, so that the zeros expected below prove the completed step cleared them.
  u.path_state = 7;
  u.move_state = 3;
  move_unit_step(0);
  EXPECT_EQ(u.x, 497);
  EXPECT_EQ(u.path_state, 0);
  EXPECT_EQ(u.move_state, 0);
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(u.stepped, 1);
  EXPECT_EQ(u.change_bits & 1, 1);
  own_machine_index = 1;  // a slave marks nothing
  // The master's step set both marks; they must be cleared for the slave's step to show that it
  // sets neither.
  u.stepped = 0;
  u.change_bits = 0;
  move_unit_step(0);
  EXPECT_EQ(u.stepped, 0);
  EXPECT_EQ(u.change_bits, 0);
}

}  // namespace
