// Play requests: which voice a request takes and what its flags do to its
// group, as one table; preloaded shots overlap without reading their files.
#include <functional>

#include "sound_fixture.h"

using namespace sound_test;

namespace {

// Drives play requests on the virtual clock and checks both the answer of each request and the
// voices it leaves behind. The fixture adds a long and a short wave of constant level, so that a
// voice's data length tells which file it holds. The first test walks a table: a row prepares
// voices, makes one request and inspects the slots, and the loop resets the engine between rows
// because they share it. The other two tests make platform calls fail, to show that preloaded
// sounds need no file and that a failed start keeps no slot.
class Play : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    write("c.wav", constant_wave(2000, 1000));
    write("short.wav", constant_wave(100, 1000));
  }
  // Prepares a voice that is still there when the request under test comes: looping keeps it from
  // ending by itself, and PLAY_NEW_VOICE gives it a slot even if the key already plays.
  static int loop(std::int32_t key, std::int32_t group = TEST_GROUP, std::uint32_t flags = 0) {
    return play_sound("c.wav", key, group, flags | PLAY_LOOP | PLAY_NEW_VOICE);
  }
  static std::uint32_t cursor(int slot) {
    std::uint32_t c = 0;
    plat::audio_position(sound_voices[std::size_t(slot)].buffer, &c);
    return c;
  }
};

// An ASSERT that fails inside before or after leaves only that lambda, so the rest of the row
// still runs.
struct Row {
  const char* name;
  std::function<void()> before;
  std::function<int()> call;
  int result;
  std::function<void()> after;
};

