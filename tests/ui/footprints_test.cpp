// The footprints between a tracker and its quarry, by pixels: only on fully
// seen cells, in the tracker's facing, shifted by its drawing offset and
// cut at the view's edges; the countdown and the display.
#include <climits>

#include "app/interface_images.h"
#include "movement/unit_stepping.h"
#include "ui/selection_markers.h"
#include "groups_view_fixture.h"

namespace {

class Footprints : public WideMapView {
 protected:
  void SetUp() override {
    WideMapView::SetUp();
    for (int f = 0; f < 16; ++f)
      for (int i = 0; i < 25; ++i) footprint_marks[std::size_t(25 * f + i)] = std::uint8_t(30 + f);
    // Only the cells of columns 0 to 4 are fully seen.
    for (int r = 0; r < map_height; ++r)
      for (int c = 0; c < map_width; ++c) visibility_plane[r * map_width + c] = c <= 4 ? 70 : 40;
    std::fill(back_buffer, back_buffer + buffer_pixels, 0x7777);
    follow_markers_display = 1;
  }
  void TearDown() override {
    footprint_marks.fill(0);
    follow_markers_display = 0;
    WideMapView::TearDown();
  }
  // A tracker on pixel (50, 125) following the unit on pixel (200, 125).
  unit_record& tracker(int countdown, int quarry = 5) {
    add_unit(quarry, 2, 1, 200, 125);
    unit_record& t = add_unit(0, 0, 0, 50, 125);
    t.skill_active[4] = std::uint8_t(countdown);
    t.skill_marker = std::uint8_t(quarry);
    t.draw_offset_y = -3;
    return t;
  }
  static std::uint16_t print() { return colour(30 + 12); }  // facing east
  int prints_on_row(int y) const {
    int n = 0;
    for (int x = 0; x < view_width; ++x) n += back(x, y) == print() ? 1 : 0;
    return n;
  }
};

TEST_F(Footprints, PrintsOnTheSeenCellsOfTheWayInTheTrackersFacing) {
  unit_record& t = tracker(3);
  move_step_x = move_step_y = 3;
  draw_follow_markers();
  // Steps of ten pixels from x 60; the cell under x + 12 is seen up to x 112.
  for (int x = 60; x <= 110; x += 10) {
    EXPECT_EQ(back(x, 122), print()) << x;
    EXPECT_EQ(back(x + 4, 126), print()) << x;
  }
  EXPECT_EQ(back(120, 122), 0x7777);
  EXPECT_EQ(prints_on_row(122), 6 * 5);
  EXPECT_EQ(prints_on_row(127), 0);  // five rows from the shifted top
  // The tracker is put back, the step too, and the countdown is lowered.
  EXPECT_EQ(t.x, 50);
  EXPECT_EQ(t.dest_x, 50);
  EXPECT_EQ(t.facing, 0);
  EXPECT_EQ(move_step_x, 3);
  EXPECT_EQ(t.skill_active[4], 2);
  EXPECT_EQ(follow_markers_display, 1);
}

TEST_F(Footprints, TheLastCountDrawsOnceThenTheDisplayGoesOff) {
  unit_record& t = tracker(1);
  draw_follow_markers();
  EXPECT_EQ(prints_on_row(122), 30);
  EXPECT_EQ(t.skill_active[4], 0);
  EXPECT_EQ(follow_markers_display, 0);

  // A walking tracker leaves no prints but keeps the display on.
  std::fill(back_buffer, back_buffer + buffer_pixels, 0x7777);
  follow_markers_display = 1;
  unit_record& w = tracker(2);
  w.action = 1;
  draw_follow_markers();
  EXPECT_EQ(prints_on_row(122), 0);
  EXPECT_EQ(w.skill_active[4], 2);
  EXPECT_EQ(follow_markers_display, 1);
  // After a load the display comes back while somebody tracks.
  follow_markers_display = 0;
  resume_follow_markers();
  EXPECT_EQ(follow_markers_display, 1);
  w.skill_marker = 150;
  resume_follow_markers();
  EXPECT_EQ(follow_markers_display, 0);
}

TEST_F(Footprints, TheTrackedUnitIsReadUnsigned) {
  struct {
    int quarry;
    bool drawn;
  } cases[] = {{128, true}, {149, true}, {150, false}, {255, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quarry);
    std::fill(back_buffer, back_buffer + buffer_pixels, 0x7777);
    unit_record& t = tracker(2, c.quarry < 150 ? c.quarry : 5);
    t.skill_marker = std::uint8_t(c.quarry);
    draw_follow_markers();
    EXPECT_EQ(prints_on_row(122) > 0, c.drawn);
  }
}

TEST_F(Footprints, TheTickKeepsTheDisplayForTrackersOfEverySlot) {
  unit_record& t = tracker(2, 130);
  follow_markers_display = 1;
  EXPECT_EQ(tick_selection_markers(), 1);
  EXPECT_EQ(follow_markers_display, 3);
  t.skill_marker = 150;
  follow_markers_display = 1;
  EXPECT_EQ(tick_selection_markers(), 0);
}

TEST_F(Footprints, CutAtTheViewsEdges) {
  // The view 63 pixels on: the print at x 60 lies 3 pixels out at the left.
  scroll_x = 0;
  view_origin_x = 63;
  tracker(2);
  draw_follow_markers();
  EXPECT_EQ(back(0, 122), print());
  EXPECT_EQ(back(1, 122), print());
  EXPECT_EQ(back(2, 122), 0x7777);
  EXPECT_EQ(back(7, 122), print());  // the next, at x 70

  // At the right edge the print ends one pixel inside the view.
  std::fill(back_buffer, back_buffer + buffer_pixels, 0x7777);
  view_origin_x = 63 - view_width;
  draw_follow_markers();
  EXPECT_EQ(back(view_width - 3, 122), print());
  EXPECT_EQ(back(view_width - 2, 122), print());
  EXPECT_EQ(back(view_width - 1, 122), 0x7777);
  view_origin_x = 0;
}

TEST_F(Footprints, AQuarryFarOffTheMapEndsTheWalk) {
  for (auto [x, y] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MIN, 0}, std::pair{0, INT_MIN}}) {
    unit_record& t = tracker(2);
    unit_table[5].x = x;
    unit_table[5].y = y;
    draw_follow_markers();
    EXPECT_EQ(t.x, 50);
    EXPECT_EQ(t.skill_active[4], 1);
  }
}

}  // namespace
