// The greying of the controls round a pause and round the windows that grey
// the view: every depth a greying adds is taken back by its own end, in
// both programs.
#include "app/control_builders.h"
#include "commands_fixture.h"
#include "frontend/options_window.h"
#include "frontend/options_window.h"
#include "frontend/party_selection.h"
#include "frontend/volunteers.h"
#include "missions/orders_screen.h"
#include "ui/mission_end.h"

namespace {

using Greying = Commands;

bool hidden(int surface, int id) { return control_state(find_control(surface, id)) == STATE_HIDDEN; }

TEST_F(Greying, PauseGreysEverythingButTheToolbarAndResumeGivesItBack) {
  const auto before = control_looks();
  pause_game(1);
  EXPECT_EQ(toolbar_mode, 1);
  for (int id : {200, 201, 202, 203, 204, 207, 208}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(control_greying_depth(100, id), 0);
    EXPECT_FALSE(hidden(100, id));
  }
  EXPECT_EQ(control_greying_depth(100, 51), 1);  // a corner button
  EXPECT_EQ(control_greying_depth(100, 11), 1);  // a skill button
  resume_game(1);
  EXPECT_EQ(greyed_controls(), 0);
  EXPECT_TRUE(control_looks() == before);
}

// The options window from the pause toolbar: it greys the view round itself
// and the other windows as it opens, gives them back as it closes and
// refreshes the toolbar; the pause's own resume then leaves every control as
// it was before the pause.
TEST_F(Greying, PauseOptionsCloseResumeLeavesEveryControlAsBefore) {
  const auto before = control_looks();
  toolbar_click(200);
  ASSERT_EQ(game_paused, 1);
  toolbar_click(207);
  EXPECT_EQ(called("open_options_window(1)"), 1);
  // The options window as it opens: its own greying of the others.
  ASSERT_TRUE(window_exists(8));
  EXPECT_EQ(control_greying_depth(8, 1), 0);
  EXPECT_EQ(control_greying_depth(100, 200), 2);
  // Its OK: the others back, the window closed, the toolbar refreshed.
  options_event(find_control(8, 1), 1, 2);
  EXPECT_FALSE(window_exists(8));
  EXPECT_EQ(control_greying_depth(100, 200), 0);
  EXPECT_EQ(control_greying_depth(100, 51), 1);
  toolbar_click(200);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(greyed_controls(), 0);
  EXPECT_TRUE(control_looks() == before);
}

// A window opened during play greys the view round itself; opened while
// paused it greys only what the pause left live; each close takes back its
// own depth.
TEST_F(Greying, AWindowsGreyingNestsInsideThePause) {
  const auto before = control_looks();
  pause_game_view(3);
  EXPECT_EQ(control_greying_depth(100, 200), 1);
  EXPECT_EQ(game_running, 0);
  resume_game_view(3);
  EXPECT_TRUE(control_looks() == before);

  pause_game(1);
  pause_game_view(3);
  EXPECT_EQ(control_greying_depth(100, 200), 1);  // the toolbar, live under the pause
  EXPECT_EQ(control_greying_depth(100, 51), 1);   // greyed once, by the pause
  resume_game_view(3);
  EXPECT_EQ(greyed_controls(), 0);
  // A second end of the greying changes nothing.
  resume_game_view(3);
  resume_game_view(100);
  EXPECT_EQ(greyed_controls(), 0);
  update_toolbar_buttons(0, 0x21);
  EXPECT_TRUE(control_looks() == before);
}

// The mission orders from the game: the pause, window 4's own greying, and
// at its close the pause ends (the toolbar's resume refuses while it is up).
TEST_F(Greying, TheOrdersWindowPausesAndItsCloseResumes) {
  const auto before = control_looks();
  ASSERT_EQ(open_orders_screen(orders_floating_window, ORDERS_FROM_GAME), 1);
  EXPECT_EQ(game_paused, 1);
  resume_game(1);
  EXPECT_EQ(game_paused, 1);  // refused while window 4 is open
  close_floating_window(orders_floating_window, 0);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(greyed_controls(), 0);
  update_toolbar_buttons(0, 0x21);
  EXPECT_TRUE(control_looks() == before);
}

// On the party selection, a greying that ends with no volunteer picked
// hides the detail, remove and add buttons.
TEST_F(Greying, ThePartySelectionHidesItsVolunteerButtonsAfterAGreying) {
  create_on_main_view();
  for (int id : {2, 4, 5}) create_text_button(id, 10 + 40 * id, 500, 3, "X", 'x', 0, 0);
  screen_mode = PARTY_SELECTION_SCREEN;
  for (std::int8_t cursor : {std::int8_t(3), std::int8_t(-1)}) {
    SCOPED_TRACE(int(cursor));
    volunteer_cursor = cursor;
    pause_game_view(orders_floating_window);
    resume_game_view(orders_floating_window);
    for (int id : {2, 4, 5}) EXPECT_EQ(hidden(100, id), cursor == -1);
  }
  screen_mode = GAME_SCREEN;
}

}  // namespace
