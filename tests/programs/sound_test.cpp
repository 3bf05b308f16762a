// ksn16 without a display and with a capture of its sound: the title's
// music fades in and plays on; leaving the application stops it and coming
// back starts it again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "startup_fixture.h"

namespace {

// Root mean square of the left channel over [from, to) ms of a captured
// 22050 Hz stereo WAVE file.
struct Capture {
  std::vector<std::int16_t> left;
  double rms(std::uint32_t from_ms, std::uint32_t to_ms) const {
    const std::size_t a = std::size_t(from_ms) * 22050 / 1000, b = std::size_t(to_ms) * 22050 / 1000;
    double sum = 0;
    for (std::size_t i = a; i < b && i < left.size(); ++i) sum += double(left[i]) * left[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
  }
};

Capture run_with_capture(const std::string& script) {
  TempFolder game, scratch;
  EXPECT_TRUE(generate_game_folder(game.path()));
  std::ofstream(scratch / "script.txt") << script;
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                     "KSN_AUDIO_CAPTURE=" + (scratch / "capture.wav")};
  EXPECT_EQ(run_program(test_bin() + "/ksn16", {}, env, game.path()), 0);
  const std::vector<std::uint8_t> bytes = scratch.read("capture.wav");
  Capture c;
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
    ADD_FAILURE() << "no capture written";
    return c;
  }
  for (std::size_t i = 44; i + 3 < bytes.size(); i += 4)
    c.left.push_back(std::int16_t(bytes[i] | (bytes[i + 1] << 8)));
  return c;
}

// The overture's tone of amplitude 8000 at -1000 (music level 5).
const double kSteady = 8000 * std::pow(10.0, -0.5) / std::sqrt(2.0);

TEST(SoundProcess, TheTitleMusicFadesInThenPlaysAtItsLevel) {
  const Capture c = run_with_capture("wait 5000\nquit\n");
  ASSERT_GE(c.left.size(), std::size_t(22050 * 5));
  EXPECT_LT(c.rms(0, 500), kSteady * 0.01);
  EXPECT_LT(c.rms(1000, 1500), kSteady * 0.2);
  EXPECT_GT(c.rms(1500, 2000), c.rms(1000, 1500) * 2);
  for (std::uint32_t ms = 2100; ms < 5000; ms += 500) EXPECT_NEAR(c.rms(ms, ms + 400), kSteady, kSteady * 0.03) << ms;
}

TEST(SoundProcess, LeavingTheApplicationStopsTheMusicAndComingBackRestartsIt) {
  const Capture c = run_with_capture("wait 3000\ndeactivate\nwait 1000\nactivate\nwait 3000\nquit\n");
  ASSERT_GE(c.left.size(), std::size_t(22050 * 7));
  EXPECT_NEAR(c.rms(2500, 3000), kSteady, kSteady * 0.03);
  EXPECT_EQ(c.rms(3050, 4000), 0.0);
  EXPECT_LT(c.rms(4000, 4500), kSteady * 0.01);  // fading in again
  EXPECT_NEAR(c.rms(6200, 7000), kSteady, kSteady * 0.03);
}

}  // namespace
