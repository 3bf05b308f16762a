// From the lobby into play and out again: the start handshake, the names,
// the speed and the claims the master decides, the files it passes on, the
// leave handshake and the test window's texts.
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/data_files.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "frontend/leader_choice.h"
#include "frontend/recruit_screen.h"
#include "frontend/save_slots.h"
#include "frontend/title_screen.h"
#include "frontend/volunteers.h"
#include "net/connection_screen.h"
#include "net/custom_level.h"
#include "net/game_end.h"
#include "net/leave_handshake.h"
#include "net/lobby_dialogs.h"
#include "net/netgame_cases.h"
#include "net/setup_screen.h"
#include "net_program_fixture.h"
#include "platform/dialog.h"
#include "platform/system_info.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/unit_table.h"

namespace netgame {
namespace {

using Lobby = NetProgram;

std::vector<std::uint8_t> name_field(const std::string& name) {
  std::vector<std::uint8_t> f(20, 0);
  std::memcpy(f.data(), name.data(), std::min<std::size_t>(name.size(), 20));
  return f;
}

std::string record_name(int machine) { return machine_table[std::size_t(machine)].name.data(); }

// Three machines report in any order: the third 101 starts the game on the
// master with its world stopped; the two slaves' 104s then start the world.
TEST_F(Lobby, ThreeMachinesStartOnTheThirdReportAndRunOnTheLastStart) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    close_network_windows();
    host_game(3);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int m = order[i];
      EXPECT_EQ(called("begin_play(1)"), 0);
      if (m == 0) show_network_wait();
      else from(m, 101, {1});
      EXPECT_EQ(ready_count, i + 1 < order.size() ? int(i) + 1 : 1);
    }
    const std::vector<std::uint32_t> types = kept_types();
    // The master's own report goes with 148; the third report brings 102.
    EXPECT_EQ(std::count(types.begin(), types.end(), 148u), 1);
    ASSERT_EQ(std::count(types.begin(), types.end(), 102u), 1);
    EXPECT_EQ(kept()[std::size_t(std::find(types.begin(), types.end(), 102u) - types.begin())].destination,
              DEST_SLAVES);
    EXPECT_EQ(called("start_net_game(1)"), 1);
    EXPECT_EQ(called("begin_play(1)"), 1);
    EXPECT_EQ(screen_mode, GAME_SCREEN);
    EXPECT_EQ(animation_enabled, 0);
    EXPECT_EQ(player_slot_state, (std::array<std::int8_t, 4>{1, 1, 1, -1}));
    kept().clear();
    from(2, 104, {});
    EXPECT_EQ(animation_enabled, 0);
    EXPECT_TRUE(kept().empty());
    from(1, 104, {});
    ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{105});
    EXPECT_EQ(kept()[0].destination, DEST_SLAVES);
    EXPECT_EQ(animation_enabled, 1);
    EXPECT_EQ(wait_dialog_open(), 0);
    calls.clear();
  }
}

// A machine counts once a step: a repeated 101 neither starts the game
// early nor, once it runs, again; the 104s count once too.
TEST_F(Lobby, RepeatedReportsCountOnce) {
  host_game(3);
  from(1, 101, {1});
  from(1, 101, {1});
  EXPECT_EQ(ready_count, 1);
  show_network_wait();
  EXPECT_EQ(called("begin_play(1)"), 0);
  from(2, 101, {1});
  EXPECT_EQ(called("begin_play(1)"), 1);
  from(1, 104, {});
  from(1, 104, {});
  EXPECT_EQ(animation_enabled, 0);
  from(2, 104, {});
  EXPECT_EQ(animation_enabled, 1);
  // After the start everything of the handshake is refused.
  const std::uint32_t dropped = net_messages_dropped;
  kept().clear();
  for (int m : {1, 2}) {
    from(m, 101, {1});
    from(m, 104, {});
  }
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_TRUE(kept().empty());
  EXPECT_EQ(net_messages_dropped, dropped + 4);
}

// Alone in a game the whole handshake ends inside the master's own report.
TEST_F(Lobby, AMasterAloneStartsInsideItsOwnReport) {
  become_master(1);
  reset_ready_count();
  show_network_wait();
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_EQ(wait_dialog_open(), 0);
}

