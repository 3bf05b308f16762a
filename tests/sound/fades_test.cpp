// Fades of volume and pan on the 50 ms timer, delayed starts, the music
// cross-fade, follow-up callbacks, and a shutdown with work in flight.
#include <thread>

#include "frontend/intro.h"
#include "sound_fixture.h"

using namespace sound_test;

namespace {

// Volumes and pans move in 50 ms ticks: a fade over ms milliseconds takes ms / 50 whole ticks,
// each adding the whole-number part of distance / ticks, and the last tick sets the exact target.
// The tests drive a simulated clock, so they can check the value after any single tick.
class Fades : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // With a constant amplitude, a captured sample depends only on the volume at that moment, so
    // it can be compared with scaled(10000, volume).
    write("c.wav", constant_wave(3000, 10000));
  }
  // A looping voice of the constant file at a volume; its slot.
  static int voice(std::int32_t key, std::int32_t volume = 0) {
    // The volume tag takes effect only because PLAY_TAGS is passed with it.
    const sound_tag tags[] = {{TAG_VOLUME, volume, nullptr}};
    // PLAY_LOOP keeps the voice alive past the file's 3000 ms, and PLAY_NEW_VOICE lets a second
    // call with the same key add a voice. The returned slot is unambiguous only while the key has
    // one voice.
    EXPECT_EQ(play_sound("c.wav", key, TEST_GROUP, PLAY_LOOP | PLAY_NEW_VOICE | PLAY_TAGS, tags), 1);
    return slot_of_key(key);
  }
  // Counts the platform's periodic timers. The streaming pass accounts for one, so 2 means that
  // the fade timer runs as well.
  static std::size_t timers() { return plat::wm::periodic_timer_count(); }
};

// These globals outlive a test, so each test that uses note_call clears g_calls first.
std::vector<std::int32_t> g_calls;
std::thread::id g_call_thread;
std::int32_t note_call(std::int32_t slot) {
  g_calls.push_back(slot);
  g_call_thread = std::this_thread::get_id();
  return 1;
}

TEST_F(Fades, AFadeOutStepsEachTickAndTheCaptureFollows) {
  const int slot = voice(700);
  // 2000 ms is 40 ticks and -10001 / 40 gives steps of -250, so tick 39 stands at -9750. Tick 40
  // sets the target itself, and reaching SOUND_STOP ends the voice.
  fade_voice_volume(slot, SOUND_STOP, 2000, nullptr);
  for (int k = 1; k <= 39; ++k) {
    ticks(1);
    ASSERT_EQ(sound_voices[std::size_t(slot)].volume, -250 * k) << k;
  }
  ticks(1);
  EXPECT_EQ(voices_of_key(700), 0);  // -10001 at tick 40 frees it
  advance(100);
  const std::vector<std::int16_t> left = left_channel();
  ASSERT_GT(left.size(), frame_at_ms(2025));
  // Sampling 25 ms into each tick keeps clear of the volume changes at its edges; k = 0 is the
  // full volume before the first tick.
  for (int k = 0; k < 40; ++k) EXPECT_EQ(left[frame_at_ms(50 * k + 25)], scaled(10000, -250 * k)) << k;
  EXPECT_EQ(left[frame_at_ms(2025)], 0);
}

