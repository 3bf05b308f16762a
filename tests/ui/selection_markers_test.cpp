// The range ellipses of the selection drawn by the full redraw, and the
// markers' step in the world's tick.
#include <cmath>

#include "ui/selection.h"
#include "ui/selection_markers.h"
#include "view/view_fixture.h"

namespace {

// The pixel format holds five bits a channel with red highest: 219 >> 3 = 27 and 39 >> 3 = 4, so
// 27 << 10 | 4 << 5 = 0x6C80.
constexpr std::uint16_t range_red = 0x6C80;  // (219, 39, 0)

// The displays and the selection are globals that outlive a test, so they are put back both before
// and after each one. 199 in selected_unit stands for no single unit.
class Markers : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    range_display = 0;
    follow_markers_display = 0;
    selected_unit = 199;
  }
  void TearDown() override {
    range_display = 0;
    follow_markers_display = 0;
    selected_unit = 199;
    MapView::TearDown();
  }
  // The back buffer after a full redraw with the range display off and on.
  std::pair<std::vector<std::uint16_t>, std::vector<std::uint16_t>> redraw_without_and_with() {
    // Both redraws fill the same back buffer, so the first picture is copied out before the second
    // overwrites it. Setting the display to 0 first lets a test call this again in a loop.
    range_display = 0;
    redraw_game_view(0);
    std::vector<std::uint16_t> off(back_buffer, back_buffer + buffer_pixels);
    range_display = 1;
    redraw_game_view(0);
    std::vector<std::uint16_t> on(back_buffer, back_buffer + buffer_pixels);
    return {off, on};
  }
  // A pixel of row y between x0 and x1 in the range colour.
  bool red_between(int y, int x0, int x1) const {
    for (int x = x0; x <= x1; ++x)
      if (back(x, y) == range_red) return true;
    return false;
  }
};

TEST_F(Markers, TheRangeOfAStandingSelectedUnitIsDrawnRoundIt) {
  // The unit's centre is 100 + 12 = 112 on both axes, and range 4 is 4 * 25 = 100 pixels. The ring
  // so crosses row 112 near x = 12 and x = 212, and each check allows 3 pixels either way.
  unit_record& u = add_unit(0, 24, 0, 100, 100);
  u.selected = 1;
  u.weapon_range = 4;
  const auto [off, on] = redraw_without_and_with();
  EXPECT_TRUE(red_between(112, 9, 15));
  EXPECT_TRUE(red_between(112, 209, 215));
  // Only the outline changes: inside the ring and outside it all stays.
  for (int y = 0; y < view_height; ++y)
    for (int x = 0; x < view_width; ++x) {
      const double dx = x - 112.0, dy = y - 112.0, d = std::sqrt(dx * dx + dy * dy);
      // The outline may change pixels only within 4 of its radius of 100. A filled disc or a stray
      // line fails here.
      if (d < 96 || d > 104) {
        ASSERT_EQ(on[std::size_t(y * surface_pitch + x)], off[std::size_t(y * surface_pitch + x)]) << x << "," << y;
      }
    }
}

