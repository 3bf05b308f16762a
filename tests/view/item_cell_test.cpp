// An item taken from the ground or laid on it shows in the view at once, in
// either program (this file is built for both), on the skills level: the
// cell's picture in the window is the one a full redraw gives, right after
// the change and after the frames that follow it.
#include <cstring>
#include <string>
#include <vector>

#include "app/main_windows.h"
#include "platform/surface.h"
#include "program_fixture.h"
#include "tools/gen.h"
#include "ui/character_window.h"
#include "ui/panel_openers.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

constexpr int coin = 5, shovel = 13;

class ItemCell : public GameProgram {
 protected:
  void SetUp() override {
    start("16 0");
    run_for(500);  // the party's sight is reckoned
  }

  // The window's picture of a map cell in the view, as 0xRRGGBB pixels.
  static std::vector<std::uint32_t> shown(std::int32_t cell) {
    const int x = (cell % map_width - scroll_x) * 25, y = (cell / map_width - scroll_y) * 25;
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    std::vector<std::uint32_t> out(625);
    if (s == nullptr) return out;
    for (int r = 0; r < 25; ++r) plat::display_row_to_rgb(*s, x, y + r, 25, &out[std::size_t(r) * 25]);
    return out;
  }
  // The cell's picture after a full redraw of the view.
  static std::vector<std::uint32_t> redrawn(std::int32_t cell) {
    redraw_game_view(1);
    return shown(cell);
  }
  // A few frames of play, the cell marked as a unit walking over it marks it.
  static void play_over(std::int32_t cell) {
    mark_cell_for_redraw(cell);
    run_for(300);
  }
  // A grass cell in sight and in the view, no unit on it, dx, dy cells from
  // the leader.
  static std::int32_t open_cell(int dx, int dy) {
    const unit_record& leader = unit_table[0];
    const std::int32_t cell = leader.cell + dy * map_width + dx;
    EXPECT_EQ(occupancy_plane[cell], 0);
    EXPECT_NE(sight_owner_plane[cell], 0);
    EXPECT_EQ(visibility_plane[cell], 70);
    EXPECT_EQ(item_plane[cell], 0);
    const int col = cell % map_width - scroll_x, row = cell / map_width - scroll_y;
    EXPECT_TRUE(col >= 0 && row >= 0 && col < view_cols && row < view_rows);
    return cell;
  }
};

TEST_F(ItemCell, ACoinTakenLeavesTheGroundAtOnce) {
  const std::int32_t cell = open_cell(4, -3);
  const std::vector<std::uint32_t> ground = redrawn(cell);
  item_plane[cell] = coin;
  const std::vector<std::uint32_t> with_coin = redrawn(cell);
  ASSERT_NE(with_coin, ground);
  EXPECT_EQ(take_item_from_tile(cell, 0), coin);
  EXPECT_EQ(shown(cell), ground);
  play_over(cell);
  EXPECT_EQ(shown(cell), ground);
}

// On open ground, under the foreground of a tree and on a building's floor
// under its lifted roof, where a party member stands inside.
TEST_F(ItemCell, AnItemLaidDownShowsAtOnce) {
  int tree_part = 0;  // a foreground tile one can walk on
  for (int t = 266; t <= 426 && tree_part == 0; ++t)
    if ((tile_ground_types[std::size_t(t)] & 1) == 0) tree_part = t;
  ASSERT_NE(tree_part, 0);
  int roof = 0;
  for (int t = 427; t <= 629 && roof == 0; ++t)
    if ((tile_ground_types[std::size_t(t)] & 1) == 0) roof = t;
  ASSERT_NE(roof, 0);
  const std::int32_t grass = open_cell(4, -3), under_tree = open_cell(-3, -3), floor = open_cell(5, 0);
  tile_plane[under_tree] = std::uint16_t(tree_part);
  // Member 0 steps into the building of region 5 beside the floor cell.
  unit_record& inside = unit_table[0];
  const std::int32_t beside = floor - 1;
  for (std::int32_t c : {floor, beside}) {
    tile_plane[c] = std::uint16_t(roof);
    region_plane[c] = 5;
  }
  ASSERT_EQ(occupancy_plane[beside], 0);
  occupancy_plane[inside.cell] = 0;
  inside.x = inside.dest_x = beside % map_width * 25;
  inside.y = inside.dest_y = beside / map_width * 25;
  inside.cell = beside;
  occupancy_plane[beside] = 1;
  inside.building = 5;
  struct {
    const char* name;
    std::int32_t cell;
  } cases[] = {{"grass", grass}, {"under a tree", under_tree}, {"on a floor", floor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint32_t> before = redrawn(c.cell);
    ASSERT_TRUE(place_ground_item(shovel, c.cell, 0, 0));
    const std::vector<std::uint32_t> now = shown(c.cell);
    EXPECT_NE(now, before);
    play_over(c.cell);
    EXPECT_EQ(shown(c.cell), now);
    EXPECT_EQ(redrawn(c.cell), now);
  }
}

// With the character sheet open the game is paused and the view greyed: a
// coin laid down from it shows greyed, and the character whose feet it lies
// at stays in the picture.
TEST_F(ItemCell, ACoinLaidDownInThePausedViewShowsGreyed) {
  const std::int32_t open = open_cell(4, -3), feet = unit_table[0].cell;
  character_window_unit = 0;
  open_character_window();
  ASSERT_NE(game_paused, 0);
  const std::vector<std::uint32_t> standing = shown(feet);
  ASSERT_TRUE(place_ground_item(coin, open, 0, 0));
  ASSERT_TRUE(place_ground_item(coin, feet, 0, 0));
  const std::vector<std::uint32_t> coin_greyed = shown(open), at_feet = shown(feet);
  EXPECT_NE(at_feet, coin_greyed);  // the character was not wiped out
  EXPECT_NE(at_feet, standing);     // nor was the coin hidden
  run_for(300);
  // The paused full redraw greys the ground without the units.
  EXPECT_EQ(redrawn(open), coin_greyed);
}

}  // namespace
