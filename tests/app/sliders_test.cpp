// The horizontal scroller, the slider setters and a slider on its track.
#include <vector>

#include "app/composite_builders.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;
using Sliders = WidgetsTest;

std::uint8_t strip[6 * 20 * 20] = {};
const control_record& at(int slot) { return control_table[std::size_t(slot)]; }

constexpr int SCROLLER_ID = 60;

// 5 positions over a 100-pixel track with 20-pixel arrows, at (100, 400):
// left arrow 1, track 2 (x 120), thumb 3, right arrow 4 (x 220).
class Scroller : public Sliders {
 protected:
  void SetUp() override {
    Sliders::SetUp();
    ASSERT_EQ(create_scrolling_list(SCROLLER_ID, 100, 400, 20, 20, 100, 20, 5, 9999, strip, 0), 1);
    redraw_main_view(1);
    events().clear();
  }
  static int thumb_x() { return at(3).x; }
  static int position() { return list_top_row(100, SCROLLER_ID); }
};

TEST_F(Scroller, StepsTwentyPixelsAndLandsExactlyOnBothEnds) {
  EXPECT_EQ(at(1).value1, 4);   // last position
  EXPECT_EQ(at(1).value3, 20);  // pixels a step
  EXPECT_EQ(thumb_x(), at(2).x);
  std::vector<int> xs;
  for (int i = 0; i < 5; ++i) {
    click(225, 405);
    xs.push_back(thumb_x());
  }
  EXPECT_EQ(xs, (std::vector<int>{140, 160, 180, 200, 200}));
  EXPECT_EQ(thumb_x() + at(3).w, at(2).x + at(2).w);  // the track's right end
  EXPECT_EQ(event_count(4), 4);
  xs.clear();
  for (int i = 0; i < 5; ++i) {
    click(105, 405);
    xs.push_back(thumb_x());
  }
  EXPECT_EQ(xs, (std::vector<int>{180, 160, 140, 120, 120}));
  EXPECT_EQ(thumb_x(), at(2).x);  // the track's left end
  EXPECT_EQ(event_count(4), 8);
  for (const Event& e : events())
    if (e.event == 4) {
      EXPECT_EQ(e, (Event{'m', 1, SCROLLER_ID, 4}));
    }
}

TEST_F(Scroller, ScrollListToAndTheTrack) {
  scroll_list_to(100, SCROLLER_ID, 3);
  EXPECT_EQ(position(), 3);
  EXPECT_EQ(thumb_x(), 180);
  EXPECT_EQ(event_count(4), 3);
  scroll_list_to(100, SCROLLER_ID, -7);
  EXPECT_EQ(position(), 0);
  EXPECT_EQ(thumb_x(), 120);
  scroll_list_to(100, SCROLLER_ID, 1 << 30);
  EXPECT_EQ(position(), 4);
  EXPECT_EQ(thumb_x(), 200);
  scroll_list_to(100, 999, 2);  // no such scroller

  // A press on the track steps towards the pointer.
  scroll_list_to(100, SCROLLER_ID, 0);
  click(210, 405);
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(thumb_x(), 140);
}

TEST_F(Scroller, ArrowsStepWhateverAnEarlierDragLeft) {
  scroll_list_to(100, SCROLLER_ID, 1);
  // A grab offset left by some drag, with the pointer near the thumb.
  grab_offset_x = 80;
  grab_offset_y = 3;
  click(225, 405);
  EXPECT_EQ(position(), 2);
}

TEST_F(Scroller, ADraggedThumbStepsOnceThePointerIsAStepAway) {
  view_move(125, 405);
  send(main_view_window, MSG_LBUTTONDOWN, 125, 405, MK_LBUTTON);
  EXPECT_EQ(events().back(), (Event{'m', 3, SCROLLER_ID, 3}));
  struct Move {
    int x, position;
  };
  for (const Move m : {Move{150, 1}, Move{155, 1}, Move{175, 2}, Move{130, 1}}) {
    send(main_view_window, MSG_MOUSEMOVE, m.x, 405, MK_LBUTTON);
    EXPECT_EQ(position(), m.position) << m.x;
    EXPECT_EQ(thumb_x(), 120 + 20 * m.position);
  }
  send(main_view_window, MSG_LBUTTONUP, 130, 405, 0);
}

