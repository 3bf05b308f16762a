// The ending movie of a campaign: the winning side's, the other side's when
// the fort was lost, none on a palette display or with the movies off; at
// its end the hall of fame takes the campaign's score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "frontend/menu_windows.h"
#include "frontend/score_counters.h"
#include "media_checks.h"
#include "movie_fixture.h"
#include "missions/base_raids.h"
#include "sound/sound_request_log.h"
#include "world/level_start.h"
#include "world/level_state.h"

namespace {

TEST_F(MovieProgram, TheEndingMovieOfTheSideThenTheHallOfFame) {
  use_movies({"britend.avi", "frenend.avi"}, false);
  struct row {
    bool palette, movies_on;
    int side, fort;
    int movie;  // 0: none
  };
  const row rows[] = {{true, true, 0, 0, 0},  {false, false, 0, 0, 0}, {false, true, 0, 0, 3},
                      {false, true, 1, 0, 4}, {false, true, 0, 1, 4},  {false, true, 1, 1, 3}};
  std::vector<std::string> calls;
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.side) + " " + std::to_string(r.fort) + " " + std::to_string(r.movie));
    start();
    display_kind = r.palette ? DISPLAY_PALETTE : DISPLAY_HIGH_COLOUR;
    intro_movies_enabled = r.movies_on ? 1 : 0;
    set_local_side(std::uint8_t(r.side));
    fort_lost = std::uint8_t(r.fort);
    std::strcpy(player_name, "Rogers");
    level_number = 18;
    reset_score_counters();  // as the statistics leave them
    mission_score_total = 1234;
    hall_of_fame = {};
    calls.clear();
    call_log = &calls;
    EXPECT_EQ(play_ending_movie(), r.movie != 0 ? 1 : 0);
    EXPECT_EQ(current_movie, r.movie);
    if (r.movie != 0) {
      EXPECT_EQ(sound_started, 0);
      EXPECT_TRUE(near_555(view_pixel(10, 300), gen::movie_colour(r.movie)));
      clear_sound_request_log();
      ASSERT_TRUE(run_until([] { return current_movie == 0; }));
      // The campaign's result offered to the hall, which opens.
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "add_hall_of_fame_entry(1234)"), 1);
      EXPECT_TRUE(window_exists(22));
      if (r.side == 0) {  // the French count from 19: their level 18 never enters
        const std::vector<hall_row> shown = hall_rows();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].name, "Rogers");
        EXPECT_EQ(shown[0].score, "1234");
        EXPECT_EQ(shown[0].level, "18");
      }
      ASSERT_FALSE(sound_request_log().empty());
      EXPECT_EQ(sound_request_log().front().file, ".\\music\\intro.wav");
    } else {
      EXPECT_TRUE(calls.empty());
    }
    call_log = nullptr;
    fort_lost = 0;
    display_kind = DISPLAY_HIGH_COLOUR;
    intro_movies_enabled = 1;
    set_local_side(0);
    TearDown();
  }
}

}  // namespace
