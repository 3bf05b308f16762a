// Streamed voices: the six-second buffer refilled a half at a time by the
// streaming pass, loops without gaps, chained files, the end of a stream and
// its callback on the GUI thread, and buffers that report themselves lost.
#include <thread>

#include "sound_fixture.h"

using namespace sound_test;

namespace {

// The ramp tests rely on samples that count up by one a frame, so a lost, repeated or misplaced
// stretch of the stream shows as a step other than one.
class Streams : public SoundTest {
 protected:
  // Frames of the capture from `from` on where a ramp does not go on by one.
  static std::vector<std::size_t> ramp_breaks(const std::vector<std::int16_t>& left, std::size_t from,
                                              std::size_t to) {
    std::vector<std::size_t> breaks;
    // The difference is cut to 16 bits so that the ramp's own wrap is no break: from 32767 to
    // -32768 it is -65535, which is 1 modulo 65536. Frame `from` itself is not reported, `to` is
    // exclusive, and the range is clipped to the capture.
    for (std::size_t i = from + 1; i < to && i < left.size(); ++i)
      if (std::uint16_t(left[i] - left[i - 1]) != 1) breaks.push_back(i);
    return breaks;
  }
  // First captured frame holding the ramp's frame 0 (the start of the voice).
  static std::size_t ramp_start(const std::vector<std::int16_t>& left) {
    // A zero alone could be silence, so the pair 0, 1 is needed. A capture without it gives
    // left.size(), and writing the bound as i + 1 keeps an empty capture from underflowing.
    for (std::size_t i = 0; i + 1 < left.size(); ++i)
      if (left[i] == 0 && left[i + 1] == 1) return i;
    return left.size();
  }
};

// The callback is a plain function with no context argument, so it leaves its results in globals;
// a test must clear the slots before it starts a voice.
std::thread::id g_callback_thread;
std::vector<std::int32_t> g_callback_slots;
std::int32_t note_end(std::int32_t slot) {
  g_callback_thread = std::this_thread::get_id();
  g_callback_slots.push_back(slot);
  return 1;
}

TEST_F(Streams, AShortFilePlaysThenSilenceAndItsCallbackRunsOnTheGuiThread) {
  write("four.wav", constant_wave(4000, 3000));
  g_callback_slots.clear();
  sound_request call{};
  call.kind = REQUEST_CALL;
  call.callback = note_end;
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, &call}};
  ASSERT_EQ(play_sound("four.wav", 600, TEST_GROUP, PLAY_STREAMED | PLAY_TAGS, tags), 1);
  const int slot = slot_of_key(600);
  EXPECT_EQ(sound_voices[std::size_t(slot)].data_ended, 1u);  // the first fill took it all
  // The halves switch at 3000 and 6000 ms. At 5900 ms the data is long over but the second switch
  // is still to come, so the voice must be draining without having called back; 1100 ms more takes
  // it past that switch.
  advance(5900);
  EXPECT_TRUE(g_callback_slots.empty());
  EXPECT_EQ(sound_voices[std::size_t(slot)].draining, 1u);
  advance(1100);  // the second half switch after the data: the end
  // Comparing with a list of one checks both the slot passed and that the callback ran exactly
  // once.
  ASSERT_EQ(g_callback_slots, std::vector<std::int32_t>{slot});
  EXPECT_EQ(g_callback_thread, std::this_thread::get_id());
  EXPECT_EQ(voices_of_key(600), 0);
  const std::vector<std::int16_t> left = left_channel();
  EXPECT_EQ(left[frame_at_ms(100)], 3000);
  EXPECT_EQ(left[frame_at_ms(3990)], 3000);
  // The check goes on past 6000 ms, where the buffer wraps: had the first half not been
  // overwritten with silence, the level 3000 would be heard again there.
  for (std::uint32_t ms = 4010; ms < 7000; ms += 10) ASSERT_EQ(left[frame_at_ms(ms)], 0) << ms;
}

TEST_F(Streams, ALongFileIsGapFree) {
  write("ramp20.wav", ramp_wave(20000));
  ASSERT_EQ(play_sound("ramp20.wav", 601, TEST_GROUP, PLAY_STREAMED), 1);
  advance(23000);
  const std::vector<std::int16_t> left = left_channel();
  const std::size_t start = ramp_start(left);
  // The voice must begin on the first captured frame; the frame counts below are measured from it.
  ASSERT_EQ(start, 0u);
  // Twenty seconds are 441000 frames, so the ramp wraps several times. A dropped or repeated half
  // would still show: it is 66150 frames, which is 614 more than a full turn of 65536.
  EXPECT_TRUE(ramp_breaks(left, start, start + 22050 * 20).empty());
  // The file fills six halves of three seconds and two seconds of a seventh. What is left of that
  // half must be silence, not older ramp frames.
  for (std::size_t i = start + 22050 * 20; i < left.size(); i += 100) ASSERT_EQ(left[i], 0) << i;
  EXPECT_EQ(voices_of_key(601), 0);  // ended and freed
}

