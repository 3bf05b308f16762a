// The boats in the map view and the close-ups, by pixels: the frame of
// heading and stroke, the cuts at the view's edges, the redraw marks, the
// selected boat's outline, and the close-up's place and width.
#include <climits>

#include "movement/boats.h"
#include "tools/levels/map_builder_boats.h"
#include "ui/selection.h"
#include "view/closeup_state.h"
#include "view/map_blitters.h"
#include "groups_view_fixture.h"

namespace {

constexpr std::uint16_t outline = (30 << 10) | (25 << 5) | 16;  // (247, 207, 135)

class BoatDrawing : public WideMapView {
 protected:
  void SetUp() override {
    WideMapView::SetUp();
    // Frame f: every pixel 20 + f, but the middle one, which is transparent.
    canoes.assign(16 * 10000, 0);
    for (int f = 0; f < 16; ++f)
      for (int i = 0; i < 10000; ++i) canoes[std::size_t(f * 10000 + i)] = std::uint8_t(i == 5050 ? 0 : 20 + f);
    use(canoes);
    disable_all_boats();
    selected_unit = no_unit;
  }
  void TearDown() override {
    canoe_sprites = {};
    disable_all_boats();
    selected_unit = no_unit;
    WideMapView::TearDown();
  }
  void use(std::vector<std::uint8_t>& sheet) { canoe_sprites = std::span<std::uint8_t>(sheet.data(), sheet.size()); }
  // Boat 0 with its top-left corner at view pixel (x, y).
  boat_record& boat_at(int x, int y, int heading) {
    gen::put_boat(0, 0, 0, heading);
    boat_record& b = boat_records[0];
    b.box_x = x;
    b.box_y = y;
    return b;
  }
  void fill_back(std::uint16_t v) { std::fill(back_buffer, back_buffer + buffer_pixels, v); }
  std::vector<std::uint8_t> canoes;
};

TEST_F(BoatDrawing, TheFrameOfHeadingAndStroke) {
  struct {
    int heading, moving, frame_before;
    int frame_after, picture;
  } cases[] = {
      {0, 0, 0, 1, 0},   {3, 0, 6, 7, 6},  {3, 1, 3, 4, 6},
      {3, 1, 4, 5, 7},   {7, 1, 8, 9, 15}, {7, 1, 9, 0, 14},  // the counter wraps after 9
      {5, 1, 50, 1, 10},                                      // a frame outside 0 to 9 reads as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading * 100 + c.moving * 10 + c.frame_before);
    fill_back(0x7777);
    boat_record& b = boat_at(100, 100, c.heading);
    b.moving = std::uint8_t(c.moving);
    b.frame = std::int8_t(c.frame_before);
    draw_boats(0);
    EXPECT_EQ(b.frame, c.frame_after);
    EXPECT_EQ(back(100, 100), colour(20 + c.picture));
    EXPECT_EQ(back(199, 199), colour(20 + c.picture));
    EXPECT_EQ(back(150, 150), 0x7777);  // index 0 leaves what was there
    EXPECT_EQ(back(200, 150), 0x7777);
  }
}

TEST_F(BoatDrawing, CutAtEachEdgeOfTheView) {
  // Column-coded frames: pixel (c, r) is 1 + c, or 1 + r.
  std::vector<std::uint8_t> by_column(16 * 10000), by_row(16 * 10000);
  for (int i = 0; i < 16 * 10000; ++i) {
    by_column[std::size_t(i)] = std::uint8_t(1 + i % 100);
    by_row[std::size_t(i)] = std::uint8_t(1 + (i % 10000) / 100);
  }
  const int w = view_width, h = view_height;
  struct {
    const char* name;
    bool columns;
    int x, y;
    int px, py, shows;  // the pixel looked at and the frame column or row it shows (-1 none)
  } cases[] = {
      {"left", true, -30, 100, 0, 150, 30},
      {"right", true, w - 60, 100, w - 2, 150, 58},
      {"right's last column", true, w - 60, 100, w - 1, 150, -1},
      {"top", false, 100, -40, 150, 0, 40},
      {"bottom", false, 100, h - 50, 150, h - 2, 48},
      {"bottom's last row", false, 100, h - 50, 150, h - 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.columns ? by_column : by_row);
    scroll_x = scroll_y = 2;
    view_origin_x = view_origin_y = 50;
    fill_back(0x7777);
    boat_at(50 + c.x, 50 + c.y, 0);
    draw_boats(0);
    EXPECT_EQ(back(c.px, c.py), c.shows < 0 ? 0x7777 : colour(1 + c.shows));
  }
  scroll_x = scroll_y = 0;
}

TEST_F(BoatDrawing, TheBoatsCellsAreMarkedForRedraw) {
  boat_at(4 * 25, 3 * 25, 0);
  draw_boats(0);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      const bool inside = c >= 4 && c < 9 && r >= 3 && r < 8;
      EXPECT_EQ(visibility_plane[r * map_width + c], inside ? 141 : 70) << c << "," << r;
    }
  // Marked once: a cell already marked keeps its mark.
  draw_boats(0);
  EXPECT_EQ(visibility_plane[3 * map_width + 4], 141);
  // A boat at the map's corner marks only map cells.
  boat_at(-60, -60, 0);
  draw_boats(0);
  EXPECT_EQ(visibility_plane[0], 141);
}

