// The drawn route over the view, by pixels: the dotted black line between
// the points' centres, a flag on each point and a ring on the last, points
// scrolled out of the view left out, the zoomed view, and a failed stretch.
#include <algorithm>
#include <vector>

#include "movement/route_drawing.h"
#include "resources/string_table.h"
#include "tools/art/art.h"
#include "groups_view_fixture.h"
#include "world/level_graphics.h"

namespace {

class RoutePreview : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    make_map(40, 30);
    compute_view_extent();
    const std::vector<std::uint8_t> markers = gen::route_marker_sheet16();
    waypoint_sprites.assign(markers.begin(), markers.end());
    unit_record& u = add_unit(0, 0, 0, 50, 50);
    // (2, 2), then (6, 2) and (6, 6); (8, 7) follows the pointer.
    const int points[4][2] = {{2, 2}, {6, 2}, {6, 6}, {8, 7}};
    for (int i = 0; i < 4; ++i) {
      u.waypoints[i].cell = points[i][1] * map_width + points[i][0];
      u.waypoints[i].x = points[i][0] * 25;
      u.waypoints[i].y = points[i][1] * 25;
    }
    u.last_waypoint = 3;
    route_unit = 0;
    route_drawing_mode = 2;
    plat::headless_clear_box_log();
  }
  void TearDown() override {
    route_drawing_mode = 0;
    std::fill(waypoint_sprites.begin(), waypoint_sprites.end(), 0);
    MapView::TearDown();
  }
  // Black pixels of a stretch of a row of the back buffer.
  int black_between(int y, int x0, int x1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += back(x, y) == 0 ? 1 : 0;
    return n;
  }
  static std::uint16_t flag() { return art_colour(gen::ramp_red + 6); }
  static std::uint16_t ring() { return art_colour(gen::ramp_yellow + 7); }
};

TEST_F(RoutePreview, ADottedLineFlagsAndARingOverTheView) {
  draw_path_preview();
  // From (62, 62) to (162, 62), then down to (162, 162): every other pixel.
  EXPECT_GE(black_between(62, 70, 140), 30);
  EXPECT_LE(black_between(62, 70, 140), 41);
  EXPECT_EQ(black_between(61, 70, 140), 0);
  int down = 0;
  for (int y = 80; y <= 140; ++y) down += back(162, y) == 0 ? 1 : 0;
  EXPECT_GE(down, 25);
  // Flags on (6, 2) and (6, 6), the ring on (8, 7), none on the start.
  EXPECT_EQ(back(150 + 12, 50 + 6), flag());
  EXPECT_EQ(back(150 + 12, 150 + 6), flag());
  EXPECT_EQ(back(200 + 12 + 8, 175 + 12), ring());
  EXPECT_NE(back(50 + 12, 50 + 6), flag());
  // The view is presented with the route on it.
  EXPECT_EQ(screen.at(162, 56), flag());
  EXPECT_EQ(screen.at(220, 187), ring());
}

TEST_F(RoutePreview, DrawnAndShownWhileTheTickHoldsTheRedrawGate) {
  view_redraw_gate = 1;
  fill_screen(0x1234);
  draw_path_preview();
  EXPECT_EQ(screen.at(162, 56), flag());
  EXPECT_EQ(view_redraw_gate, 1);
  view_redraw_gate = 0;
}

TEST_F(RoutePreview, APointScrolledOutIsLeftOutAndTheLineGoesOn) {
  // Point 1 (6, 2) above the view: the line runs from the start's centre to
  // point 2 directly.
  scroll_y = 3;
  unit_table[0].waypoints[0].y = 8 * 25;
  unit_table[0].waypoints[0].cell = 8 * map_width + 2;
  draw_path_preview();
  EXPECT_EQ(back(150 + 12, 3 * 25 + 6), flag());  // point 2, (6, 6) at view row 3
  // The start (2, 8) is at view (62, 137): the line toward (162, 87) passes (112, 112).
  int near = 0;
  for (int y = 108; y <= 116; ++y)
    for (int x = 108; x <= 116; ++x) near += back(x, y) == 0 ? 1 : 0;
  EXPECT_GT(near, 0);
  EXPECT_EQ(black_between(0, 0, 400), 0);  // nothing toward the point above
}

TEST_F(RoutePreview, AtZoomFiftyTheRouteIsEnlargedWithTheView) {
  view_zoom = 50;
  compute_view_extent();
  draw_path_preview();
  EXPECT_EQ(screen.at(2 * 162, 2 * 56), flag());
  EXPECT_EQ(screen.at(2 * 162 + 1, 2 * 56 + 1), flag());
  EXPECT_TRUE(plat::headless_box_log().empty());
}

TEST_F(RoutePreview, AFailedStretchIsReported) {
  view_zoom = 50;
  compute_view_extent();
  plat::fault_set(plat::Fault::stretch_blt, 0, -1);
  draw_path_preview();
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text, res::find_string(20001));
}

TEST_F(RoutePreview, NoUnitOrARouteOutOfRangeDrawsOnlyTheView) {
  // The view alone, as a preview without a unit leaves it.
  route_unit = -1;
  draw_path_preview();
  const std::vector<std::uint16_t> view(back_buffer, back_buffer + buffer_pixels);
  const auto only_view = [&] { return std::equal(view.begin(), view.end(), back_buffer); };
  for (int unit : {150, 1000}) {
    route_unit = unit;
    draw_path_preview();
    EXPECT_TRUE(only_view()) << unit;
  }
  // One point: no line, no flag, no ring.
  route_unit = 0;
  unit_table[0].last_waypoint = 0;
  draw_path_preview();
  EXPECT_TRUE(only_view());
  // Points far off the map draw nothing in the view.
  unit_table[0].last_waypoint = 200;
  for (waypoint& w : unit_table[0].waypoints) w.x = w.y = INT32_MIN;
  draw_path_preview();
  EXPECT_TRUE(only_view());
  // A count beyond the points a unit holds ends the route at its last.
  for (waypoint& w : unit_table[0].waypoints) {
    w.x = w.y = 2 * 25;
    w.cell = 2 * map_width + 2;
  }
  waypoint& last = unit_table[0].waypoints[waypoint_slots - 1];
  last.x = 8 * 25;
  last.y = 7 * 25;
  last.cell = 7 * map_width + 8;
  draw_path_preview();
  EXPECT_EQ(back(200 + 12 + 8, 175 + 12), ring());
}

}  // namespace