TEST_F(Streams, LoopsWrapWithoutAGap) {
  // Ten seconds is longer than the buffer, so the file's end falls in a later refill; two seconds
  // is shorter than one half, so a single fill has to go back to the file's start.
  for (std::uint32_t ms : {10000u, 2000u}) {
    SCOPED_TRACE(ms);
    // The earlier round's voice is looping and would mix into this one. The frame counts below
    // also need a capture that begins with this voice.
    stop_all_voices();
    plat::headless_audio_capture(true);
    write("loop.wav", ramp_wave(ms));
    ASSERT_EQ(play_sound("loop.wav", 602, TEST_GROUP, PLAY_LOOP | PLAY_STREAMED), 1);
    advance(25000);
    const std::vector<std::int16_t> left = left_channel();
    // This gives 220500 frames for ten seconds and 44100 for two. Neither is a multiple of 65536;
    // if one were, the restart at 0 would look like the ramp's own wrap and no break would be
    // found.
    const std::size_t frames = 22050 * ms / 1000;
    std::vector<std::size_t> want;
    for (std::size_t f = frames; f < left.size(); f += frames) want.push_back(f);
    // The only places the ramp restarts are the file's own ends.
    EXPECT_EQ(ramp_breaks(left, 0, left.size()), want);
    // A break alone could be a jump to anywhere; the zero shows that the file restarts at its
    // first frame.
    for (std::size_t f : want) EXPECT_EQ(left[f], 0) << f;
    EXPECT_EQ(sound_key_playing(602), 1);
  }
}

TEST_F(Streams, ChainedFilesPlayInOrderAndAPlayingKeyIsSkipped) {
  write("one.wav", constant_wave(1000, 1000));
  write("two.wav", constant_wave(1000, 2000));
  write("skip.wav", constant_wave(1000, 7777));
  write("three.wav", constant_wave(1000, 3000));
  sound_request chain[3]{};
  set_request_file(&chain[0], "two.wav");
  chain[0].kind = REQUEST_PLAY;
  set_request_file(&chain[1], "skip.wav");
  chain[1].kind = REQUEST_PLAY | REQUEST_SKIP_PLAYING;
  chain[1].key = 603;  // this voice's own key: always skipped
  set_request_file(&chain[2], "three.wav");
  chain[2].kind = REQUEST_PLAY;
  // The array was zeroed, so the last request's next stays null and ends the chain.
  chain[0].next = &chain[1];
  chain[1].next = &chain[2];
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, chain}};
  ASSERT_EQ(play_sound("one.wav", 603, TEST_GROUP, PLAY_STREAMED | PLAY_TAGS, tags), 1);
  advance(8000);
  const std::vector<std::int16_t> left = left_channel();
  // Each sample is taken in the middle of a second, clear of the joins. Level 3000 at 2500 ms also
  // shows that the skipped file takes up no time.
  EXPECT_EQ(left[frame_at_ms(500)], 1000);
  EXPECT_EQ(left[frame_at_ms(1500)], 2000);
  EXPECT_EQ(left[frame_at_ms(2500)], 3000);
  EXPECT_EQ(left[frame_at_ms(3500)], 0);
  // Every frame is searched, since a short burst of the skipped file could fall between the
  // samples above.
  for (std::int16_t s : left) ASSERT_NE(s, 7777);
  EXPECT_EQ(voices_of_key(603), 0);
}

// Neither chained request can supply a byte: one file has no frames and the other is never
// written. With looping on, a fill that kept trying the chain until its buffer was full would
// never return.
TEST_F(Streams, ALoopingChainOfEmptyFilesEndsItsData) {
  gen::WaveRecipe empty = constant_wave(0, 0);
  write("empty.wav", empty);
  write("one.wav", constant_wave(500, 1000));
  sound_request chain[2]{};
  set_request_file(&chain[0], "empty.wav");
  chain[0].kind = REQUEST_PLAY;
  set_request_file(&chain[1], "missing.wav");
  chain[1].kind = REQUEST_PLAY;
  chain[0].next = &chain[1];
  const sound_tag tags[] = {{TAG_CHAIN_COPY, 0, chain}};
  ASSERT_EQ(play_sound("one.wav", 604, TEST_GROUP, PLAY_STREAMED | PLAY_LOOP | PLAY_TAGS, tags), 1);
  // Half a second of data does not fill the buffer, so the very first fill already reaches the
  // chain and must give up on it there.
  EXPECT_EQ(sound_voices[std::size_t(slot_of_key(604))].data_ended, 1u);
  advance(8000);
  EXPECT_EQ(voices_of_key(604), 0);
}

