// How far and where units see: the radius by type, time of day, torch and
// cave; the sector in front of each facing against a plain statement of
// the rules; the telescope's cones; the reveal of a right click.
#include <cmath>

#include "ai_fixture.h"

namespace {

using Sight = AiTest;

TEST_F(Sight, RadiusByTypeLightAndCave) {
  struct {
    const char* name;
    std::uint8_t sprite, side, variant, underground;
    bool torch;
    std::uint8_t status, stepped;
    int radius, radius_sq, stepped_after;
  } cases[] = {
      {"soldier", 24, 0, 0, 0, false, 0, 0, 10, 100, 0},
      {"Indian", 7, 1, 0, 0, false, 0, 0, 11, 121, 0},
      {"Indian woman", 13, 1, 0, 0, false, 0, 0, 11, 121, 0},
      {"bear", 19, 2, 0, 0, false, 0, 0, 5, 25, 0},
      {"rats", 34, 2, 0, 0, false, 0, 0, 5, 25, 0},
      {"wolf", 38, 2, 0, 0, false, 0, 0, 5, 25, 0},
      {"raccoon by day", 23, 2, 0, 0, false, 0, 0, 5, 36, 0},
      {"raccoon at night", 23, 2, 2, 0, false, 0, 0, 3, 9, 0},
      {"raccoon with a torch at night", 23, 2, 2, 0, true, 0, 0, 5, 36, 0},
      {"bat", 35, 2, 0, 0, false, 0, 0, 2, 4, 0},
      {"snake", 37, 2, 0, 0, false, 0, 0, 2, 4, 0},
      {"eagle", 22, 2, 0, 0, false, 0, 0, 10, 100, 0},
      {"soldier at night", 24, 0, 2, 0, false, 0, 0, 8, 64, 0},
      {"torch bearer at night", 24, 0, 2, 0, true, 0, 0, 10, 100, 0},
      {"soldier in snow", 24, 0, 1, 0, false, 0, 0, 10, 100, 0},
      {"enemy Indian in a cave", 7, 1, 0, 1, false, 0, 0, 9, 81, 0},
      {"party member in a cave", 24, 0, 0, 1, false, 0, 0, 2, 4, 0},
      {"torch bearer in a cave", 24, 0, 0, 1, true, 0, 0, 8, 64, 0},
      {"body", 24, 0, 0, 0, false, 2, 57, 5, 25, 56},
      {"body at night keeps losing light", 24, 0, 2, 0, false, 2, 57, 3, 9, 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = gen::add_unit(0, c.side, 10, 10, c.sprite);
    u.status = c.status;
    u.stepped = c.stepped;
    u.equip_bits = c.torch ? 0x200 : 0;
    terrain_variant = c.variant;
    underground = c.underground;
    set_sight_radius(0, 0);
    EXPECT_EQ(sight_scan.radius, c.radius);
    EXPECT_EQ(sight_scan.radius_sq, c.radius_sq);
    EXPECT_EQ(sight_scan.left, c.radius);
    EXPECT_EQ(sight_scan.down, c.radius);
    EXPECT_EQ(u.stepped, c.stepped_after);
  }
}

// What a unit standing at (cx, cy) with this facing sees, as the rules say
// it: the circle, 2 cells behind a cardinal facing, and on the diagonals
// and in between only what lies at most 3 cells past the line through it.
bool should_see(int facing, int r2, int r, int dx, int dy) {
  int left = r, right = r, up = r, down = r;
  if (facing == 0) up = 2;
  if (facing == 4) right = 2;
  if (facing == 8) down = 2;
  if (facing == 12) left = 2;
  if (dx < -left || dx > right || dy < -up || dy > down || dx * dx + dy * dy > r2) return false;
  if (facing >= 1 && facing <= 3) return dx - dy <= 3;
  if (facing >= 5 && facing <= 7) return dx + dy <= 3;
  if (facing >= 9 && facing <= 11) return dx - dy >= -3;
  if (facing >= 13) return dx + dy >= -3;
  return true;
}

TEST_F(Sight, SeenCellsFollowTheFacingOnOpenGroundAndInCorners) {
  const std::pair<int, int> places[] = {{20, 15}, {0, 0}, {W - 1, H - 1}, {0, H - 1}, {W - 1, 0}, {3, 27}};
  for (std::uint8_t sprite : {std::uint8_t(24), std::uint8_t(23)}) {
    const int r = sprite == 23 ? 5 : 10, r2 = sprite == 23 ? 36 : 100;
    for (int facing = 0; facing < 16; ++facing)
      for (const auto& [cx, cy] : places) {
        SCOPED_TRACE(::testing::Message()
                     << "sprite " << int(sprite) << " facing " << facing << " at " << cx << "," << cy);
        gen::build_map(W, H);
        unit_record& u = gen::add_unit(0, 0, cx, cy, sprite);
        u.facing = std::uint8_t(facing);
        look(0);
        std::set<std::pair<int, int>> expected;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x)
            if (should_see(facing, r2, r, x - cx, y - cy)) expected.insert({x, y});
        EXPECT_EQ(seen_cells(), expected);
      }
  }
}

TEST_F(Sight, TheRaccoonSeesFiveAcrossAndThreeDownByDay) {
  unit_record& raccoon = gen::add_unit(120, 2, 10, 10, 23);
  raccoon.facing = 0;
  look(120);
  EXPECT_TRUE(seen(15, 13));   // 25 + 9 = 34, inside 36
  EXPECT_FALSE(seen(16, 10));  // beyond the extent of 5
  EXPECT_FALSE(seen(15, 14));  // 25 + 16 = 41
  terrain_variant = 2;
  look(120);
  EXPECT_FALSE(seen(15, 13));
  EXPECT_TRUE(seen(13, 10));
}

TEST_F(Sight, TheSeenFlagNamesTheViewer) {
  gen::add_unit(7, 0, 10, 10);
  look(7);
  EXPECT_EQ(sight_owner_plane[cell(10, 12)], 8);  // slot + 1 in the high-colour program
}

TEST_F(Sight, AUnitJustMovedByAPassageLooksNowhere) {
  gen::add_unit(0, 0, 10, 10);
  unit_side_records[0].pending_skill = 32;
  look(0);
  EXPECT_TRUE(seen_cells().empty());
  EXPECT_EQ(called("scan_for_enemies(0)"), 1);
}

// The telescope user standing idle scans a cone 20 cells deep instead.
TEST_F(Sight, TelescopeCones) {
  gen::build_map(60, 50);
  constexpr int w = 60;
  auto telescope_at = [&](int x, int y, int facing) {
    gen::build_map(60, 50);
    unit_record& u = gen::add_unit(0, 0, x, y);
    u.skill_active[7] = 1;
    u.facing = std::uint8_t(facing);
    std::memset(occupancy_plane, 0, 60 * 50);
    std::memset(sight_owner_plane, 0, 60 * 50);
    scan_for_enemies(0);
    return [](int cx, int cy) { return sight_owner_plane[cy * w + cx] != 0; };
  };
  // South-east: the quadrant within 20 cells, from one cell behind.
  auto se = telescope_at(10, 10, 14);
  EXPECT_TRUE(se(30, 10));   // (20, 0): 400
  EXPECT_FALSE(se(30, 11));  // (20, 1): 401
  EXPECT_TRUE(se(9, 9));     // one behind on both axes
  EXPECT_FALSE(se(8, 10));
  EXPECT_TRUE(se(10, 30));
  // South: the first row (one above) is empty; row k covers x - k .. x + k - 1.
  auto south = telescope_at(30, 10, 0);
  EXPECT_FALSE(south(30, 9));
  EXPECT_TRUE(south(29, 10));
  EXPECT_TRUE(south(30, 10));
  EXPECT_FALSE(south(31, 10));
  EXPECT_TRUE(south(10, 29));
  EXPECT_TRUE(south(49, 29));
  EXPECT_FALSE(south(50, 29));
  EXPECT_FALSE(south(30, 30));
  // An odd facing snaps to the cardinal one first: 13 looks east.
  auto east = telescope_at(10, 25, 13);
  EXPECT_EQ(unit_table[0].facing, 12);
  EXPECT_TRUE(east(29, 25));
  EXPECT_FALSE(east(30, 25));
  // A unit in the last row looking north, or in the last columns looking
  // west, still sees its cone: the rows and columns beyond the map are
  // passed over, not the end of the scan.
  auto north = telescope_at(30, 49, 8);
  EXPECT_TRUE(north(30, 40));
  auto west = telescope_at(59, 20, 4);
  EXPECT_TRUE(west(50, 20));
  EXPECT_FALSE(west(59, 20));  // the last column is never looked at
  auto north_west = telescope_at(58, 49, 6);
  EXPECT_TRUE(north_west(50, 40));
}

TEST_F(Sight, TheTelescopeWaitsForAnIdleUnitOnTheSurface) {
  struct {
    const char* name;
    void (*change)(unit_record&);
  } cases[] = {
      {"walking", [](unit_record& u) { u.moving = 1; }},
      {"busy", [](unit_record& u) { u.action = 3; }},
      {"picking up", [](unit_record& u) { u.order_code = 6; }},
      {"underground", [](unit_record&) { underground = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    underground = 0;
    unit_record& u = gen::add_unit(0, 0, 10, 10);
    u.skill_active[7] = 1;
    u.facing = 0;
    c.change(u);
    look(0);
    EXPECT_TRUE(seen(10, 8));  // two rows behind: the ordinary sector
  }
}

TEST_F(Sight, RevealAroundUnitExploresBuildingsWithoutOwnPeople) {
  gen::fill_region(12, 10, 14, 12, 3);
  gen::fill_region(6, 10, 8, 12, 200);  // a region byte past the table counts as none
  std::memset(visibility_plane, 0, std::size_t(W * H));
  gen::add_unit(0, 0, 10, 10).facing = 0;
  clear_seen();
  reveal_around_unit(0);
  EXPECT_TRUE(seen(10, 11));
  EXPECT_EQ(visibility_plane[cell(10, 11)], 70);
  EXPECT_FALSE(seen(13, 11));  // nobody of ours inside: explored but unseen
  EXPECT_EQ(visibility_plane[cell(13, 11)], 70);
  EXPECT_TRUE(seen(7, 11));
  occupied_regions[3] = 1;
  clear_seen();
  reveal_around_unit(0);
  EXPECT_TRUE(seen(13, 11));
  EXPECT_EQ(called("reveal_around_unit(0)"), 2);
}

}  // namespace
