// The connection screen in the program: its provider buttons and the saved
// "Type", "Annuler", a failed join, no provider at all, the way back from a
// session, and the `net host` / `net await screen` script lines.
#include "net_program_fixture.h"
#include "app/control_state.h"
#include "frontend/title_screen.h"
#include "net/connection_screen.h"
#include "platform/faults.h"

namespace {

class Screen : public netgame::NetProgram {
 protected:
  static std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (const plat::BoxRecord& b : plat::headless_box_log()) out.push_back(b.text);
    return out;
  }
};

TEST_F(Screen, ProvidersAreButtonsAndTheSavedTypeIsPressed) {
  struct Row {
    int type;
    int pressed;  // the provider button down, -1 none
  };
  for (const Row& row : {Row{1, 1}, Row{0, 0}, Row{3, -1}}) {
    SCOPED_TRACE(row.type);
    network_settings.provider_index = row.type;
    open_connection_screen();
    EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
    EXPECT_EQ(lobby_launched_flag, 0);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(is_control_pressed(100, 10 + k) != 0, k == row.pressed) << k;
    EXPECT_EQ(find_control(100, 12), 0);  // two providers only
    for (int id : {100, 101, 102}) EXPECT_NE(find_control(100, id), 0) << id;
  }
}

TEST_F(Screen, AnnulerShowsTheTitleAndAFailedJoinLeavesNoSession) {
  network_settings.provider_index = 1;  // the test provider
  open_connection_screen();
  plat::net_test_settings().sessions.clear();
  plat::headless_script_line("answer cancel");  // the empty session list
  ASSERT_EQ(press_connection_button(101), 1);
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  const auto texts = box_texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Impossible de se connecter");
  ASSERT_EQ(press_connection_button(102), 1);
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(network_mode, 0);
  EXPECT_EQ(press_connection_button(100), 0);  // the screen is gone
}

TEST_F(Screen, NoProviderShowsTheBoxThenTheTitle) {
  plat::fault_set(plat::Fault::net_enumerate, 0, -1);
  open_connection_screen();
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text, "Probl\xE8me avec le r\xE9seau, relancez le jeu.");
  EXPECT_EQ(plat::headless_box_log()[0].caption, "Probl\xE8me avec le r\xE9seau");
}

TEST_F(Screen, LeavingASessionComesBackHere) {
  become_master(2);
  restart_connection_screen();
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(network_mode, 0);
}

// From the title: `net host` opens the screen and presses "Maître"; the
// lobby's "&Annuler" brings the screen back, which `net await screen` sees.
TEST_F(Screen, NetHostFromTheTitleThenBackToTheScreen) {
  network_settings.provider_index = 1;
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  plat::headless_script_line("net host");
  plat::headless_script_line("button 2");
  plat::headless_script_line("net await screen 20 5");
  plat::headless_run();
  EXPECT_FALSE(plat::headless_script_failed());
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  EXPECT_EQ(dplay_session, nullptr);
  bool lobby = false;
  for (const plat::BoxRecord& b : plat::headless_box_log())
    lobby |= b.type == plat::DIALOG_RECORD && b.caption == "En attente des autres joueurs..." && b.answer == 0;
  EXPECT_TRUE(lobby);
}

}  // namespace

namespace {

// The chat window stands at (10, 10) of the frame's client, over the map;
// its close box (the desktop point the process scripts click) closes it.
TEST_F(Screen, TheChatStandsOverTheMapAndItsCloseBoxClosesIt) {
  join_game(1, 2);
  ASSERT_EQ(chat_window_open(), 1);
  const plat::Hwnd chat = plat::window_from_point(plat::Point{241, 66});
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(plat::get_class_name(chat), "ChatClass");
  plat::Rect r{};
  plat::get_window_rect(chat, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  plat::headless_script_line("click 366 23");
  plat::headless_run();
  EXPECT_EQ(chat_window_open(), 0);
  EXPECT_NE(plat::get_class_name(plat::window_from_point(plat::Point{241, 66})), "ChatClass");
}

}  // namespace
