// Starting the engine: the groups and their volumes, the preloaded shots,
// the group table's limit, running without a device, and requests the
// engine must refuse or bound.
#include <cstdlib>

#include "sound_fixture.h"
#include "ui/game_screen.h"

using namespace sound_test;

namespace {

using Engine = SoundTest;

TEST_F(Engine, StartDefinesTheGroupsAndPreloadsTheShots) {
  ASSERT_EQ(sound_started, 1);
  ASSERT_EQ(sound_available(), 1);
  struct Group {
    std::int32_t key, volume, pan;
  };
  // Music at level 5, speech and effects at 10 (full); the others as defined.
  const Group groups[] = {
      {MUSIC_KEY, -1000, 0},        {SQUAD_GROUP, 0, -10000},      {0x7FFFFFF2, 0, 10000},
      {0x7FFFFFF3, -100, -10000},   {0x7FFFFFF4, -100, 10000},     {SPEECH_GROUP, 0, -5000},
      {INTERFACE_GROUP, 0, -5000},  {FOOTSTEP_GROUP, -1000, 5000}, {AMBIENCE_GROUP, -1000, 5000},
      {EFFECTS_GROUP, 0, 5000},     {ECHO_GROUP_1, -990, 0},       {ECHO_GROUP_2, -1480, 5000},
      {ECHO_GROUP_3, -2290, 10000}, {MUSKET_GROUP, 0, 5000},       {CANNON_GROUP, 0, 5000},
      {EXPLOSION_GROUP, 0, 5000},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.key);
    const sound_group s = group_of(g.key);
    EXPECT_EQ(s.in_use, 1u);
    EXPECT_EQ(s.volume, g.volume);
    EXPECT_EQ(s.pan, g.pan);
  }
  const std::int32_t keys[] = {79, 89, 99, 69, 59};
  const std::int32_t groups_of[] = {MUSKET_GROUP, MUSKET_GROUP, MUSKET_GROUP, CANNON_GROUP, EXPLOSION_GROUP};
  for (int slot = 1; slot <= 5; ++slot) {
    const sound_voice& v = sound_voices[std::size_t(slot)];
    EXPECT_EQ(v.state, VOICE_PRELOADED) << slot;
    EXPECT_EQ(v.key, keys[slot - 1]) << slot;
    EXPECT_EQ(v.group_key, groups_of[slot - 1]) << slot;
    EXPECT_NE(v.buffer, 0u) << slot;
  }
  EXPECT_EQ(sound_voices[6].state, VOICE_FREE);
  EXPECT_EQ(sound_key_playing(79), 0);  // a preloaded voice never plays itself
}

TEST_F(Engine, TheGroupTableHoldsSixtyThreeGroups) {
  int used = 0;
  for (const sound_group& g : sound_groups) used += g.in_use != 0 ? 1 : 0;
  EXPECT_EQ(used, 17);  // the game's sixteen and the test group
  for (std::int32_t key = 1000; used < 63; ++key, ++used) ASSERT_EQ(define_sound_group({key, -5, 7, 0, 0}), key);
  EXPECT_EQ(define_sound_group({5000, 0, 0, 1, 0}), 0);
  EXPECT_EQ(group_of(5000).in_use, 0u);
  // An existing key is overwritten in place even when the table is full.
  EXPECT_EQ(define_sound_group({1000, -700, 300, 0, 1}), 1000);
  EXPECT_EQ(group_of(1000).volume, -700);
  EXPECT_EQ(group_of(1000).in_use, 1u);
  EXPECT_EQ(sound_group_muted(1000), 1);
}

