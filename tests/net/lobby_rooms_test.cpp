// The master's and the slave's lobby as modal dialogs driven by script
// lines: the restart question of a master alone, the start sequence, the
// ways out, the slot lists and message 1124.
#include "net/net_fixture.h"
#include "app/name_tables.h"
#include "net/start_handshake.h"
#include "platform/dialog.h"
#include "platform/wm_internal.h"

using namespace nettest;

namespace {

// Runs the master's and the slave's lobby and checks their results, the messages sent and the
// session left behind. A lobby holds its caller until the dialog ends, so each test first queues
// its steps, script lines with line() and functions with run_inside_loop(), and only then opens
// the lobby. The last step ends the dialog. What can be read only while the lobby is open, such as
// its list rows, is copied into locals by a step and compared afterwards.
class Rooms : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    load_name_tables();
  }

  // "Maître" without its lobby: the session, this machine its master.
  void open_hosted_session() {
    plat::net_test_settings().first_player = OWN_ID;
    // The order matters: the provider is chosen before the object is created, and the session is
    // opened on that object.
    provider_guid = plat::NET_PROVIDER_TEST;
    ASSERT_EQ(create_dplay_object(), 1);
    ASSERT_EQ(open_or_join_session("Kestrane - HOTE", 1), 1);
  }

  // Inside the lobby: peers 1 .. machines - 1 join, then nothing sent counts.
  void admit_inside(int machines) {
    // The machine count is captured by value because the function runs later, inside the lobby,
    // after this call has returned.
    run_inside_loop([this, machines] {
      // Machine 0 is the master, so a count of 3 creates PEER_ID + 1 and PEER_ID + 2. Each join is
      // received before the next is made, which keeps them in order.
      for (int k = 1; k < machines; ++k) {
        plat::net_test_created(session(), PEER_ID + std::uint32_t(k), "JOUEUR" + std::to_string(k));
        receive_network_messages();
      }
      clear_sent();
    });
  }

  static void line(const std::string& l) { plat::headless_script_line(l); }
  static const plat::BoxRecord& last_box() { return plat::headless_box_log().back(); }
};

// With nobody joined, the start button asks first. "No" leaves the lobby open with nothing sent;
// "yes" ends it with result 0, and the session and the network mode go with it.
TEST_F(Rooms, AMasterAloneIsOfferedTheRestartAndSendsNothing) {
  open_hosted_session();
  std::vector<std::uint8_t> shown_after_no;
  // Starts as false, so the test fails if the step never runs.
  bool sent_nothing = false;
  line("button 1001");
  line("answer no");
  run_inside_loop([&] {
    shown_after_no.push_back(master_lobby_open);
    sent_nothing = sent().empty();
  });
  line("button 1001");
  line("answer yes");
  host_network_game();
  EXPECT_EQ(shown_after_no, std::vector<std::uint8_t>{1});
  EXPECT_TRUE(sent_nothing);
  std::vector<int> answers, lobby_results;
  // The log holds message boxes and ended dialogs alike. The lobby must appear in it once, with 0,
  // which shows that the first answer did not close it.
  for (const plat::BoxRecord& b : plat::headless_box_log()) {
    if (b.text == "Aucun joueur n'a rejoint la partie, relancer une partie en solitaire?" && b.caption == "Kestrane")
      answers.push_back(b.answer);
    if (b.type == plat::DIALOG_RECORD) lobby_results.push_back(b.answer);
  }
  EXPECT_EQ(answers, (std::vector<int>{plat::ID_NO, plat::ID_YES}));
  EXPECT_EQ(lobby_results, std::vector<int>{0});
  EXPECT_EQ(master_lobby_result, 0);
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(network_mode, 0);
}