TEST_F(Streams, AFinishedWholeFileVoiceIsFreedAtTheNextPass) {
  write("short.wav", constant_wave(200, 100));
  // The 200 ms voice started here ends at 800 ms, which leaves room to look at it at 900 ms,
  // before the pass that frees it.
  advance(600);  // half way between two passes
  ASSERT_EQ(play_sound("short.wav", 605, TEST_GROUP, 0), 1);
  const int slot = slot_of_key(605);
  advance(300);
  // The slot stays taken while the key already counts as not playing, so a slot's state alone does
  // not tell whether its voice can be heard.
  EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_WHOLE);  // ended, not yet freed
  EXPECT_EQ(sound_key_playing(605), 0);
  advance(100);  // the pass
  EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_FREE);
}

TEST_F(Streams, AnEightBitStreamEndsInSilence) {
  write("eight.wav", constant_wave(1000, 0xC0, 8));
  ASSERT_EQ(play_sound("eight.wav", 606, TEST_GROUP, PLAY_STREAMED), 1);
  const sound_voice& v = sound_voices[std::size_t(slot_of_key(606))];
  std::uint8_t* bytes = nullptr;
  ASSERT_EQ(plat::audio_lock(v.buffer, 0, v.buffer_size, &bytes), plat::AudioLock::ok);
  // At one byte a frame, one second is 22050 bytes, so 22049 is the last data byte. Eight-bit wave
  // samples are unsigned with silence at 0x80; padding with zeros would be a full negative level.
  EXPECT_EQ(bytes[22049], 0xC0);
  for (std::uint32_t i = 22050; i < v.buffer_size; ++i) ASSERT_EQ(bytes[i], 0x80) << i;
  plat::audio_unlock(v.buffer, bytes);
  advance(3000);
  const std::vector<std::int16_t> left = left_channel();
  // 0xC0 lies 64 above the 0x80 centre, and 64 * 256 is 16384 in the 16-bit capture.
  EXPECT_EQ(left[frame_at_ms(500)], 16384);
  for (std::uint32_t ms = 1010; ms < 3000; ms += 10) ASSERT_EQ(left[frame_at_ms(ms)], 0) << ms;
}

TEST_F(Streams, ALostBufferIsRestoredOnceAndAFillLostTwiceIsSkipped) {
  write("ramp.wav", ramp_wave(20000));
  ASSERT_EQ(play_sound("ramp.wav", 607, TEST_GROUP, PLAY_STREAMED), 1);
  const int slot = slot_of_key(607);
  // This is a reference into the voice table, so the counts read below are those the fills have
  // just changed.
  sound_voice& v = sound_voices[std::size_t(slot)];
  // Lost once: restored, and the fill goes on.
  plat::fault_set(plat::Fault::audio_buffer_lost, 0, 1);
  const std::uint32_t streamed = v.bytes_streamed;
  // The fill is called directly with no time passing, so no streaming pass can add to the count.
  // Twenty seconds of data outlast the first fill and both good refills, so no fill falls short.
  EXPECT_EQ(fill_voice_buffer(slot, 0), 1);
  EXPECT_EQ(v.bytes_streamed, streamed + v.buffer_size / 2);
  // Lost twice: that fill writes nothing.
  plat::fault_set(plat::Fault::audio_buffer_lost, 0, 2);
  EXPECT_EQ(fill_voice_buffer(slot, 0), 0);
  EXPECT_EQ(v.bytes_streamed, streamed + v.buffer_size / 2);
  // The skipped fill left the count alone, so this good one brings the total to two halves, which
  // is one whole buffer.
  EXPECT_EQ(fill_voice_buffer(slot, 0), 1);
  EXPECT_EQ(v.bytes_streamed, streamed + v.buffer_size);
  std::uint32_t status = 0;
  plat::audio_status(v.buffer, &status);
  EXPECT_EQ(status & plat::AUDIO_LOST, 0u);
}

TEST_F(Streams, ALostBufferDuringPlayKeepsTheStreamGoing) {
  write("ramp.wav", ramp_wave(12000));
  ASSERT_EQ(play_sound("ramp.wav", 608, TEST_GROUP, PLAY_STREAMED), 1);
  advance(2500);
  // The first half switch comes at 3000 ms, so a fault set at 2500 ms meets a refill during play.
  // The unbroken ramp shows that the retried refill wrote the half that was due, without skipping
  // or repeating data.
  plat::fault_set(plat::Fault::audio_buffer_lost, 0, 1);  // at the next refill
  advance(10000);
  const std::vector<std::int16_t> left = left_channel();
  EXPECT_TRUE(ramp_breaks(left, 0, frame_at_ms(12000)).empty());
}

}  // namespace
