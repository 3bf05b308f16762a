// The hut of level 4 blowing up, by pixels: each frame of the explosion file
// is swapped into the hut floor and terrain sheets, the burnt building is
// drawn with it, and the sheets are put back after the frame (kept in the
// tutorial, whose level reloads them).
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/surfaces.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "missions/demolition.h"
#include "program_fixture.h"
#include "tools/levels/french_levels.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/game_options.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

constexpr int frame_tiles = 49;  // a frame of the hut's explosion file
constexpr int first_floor_tile = 34;

class DemolitionFrames : public GameProgram {
 protected:
  void SetUp() override { start("4 0"); }
  void TearDown() override {
    tutorial_mode = 0;
    GameProgram::TearDown();
  }
  // Tile t of frame k of the hut's explosion file.
  static std::vector<std::uint8_t> explosion_tile(int k, int t) {
    const std::vector<std::uint8_t> file = game_folder_->read("16bitvgk/hutexp.vgk");
    const std::size_t at = (std::size_t(k) * frame_tiles + std::size_t(t)) * tile_frame_bytes;
    if (file.size() < at + tile_frame_bytes) return {};
    return {file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + tile_frame_bytes)};
  }
  // The 25 x 25 pixels the back buffer holds at a view cell.
  static std::vector<std::uint8_t> drawn_cell(int col, int row) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const std::uint16_t p =
            back_buffer[std::size_t(row * 25 + y) * std::size_t(surface_pitch) + std::size_t(col * 25 + x)];
        out.push_back(std::uint8_t(p & 255));
        out.push_back(std::uint8_t(p >> 8));
      }
    return out;
  }
  // Tile t of frame k of an explosion file of `tiles` tiles a frame.
  static std::vector<std::uint8_t> frame_tile(const char* path, int tiles, int k, int t) {
    const std::vector<std::uint8_t> file = game_folder_->read(path);
    const std::size_t at = (std::size_t(k) * std::size_t(tiles) + std::size_t(t)) * tile_frame_bytes;
    if (t < 0 || t >= tiles || file.size() < at + tile_frame_bytes) return {};
    return {file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + tile_frame_bytes)};
  }
  // The view on the rectangle's top-left corner, the whole map seen.
  static void look_at(int x, int y) {
    fog_of_war_mode = 1;
    for (std::int32_t i = 0; i < map_cell_count; ++i) visibility_plane[i] = 70;
    scroll_x = x - 1;
    scroll_y = y - 1;
    game_paused = 0;
  }
  // A cell of the charge's building drawn with the floor tile that the
  // explosion's first tile replaces, seen and in view at (2, 2).
  std::int32_t prepare_hut_cell() {
    EXPECT_GE(powder_charge_cell, 0);
    std::int32_t c = -1;
    for (std::int32_t i = 0; i < map_cell_count && c < 0; ++i)
      if (region_plane[i] == demolition_building && i != powder_charge_cell) c = i;
    EXPECT_GE(c, 0);
    if (c < 0) return c;
    tile_plane[c] = std::uint16_t(427 + first_floor_tile);
    visibility_plane[c] = 70;
    scroll_x = c % map_width - 2;
    scroll_y = c / map_width - 2;
    game_paused = 0;
    return c;
  }
};

TEST_F(DemolitionFrames, EachFrameIsDrawnFromTheSwappedSheetsThenTheSheetsArePutBack) {
  ASSERT_GE(prepare_hut_cell(), 0);
  const std::vector<std::uint8_t> floor = interior_tiles, terrain = ground_tiles;
  for (int countdown : {17, 10, 1}) {
    SCOPED_TRACE(countdown);
    demolition_countdown = std::uint8_t(countdown + 1);  // the step counts down first
    run_demolition_event();
    ASSERT_EQ(demolition_countdown, countdown);
    const std::vector<std::uint8_t> fire = explosion_tile(17 - countdown, 0);
    ASSERT_FALSE(fire.empty());
    EXPECT_EQ(drawn_cell(2, 2), fire);
    EXPECT_TRUE(interior_tiles == floor);
    EXPECT_TRUE(ground_tiles == terrain);
  }
}

TEST_F(DemolitionFrames, TheTutorialKeepsTheLastFrameInItsSheets) {
  ASSERT_GE(prepare_hut_cell(), 0);
  tutorial_mode = 1;
  demolition_countdown = 6;
  run_demolition_event();
  const std::vector<std::uint8_t> fire = explosion_tile(17 - 5, 0);
  ASSERT_FALSE(fire.empty());
  const std::size_t at = std::size_t(first_floor_tile) * tile_frame_bytes;
  ASSERT_GE(interior_tiles.size(), at + tile_frame_bytes);
  EXPECT_TRUE(std::equal(fire.begin(), fire.end(), interior_tiles.begin() + std::ptrdiff_t(at)));
  EXPECT_EQ(drawn_cell(2, 2), fire);
}

