// The map panel: the scrolling part's bounds, the cell under the pointer,
// the terrain picture and the view's rectangle, the view moved and the
// party sent from the panel, the start positions of a network game and
// message 131, and maps swapped under an open panel.
#include "panels_fixture.h"

#include <algorithm>
#include <cstring>

#include "app/debug_switches.h"
#include "app/main_windows.h"
#include "missions/tutorial_state.h"
#include "net/game_dispatch.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/faults.h"
#include "resources/string_table.h"
#include "tools/levels/map_builder.h"
#include "ui/game_input.h"
#include "ui/map_panel.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/start_positions.h"
#include "view/map_blitters.h"
#include "view/map_panel_refresh.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class MapPanel : public PanelsProgram {
 protected:
  void TearDown() override {
    net_whole_map_option = 0;
    tutorial_mode = 0;
    developer_invulnerable = 0;
    scrolling_map_option = 1;
    PanelsProgram::TearDown();
  }
  // A fresh map of w x h grass cells under a reopened panel.
  static void map_of(int w, int h, bool scrolling = true) {
    gen::build_map(w, h);
    scrolling_map_option = scrolling ? 1 : 0;
    // Left of the right edge, so that a large map stays on the desktop.
    if (window_exists(2)) close_floating_window(2, 1);
    window_positions[2] = {200, 100};
    open_map_panel();
    ASSERT_TRUE(window_exists(2));
  }
  static std::uint16_t tile_pixel16(int tile, int row) {
    const std::size_t at = std::size_t(tile) * tile16_frame_bytes + std::size_t(row * 25) * 2;
    return std::uint16_t(ground_tiles[at] | (ground_tiles[at + 1] << 8));
  }
  static std::uint16_t save_pixel(int window, int x, int y) {
    return window_save_bits(
        window)[std::size_t(y + caption_height) * std::size_t(surface_width(window)) + std::size_t(x)];
  }
};