TEST_F(BoatDrawing, TheSelectedBoatsOutlineByHeading) {
  struct {
    int heading;
    int on_x, on_y;    // a point of the outline from the boat's corner
    int off_x, off_y;  // a point of the boat inside it
  } cases[] = {
      {0, 25, 50, 10, 50}, {4, 75, 20, 90, 20}, {2, 50, 25, 50, 10}, {6, 50, 75, 50, 90},
      {1, 63, 0, 0, 0},    {5, 0, 63, 0, 0},    {3, 37, 0, 99, 0},   {7, 0, 37, 0, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    fill_back(0x7777);
    boat_at(200, 150, c.heading);
    selected_unit = 200;
    draw_boats(0);
    EXPECT_EQ(back(200 + c.on_x, 150 + c.on_y), outline);
    EXPECT_NE(back(200 + c.off_x, 150 + c.off_y), outline);
    // Not selected: no outline.
    fill_back(0x7777);
    selected_unit = 201;
    draw_boats(0);
    EXPECT_NE(back(200 + c.on_x, 150 + c.on_y), outline);
  }
  // Held inside the view at its edge.
  fill_back(0x7777);
  boat_at(-30, 150, 0);
  selected_unit = 200;
  draw_boats(0);
  EXPECT_EQ(back(0, 200), outline);  // the left side, x - 5, held at 0
}

TEST_F(BoatDrawing, TheCloseUpDrawsBelowTheCaptionCutAtItsFarSide) {
  FakeWindow window{13, 170, 190, 0x1111};
  current_closeup = 2;
  closeup_left[2] = 4;
  closeup_top[2] = 4;
  struct {
    int x, y;    // the boat's place in the area
    int px, py;  // a pixel of the window
    bool drawn;
  } cases[] = {
      {10, 10, 10, 28, true},                                  // 18 rows lower
      {10, 10, 109, 127, true},      {30, 10, 123, 50, true},  // 124 - 30 = 94 columns: up to 123
      {30, 10, 124, 50, false},      {10, 40, 50, 18 + 123, true},
      {10, 40, 50, 18 + 124, false}, {-20, 10, 0, 50, true},  // cut at the left
      {-20, 10, 80, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.px) + "," +
                 std::to_string(c.py));
    std::fill(window.front.begin(), window.front.end(), 0x1111);
    std::fill(visibility_plane, visibility_plane + map_width * map_height, 70);
    boat_record& b = boat_at(100 + c.x, 100 + c.y, 0);
    b.frame = 3;
    selected_unit = 200;
    target_window_front(13);
    draw_boats_closeup();
    target_back_buffer();
    EXPECT_EQ(window.at(c.px, c.py) != 0x1111, c.drawn);
    EXPECT_EQ(window.at(c.px, c.py) == outline, false);  // bare: no outline
    EXPECT_EQ(b.frame, 3);
    EXPECT_EQ(visibility_plane[5 * map_width + 5], 70);  // no redraw marks
  }
  current_closeup = 0;
}

TEST_F(BoatDrawing, BoatsOutOfTheViewOrOutOfRangeDrawNothing) {
  fill_back(0x7777);
  for (auto [x, y] : {std::pair{INT_MAX - 5, 100}, std::pair{100, INT_MIN}, std::pair{-101, 100},
                      std::pair{view_width + 200, 100}}) {
    boat_record& b = boat_at(x, y, 9);
    b.frame = -3;
    selected_unit = 200;
    draw_boats(0);
    draw_boats(1);
  }
  for (int i = 0; i < buffer_pixels; ++i) ASSERT_EQ(back_buffer[i], 0x7777) << i;
  // The fog mode is not built: nothing.
  boat_at(100, 100, 0);
  draw_boats(1);
  EXPECT_EQ(back(150, 120), 0x7777);
}

}  // namespace