TEST_F(Engine, GroupSettersMuteAndCopy) {
  EXPECT_EQ(set_group_volume(TEST_GROUP, 50), 1);
  EXPECT_EQ(group_of(TEST_GROUP).volume, 0);  // above 0 counts as 0
  EXPECT_EQ(set_group_pan(TEST_GROUP, 99999), 1);
  EXPECT_EQ(group_of(TEST_GROUP).pan, 10000);
  EXPECT_EQ(set_group_pan(TEST_GROUP, -99999), 1);
  EXPECT_EQ(group_of(TEST_GROUP).pan, -10000);
  EXPECT_EQ(set_group_volume(4242, -5), 0);  // undefined groups are left alone
  EXPECT_EQ(group_of(4242).in_use, 0u);
  EXPECT_EQ(mute_sound_group(TEST_GROUP), 1);
  EXPECT_EQ(sound_group_muted(TEST_GROUP), 1);
  EXPECT_EQ(copy_sound_group(4243, TEST_GROUP), 1);
  EXPECT_EQ(group_of(4243).pan, -10000);
  EXPECT_EQ(unmute_sound_group(TEST_GROUP), 1);
  EXPECT_EQ(sound_group_muted(TEST_GROUP), 0);
}

TEST_F(Engine, VolumeLevelsOfTheSliders) {
  const std::int32_t volumes[] = {-10000, -3000, -2200, -1900, -1500, -1000, -600, -400, -200, 0, 0, 0};
  for (int level = 0; level <= 11; ++level) {
    apply_volume_setting(level, EFFECTS_GROUP);
    for (std::int32_t g : {EFFECTS_GROUP, MUSKET_GROUP, CANNON_GROUP, EXPLOSION_GROUP})
      EXPECT_EQ(group_of(g).volume, volumes[level]) << level << " " << g;
    apply_volume_setting(level, SPEECH_GROUP);
    EXPECT_EQ(group_of(SPEECH_GROUP).volume, volumes[level]);
    EXPECT_EQ(group_of(SQUAD_GROUP).volume, volumes[level]);
  }
  EXPECT_EQ(volume_of_level(-3), -10000);
  // A playing voice of the music group takes the new level at once.
  write("m.wav", constant_wave(1000, 100));
  ASSERT_EQ(play_sound("m.wav", MUSIC_KEY, MUSIC_KEY, PLAY_LOOP), 1);
  apply_volume_setting(2, MUSIC_KEY);
  EXPECT_EQ(sound_voices[std::size_t(slot_of_key(MUSIC_KEY))].volume, -2200);
  apply_volume_setting(7, 12345);  // another selector does nothing
  EXPECT_EQ(group_of(MUSIC_KEY).volume, -2200);
}

TEST_F(Engine, TheTitlePlaysItsMusicOnceWhileItPlays) {
  screen_mode = 8;
  play_mode_music();
  ASSERT_EQ(voices_of_key(MUSIC_KEY), 1);
  const int slot = slot_of_key(MUSIC_KEY);
  EXPECT_EQ(sound_voices[std::size_t(slot)].state, VOICE_STREAMED);
  EXPECT_EQ(sound_voices[std::size_t(slot)].loop, 1u);
  advance(500);
  std::uint32_t before = stream_position(slot);
  play_mode_music();  // back at the title: not restarted
  EXPECT_EQ(slot_of_key(MUSIC_KEY), slot);
  EXPECT_GE(stream_position(slot), before);
  stop_sound_key(MUSIC_KEY);
  music_enabled = 0;
  play_mode_music();
  EXPECT_EQ(voices_of_key(MUSIC_KEY), 0);
  music_enabled = 1;
  screen_mode = 0;
  play_mode_music();  // other screens have no music yet
  EXPECT_EQ(voices_of_key(MUSIC_KEY), 0);
}

// Without a device the engine runs silent: plays give 0, a retried start
// adds no second streaming thread.
class NoDevice : public SoundTest {
 protected:
  bool start_engine() const override { return false; }
};

