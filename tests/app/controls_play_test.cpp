// A player's path through the real window manager: a test screen with a
// button and floating window 3, driven by script lines (headless desktop).
// The shot it takes is kept with the test output for a person to look at.
#include <filesystem>
#include <string>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/icon_slots.h"
#include "controls_fixture.h"
#include "gfx/fills.h"

namespace controls_test {
namespace {

using namespace plat;

void play_screen_draw() { fill_rows(100, 0, 0, 800, 600, 120); }

class Play : public ControlsTest {
 protected:
  // The screen: a background, a radio button (it stays down once clicked)
  // and window 3 with a button of its own and a minimise button, beside the
  // main view (a click on the view brings it to the front).
  void build() {
    start(1280, 900);
    install_main_view_handlers(play_screen_draw, screen_event, screen_input, nullptr, nullptr);
    ASSERT_EQ(create_radio_button(7, 100, 100, 4, "Bouton", 'b', 0, 1, 0), 1);
    redraw_main_view(1);
    ASSERT_EQ(open_window(3, 1040, 200, 200, 120, true, "Fenetre trois"), 1);
    ASSERT_NE(create_text_button(8, 20, 40, 3, "Dedans", 'd', 0, 0), 0);
    ASSERT_TRUE(redraw_floating_window(3, 0));
    run();
    events().clear();
    inputs().clear();
  }
  static std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

TEST_F(Play, ClickAButtonDragACaptionAndTakeAShot) {
  build();
  const Point button = desktop_point(main_view_window, 120, 110);
  const Point inner = desktop_point(window_handle(3), 40, 60);
  const Point caption = desktop_point(window_handle(3), 100, 8);
  Rect before{};
  get_window_rect(window_handle(3), &before);

  const std::string shot = std::string(KSN_TEST_BIN_DIR) + "/controls_play.png";
  std::filesystem::remove(shot);
  script("click " + at(button));
  script("wait 600");
  script("click " + at(inner));
  script("wait 600");
  script("press " + at(caption));
  script("move " + at({caption.x + 10, caption.y}));
  script("move " + at({caption.x - 30, caption.y}));
  script("release " + at({caption.x - 30, caption.y}));
  script("wait 100");
  script("shot " + shot);
  run();

  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 7, 2}, {'w', find_control(3, 8), 8, 2}}));
  EXPECT_EQ(control_table[1].state, STATE_DOWN);
  Rect after{};
  get_window_rect(window_handle(3), &after);
  EXPECT_EQ(after.left, before.left - 30);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(window_positions[3].x, 1040 - 30);
  EXPECT_EQ(window_positions[3].y, 200);
  // What the desktop shows: the radio button's pressed tiles, and the
  // window's caption line at its new place.
  const std::vector<std::uint16_t> desktop = headless_desktop_555();
  const int w = get_system_metrics(SM_CXSCREEN);
  const Point tile = desktop_point(main_view_window, 101, 101);
  EXPECT_EQ(desktop[std::size_t(tile.y * w + tile.x)], 10);  // tile 0: the pressed left end
  const Point line = desktop_point(window_handle(3), 100, 17);
  EXPECT_EQ(desktop[std::size_t(line.y * w + line.x)], colour_table[46]);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(Play, MinimiseAndCloseThroughTheCaptionButtons) {
  build();
  const int minimise = find_control(3, MINIMISE_BUTTON_ID);
  const control_record& m = control_table[std::size_t(minimise)];
  script("click " + at(desktop_point(window_handle(3), m.x + 5, m.y + 5)));
  run();
  EXPECT_EQ(window_is_minimised(3), 1);
  Rect r{};
  get_window_rect(window_handle(3), &r);
  EXPECT_EQ(r.width(), 144);
  // Its close button now sits at the icon's right end.
  const int close = find_control(3, CLOSE_BUTTON_ID);
  const control_record& c = control_table[std::size_t(close)];
  EXPECT_EQ(c.x, 142 - 18);
  script("wait 600");
  script("click " + at(desktop_point(window_handle(3), c.x + 5, c.y + 5)));
  run();
  EXPECT_FALSE(window_exists(3));
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().back().event, 90000);
  for (const minimised_icon_slot& s : icon_slots) EXPECT_EQ(s.in_use, 0);
}

TEST_F(Play, ACaptionButtonReleasedOffItOnlyLooksReleased) {
  build();
  const int close = find_control(3, CLOSE_BUTTON_ID);
  const control_record& c = control_table[std::size_t(close)];
  const Point on = desktop_point(window_handle(3), c.x + 5, c.y + 5);
  script("press " + at(on));
  script("move " + at({on.x - 40, on.y}));
  script("release " + at({on.x - 40, on.y}));
  run();
  EXPECT_TRUE(window_exists(3));
  EXPECT_EQ(c.state, STATE_NORMAL);
  EXPECT_EQ(c.capture, 0);
  script("wait 600");
  script("click " + at(on));
  run();
  EXPECT_FALSE(window_exists(3));
}

}  // namespace
}  // namespace controls_test
