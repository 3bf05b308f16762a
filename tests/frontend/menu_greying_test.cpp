// Every way the menu windows close gives back exactly the greying their
// opening took: on the game screen (under the pause, which stays) and on
// the title screen, each control's state and depth as before the window.
#include <functional>
#include <string>

#include "frontend/hall_of_fame.h"
#include "frontend/load_save_menu.h"
#include "frontend/options_window.h"
#include "frontend/save_slots.h"
#include "frontend/title_screen.h"
#include "menus_fixture.h"
#include "platform/messages.h"

namespace {

using Greying = MenusInGame;

// Sends the close message straight to the window's handle, as its close box would, then pumps so
// that the program has its turn before a test looks at the windows again.
void close_box(int window) {
  plat::send_message(window_handle(window), plat::MSG_CLOSE, 0, 0);
  MenuDriving::pump();
}

// One way in and out of a window. A test calls open once, requires the window to exist, calls
// close once and requires it to be gone, so close has to undo all that open put up.
struct close_path {
  const char* what;
  std::function<void()> open;
  std::function<void()> close;
  int window;  // gone afterwards
};

void open_options() { MenuDriving::click_control(100, 207); }
void open_menu() { MenuDriving::click_control(100, 208); }
void open_slots_over_menu() {
  open_menu();
  MenuDriving::click_control(10, 2);  // "Enregistrer Partie Sous"
}

// The first control whose look differs, for the failure's message.
std::string first_difference(const std::vector<menu_control_look>& a, const std::vector<menu_control_look>& b) {
  // Slots are compared by index, and the id and owner in the message come from the control table
  // as it stands at the call. The first argument's value is printed first: with the present looks
  // as a and the earlier ones as b, "greyed 1/0" is a control greyed now that was not before.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (!(a[i] == b[i]))
      return "slot " + std::to_string(i) + " id " + std::to_string(control_table[i].user_id) + " owner " +
             std::to_string(control_table[i].owner_window) + ": state " + std::to_string(a[i].state) + "/" +
             std::to_string(b[i].state) + " greyed " + std::to_string(a[i].greyed) + "/" + std::to_string(b[i].greyed);
  return "";
}

// The windows here are 8 for the options, 9 for the layout over them, 10 for the menu and 33 for
// the slots. Where two are stacked, the row names one and the game screen test checks that all
// four are gone.
std::vector<close_path> paths() {
  return {
      {"options OK", open_options, [] { MenuDriving::click_control(8, 1); }, 8},
      {"options close box", open_options, [] { close_box(8); }, 8},
      {"layout close box, options OK",
       [] {
         open_options();
         MenuDriving::click_control(8, 148);
       },
       [] {
         close_box(9);
         MenuDriving::click_control(8, 1);
       },
       9},
      {"layout OK, options close box",
       [] {
         open_options();
         MenuDriving::click_control(8, 148);
       },
       [] {
         MenuDriving::click_control(9, 7);
         // The options may already have gone with the layout's OK, so their box is closed only if
         // the window is still there.
         if (window_exists(8)) close_box(8);
       },
       9},
      {"menu Continuer", open_menu, [] { MenuDriving::click_control(10, 6); }, 10},
      {"menu close box", open_menu, [] { close_box(10); }, 10},
      {"slots over the menu, close box, then the menu's", open_slots_over_menu,
       [] {
         // The slots' close box leaves the menu to be closed by itself, while the cancel row below
         // expects one click to end both.
         close_box(33);
         close_box(10);
       },
       10},
      {"slots over the menu, cancel", open_slots_over_menu, [] { MenuDriving::click_control(33, 0); }, 10},
  };
}

// In play the pause the windows are opened from stays until the player
// leaves it: each path runs from the pause to its end.
TEST_F(Greying, EveryCloseOnTheGameScreenGivesBackItsGreying) {
  // Taken once, before any pause, so greying left over by one path also shows in those after it.
  const auto before = menu_control_looks();
  for (const close_path& p : paths()) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(click_control(100, 200));
    ASSERT_EQ(game_paused, 1);
    p.open();
    ASSERT_TRUE(window_exists(p.window));
    p.close();
    EXPECT_FALSE(window_exists(p.window));
    // A window left open would spoil the next path's start, so this ends the test.
    for (int w : {8, 9, 10, 33}) ASSERT_FALSE(window_exists(w)) << w;
    // The same control enters and leaves the pause; clicking it when a path has already ended the
    // pause would start it again.
    if (game_paused != 0) ASSERT_TRUE(click_control(100, 200));
    EXPECT_EQ(game_paused, 0);
    EXPECT_EQ(first_difference(menu_control_looks(), before), "");
    EXPECT_EQ(map_input_blocked, 0);
  }
}

TEST_F(Greying, EveryCloseOnTheTitleGivesBackItsGreying) {
  show_title_screen();
  pump();
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  const auto before = menu_control_looks();
  std::vector<close_path> all = {
      {"options OK", [] { MenuDriving::click_control(100, 3); }, [] { MenuDriving::click_control(8, 1); }, 8},
      {"options close box", [] { MenuDriving::click_control(100, 3); }, [] { close_box(8); }, 8},
      {"slots close box", [] { MenuDriving::click_control(100, 2); }, [] { close_box(33); }, 33},
      {"slots cancel", [] { MenuDriving::click_control(100, 2); }, [] { MenuDriving::click_control(33, 0); }, 33},
      {"hall OK", [] { MenuDriving::click_control(100, 5); }, [] { MenuDriving::click_control(22, 0); }, 22},
      {"hall close box", [] { MenuDriving::click_control(100, 5); }, [] { close_box(22); }, 22},
  };
  for (const close_path& p : all) {
    SCOPED_TRACE(p.what);
    p.open();
    ASSERT_TRUE(window_exists(p.window));
    p.close();
    EXPECT_FALSE(window_exists(p.window));
    EXPECT_EQ(screen_mode, TITLE_SCREEN);
    EXPECT_EQ(first_difference(menu_control_looks(), before), "");
  }
}

}  // namespace