// Each row departs from "standing" in one respect. The two whole buffers are compared, so a single
// changed pixel counts as a range shown.
TEST_F(Markers, OnlyTheSelectionsStandingUnitsShowTheirRange) {
  struct {
    const char* name;
    int side;
    std::uint8_t selected, moving, hidden, status;
    bool shown;
  } cases[] = {
      {"standing", 0, 1, 0, 0, 0, true}, {"an ally", 3, 1, 0, 0, 0, true},       {"walking", 0, 1, 1, 0, 0, false},
      {"hidden", 0, 1, 0, 1, 0, false},  {"not selected", 0, 0, 0, 0, 0, false}, {"an enemy", 1, 1, 0, 0, 0, false},
      {"gone", 0, 1, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = add_unit(0, 24, c.side, 100, 100);
    u.selected = c.selected;
    u.moving = c.moving;
    u.hidden = c.hidden;
    u.status = c.status;
    u.weapon_range = 4;
    const auto [off, on] = redraw_without_and_with();
    EXPECT_EQ(off != on, c.shown);
  }
}

TEST_F(Markers, NothingIsDrawnOutsideTheView) {
  // Close to the bottom right corner, a range of 8 (200 pixels) runs over both edges of the view.
  unit_record& u = add_unit(0, 24, 0, (view_cols - 2) * 25, (view_rows - 2) * 25);
  u.selected = 1;
  u.weapon_range = 8;
  const auto [off, on] = redraw_without_and_with();
  // Without this the loop below would also pass if no ring had been drawn at all.
  EXPECT_NE(off, on);
  // The scan covers the full pitch and height of the buffer, not just the view, so a line clipped
  // too late is found in the margin too.
  for (int y = 0; y < buffer_height; ++y)
    for (int x = 0; x < surface_pitch; ++x)
      if (x >= view_width || y >= view_height) {
        ASSERT_EQ(on[std::size_t(y * surface_pitch + x)], off[std::size_t(y * surface_pitch + x)]) << x << "," << y;
      }
}

TEST_F(Markers, ASelectedBoatShowsItsSteersmansRange) {
  unit_record& steersman = add_unit(3, 24, 0, 100, 100);
  steersman.weapon_range = 4;
  steersman.moving = 1;  // rowing: a walker would show nothing
  boat_records[2].crew[0] = 3;
  boat_records[2].crew[1] = boat_records[2].crew[2] = -1;
  // Boats are selected as 200 plus their index, so 202 is boat_records[2], whose crew[0] steers.
  selected_unit = 202;
  auto [off, on] = redraw_without_and_with();
  EXPECT_TRUE(red_between(112, 9, 15));
  // A crew entry that is no unit draws nothing and reads nothing.
  for (std::int32_t bad : {300, -5, 150}) {
    boat_records[2].crew[0] = bad;
    std::tie(off, on) = redraw_without_and_with();
    EXPECT_EQ(off, on) << bad;
  }
}

// A counter above 1 drops by one a tick. At 1 it waits for a unit that has something to show, then
// goes to 3 and the step returns 1. In "both", the range falls from 2 to 1 and is raised to 3 in
// the same tick, while the footprints only fall from 2 to 1.
TEST_F(Markers, TheStepCountsDownAndAsksForARedraw) {
  struct {
    const char* name;
    std::uint8_t range, follow;
    bool standing_selected, tracking;
    int result;
    std::uint8_t range_after, follow_after;
  } cases[] = {
      {"a pending range redraw counts down", 3, 0, false, false, 0, 2, 0},
      {"down to 1", 2, 0, false, false, 0, 1, 0},
      {"1 stays", 1, 0, false, false, 0, 1, 0},
      {"a standing selected unit", 1, 0, true, false, 1, 3, 0},
      {"footprints count down", 0, 3, false, false, 0, 0, 2},
      {"a tracking unit", 0, 1, false, true, 1, 0, 3},
      {"a tracking unit without the display", 1, 0, false, true, 0, 1, 0},
      {"both: the range first", 2, 2, true, true, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = add_unit(0, 24, 0, 100, 100);
    u.selected = c.standing_selected ? 1 : 0;
    unit_record& t = add_unit(1, 24, 0, 150, 100);
    t.moving = 1;  // a walker shows no range
    // Tracking takes both a running skill 4 and a marker; 255 is the marker's empty value.
    t.skill_active[4] = c.tracking ? 5 : 0;
    t.skill_marker = c.tracking ? 7 : 255;
    range_display = c.range;
    follow_markers_display = c.follow;
    EXPECT_EQ(tick_selection_markers(), c.result);
    EXPECT_EQ(range_display, c.range_after);
    EXPECT_EQ(follow_markers_display, c.follow_after);
  }
}

}  // namespace
