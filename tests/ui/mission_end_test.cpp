// The end of a mission by outcome code on a campaign level, in a single
// mission and on the home fort: what is written back, where the level
// counter goes, which screen follows; the restart from the snapshot, the
// network loss, and an end that comes while the quit question is up.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/call_log.h"
#include "app/folders.h"
#include "commands_fixture.h"
#include "frontend/score_counters.h"
#include "frontend/title_screen.h"
#include "movement/world_update.h"
#include "missions/orders_screen.h"
#include "net/connection_screen.h"
#include "platform/faults.h"
#include "platform/messages.h"
#include "ui/mission_end.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/save_stream.h"
#include "world/unit_table.h"

namespace {

namespace fs = std::filesystem;

class End : public Commands {
 protected:
  // The program started afresh on level 3, then put in the mode of a case.
  void restart(int base, int single, int level) {
    Commands::TearDown();
    put_back_roster_files();
    Commands::SetUp();
    base_mode = std::uint8_t(base);
    base_party_placed = std::uint8_t(base);
    single_mission_mode = std::uint8_t(single);
    level_number = level;
    spoil_roster_file();
    fs::remove(game_file("base.dat"));
    calls.clear();
  }
  std::string game_file(const char* name) const { return game_folder + "/" + name; }
  // A level from the command line keeps the roster files as they are: the
  // leader's, spoilt by the case before, comes back from its pristine copy.
  static void put_back_roster_files() {
    const fs::path roster = fs::path(game_folder_->path()) / "man_data";
    for (const auto& e : fs::directory_iterator(roster / "backup2"))
      fs::copy_file(e.path(), roster / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  // The roster file of the leader, written back when the party is.
  std::string roster_file() const {
    return game_folder + "/man_data/man" + std::to_string(int(unit_table[0].roster_id)) + ".dat";
  }
  int bonus() const { return score_counters[0][4]; }
  // The leader's roster file filled with a mark, to see whether the party
  // was written back.
  void spoil_roster_file() const {
    std::ofstream out(roster_file(), std::ios::binary | std::ios::trunc);
    const std::string mark(796, '\xEE');
    out.write(mark.data(), std::streamsize(mark.size()));
  }
  bool roster_written() const {
    std::ifstream in(roster_file(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() == 796 && bytes != std::string(796, '\xEE');
  }
  // The party's members standing on the map, whom the fort's exit counts.
  static std::vector<int> party_members() {
    std::vector<int> party;
    for (int s = 0; s < people_count && s < unit_slots; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.side == 0 && u.status == 0 && u.is_object == 0) party.push_back(s);
    }
    return party;
  }
  // The party in a row from the exit's first column.
  static void party_to_row(const std::vector<int>& party, int row) {
    for (std::size_t i = 0; i < party.size(); ++i) place_unit(party[i], exit_zone.x0[0] + int(i), row, 8);
  }
  // n world steps, fewer once the party has left the fort.
  static void steps(int n) {
    for (int i = 0; i < n && base_mode != 0; ++i) update_world();
  }
  void expect_end(const struct end_case& c, int bonus_before);
  // Each case on a program started afresh at the level.
  template <std::size_t N>
  void run(const struct end_case (&cases)[N], int level);
};

struct end_case {
  int base, single, code;
  int level_after;
  const char* next;  // the call that shows what follows, or "title"
  int bonus, hall, written;
};

void End::expect_end(const end_case& c, int bonus_before) {
  End& t = *this;
  EXPECT_EQ(level_number, c.level_after);
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(mission_end_code, 1);
  EXPECT_FALSE(window_exists(1));
  EXPECT_EQ(t.bonus() - bonus_before, c.bonus);
  if (std::string(c.next) == "title") EXPECT_EQ(screen_mode, TITLE_SCREEN);
  else EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), c.next), 1) << c.next;
  const auto order = t.calls_of(
      {"fade_out_screen", "add_hall_of_fame_entry", "open_mission_result", "show_message_box"});
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "fade_out_screen");
  EXPECT_EQ(order.size(), std::size_t(1 + c.hall + (std::string(c.next) == "title" ? 0 : 1)));
  EXPECT_EQ(t.roster_written(), c.written != 0);
}

template <std::size_t N>
void End::run(const end_case (&cases)[N], int level) {
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.code);
    restart(c.base, c.single, level);
    const int before = bonus();
    end_mission(c.code);
    expect_end(c, before);
  }
}

TEST_F(End, ACampaignLevelWritesBackAndMovesOn) {
  const end_case cases[] = {
      {0, 0, 0, 3, "open_mission_result(0)", 1, 0, 1},
      {0, 0, 1, 2, "open_mission_result(1)", 0, 1, 1},
      {0, 0, 3, 1, "title", 0, 1, 0},
      {0, 0, 8, 2, "show_message_box(17)", 0, 0, 1},
      {0, 0, 9, 2, "show_message_box(31)", 0, 0, 1},
      {0, 0, 11, 2, "show_message_box(35)", 0, 0, 1},
  };
  run(cases, 2);
}

