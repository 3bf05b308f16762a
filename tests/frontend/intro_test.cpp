// The intro as a player meets it at start-up: the publisher's picture, the
// logo's frames each in turn with its own sound, the start movie, then the
// title with its music; clicks and keys on the movies; missing and hostile
// movie files.
#include <gtest/gtest.h>

#include <filesystem>

#include "media_checks.h"
#include "frontend/leader_choice.h"
#include "frontend/title_screen.h"
#include "movie_fixture.h"
#include "sound/sound_request_log.h"
#include "tools/media/movie_codecs.h"
#include "world/level_state.h"

namespace {

constexpr std::size_t RATE = 22050;

TEST_F(MovieProgram, TheIntroShowsThePublisherTheLogoAndTheStartMovieThenTheTitle) {
  use_movies({"Ologo.avi", "start.avi"});
  start();
  // The publisher's picture stayed a second, then faded; the logo plays.
  EXPECT_GE(plat::tick_count() - start_ms_, 1000u);
  ASSERT_EQ(current_movie, 1);
  EXPECT_EQ(screen_mode, MOVIE_SCREEN);
  EXPECT_EQ(sound_started, 0);
  EXPECT_NE(movie_slot, 0u);
  EXPECT_EQ(movie_frame_shown, 0);
  EXPECT_TRUE(near_555(view_pixel(400, 300), gen::movie_colour(1)));  // stretched over the view
  EXPECT_TRUE(near_555(view_pixel(5, 595), gen::movie_colour(1)));
  const std::uint64_t drawn = movie_frames_drawn, presented = plat::headless_presented_frames();
  const std::uint32_t logo_start = plat::tick_count();
  std::vector<std::int64_t> shown{movie_frame_shown};
  ASSERT_TRUE(run_until([&] {
    if (current_movie == 1 && movie_frame_shown != shown.back()) shown.push_back(movie_frame_shown);
    EXPECT_EQ(sound_started, 0);
    return current_movie != 1;
  }));
  std::vector<std::int64_t> each(30);
  for (int k = 0; k < 30; ++k) each[std::size_t(k)] = k;
  EXPECT_EQ(shown, each);
  EXPECT_EQ(movie_frames_drawn - drawn, 30u);  // 29 more of the logo, the start movie's first
  EXPECT_GE(plat::headless_presented_frames() - presented, 30u);
  const std::uint32_t logo_ms = plat::tick_count() - logo_start;
  EXPECT_GE(logo_ms, 2900u);
  EXPECT_LE(logo_ms, 3200u);
  // The start movie runs on without the title between.
  ASSERT_EQ(current_movie, 2);
  EXPECT_EQ(screen_mode, MOVIE_SCREEN);
  EXPECT_TRUE(near_555(view_pixel(400, 300), gen::movie_colour(2)));
  ASSERT_TRUE(run_until([] { return current_movie == 0; }));
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(movie_slot, 0u);
  // The sound is back with its groups, preloads and the overture.
  EXPECT_EQ(sound_started, 1);
  EXPECT_EQ(sound_groups_volume(MUSIC_KEY), volume_of_level(music_volume));
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_PRELOADED) << slot;
  run_for(2500);
  EXPECT_EQ(sound_group_playing(MUSIC_KEY), 1);
  ASSERT_FALSE(sound_request_log().empty());
  EXPECT_EQ(sound_request_log().back().file, ".\\music\\overture.wav");
  // What was heard: the logo's tone after the second of the picture, then
  // the start movie's, then the overture.
  const std::vector<std::int16_t> c = plat::headless_audio_captured();
  ASSERT_GE(c.size(), 2 * RATE * 9);
  EXPECT_NEAR(tone_of(c, RATE * 12 / 10, RATE * 38 / 10), gen::movie_tone(1), 15.0);
  EXPECT_NEAR(tone_of(c, RATE * 45 / 10, RATE * 68 / 10), gen::movie_tone(2), 15.0);
  EXPECT_GT(rms_of(c, RATE * 12 / 10, RATE * 38 / 10), 2000.0);
}

// A left click skips a movie: the logo goes to the title without the start
// movie, the start movie to the title; a key does nothing.
TEST_F(MovieProgram, AClickSkipsAMovieAndAKeyDoesNothing) {
  use_movies({"Ologo.avi", "start.avi"});
  struct row {
    int movie;   // playing when the player acts
    bool click;  // else a key
    int after;   // the movie then (0: the title)
  };
  for (const row r : {row{1, true, 0}, row{2, true, 0}, row{1, false, 1}, row{2, false, 2}}) {
    SCOPED_TRACE(r.movie * 10 + r.click);
    start();
    bool saw_start = current_movie == 2;
    ASSERT_TRUE(run_until([&] {
      saw_start = saw_start || current_movie == 2;
      return current_movie == r.movie;
    }));
    run_for(500);
    if (r.click) click(400, 300);
    else key("A");
    EXPECT_EQ(current_movie, r.after);
    EXPECT_EQ(screen_mode, r.after == 0 ? TITLE_SCREEN : MOVIE_SCREEN);
    if (r.after == 0) {
      EXPECT_EQ(movie_slot, 0u);
      EXPECT_EQ(sound_started, 1);
      EXPECT_EQ(saw_start, r.movie == 2);  // a skipped logo brings no start movie
      run_for(4000);
      EXPECT_EQ(screen_mode, TITLE_SCREEN);
      EXPECT_EQ(current_movie, 0);
    }
    TearDown();
  }
}

