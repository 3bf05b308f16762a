// The sound device on its own: the mixer's levels, pans, formats, clipping
// and play cursor, buffer bounds and locking, the faults, and SDL's audio
// device without a sound card.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "sound/sound_fixture.h"

using namespace plat;
using namespace sound_test;

namespace {

// Plays buffers through the mixer in virtual time and compares the captured samples with values
// worked out by hand. The fixture opens a headless device before each of its tests, and its
// helpers fill a buffer through lock and unlock and read back one stereo frame by time. Advancing
// the clock makes the mixer produce frames, 22050 a second as left and right pairs, so a test must
// play first, advance next and read last. Switching the capture on again empties it, and later
// times count from there. The last test does without the fixture and waits in real time for SDL's
// callback.
class Device : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    ASSERT_TRUE(audio_open());
    headless_audio_capture(true);
  }
  void TearDown() override {
    audio_close();
    // Faults are state of the whole process: one set by a test and not used up would otherwise
    // fail an audio call in the next test.
    fault_clear_all();
  }
  // A buffer filled with the given bytes.
  static AudioBuffer buffer(const WaveFormat& f, const std::vector<std::uint8_t>& bytes) {
    AudioBuffer b = audio_create_buffer(f, std::uint32_t(bytes.size()));
    // Checks here are EXPECT, not ASSERT, because a fatal gtest assertion can only stand in a
    // function that returns void.
    EXPECT_NE(b, 0u);
    std::uint8_t* p = nullptr;
    EXPECT_EQ(audio_lock(b, 0, std::uint32_t(bytes.size()), &p), AudioLock::ok);
    std::copy(bytes.begin(), bytes.end(), p);
    // The copied bytes count for the mixer only from the unlock on, so a buffer must be unlocked
    // before its sound is played and compared.
    EXPECT_TRUE(audio_unlock(b, p));
    return b;
  }
  // Leaves format_tag at the default of WaveFormat, which the device accepts; the bounds test
  // changes it by hand to see another one refused.
  static WaveFormat format(std::uint16_t bits, std::uint16_t channels, std::uint32_t rate) {
    WaveFormat f;
    f.channels = channels;
    f.bits_per_sample = bits;
    f.samples_per_sec = rate;
    return f;
  }
  static AudioBuffer wave_buffer(const gen::WaveRecipe& s) {
    return buffer(format(s.bits, s.channels, s.rate), gen::wave_samples(s));
  }
  // Left and right of the frame captured at ms.
  static std::pair<int, int> frame(std::uint32_t ms) {
    const std::vector<std::int16_t> c = headless_audio_captured();
    const std::size_t i = frame_at_ms(ms);
    // No 16-bit sample can be -99999, so a time beyond the capture fails the comparison instead of
    // reading past the vector's end.
    if (2 * i + 1 >= c.size()) return {-99999, -99999};
    return {c[2 * i], c[2 * i + 1]};
  }
};

