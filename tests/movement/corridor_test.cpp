// Whole walks through the world step: two units meeting head-on in a
// corridor one cell wide, and a crowd sent to one cell.
#include "movement_fixture.h"

namespace {

using Walks = Movement;

// Runs world steps until done() or the limit; the number of steps run.
template <typename Done>
int run_until(Done done, int limit) {
  int n = 0;
  while (n < limit && !done()) {
    update_world();
    ++n;
  }
  return n;
}

TEST_F(Walks, HeadOnInAOneCellCorridorBothGetThrough) {
  // Row 2 of a 40-cell corridor: a from (3, 2) east to (36, 2), b from
  // (36, 2) west to (3, 2); they meet half-way, far from both goals.
  struct {
    const char* name;
    int side_b;
  } cases[] = {{"two own units", 0}, {"an own unit and an ally", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_corridor(40, 1);
    unit_record& a = unit_at_pixel(0, 0, 75, 50);
    unit_record& b = unit_at_pixel(1, c.side_b, 900, 50);
    walk_to(a, 900, 50, 12);
    walk_to(b, 75, 50, 4);
    // 825 pixels at 3 a step is 275 steps; waits and a swap cost at most 60.
    const int limit = 340;
    const int n = run_until([&] { return a.x == 900 && b.x == 75 && a.moving == 0 && b.moving == 0; }, limit);
    EXPECT_LT(n, limit);
    EXPECT_EQ(a.x, 900);
    EXPECT_EQ(b.x, 75);
    EXPECT_EQ(a.y, 50);
    EXPECT_EQ(b.y, 50);
    EXPECT_EQ(a.move_state, 0);
    EXPECT_EQ(b.move_state, 0);
  }
}

TEST_F(Walks, FriendsCrossingEachOthersWayDoNotWaitForEver) {
  // u walks east, w south; each one's leading corner lies in the other's
  // box, and each sees the other walk across its way.
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  unit_record& w = unit_at_pixel(1, 0, 320, 280);
  walk_to(u, 600, 300, 12);
  walk_to(w, 320, 600, 0);
  EXPECT_EQ(test_unit_collision(0), 99);
  EXPECT_EQ(test_unit_collision(1), 99);
  const int n = run_until([&] { return u.x == 600 && w.y == 600 && u.moving == 0 && w.moving == 0; }, 300);
  EXPECT_LT(n, 300);
}

TEST_F(Walks, ACrowdSentToOneCellSettles) {
  gen::build_map(W, H);
  // 20 own units and allies in a 5 x 4 block, all sent to (30, 15). Those
  // that swap places on the way, or meet near the goal, stop where they are.
  constexpr int crowd = 20;
  int slot = 0;
  for (int y = 3; y < 7; ++y) {
    for (int x = 3; x < 8; ++x) {
      unit_record& u = gen::add_unit(slot, slot < 8 ? 0 : 3, x, y);
      walk_to(u, 750, 375, 12);
      ++slot;
    }
  }
  auto all_standing = [] {
    for (int s = 0; s < crowd; ++s)
      if (unit_table[std::size_t(s)].moving != 0) return false;
    return true;
  };
  const int n = run_until(all_standing, 1500);
  EXPECT_LT(n, 1500);
  std::vector<std::int32_t> cells;
  bool goal_taken = false;
  for (int s = 0; s < crowd; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    SCOPED_TRACE(s);
    // Each on a cell of its own, squarely, inside the border, nearer the goal
    // than it started.
    EXPECT_EQ(u.x % 25, 0);
    EXPECT_EQ(u.y % 25, 0);
    EXPECT_EQ(u.dest_x, u.x);
    EXPECT_EQ(u.dest_y, u.y);
    EXPECT_TRUE(unit_inside_border(s));
    EXPECT_GT(u.x / 25, 8);
    cells.push_back(cell_at_pixel(u.x, u.y));
    if (cells.back() == gen::cell_of(30, 15)) goal_taken = true;
  }
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());
  EXPECT_TRUE(goal_taken);
}

}  // namespace