// The slave's side: 103 opens the set-up with its own slot, 102 starts it
// and answers 104, 105 starts its world.
TEST_F(Lobby, ASlaveOpensTheSetupStartsAndRuns) {
  nettest::run_inside_loop([&] {
    network_mode = 2;
    from(0, 103, {1});
  });
  become_slave(2, 3);
  EXPECT_EQ(slave_lobby_open, 0);
  EXPECT_EQ(slave_lobby_result, 1);
  EXPECT_EQ(chat_window_open(), 1);
  EXPECT_EQ(own_player_byte(), 2);
  EXPECT_EQ(screen_mode, SETUP_SCREEN_MODE);
  from(0, 148, {});
  EXPECT_EQ(master_ready, 1);
  show_network_wait();
  EXPECT_EQ(wait_dialog_open(), 1);
  ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{101});
  EXPECT_EQ(kept()[0].destination, DEST_MASTER);
  kept().clear();
  from(0, 102, {});
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(animation_enabled, 0);
  EXPECT_EQ(wait_dialog_open(), 0);
  ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{104});
  EXPECT_EQ(kept()[0].destination, DEST_MASTER);
  // This machine's persons are its party, the others' are not its own.
  EXPECT_EQ(unit_table[50].side, 0);
  EXPECT_EQ(unit_table[25].side, 1);
  from(0, 105, {});
  EXPECT_EQ(animation_enabled, 1);
}

// Names of at most 19 characters and a game speed from 1 to 5, whatever
// the master sent; a message short of its 81 bytes changes nothing.
TEST_F(Lobby, NamesAndSpeedFromTheMaster) {
  join_game(1, 3);
  std::vector<std::uint8_t> m;
  for (const char* name : {"HOTE-AU-NOM-DE-VINGT", "JOUEUR1", "JOUEUR2", ""}) {
    const auto f = name_field(name);
    m.insert(m.end(), f.begin(), f.end());
  }
  m.push_back(9);
  game_started_flag = 0;
  from(0, 150, m);
  EXPECT_EQ(record_name(0), "HOTE-AU-NOM-DE-VING");
  EXPECT_EQ(record_name(2), "JOUEUR2");
  EXPECT_EQ(game_speed, 5);
  EXPECT_EQ(game_started_flag, 1);
  m[80] = 0;
  m[20] = 'X';
  from(0, 150, std::vector<std::uint8_t>(m.begin(), m.end() - 1));
  EXPECT_EQ(game_speed, 5);
  EXPECT_EQ(record_name(1), "JOUEUR1");
  from(0, 150, m);
  EXPECT_EQ(game_speed, 1);
  from(0, 154, {3});
  EXPECT_EQ(game_speed, 3);
  from(0, 154, {0});
  EXPECT_EQ(game_speed, 1);
}

// A machine names itself, never another.
TEST_F(Lobby, EachMachineNamesOnlyItself) {
  join_game(1, 3);
  std::vector<std::uint8_t> own = {2};
  const auto f = name_field("NOUVEAU-NOM-DE-VINGT");
  own.insert(own.end(), f.begin(), f.end());
  from(2, 153, own);
  EXPECT_EQ(record_name(2), "NOUVEAU-NOM-DE-VING");
  std::vector<std::uint8_t> other = own;
  other[0] = 1;
  from(2, 153, other);
  EXPECT_EQ(record_name(1), "JOUEUR1");
  own[1] = 'Z';
  from(2, 153, std::vector<std::uint8_t>(own.begin(), own.end() - 1));
  EXPECT_EQ(record_name(2), "NOUVEAU-NOM-DE-VING");
}

