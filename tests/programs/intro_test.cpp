// ksn16 as a player starts it, with the intro in its folder: the logo, the
// start movie and the title on the screen, their tones and the overture in
// the sound; a logo cut short writes its line and the intro goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "media_checks.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/media/movies.h"
#include "tools/media/wave.h"

namespace {

struct IntroRun {
  int status = -1;
  std::string err;
  std::vector<std::int16_t> sound;  // stereo frames
  Png logo, start, title;
  std::vector<std::uint8_t> exit_marker;
};

IntroRun run_intro(bool cut_logo) {
  IntroRun r;
  TempFolder game, scratch;
  EXPECT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--intro"}, {}), 0);
  if (cut_logo) {
    const std::vector<std::uint8_t> logo = game.read("avi/Ologo.avi");
    game.write("avi/Ologo.avi",
               std::vector<std::uint8_t>(logo.begin(), logo.begin() + std::ptrdiff_t(logo.size() / 2)));
  }
  std::ofstream(scratch / "script.txt") << "wait 1500\nshot " << (scratch / "logo.png") << "\nwait 2500\nshot "
                                        << (scratch / "start.png") << "\nclick 512 384\nwait 500\nshot "
                                        << (scratch / "title.png") << "\nclose\nanswer yes\n";
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                     "KSN_AUDIO_CAPTURE=" + (scratch / "capture.wav")};
  testing::internal::CaptureStderr();
  r.status = run_program(test_bin() + "/ksn16", {}, env, game.path());
  r.err = testing::internal::GetCapturedStderr();
  const std::vector<std::uint8_t> wav = scratch.read("capture.wav");
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) r.sound.push_back(std::int16_t(wav[i] | (wav[i + 1] << 8)));
  EXPECT_TRUE(read_png(scratch / "logo.png", &r.logo));
  EXPECT_TRUE(read_png(scratch / "start.png", &r.start));
  EXPECT_TRUE(read_png(scratch / "title.png", &r.title));
  r.exit_marker = game.read("exit.dat");
  return r;
}

// The colour of a 5-5-5 value in a shot.
bool shows(const Png& p, int x, int y, std::uint16_t c) { return near_555(colour_555(p.at(x, y)), c); }

// Where the view's (10, 300) is on the default desktop.
constexpr int view_x = 112 + 10, view_y = 84 + 300;

TEST(MediaProcess, TheIntroPlaysBothMoviesThenTheTitleWithTheirSound) {
  const IntroRun r = run_intro(false);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.find("movie: "), std::string::npos) << r.err;
  EXPECT_TRUE(shows(r.logo, view_x, view_y, gen::movie_colour(1)));
  EXPECT_TRUE(shows(r.start, view_x, view_y, gen::movie_colour(2)));
  EXPECT_FALSE(shows(r.title, view_x, view_y, gen::movie_colour(2)));
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
  // The capture: a second of silence (the picture), the logo's tone, the
  // start movie's, then the overture's rising tone.
  const std::size_t s = 22050;
  ASSERT_GE(r.sound.size(), 2 * s * 5);
  EXPECT_NEAR(tone_of(r.sound, s * 13 / 10, s * 37 / 10), gen::movie_tone(1), 15.0);
  EXPECT_NEAR(tone_of(r.sound, s * 43 / 10, s * 49 / 10), gen::movie_tone(2), 15.0);
  // The overture at the end, half a second into its two-second fade-in:
  // faint, but there, where the start movie's tone has stopped.
  const std::size_t end = r.sound.size() / 2;
  const double last = rms_of(r.sound, end - s / 10, end);
  EXPECT_GT(last, 0.1);
  EXPECT_LT(last, 100.0);
}

TEST(MediaProcess, ACutLogoWritesOneLineAndTheStartMovieFollows) {
  const IntroRun r = run_intro(true);
  EXPECT_EQ(r.status, 0);
  const std::string line = "movie: .\\avi\\Ologo.avi: cut";
  EXPECT_EQ(r.err.find(line), 0u) << r.err;
  EXPECT_EQ(r.err.find("movie: ", 1), std::string::npos) << r.err;
  EXPECT_TRUE(shows(r.start, view_x, view_y, gen::movie_colour(2)));
  EXPECT_FALSE(shows(r.title, view_x, view_y, gen::movie_colour(2)));
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
}

}  // namespace
