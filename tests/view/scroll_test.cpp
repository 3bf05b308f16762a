// Scrolling the view: the edge bands, the keys, the throttle, the limits and
// the one-cell redraws at each zoom, on a 100 x 60 map whose ground tiles
// all differ, seen through a memory section standing in for the window.
#include <vector>

#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "missions/tutorial_state.h"
#include "net/message_transport.h"
#include "platform/messages.h"
#include "platform/wm_internal.h"
#include "view/view_scrolling.h"
#include "view_fixture.h"
#include "world/settings.h"

namespace {

class Scroll : public MapView {
 protected:
  static constexpr int MW = 100, MH = 60;

  void SetUp() override {
    MapView::SetUp();
    // A view of whole cells: 30 x 20 at zoom 25.
    view_client_width = 750 + 38;
    view_client_height = 500 + 34;
    make_map(MW, MH);
    for (int y = 0; y < MH; ++y)
      for (int x = 0; x < MW; ++x) tile_plane[y * MW + x] = std::uint16_t(1 + (x * 7 + y * 13) % 250);
    scroll_x = 10;
    scroll_y = 10;
    compute_view_extent();
    frame_client_rect = {0, 0, 1024, 768};
    scroll_speed_step = 0;
    edge_scroll_band = 10;
    tutorial_mode = 0;
    route_drawing_mode = 0;
    open_window_count = 0;
    scroll_direction = 0;
    edge_scroll_active = scroll_requested = key_scroll_active = scroll_cursor_code = 0;
    idle_scroll_count = 0;
    animation_enabled = 1;
    app_active = 1;
    // The throttle's counter is never reset: bring it to 0 at limit 0.
    scroll_throttle(0);
  }
  void TearDown() override {
    stop_receive_timer();
    network_mode = 0;
    tutorial_mode = 0;
    scroll_direction = 0;
    view_client_width = 800;
    view_client_height = 600;
    MapView::TearDown();
  }