TEST_F(NoDevice, PlaysGiveNothingAndRetriesKeepOneStreamingThread) {
  const std::size_t before = plat::wm::periodic_timer_count();
  setenv("KSN_AUDIO", "none", 1);
  init_sound();
  init_sound();
  unsetenv("KSN_AUDIO");
  EXPECT_EQ(sound_started, 0);
  EXPECT_EQ(sound_available(), 0);
  EXPECT_EQ(plat::wm::periodic_timer_count(), before + 1);
  write("a.wav", constant_wave(100, 5));
  EXPECT_EQ(play_sound("a.wav", 1, TEST_GROUP, 0), 0);
  EXPECT_EQ(preload_sound("a.wav", 1, TEST_GROUP), 0);
  EXPECT_EQ(start_delayed_request(TEST_GROUP, 100, nullptr), 0);
  stop_sound_key(1);
  EXPECT_EQ(sound_group_playing(TEST_GROUP), 0);
  advance(3000);  // the streaming pass finds nothing to do
  // A device that opens later: the next start succeeds with the same thread.
  plat::fault_set(plat::Fault::audio_open);
  init_sound();
  EXPECT_EQ(sound_started, 0);
  init_sound();
  EXPECT_EQ(sound_started, 1);
  EXPECT_EQ(plat::wm::periodic_timer_count(), before + 1);
  EXPECT_EQ(sound_voices[1].state, VOICE_PRELOADED);
}

TEST_F(Engine, BadInputIsRefusedOrBounded) {
  // Names of 200 characters or more are refused, even when the file exists.
  const std::string long199 = ".\\" + std::string(193, 'a') + ".wav";
  const std::string long200 = ".\\" + std::string(194, 'a') + ".wav";
  write(long199.substr(2), constant_wave(100, 5));
  write(long200.substr(2), constant_wave(100, 5));
  EXPECT_EQ(play_sound(long199.c_str(), 7, TEST_GROUP, 0), 1);
  EXPECT_EQ(play_sound(long200.c_str(), 8, TEST_GROUP, 0), 0);
  EXPECT_EQ(preload_sound(long200.c_str(), 9, TEST_GROUP), 0);
  EXPECT_EQ(play_sound_delayed(long200.c_str(), 9, TEST_GROUP, 0, 100), 0);
  EXPECT_EQ(play_sound(nullptr, 8, TEST_GROUP, 0), 0);
  sound_request r{};
  EXPECT_EQ(set_request_file(&r, long200.c_str()), 0);

  // Wild pans are clamped; an out-of-range frequency is ignored; unknown tags are skipped.
  write("p.wav", constant_wave(2000, 10000));
  const sound_tag tags[] = {{77, 5, nullptr},
                            {TAG_PAN, 55555, nullptr},
                            {TAG_FREQUENCY, 5, nullptr},
                            {TAG_VOLUME, 300, nullptr}};
  ASSERT_EQ(play_sound("p.wav", 10, TEST_GROUP, PLAY_TAGS, tags), 1);
  const int slot = slot_of_key(10);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, 10000);
  EXPECT_EQ(sound_voices[std::size_t(slot)].volume, 0);
  std::uint32_t before = 0, after = 0;
  plat::audio_position(sound_voices[std::size_t(slot)].buffer, &before);
  advance(100);
  plat::audio_position(sound_voices[std::size_t(slot)].buffer, &after);
  EXPECT_EQ(after - before, 2u * 2205u);  // its own rate
  EXPECT_EQ(set_voice_pan(slot, -99999), 1);
  EXPECT_EQ(sound_voices[std::size_t(slot)].pan, -10000);
  // The tags are read only with their flag.
  ASSERT_EQ(play_sound("p.wav", 11, TEST_GROUP, 0, tags), 1);
  EXPECT_EQ(sound_voices[std::size_t(slot_of_key(11))].pan, 0);

  // Slots outside 1 to 31 do nothing.
  for (int bad : {-1, 0, 32, 1000, -2147483647}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(set_voice_volume(bad, -10), 0);
    EXPECT_EQ(set_voice_pan(bad, 10), 0);
    EXPECT_EQ(fill_voice_buffer(bad, 1), 0);
    EXPECT_EQ(stream_position(bad), 0u);
    fade_voice_volume(bad, -100, 500, nullptr);
    fade_voice_pan(bad, -100, 500, nullptr);
    free_voice(bad);
    stop_voice(bad);
  }
  EXPECT_EQ(plat::wm::periodic_timer_count(), 1u);  // no fade timer started
}

}  // namespace