TEST_F(Fades, EndsOfFades) {
  struct Case {
    const char* name;
    std::int32_t from, to, ms;
    int end_tick;  // 0: set at once, no timer
  };
  // 10000 over 40 ticks moves by 250 each. A distance of 10 over 40 ticks has a step of 0, so that
  // fade jumps to its target at the first tick instead of never arriving. Times of 49 ms or less
  // hold no whole tick and are applied at once.
  const Case cases[] = {
      {"silence to full", -10000, 0, 2000, 40},
      {"a step too small to move", -10000, -9990, 2000, 1},
      {"no time", 0, -500, 0, 0},
      {"under one tick", 0, -500, 49, 0},
      {"one millisecond", 0, -500, 1, 0},
      {"half a second", -3000, -1000, 500, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stop_all_voices();
    ticks(2);
    ASSERT_EQ(timers(), 1u);  // only the streaming pass
    const int slot = voice(701, c.from);
    fade_voice_volume(slot, c.to, c.ms, nullptr);
    if (c.end_tick == 0) {
      EXPECT_EQ(sound_voices[std::size_t(slot)].volume, c.to);
      EXPECT_EQ(fade_timer_handle, 0u);
      EXPECT_EQ(timers(), 1u);
      continue;
    }
    ticks(c.end_tick - 1);
    if (c.end_tick > 1) {
      EXPECT_NE(sound_voices[std::size_t(slot)].volume, c.to);
    }
    EXPECT_EQ(sound_voices[std::size_t(slot)].volume_fade.active, 1u);
    ticks(1);
    EXPECT_EQ(sound_voices[std::size_t(slot)].volume, c.to);
    EXPECT_EQ(sound_voices[std::size_t(slot)].volume_fade.active, 0u);
    // The timer stops at its first tick with nothing to do.
    EXPECT_NE(fade_timer_handle, 0u);
    // The finished fade leaves the timer running, so one more tick must pass before the handle is
    // cleared.
    ticks(1);
    EXPECT_EQ(fade_timer_handle, 0u);
    EXPECT_EQ(timers(), 1u);
  }
}

TEST_F(Fades, APanFadeWaitsForTheVolumeFade) {
  const int slot = voice(702);
  fade_voice_volume(slot, -1000, 500, nullptr);
  fade_voice_pan(slot, 5000, 500, nullptr);
  // Both fades last 10 ticks, but the pan's ticks are counted only once the volume is done: volume
  // takes ticks 1 to 10 in steps of -100, pan ticks 11 to 20 in steps of 500.
  ticks(1);
  EXPECT_EQ(sound_voices[std::size_t(slot)].volume, -100);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 0);
  ticks(9);
  EXPECT_EQ(sound_voices[std::size_t(slot)].volume, -1000);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 0);
  ticks(1);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 500);
  ticks(9);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 5000);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan_fade.active, 0u);
  fade_voice_pan(slot, 99999, 0, nullptr);  // clamped
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 10000);
}

TEST_F(Fades, DelayedStartsComeAtTheirTickAndStopsLeaveThem) {
  for (int r : {0, 17, 39}) {
    SCOPED_TRACE(r);
    // A voice started in the previous round still has part of its 3000 ms left, and would make its
    // key count as playing before the new start is due.
    stop_all_voices();
    ticks(2);
    // The remainders must not shift the tick, since delays round down: 850 and 889 ms both give
    // tick 17, and 2550 and 2589 ms both give tick 51.
    const std::int32_t delays[] = {850 + r, 1700 + r, 2550 + r};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(play_sound_delayed("c.wav", 710 + i, TEST_GROUP, 0, delays[i]), 1);
    // Stopping by key or by group passes over voices that are still waiting, so all three starts
    // remain due.
    stop_sound_key(710);
    stop_sound_group(TEST_GROUP);
    int waiting = 0;
    for (const sound_voice& v : sound_voices) waiting += v.state == VOICE_DELAYED ? 1 : 0;
    EXPECT_EQ(waiting, 3);
    int tick = 0;
    for (int i = 0; i < 3; ++i) {
      const int due = 17 * (i + 1);
      ticks(due - 1 - tick);
      EXPECT_EQ(sound_key_playing(710 + i), 0) << i;
      ticks(1);
      tick = due;
      EXPECT_EQ(sound_key_playing(710 + i), 1) << i;
    }
  }
  // Under 100 ms: the first tick.
  ASSERT_EQ(play_sound_delayed("c.wav", 720, TEST_GROUP, 0, 99), 1);
  ticks(1);
  EXPECT_EQ(sound_key_playing(720), 1);
}

TEST_F(Fades, TheMusicCrossFadeLeavesOnlyTheNewPiece) {
  write("a.wav", constant_wave(4000, 8000));
  write("b.wav", constant_wave(4000, 4000));
  play_music_file("a.wav");
  ticks(40);
  // The old slot has to be read now, because after the next call two voices share MUSIC_KEY.
  const int old_slot = slot_of_key(MUSIC_KEY);
  EXPECT_EQ(sound_voices[std::size_t(old_slot)].volume, -1000);
  play_music_file("b.wav");
  ASSERT_EQ(voices_of_key(MUSIC_KEY), 2);
  // Tick 20 is halfway through the 40-tick cross-fade, so both pieces must lie strictly between
  // silence and the music group's -1000.
  ticks(20);
  int fading_out = 0, fading_in = 0;
  for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
    const sound_voice& v = sound_voices[std::size_t(i)];
    if (v.state == VOICE_FREE || v.key != MUSIC_KEY) continue;
    EXPECT_GT(v.volume, -10000);
    EXPECT_LT(v.volume, -1000);
    (i == old_slot ? fading_out : fading_in) += 1;
  }
  EXPECT_EQ(fading_out + fading_in, 2);
  ticks(20);
  ASSERT_EQ(voices_of_key(MUSIC_KEY), 1);
  const sound_voice& now = sound_voices[std::size_t(slot_of_key(MUSIC_KEY))];
  EXPECT_EQ(now.volume, -1000);
  // Four seconds at 44100 bytes each. Both files have this length, so it is the captured amplitude
  // below, 4000 and not 8000, that tells the new piece from the old.
  EXPECT_EQ(now.data_length, 4u * 44100u);
  advance(50);
  EXPECT_EQ(left_channel().back(), scaled(4000, -1000));
}