TEST(MapPanelPart, BoundsOfTheScrollingPart) {
  struct Case {
    int map, view_first, view_cells;
    int first, last, offset;
  } cases[] = {
      {100, 70, 32, 28, 99, 0},                             // near the right edge the part keeps its width
      {100, 0, 32, 1, 72, 0},                               // never before column 1
      {100, 40, 32, 20, 91, 0},    {60, 10, 32, 1, 59, 6},  // a narrow map is centred
      {72, 30, 32, 0, 71, 0},                               // exactly 72: the part moves back to column 0
      {200, 168, 32, 128, 199, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    gen::build_map(c.map, c.map);
    scrolling_map_option = 1;
    scroll_x = scroll_y = c.view_first;
    view_cols = view_rows = c.view_cells;
    update_minimap_window();
    EXPECT_EQ(minimap_first_col, c.first);
    EXPECT_EQ(minimap_last_col, c.last);
    EXPECT_EQ(minimap_offset_x, c.offset);
    EXPECT_EQ(minimap_first_row, c.first);
    EXPECT_EQ(minimap_offset_y, c.offset);
  }
}

TEST_F(MapPanel, TheCellUnderThePointer) {
  // The whole map: cell (x, y) at (2x, 18 + 2y); the outer ring is wood.
  map_of(50, 40, false);
  struct Case {
    int x, y;
    std::int64_t cell;
  } whole[] = {
      {10, 10, -1},                                                     // caption
      {0, 18, -1},       {1, 19, -1},                                   // cell (0, 0): wood
      {2, 20, 50 + 1},   {3, 21, 50 + 1}, {96, 18 + 76, 38 * 50 + 48},  // the last cell drawn
      {98, 18 + 76, -1},                                                // column 49: wood
      {96, 18 + 78, -1},                                                // row 39: wood
      {-1, 30, -1},
  };
  for (const Case& c : whole) EXPECT_EQ(minimap_cell_at(c.x, c.y), c.cell) << c.x << "," << c.y;
  // A small map in the scrolling form is centred: (72 - 60) / 2 = 6 cells.
  map_of(60, 60, true);
  ASSERT_EQ(minimap_offset_x, 6);
  struct Case small[] = {
      {13, 18 + 14, -1},      // left of the picture
      {14, 18 + 14, 60 + 1},  // cell (1, 1)
      {14 + 2 * 57, 18 + 14 + 2 * 57, 58 * 60 + 58},
      {14 + 2 * 58, 18 + 14, -1},  // column 59: wood
  };
  for (const Case& c : small) EXPECT_EQ(minimap_cell_at(c.x, c.y), c.cell) << c.x << "," << c.y;
  // A large map: the part starts at its first column.
  map_of(150, 100, true);
  scroll_x = 100;
  scroll_y = 50;
  update_minimap_window();
  EXPECT_EQ(minimap_cell_at(2, 20), std::int64_t(minimap_first_row) * 150 + minimap_first_col);
  EXPECT_EQ(minimap_cell_at(1, 20), -1);
  EXPECT_EQ(minimap_cell_at(143, 161), std::int64_t(minimap_first_row + 70) * 150 + minimap_first_col + 70);
}

TEST_F(MapPanel, TerrainFromRowsTwelveToFifteenOfColumnZero) {
  map_of(40, 30, false);
  gen::set_tile(5, 6, 852);
  gen::set_tile(6, 6, 1600);  // past the tile set's codes: tile 0
  redraw_floating_window(2, 1);
  const int x = 10, y = 12;
  EXPECT_EQ(pixel(2, x, y), tile_pixel16(852, 12));
  EXPECT_EQ(pixel(2, x + 1, y), tile_pixel16(852, 13));
  EXPECT_EQ(pixel(2, x, y + 1), tile_pixel16(852, 14));
  EXPECT_EQ(pixel(2, x + 1, y + 1), tile_pixel16(852, 15));
  // The four pixels differ, so each went to its own place.
  EXPECT_NE(tile_pixel16(852, 12), tile_pixel16(852, 13));
  EXPECT_NE(tile_pixel16(852, 14), tile_pixel16(852, 15));
  EXPECT_EQ(pixel(2, 12, 12), tile_pixel16(0, 12));
  EXPECT_EQ(pixel(2, 13, 13), tile_pixel16(0, 15));
  // The outer ring keeps the wood, and the save copy holds the clean map.
  const std::vector<std::uint8_t> wood = gen::panel_picture("vgk/wood_bck.vgk");
  EXPECT_EQ(pixel(2, 0, 0), colour_table[wood[0]]);
  EXPECT_EQ(pixel(2, 79, 59), colour_table[wood[59 * 400 + 79]]);
  EXPECT_EQ(save_pixel(2, x, y), tile_pixel16(852, 12));
}

TEST_F(MapPanel, TheViewsRectangleWholeAndScrolling) {
  const std::uint16_t white = 0x7FFF;
  map_of(100, 80, false);
  scroll_x = 10;
  scroll_y = 5;
  redraw_floating_window(2, 1);
  EXPECT_EQ(pixel(2, 20, 10), white);
  EXPECT_EQ(pixel(2, 20 + 2 * view_cols - 1, 10 + 2 * view_rows - 1), white);
  EXPECT_NE(pixel(2, 21, 11), white);
  // The scrolling form adds the centring offsets: a 60-wide map moves it by 6.
  map_of(60, 60, true);
  scroll_x = 3;
  scroll_y = 2;
  redraw_floating_window(2, 1);
  EXPECT_EQ(pixel(2, 2 * (3 + 6), 2 * (2 + 6)), white);
}

TEST_F(MapPanel, RightDragMovesTheViewClampedLeftClickSendsTheParty) {
  map_of(100, 80, false);
  const int cols = view_cols, rows = view_rows;
  // Right button down, a move, and up over cell (50, 40): the view centres
  // there.
  press_in(2, 40, 18 + 40, true);
  move_in(2, 60, 18 + 60);
  EXPECT_EQ(scroll_x, 30 - cols / 2 < 1 ? 1 : 30 - cols / 2);
  release_in(2, 100, 18 + 80, true);
  EXPECT_EQ(scroll_x, 50 - cols / 2);
  EXPECT_EQ(scroll_y, std::min(40 - rows / 2, 80 - rows - 1));
  EXPECT_EQ(called("update_pointer_context(2)") >= 2, true);
  // Near the far corner the view stops at the map's size less the view.
  click_in(2, 196, 18 + 156, true);
  EXPECT_EQ(scroll_x, 100 - cols - 1);
  EXPECT_EQ(scroll_y, 80 - rows - 1);
  // Over the wood nothing moves.
  click_in(2, 0, 18, true);
  EXPECT_EQ(scroll_x, 100 - cols - 1);
  // The tutorial's opened columns are the map's width.
  tutorial_mode = 1;
  tutorial_map_width = cols + 10;
  click_in(2, 2 * (cols / 2 + 3), 18 + 20, true);
  EXPECT_EQ(scroll_x, 3);
  click_in(2, 2 * (cols + 8), 18 + 20, true);
  EXPECT_EQ(scroll_x, tutorial_map_width - cols - 1);
  tutorial_mode = 0;
  // A narrower map than the view: the lower bound 1 is taken last.
  map_of(20, 20, false);
  click_in(2, 20, 18 + 20, true);
  EXPECT_EQ(scroll_x, 1);
  EXPECT_EQ(scroll_y, 1);

  // The left click sends the selection to the cell.
  map_of(100, 80, false);
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  u.morale = 100;  // no rout of its own
  select_unit(0);
  ASSERT_EQ(u.selected, 1);
  click_in(2, 2 * 20, 18 + 2 * 15);
  EXPECT_EQ(pointer_cell, 15 * 100 + 20);
  EXPECT_EQ(u.target_cell, 15 * 100 + 20);
}

TEST_F(MapPanel, TitlesAndAFailedBackgroundBlock) {
  EXPECT_STREQ(floating_windows[2].title.data(), "PLAN");
  tutorial_mode = 1;
  tutorial_map_width = 47;
  reopen(2, open_map_panel);
  EXPECT_STREQ(floating_windows[2].title.data(), "CARTE");
  tutorial_mode = 0;
  developer_invulnerable = 1;
  reopen(2, open_map_panel);
  EXPECT_STREQ(floating_windows[2].title.data(), ("CARTE " + std::to_string(level_number) + " I").c_str());
  developer_invulnerable = 0;
  // Without the background's block the paint goes on: the terrain is drawn.
  map_of(40, 30, false);
  plat::headless_clear_box_log();
  plat::fault_set(plat::Fault::global_alloc, 0, 1);
  gen::set_tile(5, 6, 852);
  redraw_floating_window(2, 1);
  plat::fault_clear_all();
  ASSERT_FALSE(plat::headless_box_log().empty());
  EXPECT_EQ(plat::headless_box_log().back().caption, "GMA Err");
  EXPECT_EQ(plat::headless_box_log().back().text, "0");
  EXPECT_EQ(pixel(2, 10, 12), tile_pixel16(852, 12));
}

TEST_F(MapPanel, AMapSwappedUnderTheOpenPanel) {
  // Each paint draws within window 2's surface, whatever map it meets.
  map_of(60, 60, true);
  gen::build_map(200, 154);
  redraw_floating_window(2, 1);
  refresh_map_panel(0);
  map_of(60, 60, false);
  gen::build_map(250, 250);
  redraw_floating_window(2, 1);
  refresh_map_panel(0);
  // A map wider than the wood: at most its 400 x 400 pixels.
  map_of(250, 180, false);
  EXPECT_TRUE(window_exists(2));
}

TEST_F(MapPanel, StartPositionsAreChosenCheckedAndSent) {
  gen::build_map(100, 100);
  network_mode = 2;
  net_whole_map_option = 1;
  reopen(2, open_map_panel);
  screen_mode = 15;  // the shop, where the players place their bases
  ASSERT_TRUE(start_position_choice_on());
  // A start whose block of the group's units is blocked is refused with 20207.
  network_start_table[std::size_t(own_player_slot())] = {};
  network_start_table[std::size_t(own_player_slot())].claims[0] = 1;
  gen::set_tile(32, 40, gen::wall_tile);  // the first unit's place from (30, 40)
  current_message_kind = -1;
  click_in(2, 2 * 30, 18 + 2 * 40);
  std::string shown = message_text;  // wrapped in place with "~"
  std::replace(shown.begin(), shown.end(), '~', ' ');
  EXPECT_EQ(shown, res::find_string(20207));
  EXPECT_EQ(std::strcmp(message_title, res::find_string(20205)), 0);
  EXPECT_EQ(network_start_table[std::size_t(own_player_slot())].column, 30);
  EXPECT_EQ(network_start_table[std::size_t(own_player_slot())].row, 40);
  EXPECT_TRUE(window_exists(2));
  EXPECT_TRUE(sent().empty());
  screen_mode = GAME_SCREEN;

  // The too-close rule: another owned slot's start within 6 cells both ways.
  slot_owner_table = {0, 1, SLOT_FREE, SLOT_FREE};
  network_start_table[1].column = 50;
  network_start_table[1].row = 50;
  network_start_table[2].column = 10;  // no owner: never counts
  network_start_table[2].row = 10;
  struct Case {
    int column, row;
    bool close;
  } cases[] = {{56, 56, true}, {44, 44, true}, {57, 50, false}, {50, 43, false}, {10, 10, false}};
  for (const Case& c : cases) EXPECT_EQ(start_too_close(0, c.column, c.row), c.close) << c.column << "," << c.row;
  EXPECT_FALSE(start_too_close(1, 50, 50));  // a slot's own start
}

TEST_F(MapPanel, MessageStartPositionFromTheSendersSlotOnly) {
  gen::build_map(100, 100);
  machine_table[1].slot = 2;
  network_start_table[2] = {};
  auto receive = [](std::uint32_t sender, std::vector<std::uint8_t> payload) {
    game_message_header h;
    h.type = 131;
    h.sender = sender;
    h.length = std::uint32_t(payload.size());
    dispatch_game_message(h, payload.data());
  };
  receive(1, {2, 0, 30, 0, 40, 0});
  EXPECT_EQ(network_start_table[2].column, 30);
  EXPECT_EQ(network_start_table[2].row, 40);
  EXPECT_EQ(level_start_cells[2], 40 * 100 + 30);
  struct Hostile {
    const char* name;
    std::uint32_t sender;
    std::vector<std::uint8_t> payload;
  } hostile[] = {
      {"short", 1, {2, 0, 31, 0, 41}},
      {"long", 1, {2, 0, 31, 0, 41, 0, 0, 0}},
      {"another slot", 1, {3, 0, 31, 0, 41, 0}},
      {"slot -2", 1, {0xFE, 0xFF, 31, 0, 41, 0}},
      {"slot 4", 1, {4, 0, 31, 0, 41, 0}},
      {"column off the map", 1, {2, 0, 100, 0, 41, 0}},
      {"row off the map", 1, {2, 0, 31, 0, 0xFF, 0xFF}},
      {"a sender past the table", 9, {2, 0, 31, 0, 41, 0}},
  };
  for (const Hostile& h : hostile) {
    receive(h.sender, h.payload);
    EXPECT_EQ(network_start_table[2].column, 30) << h.name;
    EXPECT_EQ(network_start_table[2].row, 40) << h.name;
    EXPECT_EQ(level_start_cells[2], 40 * 100 + 30) << h.name;
  }
}

}  // namespace