TEST_F(Sliders, SettersKeepSlidersWithinTheirTravel) {
  ASSERT_EQ(create_slider(71, SLIDER_HORIZONTAL, 100, 100, 20, 20, strip, 0, 0, 100, 0, 200, 0), 1);
  ASSERT_EQ(create_slider(72, SLIDER_VERTICAL, 300, 100, 20, 20, strip, 0, 0, 0, 100, 0, 200), 2);
  ASSERT_EQ(create_slider_2d(73, 400, 100, 20, 20, strip, 0, 0, 400, 100, 600, 300), 3);
  ASSERT_EQ(create_text_button(74, 100, 500, 3, "Non", 'n', 0, 0), 4);
  struct Case {
    int d, place, offset;
  };
  for (const Case c : {Case{-5, 0, 0}, Case{0, 0, 0}, Case{50, 50, 50}, Case{100, 100, 100}, Case{500, 100, 100}}) {
    EXPECT_EQ(set_slider_x(100, 71, c.d).x, c.offset) << c.d;
    EXPECT_EQ(at(1).x, 100 + c.place);
    EXPECT_EQ(slider_offset, c.offset);
    EXPECT_EQ(set_slider_y(100, 72, c.d).y, c.offset) << c.d;
    EXPECT_EQ(at(2).y, 100 + c.place);
  }
  // A two-way slider takes both offsets, each within its travel.
  const Point p = set_slider_xy(100, 73, 30, 0);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(at(3).x, 430);
  const Point q = move_slider(100, 73, 10, 20);
  EXPECT_EQ(q.x, 40);
  EXPECT_EQ(q.y, 20);
  EXPECT_EQ(move_slider(100, 73, 1 << 30, 1 << 30).x, at(3).value3 - at(3).value1);
  EXPECT_EQ(move_slider_x(100, 71, -(1 << 30)).x, 0);
  // Anything else is no slider.
  EXPECT_EQ(set_slider_xy(100, 74, 30, 30).x, 0);
  EXPECT_EQ(at(4).x, 100);
  EXPECT_EQ(slider_position(100, 999).x, 0);
}

TEST_F(Sliders, APressOnATrackBringsItsSliderAndTheDragFollows) {
  ASSERT_EQ(create_hot_area(74, 3, 100, 550, 200, 20, 9999, 0), 1);
  ASSERT_EQ(create_slider(75, SLIDER_HORIZONTAL, 100, 550, 20, 20, strip, 0, 0, 100, 0, 280, 0), 2);
  view_move(150, 555);  // the track hears the pointer enter
  events().clear();
  send(main_view_window, MSG_LBUTTONDOWN, 150, 555, MK_LBUTTON);
  EXPECT_EQ(at(2).x, 150);
  EXPECT_EQ(at(2).value2, 50);
  EXPECT_EQ(pressed_control, 2);
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 74, 1}}));
  send(main_view_window, MSG_MOUSEMOVE, 170, 555, MK_LBUTTON);
  EXPECT_EQ(at(2).x, 170);
  EXPECT_EQ(slider_offset, 70);
  send(main_view_window, MSG_MOUSEMOVE, 400, 555, MK_LBUTTON);  // past its travel: it stays
  EXPECT_EQ(at(2).x, 170);
  send(main_view_window, MSG_LBUTTONUP, 400, 555, 0);
  EXPECT_EQ(events().back(), (Event{'m', 2, 75, 2}));  // dropped on no target
}

}  // namespace
}  // namespace widgets_test