// News from the set-up while this machine views another player's soldiers
// (a new name, a new gold): the recruitment screen is shown again on the
// row being viewed, with that row's gold, not on the own row.
TEST_F(Lobby, SetUpNewsReopensTheRecruitmentOnTheRowViewed) {
  join_game(1, 3);
  std::vector<std::uint8_t> name = {2};
  const auto f = name_field("RENOMME");
  name.insert(name.end(), f.begin(), f.end());
  const struct {
    const char* what;
    std::uint32_t type;
    std::vector<std::uint8_t> payload;
  } rows[] = {
      {"a new name", 153, name},
      {"a new gold", 129, {2, 3, 77}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    open_net_setup_screen();
    player_gold[1] = 150;
    player_gold[2] = 90;
    on_net_setup_control(0, SETUP_FIRST_SOLDIERS + 2, 2);
    ASSERT_EQ(screen_mode, 16);
    ASSERT_EQ(recruit_slot, 2);
    from(2, r.type, r.payload);
    EXPECT_EQ(screen_mode, 16);
    EXPECT_EQ(recruit_slot, 2);
    EXPECT_EQ(recruit_gold, player_gold[2]);
  }
  EXPECT_EQ(record_name(2), "RENOMME");
  EXPECT_EQ(player_gold[2], 77);
}

// The master decides the claims: a free character is granted and the claims
// go to everybody, a claimed one is refused even to the slave that holds it,
// and an id past the 46 claims is dropped.
TEST_F(Lobby, TheMasterGrantsFreeCharactersOnly) {
  host_game(3);
  character_claims.fill(0);
  from(1, 166, {5, 0});
  // The grant, then the claims to everybody (message 129, section 1).
  ASSERT_EQ(kept_types(), (std::vector<std::uint32_t>{167, 129}));
  EXPECT_EQ(kept()[0].destination, 1);
  EXPECT_EQ(kept()[0].payload, (std::vector<std::uint8_t>{5, 0}));
  EXPECT_EQ(kept()[1].destination, DEST_OTHERS);
  ASSERT_EQ(kept()[1].payload.size(), 48u);
  EXPECT_EQ(kept()[1].payload[1], 1);
  EXPECT_EQ(kept()[1].payload[2 + 5], 1);
  EXPECT_EQ(character_claims[5], 1);
  for (int m : {1, 2}) {
    kept().clear();
    from(m, 166, {5, 0});
    ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{168});
    EXPECT_EQ(kept()[0].destination, m);
  }
  kept().clear();
  const std::uint32_t dropped = net_messages_dropped;
  from(1, 166, {46, 0});
  EXPECT_TRUE(kept().empty());
  EXPECT_EQ(net_messages_dropped, dropped + 1);
}

TEST_F(Lobby, ASlaveTakesTheMastersAnswerToItsClaim) {
  join_game(1, 2);
  character_claims.fill(0);
  from(0, 167, {7, 0});
  EXPECT_EQ(volunteer_cursor, 7);
  EXPECT_EQ(character_claims[7], 1);
  from(0, 168, {7, 0});
  EXPECT_EQ(volunteer_cursor, -1);
  from(0, 167, {46, 0});
  EXPECT_EQ(volunteer_cursor, -1);
}

// The master quits: once every slave answered, its main view goes.
TEST_F(Lobby, TheMasterLeavingWithTheQuitFlagEndsItsProgram) {
  host_game(3);
  send_leave_request(1);
  ASSERT_EQ(kept_types(), (std::vector<std::uint32_t>{16, 19}));
  EXPECT_EQ(kept()[1].destination, DEST_SLAVES);
  EXPECT_EQ(kept()[1].payload, (std::vector<std::uint8_t>{0, 1}));
  from(1, 18, {0, 1});
  from(1, 18, {0, 1});  // once a machine
  EXPECT_TRUE(current_leave.active);
  from(2, 17, {0, 0});  // not the leave's bytes
  EXPECT_TRUE(current_leave.active);
  EXPECT_TRUE(plat::is_window(main_view_window));
  from(2, 18, {0, 1});
  EXPECT_FALSE(current_leave.active);
  EXPECT_FALSE(plat::is_window(main_view_window));
  EXPECT_TRUE(plat::headless_box_log().empty());
}

// A slave leaves: the master shows the slave's box once all answered and
// goes back to the connection screen. Only a machine can say it leaves.
TEST_F(Lobby, ASlaveLeavingTakesTheMasterBackWithItsBox) {
  host_game(3);
  from(2, 16, {1, 0});
  EXPECT_TRUE(kept().empty());
  from(1, 16, {1, 2});
  EXPECT_TRUE(kept().empty());
  from(1, 16, {1, 0});
  ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{19});
  from(1, 18, {1, 0});
  from(2, 18, {1, 0});
  EXPECT_FALSE(current_leave.active);
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text, "Un esclave a quitt\xE9 la partie. Cette machine va red\xE9marrer.");
  EXPECT_EQ(network_mode, 0);
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  EXPECT_TRUE(plat::is_window(main_view_window));
}

// A slave leaves while the master's world stands still for the others:
// the master's "Attendez..." closes with the network, before the box that
// says a slave left, and does not stay over the connection screen.
TEST_F(Lobby, TheMastersWaitForTheOthersClosesWhenASlaveLeaves) {
  host_game(2);
  show_network_wait();
  from(1, 101, {1});
  ASSERT_EQ(wait_dialog_open(), 1);
  const std::string waiting = wait_dialog_text();
  EXPECT_EQ(waiting, "Attendez, d'autres joueurs sont encore dans le magasin.");
  plat::headless_clear_box_log();
  from(1, 16, {1, 0});
  from(1, 18, {1, 0});
  EXPECT_EQ(wait_dialog_open(), 0);
  const std::vector<plat::BoxRecord>& log = plat::headless_box_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].text.find(waiting), std::string::npos) << log[0].text;
  EXPECT_EQ(log[1].text, "Un esclave a quitt\xE9 la partie. Cette machine va red\xE9marrer.");
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
}

