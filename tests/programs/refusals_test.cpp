// What the program cannot start with is refused at once and said: a backend
// that does not exist, the real window without a display, a headless run
// without a script it can read (nothing could ever end it), a game folder
// that cannot be read; a command line naming no level is said on the error
// output before the title screen opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "startup_fixture.h"

namespace {

struct Refusal {
  int status;
  std::string errors;  // the program's error output
  std::string boxes;   // one line a box: caption, text, answer
};

class Refusals : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  Refusal run(const std::vector<std::string>& env, const std::vector<std::string>& args = {},
              const std::string& folder = "") {
    std::vector<std::string> all{"KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                 "KSN_BOX_LOG=" + (scratch / "boxes.txt")};
    all.insert(all.end(), env.begin(), env.end());
    std::filesystem::remove(scratch / "boxes.txt");  // the log of this run only
    Refusal r;
    r.status = wait_program(spawn_program(test_bin() + "/ksn16", args, all, folder.empty() ? game.path() : folder,
                                          scratch / "errors.txt"));
    std::ifstream e(scratch / "errors.txt"), b(scratch / "boxes.txt");
    std::stringstream es, bs;
    es << e.rdbuf();
    bs << b.rdbuf();
    r.errors = es.str();
    r.boxes = bs.str();
    return r;
  }
  std::string script(const std::string& lines) {
    std::ofstream(scratch / "script.txt") << lines;
    return "KSN_SCRIPT=" + (scratch / "script.txt");
  }
  TempFolder game, scratch;
};

TEST_F(Refusals, WhatCannotStartEndsTheProgramSayingWhy) {
  struct row {
    const char* name;
    std::vector<std::string> env;
    const char* said;
  };
  std::filesystem::create_directories(scratch / "a folder");
  const row rows[] = {
      {"an unknown backend",
       {"KSN_BACKEND=bogus", "DISPLAY=", "WAYLAND_DISPLAY="},
       "KSN_BACKEND=bogus: no such backend"},
      {"the real window without a display",
       {"KSN_BACKEND=sdl", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="},
       "no display"},
      {"headless without a script", {"KSN_BACKEND=headless", "KSN_SCRIPT="}, "needs KSN_SCRIPT"},
      {"headless with a missing script",
       {"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "none.txt")},
       "none.txt: no such file"},
      {"headless with a folder for a script",
       {"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "a folder")},
       "a folder: not a file"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const Refusal got = run(r.env);
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.errors.find(r.said), std::string::npos) << got.errors;
    EXPECT_FALSE(std::filesystem::exists(game / "exit.dat"));  // start-up never began
  }
}

TEST_F(Refusals, ACommandLineNamingNoLevelIsSaidAndTheTitleOpens) {
  const Refusal r = run({"KSN_BACKEND=headless", script("wait 200\nclose\nanswer yes\n")}, {"999", "0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errors.find("command line \"999 0\" refused"), std::string::npos) << r.errors;
  EXPECT_EQ(r.boxes.find("Level :-"), std::string::npos) << r.boxes;
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
}

// The registry names the game folder; gone, a file, or emptied of its data,
// one box names it and the program ends, instead of a box for every file.
// So does a game folder without the folder of its interface pictures.
TEST_F(Refusals, AGameFolderThatCannotBeReadIsOneMessage) {
  ASSERT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--registry", scratch / "registry.txt"}, {}), 0);
  TempFolder elsewhere;
  const std::string quit = script("answer ok\n");
  struct row {
    const char* name;
    std::function<void()> spoil;
    std::string named;   // the folder the box names
    const char* reason;  // and why
  };
  const std::string moved = game.path() + "-moved";
  const char* const missing = "Le fichier ou son dossier n'existe pas.";
  const row rows[] = {
      {"without vgk", [&] { std::filesystem::remove_all(game / "vgk"); }, game.path() + "/vgk", missing},
      {"gone",
       [&] {
         std::filesystem::create_directories(game.path());
         std::filesystem::rename(game.path(), moved);
       },
       game.path(), missing},
      {"a file", [&] { std::ofstream(game.path()) << "x"; }, game.path(),
       "Un fichier porte le nom d'un des dossiers du chemin."},
      {"without its data", [&] { std::filesystem::create_directories(game.path()); }, game.path(), missing},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    r.spoil();
    const Refusal got = run({"KSN_BACKEND=headless", quit}, {}, elsewhere.path());
    EXPECT_GE(got.status, 0);  // it ended by itself
    EXPECT_NE(got.errors.find("game folder " + r.named + ":"), std::string::npos) << got.errors;
    EXPECT_EQ(std::count(got.boxes.begin(), got.boxes.end(), '\n'), 1) << got.boxes;
    EXPECT_NE(got.boxes.find("Le dossier du jeu " + r.named + " est introuvable ou illisible. " + r.reason),
              std::string::npos)
        << got.boxes;
    std::filesystem::remove_all(game.path());
  }
  std::filesystem::remove_all(moved);
}

}  // namespace
