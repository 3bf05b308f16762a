// The quit question in the real window (SDL without a display): a close
// event of the window asks it once; a click on "Non" lets play go on, and a
// second close answered by a click on "Oui" ends the program through its
// shutdown, leaving the clean-exit marker 2.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "level_window_fixture.h"
#include "ui/message_window.h"

namespace {

constexpr int yes_button = 12;
constexpr int no_button = 13;

int answer_button = 0;  // what the hand clicks once the question is up
std::vector<std::string> calls;

int called(const std::string& name) { return int(std::count(calls.begin(), calls.end(), name)); }

// What SDL reports when the player clicks the window's close box.
void close_box() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
}

class QuitQuestion : public RealWindow {
 protected:
  // The question waits in its own loop: the hand clicks its answer once the
  // question is up, at the button's place (given in the main view's terms).
  static void hand(std::string_view name) {
    if (name != "run_modal_loop(" + std::to_string(message_window_id) + ")") return;
    const int slot = find_control(message_window_id, answer_button);
    if (slot == 0) return;
    const control_record& c = control_at(slot);
    plat::Point p{c.x + c.w / 2, c.y + c.h / 2};
    plat::client_to_screen(window_handle(message_window_id), &p);
    plat::screen_to_client(main_view_window, &p);
    push_click(p.x, p.y);
  }
};

}  // namespace

TEST_F(QuitQuestion, IsAnsweredNoThenYes) {
  calls.clear();
  call_log = &calls;
  call_hook = hand;
  answer_button = no_button;
  close_box();
  play_until([] { return called("run_modal_loop(5)") == 1 && !window_exists(message_window_id); }, 60000);
  EXPECT_EQ(called("show_message_box(25)"), 1);
  EXPECT_FALSE(window_exists(message_window_id));
  ASSERT_TRUE(plat::is_window(frame_window));
  EXPECT_EQ(quit_answer, 0);
  // Play goes on.
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  const int steps = called("update_mission_clock");
  play_until([&] { return called("update_mission_clock") >= steps + 3; }, 60000);
  EXPECT_GE(called("update_mission_clock"), steps + 3);
  EXPECT_EQ(called("show_message_box(25)"), 1);

  answer_button = yes_button;
  close_box();
  play_until([] { return !plat::is_window(frame_window); }, 60000);
  EXPECT_EQ(called("show_message_box(25)"), 2);
  EXPECT_FALSE(plat::is_window(frame_window));
  EXPECT_EQ(game_->read("exit.dat"), std::vector<std::uint8_t>{2});
}