// The buildings the generated levels blow up, as their files hold them:
// every cell of the charge's hut is drawn with the explosion's frame, and
// on level 22 the fort's palisade burns.
TEST_F(DemolitionFrames, TheGeneratedBuildingsThatBlowUpShowTheBlast) {
  static constexpr struct {
    const char* line;
    const char* file;
    int tiles, first_floor;
  } huts[] = {{"9 0", "16bitvgk/hutexp.vgk", 49, 34}, {"24 1", "16bitvgk/hutexp2.vgk", 30, 84}};
  for (const auto& h : huts) {
    SCOPED_TRACE(h.line);
    stop_in_process_program();
    start(h.line);
    ASSERT_GT(demolition_building, 0);
    int x0 = map_width, y0 = map_height, cells = 0;
    for (std::int32_t i = 0; i < map_cell_count; ++i)
      if (region_plane[i] == demolition_building) {
        x0 = std::min(x0, int(i % map_width));
        y0 = std::min(y0, int(i / map_width));
      }
    look_at(x0, y0);
    demolition_countdown = 11;
    run_demolition_event();
    for (std::int32_t i = 0; i < map_cell_count; ++i) {
      if (region_plane[i] != demolition_building) continue;
      ++cells;
      const std::vector<std::uint8_t> fire = frame_tile(h.file, h.tiles, 17 - 10, tile_plane[i] - 427 - h.first_floor);
      ASSERT_FALSE(fire.empty()) << "tile " << tile_plane[i];
      EXPECT_EQ(drawn_cell(i % map_width - scroll_x, i / map_width - scroll_y), fire) << i;
    }
    EXPECT_GE(cells, 4);
  }
  stop_in_process_program();
  start("22 1");
  constexpr int fort_x0 = 37, fort_y0 = 33, fort_x1 = 53;
  look_at(fort_x0, fort_y0);
  arm_level_demolition();
  demolition_countdown = 8;
  run_demolition_event();
  for (int x = fort_x0; x <= fort_x1; ++x) {
    const int tile = tile_plane[fort_y0 * map_width + x];
    const std::vector<std::uint8_t> fire = frame_tile("16bitvgk/fort/top.vgk", 15, 14 - 7, tile - 669);
    ASSERT_FALSE(fire.empty()) << "tile " << tile;
    EXPECT_EQ(drawn_cell(x - scroll_x, fort_y0 - scroll_y), fire) << x;
  }
}

// Level 22: the barrels of the fuse that leads the fire to the fort, drawn
// on their cells before, have burnt away with the fort when it blows up:
// each cell shows its bare ground at once. Powder lying apart from the fuse
// (a barrel a player dropped, one the level laid elsewhere) is left.
TEST_F(DemolitionFrames, TheFortsBlastBurnsTheFuseThatLitIt) {
  stop_in_process_program();
  start("22 1");
  constexpr int y = gen::level22_fuse_y;
  const std::int32_t dropped = (y - 3) * map_width + gen::level22_fuse_x0 + 2;
  const std::int32_t laid = (y + 2) * map_width + gen::level22_fuse_x0 - 2;
  ASSERT_EQ(item_plane[dropped], 0);
  ASSERT_EQ(item_plane[laid], 0);
  item_plane[dropped] = 41;
  item_plane[laid] = 41 + 128;
  look_at(gen::level22_fuse_x0, y);
  redraw_game_view(1);
  const auto ground = [](int x) {
    const std::size_t at = std::size_t(tile_plane[y * map_width + x]) * tile_frame_bytes;
    return std::vector<std::uint8_t>(ground_tiles.begin() + std::ptrdiff_t(at),
                                     ground_tiles.begin() + std::ptrdiff_t(at + tile_frame_bytes));
  };
  for (int x = gen::level22_fuse_x0; x <= gen::level22_fuse_x1; ++x)
    EXPECT_NE(drawn_cell(x - scroll_x, y - scroll_y), ground(x)) << x << ": no barrel";
  arm_level_demolition();
  demolition_countdown = 15;
  run_demolition_event();  // the blast
  for (int x = gen::level22_fuse_x0; x <= gen::level22_fuse_x1; ++x) {
    EXPECT_EQ(item_plane[y * map_width + x], 0) << x;
    EXPECT_EQ(drawn_cell(x - scroll_x, y - scroll_y), ground(x)) << x;
  }
  EXPECT_EQ(item_plane[dropped], 41);
  EXPECT_EQ(item_plane[laid], 41 + 128);
}

}  // namespace