TEST_F(Play, RequestsAndTheirFlags) {
  const std::vector<Row> rows = {
      {"31 slots taken: refused, nothing stops",
       [] {
         // 26 loops fill the 31 slots because the other five are already taken when the row
         // starts, slot 1 among them by a preloaded sound.
         for (int k = 0; k < 26; ++k) ASSERT_EQ(loop(1000 + k), 1);
       },
       [] { return play_sound("c.wav", 2000, TEST_GROUP, 0); }, 0,
       [] {
         for (int k = 0; k < 26; ++k) EXPECT_EQ(sound_key_playing(1000 + k), 1) << k;
         EXPECT_EQ(voices_of_key(2000), 0);
       }},
      {"same key, flags 0: one voice, not restarted",
       [] {
         ASSERT_EQ(loop(300), 1);
         advance(200);
       },
       [] { return play_sound("c.wav", 300, TEST_GROUP, 0); }, 1,
       [] {
         EXPECT_EQ(voices_of_key(300), 1);
         // The cursor counts bytes: 200 ms are 4410 frames of 16-bit mono, or 8820 bytes. A
         // restarted voice would stand at 0.
         EXPECT_EQ(cursor(slot_of_key(300)), 2u * frame_at_ms(200));
       }},
      {"same key, 0x8: a second voice", [] { ASSERT_EQ(loop(300), 1); },
       [] { return play_sound("c.wav", 300, TEST_GROUP, PLAY_NEW_VOICE); }, 1,
       [] { EXPECT_EQ(voices_of_key(300), 2); }},
      {"same key after its voice ended: a fresh voice",
       [] {
         ASSERT_EQ(play_sound("short.wav", 300, TEST_GROUP, 0), 1);
         // short.wav lasts 100 ms, so its voice has ended by now and must not count as the kept
         // voice of the key. The length checked below proves the change of file: c.wav has 88200
         // bytes, short.wav 4410.
         advance(200);
       },
       [] { return play_sound("c.wav", 300, TEST_GROUP, PLAY_UNLESS_KEY_KEPT); }, 1,
       [] {
         EXPECT_EQ(voices_of_key(300), 1);
         EXPECT_EQ(sound_voices[std::size_t(slot_of_key(300))].data_length, 2u * 44100u);
       }},
      {"0x10 while the group plays", [] { ASSERT_EQ(loop(300), 1); },
       [] { return play_sound("c.wav", 301, TEST_GROUP, PLAY_UNLESS_GROUP); }, 0,
       [] { EXPECT_EQ(voices_of_key(301), 0); }},
      {"0x10 while another group plays", [] { ASSERT_EQ(loop(300, EFFECTS_GROUP), 1); },
       [] { return play_sound("c.wav", 301, TEST_GROUP, PLAY_UNLESS_GROUP); }, 1,
       [] { EXPECT_EQ(voices_of_key(301), 1); }},
      {"0x20 while the key plays", [] { ASSERT_EQ(loop(300, EFFECTS_GROUP), 1); },
       [] { return play_sound("c.wav", 300, TEST_GROUP, PLAY_UNLESS_KEY | PLAY_NEW_VOICE); }, 0,
       [] { EXPECT_EQ(voices_of_key(300), 1); }},
      {"0x2000 while the kept voice plays", [] { ASSERT_EQ(loop(300), 1); },
       [] { return play_sound("c.wav", 300, TEST_GROUP, PLAY_UNLESS_KEY_KEPT); }, 0,
       [] { EXPECT_EQ(voices_of_key(300), 1); }},
      {"muted group: 1, no voice stays", [] { mute_sound_group(TEST_GROUP); },
       [] { return play_sound("c.wav", 302, TEST_GROUP, PLAY_LOOP); }, 1, [] { EXPECT_EQ(voices_of_key(302), 0); }},
      {"undefined group: -100, centre; its stop stops it", [] {},
       [] { return play_sound("c.wav", 303, 4444, PLAY_LOOP); }, 1,
       [] {
         // The voice keeps the key of a group that has no definition, which is how
         // stop_sound_group still finds it.
         const sound_voice& v = sound_voices[std::size_t(slot_of_key(303))];
         EXPECT_EQ(v.volume, -100);
         EXPECT_EQ(v.pan, 0);
         EXPECT_EQ(v.group_key, 4444);
         EXPECT_EQ(sound_group_playing(4444), 1);
         stop_sound_group(4444);
         EXPECT_EQ(voices_of_key(303), 0);
       }},
      {"0x400 lowers the group by 1 dB and frees what falls below silence",
       [] {
         ASSERT_EQ(loop(310), 1);
         ASSERT_EQ(loop(311), 1);
         // Volumes are in hundredths of a decibel and the request takes 100 off: -9950 becomes
         // -10050, below the silent end at -10000, so that voice is freed, while -500 becomes
         // -600. The new voice starts at the group's own 0 and is not lowered.
         set_voice_volume(slot_of_key(310), -9950);
         set_voice_volume(slot_of_key(311), -500);
       },
       [] { return play_sound("c.wav", 312, TEST_GROUP, PLAY_LOWER_GROUP); }, 1,
       [] {
         EXPECT_EQ(voices_of_key(310), 0);
         EXPECT_EQ(sound_voices[std::size_t(slot_of_key(311))].volume, -600);
         EXPECT_EQ(sound_voices[std::size_t(slot_of_key(312))].volume, 0);
       }},
      {"0x40 frees the group's first voice", [] { ASSERT_EQ(loop(320), 1); },
       [] { return play_sound("c.wav", 321, TEST_GROUP, PLAY_FREE_GROUP); }, 1,
       [] {
         EXPECT_EQ(voices_of_key(320), 0);
         EXPECT_EQ(voices_of_key(321), 1);
       }},
      {"0x80 fades the group's first voice out and starts at once", [] { ASSERT_EQ(loop(320), 1); },
       [] { return play_sound("c.wav", 321, TEST_GROUP, PLAY_FADE_GROUP); }, 1,
       [] {
         // Checked before the clock moves, because c.wav is not looped here and its 2000 ms are as
         // long as the fade of 40 ticks of 50 ms. The old voice loops, so its end comes from the
         // fade.
         EXPECT_EQ(voices_of_key(321), 1);
         ticks(39);
         EXPECT_EQ(voices_of_key(320), 1);
         ticks(1);
         EXPECT_EQ(voices_of_key(320), 0);
       }},
      {"0x200 with a group voice: it starts at tick 40", [] { ASSERT_EQ(loop(320), 1); },
       [] { return play_sound("c.wav", 321, TEST_GROUP, PLAY_AFTER_FADE | PLAY_LOOP); }, 1,
       [] {
         // Until the fade is over the waiting request has no voice under its key. Tick 40 both
         // frees the old voice and starts the new one.
         EXPECT_EQ(voices_of_key(321), 0);
         ticks(39);
         EXPECT_EQ(voices_of_key(321), 0);
         EXPECT_EQ(voices_of_key(320), 1);
         ticks(1);
         EXPECT_EQ(voices_of_key(320), 0);
         EXPECT_EQ(sound_key_playing(321), 1);
       }},
      {"0x200 of the same key starts afresh after the fade", [] { ASSERT_EQ(loop(320), 1); },
       [] { return play_sound("short.wav", 320, TEST_GROUP, PLAY_AFTER_FADE | PLAY_LOOP); }, 1,
       [] {
         // Old and new voice share key 320, so a count cannot tell them apart, but the length can:
         // 4410 bytes are short.wav, 88200 would be the old c.wav.
         ticks(40);
         ASSERT_EQ(voices_of_key(320), 1);
         EXPECT_EQ(sound_voices[std::size_t(slot_of_key(320))].data_length, 2u * 2205u);
       }},
      {"0x200 without a group voice: at once", [] {},
       [] { return play_sound("c.wav", 322, TEST_GROUP, PLAY_AFTER_FADE); }, 1,
       [] { EXPECT_EQ(sound_key_playing(322), 1); }},
      {"a missing file", [] {}, [] { return play_sound("none.wav", 323, TEST_GROUP, 0); }, 0,
       [] { EXPECT_EQ(voices_of_key(323), 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    stop_all_voices();
    // Rows change the group, for instance by muting it, and later rows count on voices at volume
    // 0, so it is defined again each time.
    define_sound_group({TEST_GROUP, 0, 0, 1, 0});
    ticks(2);  // timers of the row before settle
    row.before();
    EXPECT_EQ(row.call(), row.result);
    row.after();
  }
}

// The preloaded shots are copied from memory: with every file open failing,
// three shots of one key overlap and the preload stays.
TEST_F(Play, PreloadedShotsOverlapWithoutTheirFiles) {
  plat::fault_set(plat::Fault::file_open, 0, -1);
  // Shots 50 ms apart start at different times and still overlap when counted. The flags are 0,
  // which for c.wav leaves a playing key alone, so the new voices come from the preload.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(play_sound(".\\fx\\FX_MUSK1.WAV", 79, MUSKET_GROUP, 0), 1) << i;
    advance(50);
  }
  // The state filter leaves out slot 1, which has the same key 79 but holds the preload itself.
  EXPECT_EQ(voices_of_key(79, VOICE_WHOLE), 3);
  EXPECT_EQ(sound_voices[1].state, VOICE_PRELOADED);
  EXPECT_EQ(sound_voices[1].key, 79);
  // The shots are the preloaded sound: the capture holds its noise (on the
  // right: the group's pan).
  const std::vector<std::int16_t> all = plat::headless_audio_captured();
  int loud = 0;
  // Left and right samples alternate in the capture, so the odd indexes are the right channel.
  for (std::size_t i = 1; i < all.size(); i += 2) loud += std::abs(all[i]) > 1000 ? 1 : 0;
  EXPECT_GT(loud, 100);
  // Each shot ends and its slot is freed at the next streaming pass.
  advance(2000);
  EXPECT_EQ(voices_of_key(79, VOICE_WHOLE), 0);
  EXPECT_EQ(sound_voices[1].state, VOICE_PRELOADED);
  // Any other file fails to open.
  EXPECT_EQ(play_sound("c.wav", 5, TEST_GROUP, 0), 0);
}

// A play that fails does not hold its slot, and a buffer that cannot be
// made leaves the slot free.
TEST_F(Play, FailedStartsLeaveTheirSlotsFree) {
  plat::fault_set(plat::Fault::audio_play);
  EXPECT_EQ(play_sound("c.wav", 400, TEST_GROUP, PLAY_LOOP), 0);
  EXPECT_EQ(voices_of_key(400), 0);
  // A fault set this way spoils one call and is then used up, which is why the same request
  // succeeds the second time.
  plat::fault_set(plat::Fault::audio_create_buffer);
  EXPECT_EQ(play_sound("c.wav", 401, TEST_GROUP, PLAY_STREAMED), 0);
  EXPECT_EQ(voices_of_key(401), 0);
  EXPECT_EQ(play_sound("c.wav", 401, TEST_GROUP, PLAY_STREAMED), 1);
}

}  // namespace
