// Starting into a network game from the command line: the option forms,
// a lone --host whose lobby is up at start, a --join that finds nobody, a
// --join that meets a --host and plays with it, a player already in the
// session when the host lists it, and the program itself reading no level
// from a line that held an option.
#include <fstream>
#include <iterator>
#include "net_program_fixture.h"
#include "frontend/title_screen.h"
#include "net/connection_screen.h"
#include "net/lobby_launch.h"
#include "platform/raw_peer.h"
#include "raw_machine.h"
#include "startup_fixture.h"

namespace {

TEST(LaunchOptions, FormsAndTheirFaults) {
  struct Row {
    std::vector<std::string> args;
    int present, bad, host;
    std::string name, address;
    int port;
    std::vector<std::string> rest;
  };
  const std::string long_name(30, 'N');
  const Row rows[] = {
      {{}, 0, 0, 0, "", "", 0, {}},
      {{"5", "1"}, 0, 0, 0, "", "", 0, {"5", "1"}},
      {{"--host"}, 1, 0, 1, "", "", 0, {}},
      {{"--host", "--name", long_name}, 1, 0, 1, std::string(19, 'N'), "", 0, {}},
      {{"5", "--join", "hote:23000", "--name", "JOUEUR1"}, 1, 0, 0, "JOUEUR1", "hote", 23000, {"5"}},
      {{"--join", "10.0.0.7"}, 1, 0, 0, "", "10.0.0.7", 0, {}},
      {{"--join", "[::1]:23001"}, 1, 0, 0, "", "[::1]", 23001, {}},
      {{"--join", "hote:99999"}, 1, 1, 0, "", "", 0, {}},
      {{"--join", "hote:"}, 1, 1, 0, "", "", 0, {}},
      {{"--join", "hote:0"}, 1, 1, 0, "", "", 0, {}},
      {{"--join", "[::1"}, 1, 1, 0, "", "", 0, {}},
      {{"--join"}, 1, 1, 0, "", "", 0, {}},
      {{"--host", "--name"}, 1, 1, 1, "", "", 0, {}},
      {{"--name", "X"}, 1, 1, 0, "X", "", 0, {}},
      {{"--host", "--join", "hote"}, 1, 1, 0, "", "hote", 0, {}},
      {{"--host", "--frob"}, 1, 1, 1, "", "", 0, {}},
  };
  for (const Row& r : rows) {
    std::string shown;
    for (const std::string& a : r.args) shown += a + " ";
    SCOPED_TRACE(shown);
    lobby_launch_request got;
    const std::vector<std::string> rest = take_lobby_options(r.args, &got);
    EXPECT_EQ(got.present, r.present);
    EXPECT_EQ(got.bad, r.bad);
    EXPECT_EQ(rest, r.rest);
    if (r.bad != 0) continue;
    EXPECT_EQ(got.host, r.host);
    EXPECT_EQ(got.name, r.name);
    EXPECT_EQ(got.address, r.address);
    EXPECT_EQ(got.port, r.port);
  }
}

TEST(LaunchOptions, ThePasswordGoesWithEitherModeOnceAndNeverEmpty) {
  lobby_launch_request got;
  take_lobby_options({"--join", "hote", "--password", "s3same"}, &got);
  EXPECT_EQ(got.bad, 0);
  EXPECT_EQ(got.password, "s3same");
  take_lobby_options({"--password", "mot", "--host"}, &got);
  EXPECT_EQ(got.bad, 0);
  EXPECT_EQ(got.password, "mot");
  const std::vector<std::vector<std::string>> bad = {{"--host", "--password"},
                                                     {"--host", "--password", ""},
                                                     {"--host", "--password", "a", "--password", "b"},
                                                     {"--password", "seul"}};
  for (const std::vector<std::string>& args : bad) {
    take_lobby_options(args, &got);
    EXPECT_EQ(got.bad, 1) << args.size();
  }
}

// The program in this process, started with a lobby request.
class Launch : public netgame::NetProgram {
 protected:
  void SetUp() override {
    plat::headless_reset();
    plat::net_test_install(true);
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(folder_->path(), scratch_.path()));
    ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
  }
  void TearDown() override {
    NetProgram::TearDown();
    lobby_launch = lobby_launch_request{};
    ::unsetenv("KSN_NET_BIND");
    ::unsetenv("KSN_NET_PORT");
  }
  void start(const std::vector<std::string>& args) {
    take_lobby_options(args, &lobby_launch);
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
  }
};

