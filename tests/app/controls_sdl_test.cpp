// The control layer in the real window (SDL without a display): SDL mouse
// events press a button of the main view, press and release a button of a
// floating window off it, and drag the window by its caption.
#include <thread>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "real_window_fixture.h"

namespace controls_test {
namespace {

using namespace plat;

class RealWindow : public RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    install_main_view_handlers(nullptr, screen_event, screen_input, nullptr, nullptr);
    ASSERT_EQ(create_text_button(7, 100, 100, 3, "Bouton", 'b', 0, 0), 1);
    redraw_main_view(1);
    ASSERT_EQ(ControlsTest::open_window(3, 300, 200, 200, 120, true, "Fenetre"), 1);
    window_button = create_text_button(8, 20, 40, 3, "Dedans", 'd', 0, 0);
    ASSERT_NE(window_button, 0);
    ASSERT_TRUE(redraw_floating_window(3, 0));
    drain();
    events().clear();
  }

  int window_button = 0;
};

TEST_F(RealWindow, ClicksReachTheButtonsAndACaptionDragMovesTheWindow) {
  push_move(on(window_handle(3), 40, 60), false);
  push_button(on(window_handle(3), 40, 60), true);
  push_button(on(window_handle(3), 40, 60), false);
  drain();
  EXPECT_EQ(events(), (std::vector<Event>{{'w', window_button, 8, 2}}));

  // Pressed in the window, released off the button: no event, and the
  // button does not stay pressed.
  events().clear();
  SDL_Delay(600);  // not a double click
  // Each event is handled before the next comes, as when a player moves.
  push_move(on(window_handle(3), 41, 60), false);
  drain();
  push_button(on(window_handle(3), 41, 60), true);
  drain();
  EXPECT_EQ(control_table[std::size_t(window_button)].state, STATE_PRESSED);
  push_move(on(window_handle(3), 150, 100), true);
  drain();
  EXPECT_EQ(control_table[std::size_t(window_button)].state, STATE_NORMAL);
  push_button(on(window_handle(3), 150, 100), false);
  drain();
  EXPECT_TRUE(events().empty()) << ::testing::PrintToString(events());
  EXPECT_EQ(window_button_down, 0);
  EXPECT_EQ(control_table[std::size_t(window_button)].state, STATE_NORMAL);
  EXPECT_EQ(find_control(3, 8), window_button);
  EXPECT_EQ(pressed_control, 0);

  Rect before{};
  get_window_rect(window_handle(3), &before);
  const Point grip = on(window_handle(3), 80, 8);
  push_move(grip, false);
  push_button(grip, true);
  // The hand moves on while the press is handled (the window's move loop).
  std::thread hand([grip] {
    SDL_Delay(100);
    push_move({grip.x - 20, grip.y + 5}, true);
    push_move({grip.x - 40, grip.y + 10}, true);
    push_button({grip.x - 40, grip.y + 10}, false);
  });
  drain();
  hand.join();
  drain();
  Rect after{};
  get_window_rect(window_handle(3), &after);
  EXPECT_EQ(after.left, before.left - 40);
  EXPECT_EQ(after.top, before.top + 10);
  EXPECT_EQ(window_positions[3].x, 300 - 40);
  EXPECT_EQ(window_positions[3].y, 200 + 10);
  EXPECT_TRUE(events().empty());

  // A click on the main view's button, which the window does not cover.
  push_move(on(main_view_window, 120, 110), false);
  push_button(on(main_view_window, 120, 110), true);
  push_button(on(main_view_window, 120, 110), false);
  drain();
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 7, 2}}));
}

}  // namespace
}  // namespace controls_test