TEST_F(Lobby, SlavesAnswerTheLeaveAndShowWhoLeft) {
  struct Row {
    int own;
    std::vector<std::uint8_t> leave;
    std::uint32_t answer;
    const char* box;
  } rows[] = {
      {1, {1, 1}, 17, nullptr},
      {1, {1, 0}, 18, nullptr},
      {2, {1, 1}, 18, "Un esclave a quitt\xE9 la partie. Cette machine va red\xE9marrer."},
      {2, {0, 1}, 18, "Le ma\xEEtre a quitt\xE9 la partie. Cette machine va red\xE9marrer."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.own * 100 + r.leave[0] * 10 + r.leave[1]);
    close_network_windows();
    plat::headless_clear_box_log();
    join_game(r.own, 3);
    from(0, 19, r.leave);
    ASSERT_EQ(kept_types(), std::vector<std::uint32_t>{r.answer});
    EXPECT_EQ(kept()[0].payload, r.leave);
    EXPECT_EQ(kept()[0].destination, DEST_MASTER);
    ASSERT_EQ(plat::headless_box_log().size(), r.box ? 1u : 0u);
    if (r.box) {
      EXPECT_EQ(plat::headless_box_log()[0].text, r.box);
    }
  }
}

// A saved game from the master: the file named after the notice's sender,
// this machine's slot and fog found by its computer name, then play.
TEST_F(Lobby, AReceivedSaveFindsThisMachinesSlotAndSight) {
  ASSERT_TRUE(gen::write_duel_network_save(folder_->path(), "TmpFl0.Net"));
  join_game(2, 3);
  ASSERT_EQ(plat::computer_name(), "JOUEUR2");
  std::vector<std::uint8_t> chunk(208, 0);
  std::memcpy(chunk.data() + 108, "../../elsewhere", 15);  // never opened
  game_message_header h;
  h.type = 3;
  h.sender = 0;
  h.length = std::uint32_t(chunk.size());
  dispatch_file_notice(h, chunk.data());
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(own_player_byte(), 2);
  EXPECT_EQ(map_width, gen::duel_map_width);
  const std::size_t plane = std::size_t(map_width * map_height);
  // Slot 2's plane, every cell explored; play's fog pass has since dimmed
  // what its persons do not see now.
  EXPECT_GT(std::count(visibility_plane, visibility_plane + plane, gen::net_save_sight(2)), 0);
  EXPECT_EQ(std::count(visibility_plane, visibility_plane + plane, 0), 0);
  for (int other : {0, 1, 3})
    EXPECT_EQ(std::count(visibility_plane, visibility_plane + plane, gen::net_save_sight(other)), 0) << other;
  // A file that cannot be read begins no play: the player is told, and
  // this machine leaves the game.
  calls.clear();
  kept().clear();
  h.sender = 0;
  ::unlink((folder_->path() + "/TmpFl0.Net").c_str());
  dispatch_file_notice(h, chunk.data());
  EXPECT_EQ(called("begin_play(1)"), 0);
  EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_NE(plat::headless_box_log()[0].text.find("Le fichier n'a pas pu \xEAtre lu."), std::string::npos);
}

// The master's lobby ended by command 3, which no control of it sends: the
// start from a saved game, the game started for the session as "&Jouer"
// starts it. In developer mode 2 the file dialog for network saves loads
// the chosen one, play begins and the game goes to the others whole (file
// 3); otherwise the save-slot window opens in its sending mode.
class SavedGameStart : public Lobby {
 protected:
  void TearDown() override {
    developer_mode = 0;
    std::filesystem::remove(folder_->path() + "/SaveGame.Net");
    std::filesystem::remove(folder_->path() + "/saves/reseau.sav");
    std::filesystem::remove(folder_->path() + "/reseau.raw");
    Lobby::TearDown();
  }
  // prepare runs in the lobby, before the command.
  void end_lobby_by_command_3(const std::function<void()>& prepare = [] {}) {
    plat::net_test_settings().first_player = nettest::OWN_ID;
    provider_guid = plat::NET_PROVIDER_TEST;
    ASSERT_EQ(create_dplay_object(), 1);
    ASSERT_EQ(open_or_join_session("Kestrane - HOTE", 1), 1);
    nettest::run_inside_loop([this, prepare] {
      plat::net_test_created(session(), nettest::PEER_ID + 1, "JOUEUR1");
      receive_network_messages();
      prepare();
      plat::send_dialog_message(plat::foremost_dialog(), plat::DLG_COMMAND, 3, plat::NOTE_CLICKED);
    });
    host_network_game();
    EXPECT_EQ(master_lobby_result, 2);
    EXPECT_EQ(game_started_flag, 1);
  }
};

