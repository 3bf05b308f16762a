// Starting into a network game from the command line: the option forms,
// a lone --host whose lobby is up at start, a --join that finds nobody, and
// the program itself reading no level from a line that held an option.
#include <fstream>
#include <iterator>
#include "net_program_fixture.h"
#include "frontend/title_screen.h"
#include "net/connection_screen.h"
#include "net/lobby_launch.h"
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