// Without the movies option, the publisher's picture or the movies, the
// intro gives way: each case leads where its table row says.
TEST_F(MovieProgram, MissingPartsOfTheIntroLeadOnToTheTitle) {
  struct row {
    const char* what;
    bool movies_on, publisher, logo, start_movie;
    int movie_after_start;  // current_movie when start-up is done
    bool waited;            // the picture's second passed
  };
  const row rows[] = {
      {"movies off", false, true, true, true, 0, false},
      {"no publisher's picture", true, false, true, true, 0, false},
      {"no logo", true, true, false, true, 2, true},
      {"neither movie", true, true, false, false, 0, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    intro_movies_enabled = r.movies_on ? 1 : 0;
    write_settings();
    intro_movies_enabled = 1;
    std::vector<const char*> names;
    if (r.logo) names.push_back("Ologo.avi");
    if (r.start_movie) names.push_back("start.avi");
    if (names.size() == 2) use_movies({"Ologo.avi", "start.avi"}, r.publisher);
    else if (r.start_movie) use_movies({"start.avi"}, r.publisher);
    else use_movies({}, r.publisher);
    const std::uint64_t drawn = movie_frames_drawn;
    start();
    EXPECT_EQ(current_movie, r.movie_after_start);
    EXPECT_EQ(screen_mode, r.movie_after_start == 0 ? TITLE_SCREEN : MOVIE_SCREEN);
    EXPECT_EQ(plat::tick_count() - start_ms_ >= 1000, r.waited);
    if (r.movie_after_start == 0) {
      EXPECT_EQ(movie_frames_drawn, drawn);
    }
    EXPECT_EQ(sound_started, r.movie_after_start == 0 ? 1 : 0);
    ASSERT_TRUE(run_until([] { return current_movie == 0; }));
    EXPECT_EQ(screen_mode, TITLE_SCREEN);
    EXPECT_TRUE(plat::headless_box_log().empty());  // a missing movie is no error
    // The sound runs on the device again (a start movie that followed a
    // missing logo had the device meanwhile).
    EXPECT_EQ(sound_available(), 1);
    EXPECT_TRUE(plat::audio_is_open());
    run_for(2500);
    EXPECT_EQ(sound_group_playing(MUSIC_KEY), 1);
    TearDown();
  }
  use_movies({}, false);
}

// With a level named on the command line, an intro whose movies are
// missing leads on to the level's leader choice, which stays up.
TEST_F(MovieProgram, MissingMoviesLeadOnToANamedLevelsLeaderChoice) {
  use_movies({});
  start("21 1");
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(level_number, 21);
  EXPECT_EQ(current_movie, 0);
  run_for(500);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  use_movies({}, false);
}

// A logo that cannot be played, or ends early, writes one line naming the
// file and the reason; the intro goes on to the start movie and the title.
TEST_F(MovieProgram, AHostileLogoWritesOneLineAndTheIntroGoesOn) {
  TempFolder seeds;
  ASSERT_TRUE(gen::write_movie_seeds(seeds.path()));
  const char* kinds[] = {"cut.avi",      "huge_frame.avi",       "rate0.avi",      "unknown_codec.avi",
                         "no_video.avi", "sound_0_channels.avi", "palette_300.avi"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    use_movies({"start.avi"});
    put("avi/Ologo.avi", seeds.read(std::string("movie/") + kind));
    movie_error_text.clear();
    testing::internal::CaptureStderr();
    start();
    bool saw_start = false;
    const bool titled = run_until([&] {
      saw_start = saw_start || current_movie == 2;
      return current_movie == 0 && screen_mode == TITLE_SCREEN;
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(titled);
    EXPECT_TRUE(saw_start);
    const bool clean = std::string(kind) == "palette_300.avi";
    const std::string line = "movie: .\\avi\\Ologo.avi: ";
    if (clean) {
      EXPECT_EQ(err.find("movie: "), std::string::npos) << err;
    } else {
      ASSERT_EQ(err.find(line), 0u) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
      EXPECT_EQ(err.substr(line.size(), err.size() - line.size() - 1), movie_error_text);
    }
    TearDown();
  }
  use_movies({}, false);
}

// The volume levels of settings.dat are the groups' volumes at start-up and
// again after each movie restarts the sound.
TEST_F(MovieProgram, TheStoredVolumeLevelsComeBackAfterEachMovie) {
  music_volume = 3;
  speech_volume = 2;
  effects_volume = 7;
  write_settings();
  use_movies({"Ologo.avi", "start.avi"});
  const auto check = [] {
    EXPECT_EQ(sound_groups_volume(MUSIC_KEY), -1900);
    EXPECT_EQ(sound_groups_volume(SPEECH_GROUP), -2200);
    EXPECT_EQ(sound_groups_volume(SQUAD_GROUP), -2200);
    for (std::int32_t g : {EFFECTS_GROUP, MUSKET_GROUP, CANNON_GROUP, EXPLOSION_GROUP})
      EXPECT_EQ(sound_groups_volume(g), -400) << g;
  };
  start();
  ASSERT_TRUE(run_until([] { return current_movie == 2; }));
  ASSERT_TRUE(run_until([] { return current_movie == 0; }));
  check();
  // A movie played on the title: the sound stops for it and comes back at
  // the stored levels.
  set_group_volume(MUSIC_KEY, -7000);
  use_movies({"britend.avi"}, false);
  ASSERT_EQ(play_movie(3), 1);
  EXPECT_EQ(sound_started, 0);
  ASSERT_TRUE(run_until([] { return current_movie == 0; }));
  check();
  music_volume = 5;
  speech_volume = effects_volume = 10;
}

}  // namespace