// Two peers have joined, so no answer to the restart question is scripted before the start.
TEST_F(Rooms, PlayWithOthersClosesTheSessionThenSendsNamesTableAndStartInOrder) {
  open_hosted_session();
  admit_inside(3);
  std::string rows;
  std::uint32_t session_flags = 0;
  run_inside_loop([&] {
    rows = plat::list_row(plat::foremost_dialog(), 1012, 0) + "|" + plat::list_row(plat::foremost_dialog(), 1012, 1);
  });
  line("button 1001");
  host_network_game();
  // The session outlives the lobby here, so its flags can be read after host_network_game returns.
  plat::NetSessionDesc d;
  ASSERT_EQ(plat::net_get_session_desc(session(), &d), plat::NET_OK);
  session_flags = d.flags;
  // The literal is split after \xE7 because a hex escape takes in all hex digits that follow, and
  // the "a" of "ais" is one.
  EXPECT_EQ(rows,
            "JOUEUR1 comme Britannique 2|JOUEUR2 comme Fran\xE7"
            "ais 1");
  EXPECT_EQ(master_lobby_result, 1);
  // Both bits of the mask must be set; other flags are left open.
  EXPECT_EQ(session_flags & 0x21u, 0x21u);
  EXPECT_EQ(game_started_flag, 1);
  EXPECT_EQ(chat_window_open(), 1);
  const std::vector<SentGame> g = sent_games();
  // Each message goes to both slaves: 150 twice, 110 twice, 103 twice.
  ASSERT_GE(g.size(), 6u);
  // Names, then table, then start: when the start goes out, both slaves have been sent the other
  // two. Only the first six messages are held to this order, and more may follow.
  const std::uint32_t types[6] = {150, 150, 110, 110, 103, 103};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g[std::size_t(i)].header.type, types[i]) << i;
  EXPECT_EQ(g[0].payload.size(), NAMES_MESSAGE_SIZE);
  // The name of machine 1 begins at byte 20 of the message.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g[0].payload.data() + 20)), "JOUEUR1");
  EXPECT_EQ(g[4].payload, std::vector<std::uint8_t>{1});
  // The log shows the lobby with both rows and its result.
  const plat::BoxRecord* lobby = nullptr;
  // There is no break, so the last matching record is the one kept.
  for (const plat::BoxRecord& b : plat::headless_box_log())
    if (b.type == plat::DIALOG_RECORD && b.caption == "En attente des autres joueurs...") lobby = &b;
  ASSERT_NE(lobby, nullptr);
  EXPECT_NE(lobby->text.find("JOUEUR1 comme Britannique 2\nJOUEUR2 comme Fran\xE7"
                             "ais 1"),
            std::string::npos);
  EXPECT_EQ(lobby->answer, 1);
}

// Every row of the player list is read whole: the longest names a record
// keeps (19 characters) with the longest slot names.
TEST_F(Rooms, PlayerRowsOfTheLongestNamesFitTheList) {
  open_hosted_session();
  // Three joiners beside the master fill all four machines. The name made of W tests the width, as
  // W is among the widest letters of a proportional font.
  const std::string names[] = {"MARGUERITE DUMOULIN", "WWWWWWWWWWWWWWWWWWW", "Jean-Baptiste Ouimet"};
  run_inside_loop([&] {
    for (std::uint32_t k = 0; k < 3; ++k) {
      plat::net_test_created(session(), PEER_ID + 1 + k, names[k]);
      receive_network_messages();
    }
  });
  std::vector<std::string> rows;
  plat::Rect list{};
  // A step of its own after the joins, so that the list already holds all three rows.
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    for (int r = 0; r < plat::list_count(d, 1012); ++r) rows.push_back(plat::list_row(d, 1012, r));
    list = plat::item_rect(d, 1012);
  });
  // Cancels the lobby, just to make host_network_game return.
  line("button 2");
  host_network_game();
  ASSERT_EQ(rows.size(), 3u);
  // The list's frame and the row's margins take 4 pixels a side.
  for (const std::string& row : rows) EXPECT_LE(plat::wm::text_width(row, false) + 8, list.width()) << row;
}

// Both ways out leave no session, no player id and no open lobby; only the result tells them
// apart, 0 for the button and 3 for the close box.
TEST_F(Rooms, AnnulerAndTheCloseBoxLeaveTheSession) {
  struct Case {
    const char* how;
    int result;
  };
  for (const Case& c : {Case{"button 2", 0}, Case{"close-box", 3}}) {
    SCOPED_TRACE(c.how);
    SetUp();
    open_hosted_session();
    admit_inside(2);
    // The close box is worked by a dialog message sent from inside the loop, the button by a
    // script line.
    if (std::string(c.how) == "close-box")
      run_inside_loop([] { plat::send_dialog_message(plat::foremost_dialog(), plat::DLG_CLOSE, 0, 0); });
    else line(c.how);
    host_network_game();
    EXPECT_EQ(master_lobby_result, c.result);
    EXPECT_EQ(own_player_id, 0u);
    EXPECT_EQ(dplay_session, nullptr);
    EXPECT_EQ(master_lobby_open, 0);
    TearDown();
  }
}