// A buffer starts as silence however the buffer before it was filled and
// let go of (released, or with the device closed), larger or smaller.
TEST_F(Device, ANewBufferStartsSilentAfterOthersWereLetGo) {
  struct Case {
    std::uint16_t bits_before, bits;
    std::uint32_t bytes_before, bytes;
    bool close_device;
  };
  // The cases cross sample widths and sizes both ways, since silence is a different byte in 8-bit
  // and 16-bit buffers and a smaller or larger buffer could show what was left by the old one.
  const Case cases[] = {{16, 8, 176400, 4000, false},
                        {8, 16, 8000, 8000, false},
                        {16, 16, 88200, 176400, false},
                        {8, 8, 176400, 176400, true},
                        {16, 8, 4000, 2000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits_before << " " << c.bits << " " << c.bytes_before << " " << c.bytes);
    // 0x5A is silence in neither width: as 8 bits it is (90 - 128) x 256 = -9728, as 16 bits
    // 0x5A5A = 23130. Any byte left over would show in the lock and be heard in the mix.
    AudioBuffer old = buffer(format(c.bits_before, 2, 22050), std::vector<std::uint8_t>(c.bytes_before, 0x5A));
    ASSERT_TRUE(audio_play(old, true));
    headless_advance(10);
    if (c.close_device) {
      // Here the old buffer is never released by its handle; closing the device is what lets go of
      // it.
      audio_close();
      ASSERT_TRUE(audio_open());
    } else {
      ASSERT_TRUE(audio_release_buffer(old));
    }
    AudioBuffer b = audio_create_buffer(format(c.bits, 2, 22050), c.bytes);
    ASSERT_NE(b, 0u);
    std::uint8_t* p = nullptr;
    ASSERT_EQ(audio_lock(b, 0, c.bytes, &p), AudioLock::ok);
    // 8-bit samples are unsigned around 128, so 0x80 mixes to 0; 16-bit samples are signed and
    // their silence is zero bytes.
    const std::uint8_t silence = c.bits == 8 ? 0x80 : 0;
    EXPECT_EQ(std::count(p, p + c.bytes, silence), std::ptrdiff_t(c.bytes));
    ASSERT_TRUE(audio_unlock(b, p));
    // Drops the 10 ms of the old sound, which would otherwise be counted among the samples heard.
    headless_audio_capture(true);
    // Looped so that the smallest buffer lasts: 2000 bytes of 8-bit stereo are 1000 frames, about
    // 45 ms, less than the 50 ms listened to.
    ASSERT_TRUE(audio_play(b, true));
    headless_advance(50);
    const std::vector<std::int16_t> heard = headless_audio_captured();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::int16_t(0)), std::ptrdiff_t(heard.size()));
    audio_release_buffer(b);
  }
}