  void pointer_at(int x, int y) {
    scroll_pointer_x = x;
    scroll_pointer_y = y;
    update_edge_scroll();
  }
  // The window shows the back buffer over the whole view.
  bool window_is_back_buffer() const {
    for (int y = 0; y < view_height; ++y)
      for (int x = 0; x < view_width; ++x)
        if (screen.at(x, y) != back(x, y)) return false;
    return true;
  }
  std::vector<std::uint16_t> screen_copy() const { return {screen.bits, screen.bits + 1024 * 768}; }
  std::vector<std::uint16_t> back_copy() const { return {back_buffer, back_buffer + buffer_pixels}; }
  // The ground tile of map cell (col, row) at view pixel (x, y) of the back buffer.
  bool ground_at(int col, int row, int x, int y) const {
    const int code = tile_plane[row * MW + col];
    for (int py = 0; py < 25; py += 6)
      for (int px = 0; px < 25; px += 6)
        if (back(x + px, y + py) != gen::tile_pixel("tiles/grass.vgk", code, px, py)) return false;
    return true;
  }
  static int cursor_now() { return plat::wm::cursor_resource(plat::wm::current_cursor()); }
};

TEST_F(Scroll, EdgeBandsPickDirectionCursorAndCode) {
  struct Case {
    int x, y, direction, code, cursor;
  } cases[] = {
      {3, 300, 4, 11, 118},  {1020, 300, 12, 7, 111}, {500, 760, 13, 9, 115},  {500, -1, 8, 5, 112},
      {-1, -1, 6, 12, 114},  {1023, -1, 10, 6, 113},  {0, 767, 2, 10, 117},    {1023, 767, 14, 8, 116},
      {500, 300, 0, 0, 159}, {1013, 300, 0, 0, 159},  {1014, 300, 12, 7, 111}, {500, 0, 0, 0, 159},
  };
  for (const Case& c : cases) {
    scroll_direction = 0;
    scroll_cursor_code = 0;
    scroll_requested = 0;
    plat::set_cursor(plat::load_cursor(nullptr, 159));
    pointer_at(c.x, c.y);
    EXPECT_EQ(scroll_direction, c.direction) << c.x << "," << c.y;
    EXPECT_EQ(scroll_cursor_code, c.code) << c.x << "," << c.y;
    EXPECT_EQ(cursor_now(), c.cursor) << c.x << "," << c.y;
    EXPECT_EQ(animation_enabled, c.direction != 0 ? 0 : 1);
    EXPECT_EQ(edge_scroll_active, c.direction != 0 ? 1 : 0);
    scroll_requested = 0;  // no stop between the cases
    edge_scroll_active = 0;
    animation_enabled = 1;
  }
}

TEST_F(Scroll, LeftEdgeAtColumnOneStopsARunningScrollOnceAndElseDoesNothing) {
  scroll_x = 1;
  redraw_game_view(1);
  fill_screen(0x5555);
  pointer_at(2, 300);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(screen.at(100, 100), 0x5555);  // no redraw
  // A scroll under way stops there with one full redraw.
  scroll_x = 5;
  pointer_at(2, 300);
  ASSERT_EQ(scroll_direction, 4);
  fill_screen(0x5555);
  scroll_x = 1;
  const int frames = render_frame_counter;
  pointer_at(2, 300);
  EXPECT_EQ(render_frame_counter, frames + 1);  // one full redraw
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(edge_scroll_active, 0);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_EQ(roof_lift_flag, 1);
  EXPECT_TRUE(window_is_back_buffer());
  EXPECT_EQ(cursor_now(), 159);
  fill_screen(0x5555);
  pointer_at(2, 300);
  EXPECT_EQ(screen.at(100, 100), 0x5555);
}

TEST_F(Scroll, ThrottleTakesOneStepInSpeedPlusOne) {
  for (int speed : {0, 3, 12}) {
    scroll_speed_step = std::int16_t(speed);
    scroll_x = 10;
    scroll_direction = 12;
    std::vector<int> moved_at;
    for (int pass = 0; pass < 3 * (speed + 1); ++pass) {
      const int before = scroll_x;
      scroll_view_step();
      if (scroll_x != before) moved_at.push_back(pass);
    }
    ASSERT_EQ(moved_at.size(), 3u) << speed;
    EXPECT_EQ(moved_at[1] - moved_at[0], speed + 1);
    EXPECT_EQ(moved_at[2] - moved_at[1], speed + 1);
    EXPECT_EQ(scroll_x, 13);
  }
}

TEST_F(Scroll, TopLeftCornerGoesUpLeftThenLeftAndStopsAtColumnOneWithOneRedraw) {
  scroll_x = 5;
  scroll_y = 3;
  redraw_game_view(1);
  pointer_at(-1, -1);
  ASSERT_EQ(scroll_direction, 6);
  std::vector<std::pair<int, int>> path;
  for (int pass = 0; pass < 10 && scroll_direction != 0; ++pass) {
    if (scroll_x == 1) fill_screen(0x5555);  // the last step redraws whole
    scroll_view_step();
    path.emplace_back(scroll_x, scroll_y);
  }
  const std::vector<std::pair<int, int>> want{{4, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 1}};
  EXPECT_EQ(path, want);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_TRUE(window_is_back_buffer());
}

TEST_F(Scroll, KeysStepAtTheNextIdlePassAndTheReleaseRedraws) {
  screen_mode = GAME_SCREEN;
  last_key_code = plat::VK_UP;
  key_scroll();
  EXPECT_EQ(key_scroll_active, 1);
  EXPECT_EQ(idle_scroll_count, 100);
  EXPECT_EQ(animation_enabled, 0);
  EXPECT_EQ(scroll_direction, 8);
  idle_work();
  EXPECT_EQ(scroll_y, 9);
  // The pad twin, and a key that is no scroll key.
  last_key_code = 0x62;  // pad 2
  key_scroll();
  EXPECT_EQ(scroll_direction, 13);
  last_key_code = 'A';
  key_scroll();
  EXPECT_EQ(scroll_direction, 13);
  stop_key_scroll();
  EXPECT_EQ(scroll_direction, 13);
  // Releasing a scroll key stops and redraws whole; the cursor stays.
  plat::set_cursor(plat::load_cursor(nullptr, 112));
  fill_screen(0x5555);
  last_key_code = plat::VK_DOWN;
  stop_key_scroll();
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(key_scroll_active, 0);
  EXPECT_EQ(idle_scroll_count, 0);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_TRUE(window_is_back_buffer());
  EXPECT_EQ(cursor_now(), 112);
  // No scroll starts while a route is drawn.
  route_drawing_mode = 1;
  last_key_code = plat::VK_UP;
  key_scroll();
  EXPECT_EQ(scroll_direction, 0);
}

TEST_F(Scroll, Zoom25ShiftsTheWindowByOneCellAndRendersOnlyTheStrip) {
  struct Case {
    int direction, dx, dy;
  } cases[] = {{12, 1, 0}, {4, -1, 0}, {8, 0, -1}, {13, 0, 1}, {14, 1, 1}, {6, -1, -1}, {10, 1, -1}, {2, -1, 1}};
  const int w = view_width, h = view_height;
  for (const Case& c : cases) {
    scroll_x = scroll_y = 10;
    redraw_game_view(1);
    ASSERT_TRUE(window_is_back_buffer());
    const auto old_screen = screen_copy();
    const auto old_back = back_copy();
    scroll_direction = c.direction;
    scroll_view_step();
    ASSERT_EQ(scroll_x, 10 + c.dx);
    ASSERT_EQ(scroll_y, 10 + c.dy);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool strip = (c.dx > 0 && x >= w - 25) || (c.dx < 0 && x < 25) || (c.dy > 0 && y >= h - 25) ||
                           (c.dy < 0 && y < 25);
        if (strip) {
          // The strip shows the new cells, rendered into the back buffer.
          if (screen.at(x, y) != back(x, y)) ++differing;
          continue;
        }
        // The rest is the old picture moved by exactly one cell; the back
        // buffer there is not touched.
        const std::uint16_t moved = old_screen[std::size_t((y + 25 * c.dy) * 1024 + x + 25 * c.dx)];
        if (screen.at(x, y) != moved) ++differing;
        if (back(x, y) != old_back[std::size_t(y * surface_pitch + x)]) ++differing;
      }
    EXPECT_EQ(differing, 0) << c.direction;
    const int col = c.dx > 0 ? view_cols - 1 : 0, row = c.dy > 0 ? view_rows - 1 : 0;
    EXPECT_TRUE(ground_at(scroll_x + col, scroll_y + row, col * 25, row * 25)) << c.direction;
    EXPECT_EQ(screen.at(w + 5, 5), old_screen[std::size_t(w + 5)]);  // nothing beyond the view
  }
}

