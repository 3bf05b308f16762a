// Every level of both campaigns started from the command line by each
// program, as a player takes it into play (the briefing, the party, the
// shop), meets no data-file message; and a level file that cannot be read,
// from the briefing or on the way out of the fort, shows its message once
// and leaves the player on the title screen.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "front_end_road.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "world/unit_codec.h"
#include "world/unit_record.h"

namespace {

std::vector<std::string> box_log_lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The messages of a file that could not be read: a data file's, a level
// file's.
bool file_message(const std::string& box) {
  return box.find("impossible de charger") != std::string::npos ||
         box.find("n'a pas été chargée") != std::string::npos;
}

// Whether the party selection of the level offers a slot to volunteers:
// one of its file's party slots past the leader has a start cell and is
// neither a scripted character nor inside a building (never on level 12).
// Without one the briefing's OK brings the notice that the party goes as
// it is, whose OK begins play.
bool volunteer_slot_open(int number, const std::vector<std::uint8_t>& level) {
  constexpr std::size_t party_count_at = 215644, start_cells = 215660, slot1 = 216536;
  if (number == 12 || level.size() < slot1 + 7 * std::size_t(unit_record_size)) return false;
  std::int32_t party = 0;
  std::memcpy(&party, level.data() + party_count_at, 4);
  for (int s = 1; s < std::min(party, 8); ++s) {
    std::int32_t cell = 0;
    std::memcpy(&cell, level.data() + start_cells + 4 * std::size_t(s), 4);
    unit_record u{};
    decode_unit(level.data() + slot1 + std::size_t(s - 1) * unit_record_size, u);
    const bool scripted = u.task == 52 || u.task == 53 || u.task == 56 || u.task == 57 || u.task == 58;
    if (cell != 9999999 && !scripted && u.inside_state == 0) return true;
  }
  return false;
}

// The road from the command line's first box into play.
std::string road_into_play(int level, bool slots_open) {
  if (slots_open) return "answer ok\n" + front_end_road_script(level);
  std::string road = "answer ok\n";
  for (const std::string& line : front_end_road_lines(false)) road += line + "\n";
  return road + "answer ok\n";  // the party's notice
}

class LevelStarts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // One run of a program on the game folder; its exit status.
  int run(const char* program, const std::vector<std::string>& args, const std::string& script) {
    std::ofstream(scratch / "script.txt") << script << "quit\n";
    std::filesystem::remove(scratch / "boxes.txt");  // this run's boxes only
    std::filesystem::remove(scratch / "units.txt");
    return run_program(test_bin() + "/" + program, args, headless_run_env(scratch), game.path());
  }
  TempFolder game, scratch;
};

// Levels 1 to 18 of the British side and 19 to 36 of the French side, each
// into play and a few world steps on, in both programs (the 256-colour one
// reads level 22's files by their plain name).
TEST_F(LevelStarts, EveryCampaignLevelStartsWithNoFileMessage) {
  for (const char* program : {"ksn16", "ksn"})
    for (int level = 1; level <= 36; ++level) {
      SCOPED_TRACE(std::string(program) + " level " + std::to_string(level));
      const std::string side = level <= 18 ? "0" : "1";
      const std::string file = "leveldat/level" + std::to_string(level) + (level == 22 ? "b" : "") + ".lev";
      const std::string script = road_into_play(level, volunteer_slot_open(level, game.read(file))) +
                                 "net await play 10\nnet await steps 5 10\ndump " + (scratch / "units.txt") + "\n";
      EXPECT_EQ(run(program, {std::to_string(level), side}, script), 0);
      for (const std::string& box : box_log_lines(scratch / "boxes.txt")) EXPECT_FALSE(file_message(box)) << box;
      // The leader stands on the map.
      std::ifstream units(scratch / "units.txt");
      int slot = -1;
      EXPECT_TRUE(units >> slot && slot == 0);
    }
}

// A level file gone: its message, once, and the title screen after its OK,
// where a new campaign can begin. From the briefing of a level given on
// the command line, and from the fort whose exit leads into mission 2 (the
// developer's key E leaves the fort at once).
TEST_F(LevelStarts, ALevelFileThatCannotBeReadLeadsBackToTheTitle) {
  std::ofstream(game / "debug.dat") << "2";
  // The message's OK, the title, and its British campaign's leader choice.
  const std::string back_at_title = "answer ok\nnet await screen 8 10\nclick 762 664\nnet await screen 9 10\n";
  const struct {
    const char* what;
    const char* file;
    std::vector<std::string> args;
  } rows[] = {{"the briefing", "level3", {"3", "0"}}, {"the fort", "level2", {}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string lev = std::string("leveldat/") + r.file + ".lev";
    std::filesystem::rename(game / lev, scratch / "kept.lev");
    std::string script;
    if (r.args.empty()) {
      script = "wait 2000\nfile " + (game / (std::string("saves/") + gen::fort_save_file)) +
               "\nclick 525 463\nnet await play 10\nnet await steps 3 10\nkey E\n" + back_at_title;
    } else {
      std::string road;
      for (const std::string& line : front_end_road_lines(false)) road += line + "\n";
      script = "answer ok\n" + road + back_at_title;
    }
    EXPECT_EQ(run("ksn16", r.args, script), 0);
    std::filesystem::rename(scratch / "kept.lev", game / lev);
    int messages = 0;
    for (const std::string& box : box_log_lines(scratch / "boxes.txt")) {
      if (!file_message(box)) continue;
      ++messages;
      // The file where the player finds it, and why it was not read.
      EXPECT_NE(box.find(game / lev + ". Le fichier ou son dossier n'existe pas."), std::string::npos) << box;
    }
    EXPECT_EQ(messages, 1);
  }
}

}  // namespace