TEST_F(End, ASingleMissionWritesNothingBackAndGoesToTheSidesFirstLevel) {
  const end_case cases[] = {
      {0, 1, 0, 1, "open_mission_result(0)", 0, 0, 0},
      {0, 1, 1, 1, "open_mission_result(1)", 0, 0, 0},
      {0, 1, 3, 1, "title", 0, 0, 0},
      {0, 1, 9, 2, "show_message_box(31)", 0, 0, 0},
  };
  run(cases, 2);
  // The French side's first level.
  restart(0, 1, 22);
  set_local_side(1);
  end_mission(0);
  EXPECT_EQ(level_number, 19);
  set_local_side(0);
}

TEST_F(End, OnTheHomeFort) {
  const end_case cases[] = {
      {1, 0, 3, 1, "title", 0, 1, 0},
      {1, 0, 1, 6, "open_mission_result(1)", 0, 1, 1},
  };
  run(cases, 6);
  // A win on the fort saves the fort and starts the next level at once (the
  // level read as a campaign level, not as the fort).
  restart(1, 0, 6);
  const int before = bonus();
  end_mission(0);
  EXPECT_TRUE(fs::exists(game_file("base.dat")));
  EXPECT_TRUE(roster_written());
  EXPECT_EQ(bonus(), before + 1);
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(level_number, 6);
  EXPECT_EQ(map_width, 200);  // level 6's map
  EXPECT_EQ(called("open_mission_result(0)") + called("open_mission_result(1)"), 0);
}