TEST_F(Launch, ALoneHostIsInItsLobbyAtStartAndPlayOffersTheRestart) {
  ::setenv("KSN_NET_PORT", "0", 1);
  std::string session_name;
  int launched = 0, host_flag = 0;
  nettest::run_inside_loop([&] {
    launched = lobby_launched_flag;
    host_flag = lobby_host_flag;
    if (fetch_session_desc() != 0) session_name = fetched_session_desc.name;
  });
  plat::headless_script_line("button 1001");
  plat::headless_script_line("answer no");
  plat::headless_script_line("button 2");
  start({"--host", "--name", "CAPITAINE"});
  EXPECT_EQ(launched, 1);
  EXPECT_EQ(host_flag, 1);
  EXPECT_EQ(session_name, "Kestrane - CAPITAINE");
  std::vector<std::string> shown;
  for (const plat::BoxRecord& b : plat::headless_box_log()) shown.push_back(b.text.substr(0, b.text.find('\n')));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Aucun joueur n'a rejoint la partie, relancer une partie en solitaire?");
  EXPECT_EQ(shown[1], "CAPITAINE");  // the lobby: the game's name first
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  EXPECT_EQ(dplay_session, nullptr);
}

TEST_F(Launch, AJoinThatFindsNobodyFailsToTheTitle) {
  ::setenv("KSN_NET_PORT", "1", 1);  // nobody answers there
  start({"--join", "127.0.0.1", "--name", "JOUEUR1"});
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text, "Lobby Failed");
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(lobby_launched_flag, 0);
}

// Two programs started by their command lines on loopback: the host logs
// its machine table as soon as its session is up, the joiner finds it and
// takes its place, and both start straight from the lobby (nobody chose a
// group) into level 1, the duel, the level after the title: the same units
// on both, each player's where the level stands them.
TEST(LaunchProgram, AJoinMeetsTheHostAndBothPlayLevelOne) {
  plat::headless_reset();
  const std::uint16_t port = nettest::free_port();
  ASSERT_NE(port, 0);
  const std::vector<std::string> duel = {"--net-map", "duel", "1"};
  nettest::Program host("HOTE",
                        "net await machines 2 60\nnet send 500 253 x\nnet ready\nnet await play 60\n"
                        "wait 500\ndump $S/units.txt\nnet send 501 253 x\nwait 2000\nquit\n",
                        port, {"ksn16", duel, 120, {"--host", "--name", "HOTE"}});
  ASSERT_TRUE(host.wait_for("table ", 60)) << host.log();
  // Before anybody joined: the host alone, machine 0 of a network game.
  const std::vector<std::string> first = host.lines("table ");
  EXPECT_EQ(first[0].rfind("table mode=2 own=0 machines=1 ", 0), 0u) << first[0];
  // The first message of the master comes after the joiner's place in the game.
  nettest::Program joiner("JOUEUR1",
                          "net await type 500 60\nnet ready\nnet await play 60\n"
                          "net await type 501 60\ndump $S/units.txt\nquit\n",
                          port,
                          {"ksn16", duel, 120, {"--join", "127.0.0.1:" + std::to_string(port), "--name", "JOUEUR1"}});
  EXPECT_EQ(joiner.finish(), 0) << joiner.log() << joiner.file("boxes.txt");
  EXPECT_EQ(host.finish(), 0) << host.log() << host.file("boxes.txt");
  const std::vector<std::string> host_tables = host.lines("table ");
  ASSERT_FALSE(host_tables.empty());
  EXPECT_EQ(host_tables.front(), first[0]);
  EXPECT_TRUE(nettest::has_line(host.lines("system created"), "name=JOUEUR1")) << host.log();
  EXPECT_TRUE(nettest::has_line(joiner.lines("table "), "^table mode=2 own=1 machines=2 .* 1: flags=0 name=JOUEUR1 "))
      << joiner.log();
  const std::string units = host.file("units.txt");
  // Slot 0's first person and slot 1's, where the duel stands them.
  EXPECT_EQ(units.rfind("0 75 75 ", 0), 0u) << units;
  EXPECT_NE(units.find("\n25 250 75 "), std::string::npos) << units;
  EXPECT_EQ(joiner.file("units.txt"), units);
}