TEST_F(Device, VolumeAndPanScaleEachChannel) {
  struct Case {
    std::int32_t volume, pan;
    int left, right;
  };
  // Volume and pan are hundredths of a decibel, a factor of 10^(v / 2000) on the wave's 10000.
  // Volume -2000 gives 1000. A positive pan lowers the left side by its amount, a negative one the
  // right: -2000 with pan 2000 leaves 100 on the left. With -5000 and 5000 the right side is 31.6,
  // rounded to 32, and the left 0.1, rounded to 0.
  const Case cases[] = {
      {-2000, 0, 1000, 1000}, {-2000, 2000, 100, 1000}, {-2000, -4000, 1000, 10}, {-10000, 0, 0, 0},
      {0, 0, 10000, 10000},   {0, 10000, 0, 10000},     {-1, -9999, 9988, 0},     {-5000, 5000, 0, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    headless_audio_capture(true);
    AudioBuffer b = wave_buffer(constant_wave(1000, 10000));
    ASSERT_TRUE(audio_set_volume(b, c.volume));
    ASSERT_TRUE(audio_set_pan(b, c.pan));
    ASSERT_TRUE(audio_play(b, true));
    headless_advance(20);
    EXPECT_EQ(frame(10), std::make_pair(c.left, c.right));
    audio_release_buffer(b);
  }
}

TEST_F(Device, FormatsMixToSixteenBitStereo) {
  // 8-bit 0xC0 is (0xC0 - 128) x 256; mono goes to both channels; stereo keeps its sides.
  AudioBuffer b8 = buffer(format(8, 1, 22050), std::vector<std::uint8_t>(22050, 0xC0));
  ASSERT_TRUE(audio_play(b8, false));
  headless_advance(10);
  EXPECT_EQ(frame(5), std::make_pair(16384, 16384));
  audio_release_buffer(b8);

  headless_audio_capture(true);
  gen::WaveRecipe st = constant_wave(1000, 1234, 16, 2);
  std::vector<std::uint8_t> bytes = gen::wave_samples(st);
  // A 16-bit stereo frame is 4 bytes with the right sample at offset 2, low byte first: -777 is
  // 0xFCF7, stored as F7 FC.
  for (std::size_t i = 2; i < bytes.size(); i += 4) {  // right channel -777
    bytes[i] = std::uint8_t(std::uint16_t(-777) & 0xFF);
    bytes[i + 1] = std::uint8_t(std::uint16_t(-777) >> 8);
  }
  AudioBuffer bs = buffer(format(16, 2, 22050), bytes);
  ASSERT_TRUE(audio_play(bs, false));
  headless_advance(10);
  EXPECT_EQ(frame(5), std::make_pair(1234, -777));
}

// Each of the four forms at half the device's rate, its frames alternating
// between two: device frame 2n is file frame n, frame 2n + 1 lies halfway
// to the next. Each side keeps its own values, mono goes to both; a sum
// halfway between two whole values is rounded to the even one.
TEST_F(Device, EachFormKeepsItsSidesBetweenFrames) {
  struct Case {
    std::uint16_t bits, channels;
    std::vector<std::uint8_t> a, b;  // one file frame each
    std::pair<int, int> at_a, at_b, between;
  };
  // The 16-bit bytes are little-endian two's complement: E8 03 is 1000, 18 FC is -1000 and D0 07
  // is 2000. In 8 bits 0x40 is -16384 and 0xA0 is 8192, so the right side of the second case
  // passes through 4096 between 0 and 8192.
  const Case cases[] = {
      {8, 1, {0xC0}, {0x40}, {16384, 16384}, {-16384, -16384}, {0, 0}},
      {8, 2, {0xC0, 0x80}, {0x40, 0xA0}, {16384, 0}, {-16384, 8192}, {0, 4096}},
      {16, 1, {0xE8, 0x03}, {0x18, 0xFC}, {1000, 1000}, {-1000, -1000}, {0, 0}},
      {16, 2, {0xE8, 0x03, 0x00, 0x00}, {0x18, 0xFC, 0xD0, 0x07}, {1000, 0}, {-1000, 2000}, {0, 1000}},
      // Halves round to even: 1.5 and 2.5 to 2, -1.5 to -2, 5.5 to 6.
      {16, 1, {0x01, 0x00}, {0x02, 0x00}, {1, 1}, {2, 2}, {2, 2}},
      {16, 1, {0x02, 0x00}, {0x03, 0x00}, {2, 2}, {3, 3}, {2, 2}},
      {16, 2, {0xFF, 0xFF, 0x05, 0x00}, {0xFE, 0xFF, 0x06, 0x00}, {-1, 5}, {-2, 6}, {-2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.channels << " ch");
    std::vector<std::uint8_t> bytes;
    // Even file frames are a and odd ones b, which is why device frame 10, file frame 5, must give
    // b and device frame 12 must give a.
    for (int n = 0; n < 2000; ++n) bytes.insert(bytes.end(), (n % 2 ? c.b : c.a).begin(), (n % 2 ? c.b : c.a).end());
    AudioBuffer b = buffer(format(c.bits, c.channels, 11025), bytes);
    headless_audio_capture(true);
    ASSERT_TRUE(audio_play(b, false));
    headless_advance(10);
    const std::vector<std::int16_t> got = headless_audio_captured();
    ASSERT_GE(got.size(), 2u * 13u);
    const auto at = [&](std::size_t d) { return std::make_pair(int(got[2 * d]), int(got[2 * d + 1])); };
    EXPECT_EQ(at(10), c.at_b);  // file frame 5
    EXPECT_EQ(at(11), c.between);
    EXPECT_EQ(at(12), c.at_a);  // file frame 6
    audio_release_buffer(b);
  }
}

TEST_F(Device, SumsClipToSixteenBits) {
  AudioBuffer a = wave_buffer(constant_wave(500, 30000));
  AudioBuffer b = wave_buffer(constant_wave(500, 30000));
  AudioBuffer c = wave_buffer(constant_wave(500, -30000));
  AudioBuffer d = wave_buffer(constant_wave(500, -30000));
  ASSERT_TRUE(audio_play(a, false) && audio_play(b, false));
  headless_advance(10);
  EXPECT_EQ(frame(5), std::make_pair(32767, 32767));
  // Both loud sounds must stop first: still playing, their 60000 would cancel the -60000 of the
  // next two and nothing would clip.
  audio_stop(a);
  audio_stop(b);
  ASSERT_TRUE(audio_play(c, false) && audio_play(d, false));
  headless_advance(10);
  // The capture has run on since the start of the test, so 15 ms is 5 ms into the second pair.
  EXPECT_EQ(frame(15), std::make_pair(-32768, -32768));
}

TEST_F(Device, PlayCursorFollowsTheVirtualClockExactly) {
  AudioBuffer b = wave_buffer(constant_wave(2000, 1));
  ASSERT_TRUE(audio_play(b, false));
  headless_advance(500);
  std::uint32_t cursor = 0;
  ASSERT_TRUE(audio_position(b, &cursor));
  EXPECT_EQ(cursor, 22050u);  // 11025 frames of 2 bytes
  // Odd steps never drift: 1 ms at a time, 1000 times, is one second.
  headless_audio_capture(true);
  for (int i = 0; i < 1000; ++i) headless_advance(1);
  // One millisecond is 22.05 frames. Dropping the fraction at each step would give 22000 frames
  // here, so the remainder has to be carried from one advance to the next.
  EXPECT_EQ(headless_audio_captured().size(), 2u * 22050u);
  headless_advance(7);
  headless_advance(3);
  // The 10 ms more are 220.5 frames, of which 220 are whole.
  EXPECT_EQ(headless_audio_captured().size(), 2u * (22050u + 220u));
}

TEST_F(Device, OtherRatesAreConvertedAndAOnceBufferStopsAtItsEnd) {
  // Frame n of an 11025 Hz file holds 2n: every second device frame lies
  // halfway between two file frames.
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < 11025; ++n) {
    bytes.push_back(std::uint8_t((2 * n) & 0xFF));
    bytes.push_back(std::uint8_t((2 * n) >> 8));
  }
  AudioBuffer half = buffer(format(16, 1, 11025), bytes);
  ASSERT_TRUE(audio_play(half, false));
  headless_advance(100);
  const std::vector<std::int16_t> c = headless_audio_captured();
  // Device frame i reads file position i / 2, where the ramp is 2 x i / 2 = i; frame 101 lies
  // between 100 and 102 and gives 101.
  for (int i = 100; i < 110; ++i) EXPECT_EQ(c[std::size_t(2 * i)], i) << i;
  // A frequency of its own: twice the rate moves the cursor twice as fast.
  std::uint32_t before = 0, after = 0;
  ASSERT_TRUE(audio_set_frequency(half, 22050));
  audio_position(half, &before);
  headless_advance(100);
  audio_position(half, &after);
  // At 22050 Hz 100 ms pass 2205 file frames of 2 bytes, 4410 bytes; the cursor counts bytes of
  // the buffer, not device frames.
  EXPECT_EQ(after - before, 2u * 2205u);
  EXPECT_FALSE(audio_set_frequency(half, 99));
  EXPECT_FALSE(audio_set_frequency(half, 200001));
  // At its end a buffer played once stops, back at its start.
  headless_advance(1000);
  // Starts at a value the device should not report, so that a call which wrote nothing would be
  // noticed.
  std::uint32_t status = 99;
  ASSERT_TRUE(audio_status(half, &status));
  EXPECT_EQ(status, 0u);
  audio_position(half, &after);
  EXPECT_EQ(after, 0u);
}

TEST_F(Device, BufferBoundsAndSilence) {
  struct Case {
    std::uint16_t bits, channels;
    std::uint32_t rate, bytes;
    bool made;
  };
  // Pairs stand on either side of a limit: rates of 100 and 200000 are taken, 99 and 200001
  // refused. The rest are widths, channel counts and a size of 256 MiB that must give no buffer.
  const Case cases[] = {
      {16, 1, 22050, 4, true},    {16, 1, 22050, 3, false},
      {8, 2, 100, 4, true},       {8, 2, 99, 4, false},
      {16, 2, 200000, 8, true},   {16, 2, 200001, 8, false},
      {12, 1, 22050, 100, false}, {16, 3, 22050, 100, false},
      {16, 0, 22050, 100, false}, {16, 1, 22050, 0x10000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.channels << " ch " << c.rate << " Hz " << c.bytes);
    AudioBuffer b = audio_create_buffer(format(c.bits, c.channels, c.rate), c.bytes);
    EXPECT_EQ(b != 0, c.made);
    // Also runs with handle 0 for the refused cases; its result is not looked at.
    audio_release_buffer(b);
  }
  WaveFormat f8 = format(8, 1, 11025);
  f8.format_tag = 2;
  EXPECT_EQ(audio_create_buffer(f8, 100), 0u);
  // Made silent: 0x80 in 8-bit formats.
  for (std::uint16_t bits : {8, 16}) {
    AudioBuffer b = audio_create_buffer(format(bits, 1, 11025), 64);
    std::uint8_t* p = nullptr;
    ASSERT_EQ(audio_lock(b, 0, 64, &p), AudioLock::ok);
    EXPECT_EQ(p[0], bits == 8 ? 0x80 : 0);
    EXPECT_EQ(p[63], bits == 8 ? 0x80 : 0);
    audio_unlock(b, p);
  }
  // A released handle is gone for good.
  AudioBuffer gone = audio_create_buffer(format(16, 1, 22050), 64);
  ASSERT_TRUE(audio_release_buffer(gone));
  EXPECT_FALSE(audio_play(gone, false));
  EXPECT_FALSE(audio_set_volume(gone, 0));
  EXPECT_FALSE(audio_release_buffer(gone));
}

TEST_F(Device, LockedBytesReachTheMixerOnlyAtUnlock) {
  AudioBuffer b = wave_buffer(constant_wave(1000, 500));
  ASSERT_TRUE(audio_play(b, true));
  std::uint8_t* p = nullptr;
  ASSERT_EQ(audio_lock(b, 0, 44100, &p), AudioLock::ok);
  for (int i = 0; i < 44100; i += 2) p[i] = 0xE8, p[i + 1] = 0x03;  // 1000
  std::uint8_t* again = nullptr;
  EXPECT_EQ(audio_lock(b, 0, 4, &again), AudioLock::failed);  // one lock at a time
  // The sound plays on during the lock, and the mixer must still give the old 500 although the
  // memory at p already holds 1000.
  headless_advance(100);
  EXPECT_EQ(frame(50).first, 500);
  ASSERT_TRUE(audio_unlock(b, p));
  EXPECT_FALSE(audio_unlock(b, p));
  headless_advance(100);
  EXPECT_EQ(frame(150).first, 1000);
  // Ranges beyond the buffer are refused.
  EXPECT_EQ(audio_lock(b, 44100, 1, &again), AudioLock::failed);
  EXPECT_EQ(audio_lock(b, 44000, 101, &again), AudioLock::failed);
  // Offset plus length wraps to 0x10 in 32 bits, so a bounds test on the plain sum would let this
  // range through.
  EXPECT_EQ(audio_lock(b, 0xFFFFFFF0u, 0x20, &again), AudioLock::failed);
}

TEST_F(Device, RangesOfVolumePanAndFrequency) {
  AudioBuffer b = audio_create_buffer(format(16, 1, 22050), 64);
  EXPECT_TRUE(audio_set_volume(b, -10000));
  EXPECT_FALSE(audio_set_volume(b, -10001));
  EXPECT_FALSE(audio_set_volume(b, 1));
  EXPECT_TRUE(audio_set_pan(b, 10000));
  EXPECT_FALSE(audio_set_pan(b, 10001));
  EXPECT_FALSE(audio_set_pan(b, -10001));
  // 0 is accepted as a frequency although it lies below the lowest rate that may be set, 100.
  EXPECT_TRUE(audio_set_frequency(b, 0));
}

TEST_F(Device, InjectedFaults) {
  AudioBuffer b = audio_create_buffer(format(16, 1, 22050), 64);
  fault_set(Fault::audio_buffer_lost);
  std::uint8_t* p = nullptr;
  EXPECT_EQ(audio_lock(b, 0, 64, &p), AudioLock::lost);
  EXPECT_EQ(audio_lock(b, 0, 64, &p), AudioLock::lost);  // until restored
  std::uint32_t status = 0;
  audio_status(b, &status);
  EXPECT_EQ(status, AUDIO_LOST);
  EXPECT_FALSE(audio_play(b, false));
  ASSERT_TRUE(audio_restore(b));
  EXPECT_EQ(audio_lock(b, 0, 64, &p), AudioLock::ok);
  audio_unlock(b, p);
  // This fault is used up by the one call it fails: the same play succeeds right after. The lost
  // buffer above differs, as it stays lost until it is restored.
  fault_set(Fault::audio_play);
  EXPECT_FALSE(audio_play(b, false));
  EXPECT_TRUE(audio_play(b, false));
  fault_set(Fault::audio_create_buffer);
  EXPECT_EQ(audio_create_buffer(format(16, 1, 22050), 64), 0u);
  audio_close();
  EXPECT_FALSE(audio_is_open());
  EXPECT_EQ(audio_create_buffer(format(16, 1, 22050), 64), 0u);  // no device, no buffers
  fault_set(Fault::audio_open);
  EXPECT_FALSE(audio_open());
  EXPECT_TRUE(audio_open());
  setenv("KSN_AUDIO", "none", 1);
  // The device opened just above has to be closed, so that the next call really tries to open one.
  audio_close();
  EXPECT_FALSE(audio_open());
  // The variable belongs to the process; left set, it would make audio_open fail in the SetUp of
  // later tests.
  unsetenv("KSN_AUDIO");
}

TEST_F(Device, TheSameStepsGiveTheSameSamples) {
  auto run = [] {
    // Each run starts from a reset platform, so that the clock and the capture begin alike both
    // times.
    headless_reset();
    EXPECT_TRUE(audio_open());
    headless_audio_capture(true);
    gen::WaveRecipe n;
    n.frames = 22050;
    n.content = gen::WaveContent::noise;
    n.value = 9000;
    AudioBuffer a = wave_buffer(n);
    gen::WaveRecipe t = n;
    t.content = gen::WaveContent::tone;
    t.rate = 16000;
    t.frames = 16000;
    AudioBuffer b = wave_buffer(t);
    audio_set_pan(b, -1234);
    audio_set_volume(a, -321);
    audio_play(a, true);
    headless_advance(333);
    audio_play(b, false);
    for (int i = 0; i < 20; ++i) {
      headless_advance(37);
      // Changes the rate while the sound plays, from 8000 up to 17500 Hz in steps of 500, so the
      // resampling position must also repeat exactly.
      audio_set_frequency(b, std::uint32_t(8000 + 500 * i));
    }
    std::vector<std::int16_t> c = headless_audio_captured();
    audio_close();
    return c;
  };
  const std::vector<std::int16_t> first = run();
  // 333 + 740 ms are 1073 ms, 23659 whole frames, however many steps the time was cut into.
  EXPECT_EQ(first.size(), 2u * frame_at_ms(333 + 20 * 37));
  EXPECT_EQ(run(), first);
}

// SDL's audio device with its dummy driver (no sound card): a short sound
// plays to its end through the real callback.
TEST(DeviceSdl, DummyDriverPlaysASoundToItsEnd) {
  // SDL reads both variables when its subsystems start, so they must be set before platform_init
  // and audio_open.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  PlatformConfig cfg;
  cfg.backend = Backend::sdl;
  cfg.desktop_width = 640;
  cfg.desktop_height = 480;
  if (!platform_init(cfg)) GTEST_SKIP() << "no SDL video driver";
  if (!audio_open()) {
    // GTEST_SKIP leaves the test at once, so the platform has to be shut down before it.
    platform_shutdown();
    GTEST_SKIP() << "no SDL audio driver";
  }
  WaveFormat f;
  f.channels = 1;
  f.bits_per_sample = 16;
  f.samples_per_sec = 22050;
  // 22050 x 2 / 5 = 8820 bytes, 4410 frames of 2 bytes. The buffer is left unfilled, so what plays
  // is silence; only its length matters here.
  AudioBuffer b = audio_create_buffer(f, 22050 * 2 / 5);  // 200 ms
  ASSERT_NE(b, 0u);
  ASSERT_TRUE(audio_play(b, false));
  std::uint32_t status = AUDIO_PLAYING;
  // The callback runs in real time, so the status is polled every 10 ms; the limit of 30000 ms of
  // delays keeps a stuck device from hanging the test.
  for (int waited = 0; waited < 30000 && (status & AUDIO_PLAYING) != 0; waited += 10) {
    SDL_Delay(10);
    ASSERT_TRUE(audio_status(b, &status));
  }
  EXPECT_EQ(status & AUDIO_PLAYING, 0u);
  // Starts at 1 so that the 0 expected below must have been written by the call.
  std::uint32_t cursor = 1;
  audio_position(b, &cursor);
  EXPECT_EQ(cursor, 0u);
  platform_shutdown();
  EXPECT_FALSE(audio_is_open());
}

}  // namespace