TEST_F(Rooms, ATakenSlotOnlyResendsTheOwnersAnd1124KeepsTheSession) {
  open_hosted_session();
  admit_inside(2);
  std::vector<std::uint8_t> first_kinds;
  std::array<std::uint8_t, 4> owners_after{};
  std::vector<std::string> side_rows;
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    for (int r = 0; r < plat::list_count(d, 1013); ++r) side_rows.push_back(plat::list_row(d, 1013, r));
  });
  // Slot 1 belongs to JOUEUR1: choosing it changes nothing but the owners go out.
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    // The master's list does not offer slot 1, as side_rows shows, so the row is added by hand
    // with the slot's index 1 as its value. This way the choice itself is put to the test.
    const int row = plat::list_add(d, 1013, "Britannique 2", 1);
    plat::list_select(d, 1013, row);
    // The notice of a new choice is sent explicitly, to run the dialog's handling of it.
    plat::send_dialog_message(d, plat::DLG_COMMAND, 1013, plat::NOTE_SELCHANGE);
    // The first byte of a lobby message is its kind. One message is expected in all, as there is
    // one peer.
    for (const plat::NetSentMessage& m : sent()) first_kinds.push_back(m.bytes.empty() ? 0 : m.bytes[0]);
    owners_after = slot_owner_table;
  });
  // The result is 0, as with the cancel button, but here the session and both machines stay.
  run_inside_loop([] { end_master_lobby(0); });
  host_network_game();
  EXPECT_EQ(side_rows, (std::vector<std::string>{"Britannique 1",
                                                 "Fran\xE7"
                                                 "ais 1",
                                                 "Fran\xE7"
                                                 "ais 2"}));
  EXPECT_EQ(first_kinds, std::vector<std::uint8_t>{LOBBY_DPLAY_DATA});
  EXPECT_EQ(owners_after, (std::array<std::uint8_t, 4>{0, 1, SLOT_FREE, SLOT_FREE}));
  EXPECT_EQ(master_lobby_result, 0);
  EXPECT_NE(dplay_session, nullptr);
  EXPECT_EQ(connected_machines, 2);
}

TEST_F(Rooms, TheSlaveLobbyNamesTheMasterAndQuitLeavesOnce) {
  std::string game_name, caption;
  std::vector<std::string> side_rows;
  // The steps are queued before the admission is delivered, because that delivery opens the lobby
  // and returns only when it has ended.
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    game_name = plat::item_text(d, 1015);
    caption = plat::dialog_caption(d);
    for (int r = 0; r < plat::list_count(d, 1013); ++r) side_rows.push_back(plat::list_row(d, 1013, r));
  });
  // A new choice asks the master (kind 4); "&Quitter" twice leaves once.
  run_inside_loop([&] {
    const plat::Hdlg d = plat::foremost_dialog();
    // Slot 0 is not in the list, so row 0 is slot 1 and row 1 is slot 2. The request must
    // therefore be machine 1 asking for slot 2.
    plat::list_select(d, 1013, 1);
    plat::send_dialog_message(d, plat::DLG_COMMAND, 1013, plat::NOTE_SELCHANGE);
  });
  std::vector<std::uint8_t> request;
  run_inside_loop([&] {
    // Read before the quit, so that nothing sent on leaving can take the place of the request.
    if (!sent().empty()) request = sent().back().bytes;
    const plat::Hdlg d = plat::foremost_dialog();
    plat::send_dialog_message(d, plat::DLG_COMMAND, 1010, plat::NOTE_CLICKED);
    // The second click comes when the lobby is already ending and must not leave a second time.
    plat::send_dialog_message(d, plat::DLG_COMMAND, 1010, plat::NOTE_CLICKED);
  });
  join_waiting("JOUEUR1");
  deliver(HOST_ID, initial_team(1, 1, 2, 0, owners_of(2), table_of(1, 2)));
  EXPECT_EQ(game_name, "HOTE");
  EXPECT_EQ(caption, "Kestrane");
  EXPECT_STREQ(network_settings.last_master, "HOTE");
  // Slot 0 is the master's: the own slot and the two free ones.
  EXPECT_EQ(side_rows, (std::vector<std::string>{"Britannique 2",
                                                 "Fran\xE7"
                                                 "ais 1",
                                                 "Fran\xE7"
                                                 "ais 2"}));
  EXPECT_EQ(request, (std::vector<std::uint8_t>{LOBBY_SLOT_REQUEST, 1, 2}));
  EXPECT_EQ(slave_lobby_result, 0);
  EXPECT_EQ(dplay_session, nullptr);
  int lobby_lines = 0;
  // The comparison adds 1 for each record of this lobby, told by its caption; the double click
  // must not produce two.
  for (const plat::BoxRecord& b : plat::headless_box_log())
    lobby_lines += b.type == plat::DIALOG_RECORD && b.caption == "Kestrane";
  EXPECT_EQ(lobby_lines, 1);
}

TEST_F(Rooms, TheGamesStartEndsTheSlaveLobbyWithTheSessionKept) {
  // Neither open nor closed, so a step that never ran is noticed.
  int chat_inside = -1;
  run_inside_loop([&] {
    deliver(HOST_ID, game_frame(103, 0, {1}));
    chat_inside = chat_window_open();
  });
  // The lobby runs inside this call, which returns once message 103 has ended it. The chat window
  // is already open at that point, and the session stays for the game.
  become_slave(1, 2);
  EXPECT_EQ(chat_inside, 1);
  EXPECT_EQ(slave_lobby_result, 1);
  EXPECT_NE(dplay_session, nullptr);
  EXPECT_EQ(chat_window_open(), 1);
}

}  // namespace