// A player in the session before the --host program lists its players: the
// host's start stops at a box (its sides picture is missing), and the
// session meanwhile takes this test's raw peer, whose notice of its player
// then waits for the lobby. The peer is admitted once: one place, one line
// in the lobby, one admission, and the game starts with the two machines.
TEST(LaunchProgram, APlayerPresentAtTheHostsStartIsAdmittedOnce) {
  plat::headless_reset();
  const std::uint16_t port = nettest::free_port();
  ASSERT_NE(port, 0);
  // The shots only let real time pass while the box is up.
  std::string in_box;
  for (int k = 0; k < 40; ++k) in_box += "shot $S/box.png\n";
  nettest::Program host(
      "HOTE", in_box + "answer ok\nnet await machines 2 30\nwait 1000\nnet play\nnet ready\nnet await play 30\nquit\n",
      port, {"ksn16", {"--net-map", "duel", "1"}, 90, {"--host"}, {"pcx/sides2.pcx"}});
  nettest::RawPeer peer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool connected = false;
  while (!connected && std::chrono::steady_clock::now() < end) {
    connected = peer.connect_to("127.0.0.1", port);
    if (!connected) {
      peer.close();
      usleep(500);
    }
  }
  ASSERT_TRUE(connected);
  ASSERT_TRUE(peer.hello(plat::NET_PROVIDER_TCP, plat::NetGuid{}));
  ASSERT_TRUE(peer.create_player("PAIR"));
  // The peer answers the start handshake as a program does.
  std::uint32_t own = 0, host_id = 0;
  int admissions = 0, index = -1, refusals = 0;
  plat::netx::Frame f;
  while (!host.ended()) {
    if (!peer.read_frame(&f, 100)) continue;
    const std::vector<std::uint8_t> b = f.bytes;
    if (f.from == plat::netx::LAYER_ID) {
      if (b.size() >= 8 && plat::netx::get32(b.data()) == plat::netx::CTL_WELCOME)
        host_id = plat::netx::get32(b.data() + 4);
      if (b.size() >= 8 && plat::netx::get32(b.data()) == plat::netx::CTL_PLAYER)
        own = plat::netx::get32(b.data() + 4);
      continue;
    }
    if (b.size() >= 3 && b[0] == 3) {
      ++admissions;
      index = b[2];
    }
    refusals += b.size() >= 3 && b[0] == 9 ? 1 : 0;
    if (b.size() < GAME_FRAME_OVERHEAD || b[0] != 0) continue;
    game_message_header h;
    decode_game_header(b.data() + 1, h);
    const std::uint32_t answer = h.type == 103 ? 101 : h.type == 102 ? 104 : 0;
    const std::vector<std::uint8_t> payload = h.type == 103 ? std::vector<std::uint8_t>{1}
                                                            : std::vector<std::uint8_t>{};
    if (answer != 0) peer.send_frame(own, host_id, nettest::frame(answer, std::uint32_t(index), payload));
  }
  EXPECT_EQ(host.finish(), 0) << host.log() << host.file("boxes.txt");
  // The host listed the peer at its start.
  const std::vector<std::string> tables = host.lines("table ");
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables[0].rfind("table mode=2 own=0 machines=2 ", 0), 0u) << tables[0];
  for (const std::string& t : tables) EXPECT_EQ(t.find("machines=3"), std::string::npos) << t;
  EXPECT_EQ(admissions, 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(refusals, 0);
  EXPECT_NE(host.file("boxes.txt").find("Joueurs Pr\xE9sents\\nPAIR comme Britannique 2\\nVotre Camp"),
            std::string::npos)
      << host.file("boxes.txt");
}

// The program itself: a level beside the options is not read (no
// "Level :-" box), a bad option fails to the title, and the run goes on.
TEST(LaunchProgram, ALineWithAnOptionNamesNoLevel) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  std::ofstream(scratch / "script.txt") << "quit\n";
  const std::vector<std::string> env = {"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                        "KSN_BOX_LOG=" + (scratch / "boxes.txt"),
                                        "KSN_REGISTRY=" + (scratch / "registry.txt")};
  EXPECT_EQ(run_program(test_bin() + "/ksn16", {"5", "--join", "hote:99999"}, env, game.path()), 0);
  std::ifstream in(scratch / "boxes.txt");
  const std::string boxes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(boxes.find("Lobby Failed"), std::string::npos) << boxes;
  EXPECT_EQ(boxes.find("Level :-"), std::string::npos) << boxes;
}

}  // namespace
