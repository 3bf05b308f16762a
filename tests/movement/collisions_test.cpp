// The collision test: hostile units block on any corner, friends on the
// leading corners by their own motion.
#include "movement_fixture.h"

namespace {

using Collisions = Movement;

// Where w stands, relative to u at (300, 300), so that the corners leading
// in u's facing lie in w's box (and for the diagonals only that corner).
struct place {
  int dx, dy;
};
place ahead_of(int facing) {
  if (facing == 0) return {0, 10};
  if (facing <= 3) return {-10, 10};
  if (facing == 4) return {-10, 0};
  if (facing <= 7) return {-10, -10};
  if (facing == 8) return {0, -10};
  if (facing <= 11) return {10, -10};
  if (facing == 12) return {10, 0};
  return {10, 10};
}

// The result of a friend walking with facing wf, from the rule table of u's
// facing uf.
int friendly_result(int uf, int wf) {
  auto in = [wf](int a, int b) { return wf >= a && wf <= b; };
  switch (uf) {
    case 0: return wf == 8 ? 101 : 99;
    case 4: return wf == 12 ? 101 : 99;
    case 8: return wf == 0 ? 101 : 99;
    case 12: return wf == 4 ? 101 : 99;
    default: break;
  }
  if (uf <= 3) return in(8, 12) ? 100 : 99;
  if (uf <= 7) return (wf == 0 || in(12, 15)) ? 100 : 99;
  if (uf <= 11) return in(0, 4) ? 100 : 99;
  return in(4, 8) ? 100 : 99;
}

TEST_F(Collisions, FriendsByFacingAndMotion) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  for (int uf = 0; uf < 16; ++uf) {
    const place p = ahead_of(uf);
    unit_record& w = unit_at_pixel(1, 0, 300 + p.dx, 300 + p.dy);
    u.facing = std::uint8_t(uf);
    for (int wf = -1; wf < 16; ++wf) {
      SCOPED_TRACE("u faces " + std::to_string(uf) +
                   (wf < 0 ? ", w stands" : ", w walks facing " + std::to_string(wf)));
      w.moving = wf < 0 ? 0 : 1;
      w.facing = std::uint8_t(wf < 0 ? 0 : wf);
      colliding_unit = 199;
      const int want = wf < 0 ? 101 : friendly_result(uf, wf);
      EXPECT_EQ(test_unit_collision(0), want);
      EXPECT_EQ(colliding_unit, want == 99 ? 199 : 1);
    }
  }
}

TEST_F(Collisions, AFriendThatWaitsIsInTheWayLikeOneStanding) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  unit_record& w = unit_at_pixel(1, 0, 310, 300);
  u.facing = 12;
  w.moving = 1;
  w.facing = 0;  // walking across: only a hold-up
  EXPECT_EQ(test_unit_collision(0), 99);
  w.wait_counter = 5;  // but it waits
  EXPECT_EQ(test_unit_collision(0), 101);
  EXPECT_EQ(colliding_unit, 1);
}

TEST_F(Collisions, OnlyTheLeadingCornersCountForFriends) {
  // w touches u's top-left corner only; u walks south: no collision.
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  unit_record& w = unit_at_pixel(1, 0, 290, 290);
  u.facing = 0;
  EXPECT_EQ(test_unit_collision(0), 0);
  u.facing = 6;  // north-west leads with that corner
  EXPECT_EQ(test_unit_collision(0), 101);
  w.side = 1;  // a hostile unit blocks on any corner
  u.facing = 0;
  EXPECT_EQ(test_unit_collision(0), 101);
  EXPECT_EQ(colliding_unit, 1);
}

TEST_F(Collisions, HostileUnitsOnEveryCorner) {
  const place corners[] = {{-10, -10}, {10, -10}, {-10, 10}, {10, 10}};
  for (const place& p : corners) {
    for (int facing : {0, 4, 8, 12, 2, 14}) {
      gen::build_map(W, H);
      unit_record& u = unit_at_pixel(0, 0, 300, 300);
      unit_at_pixel(60, 1, 300 + p.dx, 300 + p.dy);
      u.facing = std::uint8_t(facing);
      colliding_unit = 199;
      EXPECT_EQ(test_unit_collision(0), 101);
      EXPECT_EQ(colliding_unit, 60);
    }
  }
}

TEST_F(Collisions, TheBoxEndsBeforeX24) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  unit_record& w = unit_at_pixel(60, 1, 324, 300);  // u's right corners at x = 324: w.x <= 324
  u.facing = 12;
  EXPECT_EQ(test_unit_collision(0), 101);
  w.x = 276;  // w's box ends at 299: u's left corners (x = 300) lie outside
  EXPECT_EQ(test_unit_collision(0), 0);
  w.x = 277;
  EXPECT_EQ(test_unit_collision(0), 101);
  w.x = 300;
  w.y = 325;  // more than 25 pixels away on y: not looked at
  EXPECT_EQ(test_unit_collision(0), 0);
}

TEST_F(Collisions, WhoNeverCollides) {
  struct {
    const char* name;
    std::uint8_t u_sprite, w_sprite;
    void (*set)(unit_record&);
    int want;
  } cases[] = {
      {"a raccoon never runs into anyone", 23, 24, [](unit_record&) {}, 0},
      {"nobody runs into a raccoon", 24, 23, [](unit_record&) {}, 0},
      {"nobody runs into an eagle", 24, 22, [](unit_record&) {}, 0},
      {"an eagle runs into others", 22, 24, [](unit_record&) {}, 101},
      {"nor into a hidden unit", 24, 24, [](unit_record& w) { w.hidden = 1; }, 0},
      {"nor into one that is gone", 24, 24, [](unit_record& w) { w.status = 1; }, 0},
      {"nor into a body", 24, 24, [](unit_record& w) { w.status = 2; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = unit_at_pixel(0, 0, 300, 300, c.u_sprite);
    unit_record& w = unit_at_pixel(60, 1, 300, 310, c.w_sprite);
    c.set(w);
    u.facing = 0;
    EXPECT_EQ(test_unit_collision(0), c.want);
  }
}

TEST_F(Collisions, OnlyTheSlotsInUse) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  unit_at_pixel(60, 1, 300, 310);
  u.facing = 0;
  unit_count = 60;
  EXPECT_EQ(test_unit_collision(0), 0);
  unit_count = 500;  // a count past the table reads the table only
  EXPECT_EQ(test_unit_collision(0), 101);
  unit_count = 61;
}

}  // namespace