// Leaving the fort when its state cannot be written (a full disk): the
// party stays in the fort, no file of the visit changes, and the player
// reads the fort's own message and why, without the quit question. Once the
// disk takes the file, the party leaves.
TEST_F(End, AFortThatCannotBeWrittenKeepsThePartyInIt) {
  restart(1, 0, 6);
  std::ofstream(game_file("base.dat"), std::ios::binary) << "the fort as the last visit left it";
  // The files a leave writes: the fort, the party's, the snapshots.
  const auto files = [] {
    std::map<std::string, std::string> now;
    for (const char* where : {"", "man_data"})
      for (const auto& e : fs::directory_iterator(fs::path(game_folder) / where)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        now[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return now;
  };
  const auto before = files();
  const int bonus_before = bonus();
  set_message_text("");
  plat::headless_clear_box_log();
  plat::fault_set(plat::Fault::disk_full, 0, -1);
  leave_home_fort();
  plat::fault_clear_all();
  EXPECT_TRUE(files() == before);
  EXPECT_EQ(std::string(message_text), "Probl\xE8me Enregistrement Fort. Le disque est plein.");
  EXPECT_TRUE(plat::headless_box_log().empty());
  plat::Msg m;
  EXPECT_FALSE(plat::peek_message(&m, nullptr, plat::MSG_CLOSE, plat::MSG_CLOSE, plat::PEEK_NOREMOVE));
  EXPECT_EQ(base_mode, 1);
  EXPECT_EQ(mission_end_code, 0);
  EXPECT_EQ(called("fade_out_screen"), 0);
  EXPECT_EQ(bonus(), bonus_before);
  EXPECT_EQ(screen_mode, GAME_SCREEN);

  leave_home_fort();
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(fs::file_size(game_file("base.dat")), 474825u);
  EXPECT_TRUE(roster_written());
  EXPECT_EQ(bonus(), bonus_before + 1);
  EXPECT_EQ(map_width, 200);  // level 6's map
}

// The same at the end of the world step, which tests the exit at each step:
// the party standing at the exit with a full disk is told once, however
// long it stays; it tries again only once it has left the exit and come
// back, and then leaves if the disk takes the file.
TEST_F(End, AFortThatCannotBeWrittenIsToldOnceWhileThePartyStaysAtTheExit) {
  restart(1, 0, 6);
  const std::vector<int> party = party_members();
  ASSERT_FALSE(party.empty());
  const int x0 = exit_zone.x0[0], y0 = exit_zone.y0[0];
  ASSERT_GE(x0, 0);
  ASSERT_GE(exit_zone.x1[0] - x0 + 1, int(party.size()));
  party_to_row(party, y0);
  plat::fault_set(plat::Fault::disk_full, 0, -1);
  steps(60);
  EXPECT_EQ(called("show_message_box(10)"), 1);
  EXPECT_EQ(std::string(message_text), "Probl\xE8me Enregistrement Fort. Le disque est plein.");
  plat::fault_clear_all();
  steps(5);
  EXPECT_EQ(base_mode, 1) << "a new try while the party stayed at the exit";
  party_to_row(party, exit_zone.y1[0] + 3);
  steps(1);
  EXPECT_EQ(base_mode, 1);
  party_to_row(party, y0);
  steps(1);
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(map_width, 200);  // level 6's map
  EXPECT_EQ(called("show_message_box(10)"), 1);
}

// A refused leave belongs to the visit it happened in: a game loaded with
// its party at the exit tries to leave at once, without the party first
// stepping off it.
TEST_F(End, AGameLoadedAtTheExitAfterARefusedLeaveTriesAgain) {
  restart(1, 0, 6);
  const std::string saved = game_folder + "\\at-exit.sav";
  ASSERT_EQ(save_game_file(saved.c_str(), 1), 1);
  party_to_row(party_members(), exit_zone.y0[0]);
  plat::fault_set(plat::Fault::disk_full, 0, -1);
  steps(3);
  plat::fault_clear_all();
  ASSERT_EQ(base_mode, 1);
  ASSERT_EQ(called("show_message_box(10)"), 1);
  ASSERT_EQ(load_game_file(saved.c_str(), 1), 1);
  // The loaded fort's exit (the game places it anew), its party on it.
  const std::vector<int> party = party_members();
  ASSERT_GE(exit_zone.x0[0], 0);
  ASSERT_GE(exit_zone.x1[0] - exit_zone.x0[0] + 1, int(party.size()));
  party_to_row(party, exit_zone.y0[0]);
  begin_play(0);
  steps(1);
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(map_width, 200);  // level 6's map
  EXPECT_EQ(called("show_message_box(10)"), 1);
}

TEST_F(End, RestartLoadsTheSnapshotAndOpensTheBriefing) {
  for (bool snapshot : {true, false}) {
    SCOPED_TRACE(snapshot);
    restart(0, 0, 3);
    const std::int32_t x = unit_table[0].x;
    unit_table[0].x = x + 50;
    if (!snapshot) fs::remove(game_file("restart.map"));
    end_mission(5);
    EXPECT_EQ(screen_mode, ORDERS_SCREEN);
    EXPECT_EQ(unit_table[0].x, snapshot ? x : x + 50);
  }
  // A single mission opens the briefing without the snapshot.
  restart(0, 1, 3);
  unit_table[0].x += 50;
  const std::int32_t moved = unit_table[0].x;
  end_mission(5);
  EXPECT_EQ(screen_mode, ORDERS_SCREEN);
  EXPECT_EQ(unit_table[0].x, moved);
}

TEST_F(End, ASecondCallActsOnItsCodeWithoutFadingAgain) {
  restart(0, 1, 3);
  end_mission(1);
  end_mission(3);
  EXPECT_EQ(called("fade_out_screen"), 1);
  EXPECT_EQ(called("open_mission_result(1)"), 1);
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
}

// A lost network player: the master marks its own slot and judges, a slave
// tells the master; neither leaves the game screen. Any other end goes back
// to the network screens and writes nothing back.
TEST_F(End, ANetworkLossIsReportedAndJudged) {
  restart(0, 0, 3);
  network_mode = 2;
  player_slot_state = {1, 1, -1, -1};
  end_mission(1);
  EXPECT_EQ(player_slot_state[0], 0);
  EXPECT_EQ(called("check_last_player_standing(0)"), 1);
  EXPECT_TRUE(kept_messages().empty());
  EXPECT_EQ(screen_mode, GAME_SCREEN);

  restart(0, 0, 3);
  network_mode = 2;
  own_machine_index = 1;
  player_sides[1][0] = 1;
  end_mission(1);
  ASSERT_EQ(kept_messages().size(), 1u);
  const kept_message& m = kept_messages()[0];
  EXPECT_EQ(m.type, 144u);
  EXPECT_EQ(m.destination, DEST_MASTER);
  ASSERT_EQ(m.payload.size(), 40u);
  EXPECT_EQ(m.payload[0], 1);
  EXPECT_EQ(m.payload[1], 0);
  EXPECT_EQ(called("check_last_player_standing(1)"), 0);
  player_sides[1][0] = 0;

  restart(0, 0, 3);
  network_mode = 2;
  const int before = bonus();
  end_mission(0);
  // A network game ends on the connection screen, which puts the pristine
  // roster back: the party is not written.
  EXPECT_EQ(screen_mode, CONNECTION_SCREEN);
  auto bytes_of = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string pristine = game_folder + "/man_data/backup2/man" + std::to_string(int(unit_table[0].roster_id)) +
                               ".dat";
  EXPECT_EQ(bytes_of(roster_file()), bytes_of(pristine));
  EXPECT_EQ(bonus(), before);
  EXPECT_EQ(called("open_mission_result(0)"), 0);
}

// At the higher speeds the tick runs inside the quit question's own loop:
// an end that comes then ends the question unanswered, and the loop stops.
TEST_F(End, AnEndDuringTheQuitQuestionEndsItsLoop) {
  restart(0, 1, 3);
  game_speed = 3;
  call_hook = [](std::string_view name) {
    if (name == "update_units" && mission_end_code == 0) end_mission(1);
  };
  script("wait 2000");
  const int answer = show_message_box(25);
  call_hook = nullptr;
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(quit_answer, 0);
  EXPECT_EQ(mission_end_code, 1);
  EXPECT_FALSE(window_exists(message_window_id));
  EXPECT_EQ(called("open_mission_result(1)"), 1);
}

}  // namespace