TEST_F(Fades, FollowUpCallbacksRunOnTheGuiThreadOncePerVoice) {
  g_calls.clear();
  voice(730);
  voice(730);
  sound_request call{};
  call.kind = REQUEST_CALL;
  call.callback = note_call;
  fade_key_volume(730, -2000, 100, &call);
  // This moves the clock through the fade's two ticks without running the message loop, so the
  // callbacks are due but wait until run_loop.
  plat::headless_advance(100);
  EXPECT_TRUE(g_calls.empty());  // not on the timer's thread
  run_loop();
  // One call for each of the two voices under the key, both with 0 as the argument and not the
  // voice's slot.
  EXPECT_EQ(g_calls, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(g_call_thread, std::this_thread::get_id());
  // A delayed request of kind 0x2 calls back too.
  ASSERT_EQ(start_delayed_request(TEST_GROUP, 100, &call), 1);
  ticks(2);
  EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(Fades, AfterShutdownNoEngineCodeRuns) {
  g_calls.clear();
  write("four.wav", constant_wave(4000, 3000));
  sound_request call{};
  call.kind = REQUEST_CALL;
  call.callback = note_call;
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, &call}};
  // A stream whose end is posted but not yet run, a fade and a delay in flight.
  ASSERT_EQ(play_sound("four.wav", 740, TEST_GROUP, PLAY_STREAMED | PLAY_TAGS, tags), 1);
  // Well past the stream's 4000 ms, and again without the message loop, so its end stays pending
  // through the shutdown.
  plat::headless_advance(6500);
  fade_voice_volume(voice(741), -5000, 2000, &call);
  ASSERT_EQ(start_delayed_request(TEST_GROUP, 1000, &call), 1);
  // The fade and the delayed start share one timer; the other is the streaming pass.
  EXPECT_EQ(timers(), 2u);
  EXPECT_EQ(shutdown_sound(), 1);
  EXPECT_EQ(timers(), 0u);
  EXPECT_EQ(fade_timer_handle, 0u);
  EXPECT_EQ(stream_thread_handle, 0u);
  EXPECT_EQ(sound_available(), 0);
  // Longer than the 2000 ms fade and the 1000 ms delay, so any callback that survived the shutdown
  // would show up in g_calls.
  advance(10000);
  EXPECT_TRUE(g_calls.empty());
  for (int i = 0; i < SOUND_VOICE_SLOTS; ++i) EXPECT_EQ(sound_voices[std::size_t(i)].state, VOICE_FREE) << i;
  EXPECT_EQ(play_sound("c.wav", 742, TEST_GROUP, 0), 0);
  // As after a movie: the engine starts again with its groups and preloads.
  sound_started = 0;
  // A value unlike the start value shows that init_sound defines the group anew: it must return to
  // -1000.
  set_group_volume(MUSIC_KEY, -7000);
  init_sound();
  EXPECT_EQ(sound_started, 1);
  EXPECT_EQ(group_of(MUSIC_KEY).volume, -1000);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_PRELOADED) << slot;
  EXPECT_EQ(timers(), 1u);
  EXPECT_EQ(play_sound("c.wav", 742, TEST_GROUP, 0), 1);
}

// A movie shuts the sound down and lets it start again from scratch: the
// groups at their start values, the effects preloaded, playing possible.
TEST_F(Fades, AMovieRestartsTheSoundAfterIt) {
  ASSERT_EQ(sound_started, 1);
  voice(743);
  set_group_volume(MUSIC_KEY, -7000);
  music_enabled = 0;  // the title that follows the missing movie starts no music (no fade timer)
  // The call returns 0 for the missing movie, yet the sound is still shut down and restarted,
  // which the vanished voice 743 and the reset music volume show.
  EXPECT_EQ(play_movie(2), 0);
  EXPECT_EQ(sound_started, 1);
  EXPECT_EQ(voices_of_key(743), 0);
  EXPECT_EQ(group_of(MUSIC_KEY).volume, -1000);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_PRELOADED) << slot;
  EXPECT_EQ(timers(), 1u);
  EXPECT_EQ(play_sound("c.wav", 744, TEST_GROUP, 0), 1);
}

}  // namespace