TEST_F(Scroll, WithAFloatingWindowOpenTheBackBufferShiftsAndTheWholeViewIsShown) {
  redraw_game_view(1);
  const auto old_back = back_copy();
  // A floating window's picture lies over the view on the screen.
  for (int y = 100; y < 200; ++y)
    for (int x = 200; x < 400; ++x) screen.bits[y * 1024 + x] = 0x7C00;
  open_window_count = 1;
  scroll_direction = 12;
  scroll_view_step();
  EXPECT_EQ(scroll_x, 11);
  EXPECT_TRUE(window_is_back_buffer());
  int smeared = 0;
  for (int y = 0; y < view_height; ++y)
    for (int x = 0; x < view_width - 25; ++x)
      if (back(x, y) != old_back[std::size_t(y * surface_pitch + x + 25)] || back(x, y) == 0x7C00) ++smeared;
  EXPECT_EQ(smeared, 0);
  EXPECT_TRUE(ground_at(scroll_x + view_cols - 1, scroll_y, view_width - 25, 0));
}

TEST_F(Scroll, AtZoom50AStepRedrawsTheWholeViewWithItsUnitsAndFog) {
  view_zoom = 50;
  compute_view_extent();
  const unit_record& u = add_unit(0, 0, 0, (scroll_x + 6) * 25, (scroll_y + 4) * 25, 4);
  occupancy_plane[u.cell] = 1;
  // An unseen cell below an unexplored one: the fog's north edge.
  visibility_plane[(scroll_y + 2) * MW + scroll_x + 3] = 30;
  sight_owner_plane[(scroll_y + 2) * MW + scroll_x + 3] = 0;
  visibility_plane[(scroll_y + 1) * MW + scroll_x + 3] = 0;
  sight_owner_plane[(scroll_y + 1) * MW + scroll_x + 3] = 0;
  redraw_game_view(1);
  scroll_direction = 4;
  fill_screen(0x5555);
  scroll_view_step();
  EXPECT_EQ(scroll_x, 9);
  // The top-left quarter is stretched over the view.
  EXPECT_EQ(screen.at(2 * 30, 2 * 40), back(30, 40));
  EXPECT_EQ(screen.at(view_width - 2, view_height - 2), back((view_width - 2) / 2, (view_height - 2) / 2));
  // Ground of the new origin, the unit one cell further right, the fog.
  EXPECT_TRUE(ground_at(scroll_x, scroll_y, 0, 0));
  EXPECT_NE(back(7 * 25 + 12, 4 * 25 + 12),
            gen::tile_pixel("tiles/grass.vgk", tile_plane[(scroll_y + 4) * MW + scroll_x + 7], 12, 12));
  EXPECT_EQ(back(4 * 25 + 3, 2 * 25 + 3), fog_colour(18));
}

