// The end of each campaign played by each program on the headless desktop:
// the side's last level (British 18, French 36), loaded from the slot a
// campaign saved there, won by its rule; the victory, the statistics, the
// side's ending movie (none on the palette display), the hall of fame with
// the finished campaign ("Terminé") and back to the title.
//
// The saves are written here by the game's own code: the level started as
// the briefing's OK starts it, on the rosters and the fort's state of the
// generated campaign, then brought to where the level's long part is over
// (the in-process level tables play those parts): on level 18 the fort's
// commander has fallen and the party is on its way back to its flag, onto
// which it is walked here; on level 36 the fort has been held up to the
// last steps of the mission's clock, which runs out here.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/folders.h"
#include "combat/damage.h"
#include "combat/unit_update_state.h"
#include "frontend/hall_of_fame.h"
#include "frontend/save_slots.h"
#include "frontend/score_counters.h"
#include "media_checks.h"
#include "platform/files.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/levels/british_levels.h"
#include "tools/media/movies.h"
#include "view/scroll_position.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "world/save_stream.h"
#include "world_fixture.h"

namespace {

// The slot the campaign was saved into, and its row in the title's load
// menu.
constexpr int campaign_slot = 4;
const std::string title_load_point = "525 465", slot_point = "450 386";
// The statistics' OK once the flag is up; the hall of fame's OK.
const std::string result_ok = "853 662", statistics_ok = "850 638", hall_ok = "741 530";
constexpr int campaign_score_before = 5000;

// Level 18's view in the save: the map from this cell at the desktop's
// (4, 4), 25 pixels a cell.
constexpr int scroll_col = 1, scroll_row = 20;
std::string cell_point(int col, int row) {
  return std::to_string(4 + (col - scroll_col) * 25 + 12) + " " + std::to_string(4 + (row - scroll_row) * 25 + 12);
}

struct side_end {
  const char* name;
  int side, level;
  int leader;         // the roster id of the side's first hero
  const char* movie;  // the ending movie's file, in avi/
  int movie_id;       // its number among the generator's movies
};
constexpr side_end british_end{"British", 0, 18, 0, "britend.avi", 3},
    french_end{"French", 1, 36, 7, "frenend.avi", 4};

// The victory picture's red or blue (the defeat's are darker); the hall's
// ink on its parchment.
bool victory_colour(const std::uint8_t* c) { return (c[0] > 140 || c[2] > 140) && c[1] < 60; }
bool hall_ink(const std::uint8_t* c) { return c[2] > c[0]; }

class CampaignEnd : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    here = plat::current_folder();
  }
  void TearDown() override {
    base_mode = single_mission_mode = 0;
    mission_score_total = 0;
    set_local_side(0);
    game_folder.clear();
    plat::set_current_folder(here);
    WorldStep::TearDown();
  }

  // A game folder where the campaign of the side came to its last level
  // and played it up to its end, saved into the slot; the ending movie in
  // it.
  void save_campaign_at_its_end(const TempFolder& game, const side_end& e) {
    ASSERT_TRUE(generate_game_folder(game.path()));
    ASSERT_TRUE(gen::write_movie(game.path(), e.movie));
    game_folder = game.path();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    alloc_map_planes(0);
    set_local_side(std::uint8_t(e.side));
    single_mission_mode = base_mode = 0;
    leader_roster_id = std::int8_t(e.leader);
    ASSERT_EQ(read_character(e.leader), 1);
    std::memset(player_name, 0, sizeof player_name);
    std::memcpy(player_name, roster_scratch.name, sizeof player_name - 1);
    level_number = e.level;
    ASSERT_EQ(start_level(), 1);
    ASSERT_EQ(level_number, e.level);
    for (int s = 0; s < party_count; ++s) unit_table[std::size_t(s)].morale = 100;
    unit_alert_flag = 1;  // the fight began long ago
    if (e.level == 18) {
      // The commander fell; the party stands in file on the road below the
      // fort's gate, north of its flag's zone.
      unit_record& commander = unit_table[gen::level18_commander_slot];
      commander.health = 0;
      damage_unit(gen::level18_commander_slot, 0);
      ASSERT_NE(commander.status, 0);
      for (int s = 0; s < party_count; ++s) {
        place_unit(s, gen::level18_marker_x, gen::level18_marker_y - 12 + s, 8);
        unit_table[std::size_t(s)].target_cell = unit_table[std::size_t(s)].cell;
      }
      scroll_x = scroll_col;
      scroll_y = scroll_row;
    } else {
      ASSERT_GT(mission_countdown, 40);
      mission_countdown = 40;  // the fort held to the clock's last steps
    }
    mission_score_total = campaign_score_before;
    ASSERT_EQ(save_game_to_slot(campaign_slot), 1);
    plat::set_current_folder(here);
  }

  // One program's end of the campaign from the title, with a shot of each
  // screen on the way; its exit status.
  static int play(const char* program, const side_end& e, const TempFolder& game, const TempFolder& scratch) {
    const auto shot = [&](const char* name) { return "shot " + (scratch / (std::string(name) + ".png")) + "\n"; };
    std::ostringstream s;
    s << "wait 2000\nclick " << title_load_point << "\nwait 500\nclick " << slot_point << "\nnet await play 30\n";
    if (e.level == 18) {
      // The party selected by its portraits and sent onto its flag.
      s << "click 912 215\nkeydown SHIFT\nclick 912 287\nclick 912 359\nclick 912 431\nkeyup SHIFT\n"
        << "click " << cell_point(gen::level18_marker_x, gen::level18_marker_y + 1) << "\n";
    }
    s << "net await screen 11 60\n"
      << shot("result") << "click " << result_ok << "\nwait 3000\n"
      << shot("statistics");
    s << "click " << statistics_ok << "\nwait 300\n" << shot("movie") << "wait 20000\n" << shot("hall");
    s << "click " << hall_ok << "\nnet await screen 8 30\n" << shot("title") << "quit\n";
    std::ofstream(scratch / "script.txt") << s.str();
    return run_program(test_bin() + "/" + program, {}, headless_run_env(scratch), game.path());
  }

  // The campaign's end in one program: played, and each screen as it
  // should be.
  void expect_the_end(const char* program, const side_end& e) {
    SCOPED_TRACE(std::string(program) + " " + e.name);
    TempFolder game, scratch;
    ASSERT_NO_FATAL_FAILURE(save_campaign_at_its_end(game, e));
    const std::string leader = player_name;
    ASSERT_EQ(play(program, e, game, scratch), 0);
    std::ifstream boxes(scratch / "boxes.txt");
    for (std::string box; std::getline(boxes, box);) ADD_FAILURE() << "a box: " << box;

    const auto picture = [&](const char* name) {
      Png p;
      EXPECT_TRUE(read_png(scratch / (std::string(name) + ".png"), &p)) << name;
      return p;
    };
    // The victory, in the side's colour.
    EXPECT_GT(count_pixels(picture("result"), 200, 200, 600, 100, victory_colour), 50000);
    // The ending movie's own colour over the view, in the high-colour
    // program only.
    const Png movie = picture("movie");
    const bool movie_shown = near_555(colour_555(movie.at(112 + 10, 84 + 300)), gen::movie_colour(e.movie_id));
    EXPECT_EQ(movie_shown, std::string(program) == "ksn16");
    // The hall of fame: the player first, the campaign finished, its score
    // the campaign's with the last mission's; "Terminé" in the level column,
    // left of where a level's number stands.
    const std::vector<std::uint8_t> file = game.read("fame/hall.fam");
    ASSERT_EQ(file.size(), hall_file_bytes);
    decode_hall_of_fame(file.data(), file.size());
    const hall_of_fame_entry& first = hall_of_fame[0];
    EXPECT_EQ(std::string(first.name.data()), leader);
    EXPECT_EQ(first.side, e.side);
    EXPECT_EQ(first.level, 19);
    EXPECT_GT(first.score, campaign_score_before);
    EXPECT_GT(count_pixels(picture("hall"), 646, 304, 20, 12, hall_ink), 10);
    // Back on the title: its buttons' grey faces.
    EXPECT_GT(count_pixels(picture("title"), 446, 455, 158, 20, grey_level), 1500);
  }

  std::string here;
};

TEST_F(CampaignEnd, TheBritishCampaignEndsInBothPrograms) {
  for (const char* program : {"ksn16", "ksn"}) expect_the_end(program, british_end);
}

TEST_F(CampaignEnd, TheFrenchCampaignEndsInBothPrograms) {
  for (const char* program : {"ksn16", "ksn"}) expect_the_end(program, french_end);
}

}  // namespace