TEST_F(SavedGameStart, TheDevelopersDialogLoadsANetworkSaveAndSendsIt) {
  ASSERT_TRUE(gen::write_duel_network_save(folder_->path(), "reseau.raw"));
  developer_mode = 2;
  plat::headless_script_line("file reseau.sav");
  end_lobby_by_command_3([] {
    // A network save as the game writes it: the game of the save received,
    // saved whole and packed into the saves folder; then nothing on the map.
    ASSERT_EQ(load_game_file((folder_->path() + "/reseau.raw").c_str(), 0), 1);
    ASSERT_EQ(save_game_file((folder_->path() + "/saves/reseau.sav").c_str(), 1), 1);
    map_width = map_height = 0;
  });
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(map_width, gen::duel_map_width);
  EXPECT_EQ(connected_machines, 2);
  EXPECT_EQ(called("send_file_to_peers(3)"), 1);
  // The game as it now stands goes out whole, not packed.
  std::vector<std::uint8_t> now;
  ASSERT_TRUE(encode_save_stream(0, now));
  EXPECT_EQ(folder_->read("SaveGame.Net").size(), now.size());
}

TEST_F(SavedGameStart, OtherwiseTheSlotWindowOpensToSend) {
  end_lobby_by_command_3();
  EXPECT_EQ(window_exists(33), 1);
  EXPECT_EQ(save_slot_mode, 2);
  EXPECT_EQ(called("send_file_to_peers(3)"), 0);
}

// A custom level is named after the notice's sender; no frame of the wire
// poses as a file's notice.
TEST_F(Lobby, FilesComeOnlyAsNoticesFromTheMaster) {
  join_game(1, 3);
  custom_level_loaded = 0;
  std::vector<std::uint8_t> chunk(208, 0);
  std::memcpy(chunk.data() + 108, "x.lev", 5);
  from(0, 130, chunk);
  from(2, 130, chunk);
  game_message_header h;
  h.type = 5;
  h.sender = 2;
  h.length = std::uint32_t(chunk.size());
  dispatch_file_notice(h, chunk.data());
  EXPECT_EQ(custom_level_loaded, 0);
  h.sender = 0;
  dispatch_file_notice(h, chunk.data());
  EXPECT_EQ(custom_level_loaded, 1);
  EXPECT_STREQ(custom_level_name.data(), "TmpFl0.Net");
  custom_level_loaded = 0;
}

// The test window's texts open boxes only on a developer's machine; there
// "Hello!", and a peer's text shown as it is, bounded by the message and
// 255 bytes. Elsewhere they are dropped as refused messages are.
TEST_F(Lobby, TestWindowTextsAreShownAsDataOnlyInDeveloperMode) {
  join_game(1, 3);
  const std::uint8_t developer = developer_mode;
  developer_mode = 0;
  const std::uint64_t dropped = net_messages_dropped;
  from(2, 902, {});
  from(2, 903, {'a', 'b'});
  EXPECT_TRUE(plat::headless_box_log().empty());
  EXPECT_EQ(net_messages_dropped, dropped + 2);
  developer_mode = 2;
  from(2, 902, {});
  std::string text;
  for (int i = 0; i < 75; ++i) text += "%s%n";
  from(2, 903, std::vector<std::uint8_t>(text.begin(), text.end()));
  from(2, 903, {'a', 'b'});
  const auto& boxes = plat::headless_box_log();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Hello!");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[1].text, text.substr(0, 255));
  EXPECT_EQ(boxes[2].text, "ab");
  developer_mode = developer;
}

// The master's signals for the set-up and shop screens.
TEST_F(Lobby, SetupSignalsFromTheMasterOnly) {
  join_game(1, 3);
  setup_started = 0;
  master_ready = 0;
  from(2, 147, {});
  from(2, 148, {});
  EXPECT_EQ(setup_started, 0);
  EXPECT_EQ(master_ready, 0);
  from(0, 147, {});
  from(0, 148, {});
  EXPECT_EQ(setup_started, 1);
  EXPECT_EQ(master_ready, 1);
}

}  // namespace
}  // namespace netgame