TEST_F(Scroll, NetworkGameStopsTheReceiveTimerWhileScrolling) {
  network_mode = 1;
  start_receive_timer(0);
  ASSERT_EQ(receive_polling, 1);
  pointer_at(1020, 300);
  EXPECT_EQ(scroll_direction, 12);
  EXPECT_EQ(receive_polling, 0);
  pointer_at(1020, 300);
  EXPECT_EQ(receive_polling, 0);
  pointer_at(500, 300);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(receive_polling, 1);
}

TEST_F(Scroll, TheTutorialStopsAtTheOpenedWidth) {
  tutorial_mode = 1;
  tutorial_map_width = 47;  // 47 - 30 - 1: the last column is 16
  scroll_x = 14;
  scroll_direction = 12;
  for (int pass = 0; pass < 5; ++pass) scroll_view_step();
  EXPECT_EQ(scroll_x, 16);
  EXPECT_EQ(scroll_direction, 0);
  // The pointer at the right edge does not start a scroll there.
  pointer_at(1020, 300);
  EXPECT_EQ(scroll_direction, 0);
}

TEST_F(Scroll, StripsDrawNoTileCodeBeyondTheSheets) {
  redraw_game_view(1);
  const auto old_back = back_copy();
  for (int row = 0; row < view_rows; ++row) {
    tile_plane[(scroll_y + row) * MW + scroll_x + view_cols - 1] = std::uint16_t(row % 2 == 0 ? 1625 : 65535);
    tile_plane[(scroll_y + row) * MW + scroll_x] = std::uint16_t(1624);
  }
  render_view_strip(12);
  render_view_strip(4);
  render_view_strip(7);  // no such strip
  for (int y = 0; y < view_height; y += 5)
    EXPECT_EQ(back(view_width - 12, y), old_back[std::size_t(y * surface_pitch + view_width - 12)]);
  EXPECT_TRUE(ground_at(scroll_x, scroll_y, 0, 0));
}

// A 1550 x 1150 view at each zoom: steps in every direction draw nothing
// from outside a buffer (the sanitizers watch) and keep the view on the map.
TEST_F(Scroll, BigViewsScrollAtEveryZoom) {
  release_back_buffers();
  surface_pitch = 1600;
  buffer_height = 1200;
  ASSERT_EQ(create_back_buffers(), 1);
  view_client_width = 1550 + 38;
  view_client_height = 1150 + 34;
  make_map(MW + 20, MH + 40);
  for (int c = 0; c < (MW + 20) * (MH + 40); ++c) tile_plane[c] = std::uint16_t(c % 1700);
  add_unit(0, 0, 0, 30 * 25, 30 * 25);
  for (int zoom : {25, 50, 100}) {
    view_zoom = zoom;
    scroll_x = scroll_y = 5;
    compute_view_extent();
    redraw_game_view(1);
    for (int direction : {2, 4, 6, 8, 10, 12, 13, 14, 12, 13, 14}) {
      scroll_direction = direction;
      scroll_view_step();
      scroll_direction = direction;
      scroll_view_step();
      ASSERT_GE(scroll_x, 1);
      ASSERT_GE(scroll_y, 1);
      ASSERT_LE(scroll_x + view_cols + 1, map_width);
      ASSERT_LE(scroll_y + view_rows + 1, map_height);
    }
  }
}

}  // namespace
