// The music of every screen and the chain of level pieces: which file each
// screen asks for, and how the pieces follow each other by the units on the
// map and how the fight goes.
#include <gtest/gtest.h>

#include <set>

#include "frontend/campaign_state.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "sound/music.h"
#include "sound/sound_fixture.h"
#include "sound/sound_request_log.h"
#include "ui/game_screen.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

using namespace sound_test;

class Music : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    clear_sound_request_log();
    for (unit_record& u : unit_table) u.status = 1;
    set_local_side(0);
    network_mode = 0;
    base_mode = 0;
    music_side = 0;
    music_own_start = music_enemy_start = 0;
  }
  void TearDown() override {
    network_mode = 0;
    base_mode = 0;
    screen_mode = 0;
    SoundTest::TearDown();
  }
  static void unit(int slot, int side, int type) {
    unit_record& u = unit_table[std::size_t(slot)];
    u.status = 0;
    u.side = std::uint8_t(side);
    u.sprite_code = std::uint8_t(type);
  }
  static void counts(int own_start, int own_alive, int enemy_start, int enemy_alive) {
    level_counter_5 = std::uint8_t(own_start);
    level_counter_7 = std::uint8_t(own_alive);
    level_counter_4 = std::uint8_t(enemy_start);
    level_counter_6 = std::uint8_t(enemy_alive);
  }
  // The files the music asked for since the log was cleared.
  static std::vector<std::string> asked() {
    std::vector<std::string> files;
    for (const logged_sound_request& r : sound_request_log())
      if (r.key == MUSIC_KEY) files.push_back(r.file.substr(r.file.rfind('\\') + 1));
    return files;
  }
  // Lets the piece that plays end: true when the next one was asked for.
  static bool next_piece() {
    const std::size_t before = asked().size();
    for (int ms = 0; ms < 6000 && asked().size() == before; ms += 100) advance(100);
    return asked().size() > before;
  }
  static std::string last() {
    const std::vector<std::string> a = asked();
    return a.empty() ? "" : a.back();
  }
};

TEST_F(Music, EachScreenAsksForItsMusic) {
  unit(0, 0, 1);  // a British hero: "B"
  unit(20, 1, 3);
  counts(1, 1, 1, 1);
  struct row {
    std::uint8_t mode;
    int side;          // own side
    int net_slot;      // -1 single play, else the own machine's slot
    const char* file;  // "" nothing
  };
  const row rows[] = {
      {12, 0, -1, "intro.wav"}, {17, 1, -1, "intro.wav"}, {15, 0, -1, "B3.wav"}, {15, 1, -1, "F3.wav"},
      {15, 0, 1, "B3.wav"},     {15, 0, 2, "F3.wav"},     {15, 1, 7, "F3.wav"},  {15, 0, 7, "B3.wav"},
      {2, 0, -1, "B2.wav"},     {11, 0, -1, "B3.wav"},    {10, 0, -1, ""},       {3, 0, -1, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.side) + " " + std::to_string(r.net_slot));
    stop_sound_key(MUSIC_KEY);
    clear_sound_request_log();
    mission_result = 0;
    if (r.net_slot >= 0) {
      network_mode = 2;
      own_machine_index = 0;
      machine_table[0].slot = std::uint8_t(r.net_slot);
      // The own entry gives the player slot; its side is that of the slot.
      set_local_side(std::uint8_t(r.side == 0 ? 0 : 2));
    } else {
      network_mode = 0;
      set_local_side(std::uint8_t(r.side));
    }
    // The briefing and the movies make the own side the music's.
    music_side = std::uint8_t(r.mode == 12 || r.mode == 17 ? 1 - local_side() : local_side());
    screen_mode = r.mode;
    play_mode_music();
    EXPECT_EQ(last(), r.file);
    if (r.mode == 12 || r.mode == 17) EXPECT_EQ(music_side, local_side());
    network_mode = 0;
  }
  // The title's overture, not restarted while it plays; nothing with the
  // music off.
  stop_sound_key(MUSIC_KEY);
  clear_sound_request_log();
  screen_mode = 8;
  play_mode_music();
  advance(300);
  play_mode_music();
  EXPECT_EQ(asked(), std::vector<std::string>{"overture.wav"});
  stop_sound_key(MUSIC_KEY);
  music_enabled = 0;
  for (std::uint8_t mode : {8, 12, 15, 2, 11}) {
    screen_mode = mode;
    play_mode_music();
  }
  EXPECT_EQ(asked(), std::vector<std::string>{"overture.wav"});
}

// Without a device the screens ask for nothing.
class MusicWithoutDevice : public Music {
 protected:
  bool start_engine() const override { return false; }
};

TEST_F(MusicWithoutDevice, NothingIsAskedFor) {
  unit(0, 0, 1);
  for (std::uint8_t mode : {8, 12, 15, 2, 11}) {
    screen_mode = mode;
    play_mode_music();
  }
  EXPECT_TRUE(asked().empty());
}

// Each piece's end starts the next: the own or allied units' letter first
// with number 2; then the letter of the same side with the enemy's
// intensity, then the enemy's letter with the own intensity, and so on.
TEST_F(Music, LevelPiecesFollowTheUnitsAndTheFight) {
  unit(0, 0, 1);   // B
  unit(1, 3, 24);  // B, allied
  unit(40, 1, 5);  // I, enemy
  unit(41, 1, 9);  // I
  unit(60, 2, 7);  // neutral: never chosen
  counts(8, 5, 8, 6);
  screen_mode = GAME_SCREEN;
  play_mode_music();
  EXPECT_EQ(last(), "B2.wav");
  ASSERT_TRUE(next_piece());
  EXPECT_EQ(last(), "B3.wav");  // own letter, enemy 6 of 8 alive
  EXPECT_EQ(music_side, 1);
  ASSERT_TRUE(next_piece());
  EXPECT_EQ(last(), "I2.wav");  // enemy letter, own 5 of 8
  counts(8, 3, 8, 3);
  ASSERT_TRUE(next_piece());
  EXPECT_EQ(last(), "B1.wav");
  counts(8, 8, 0, 0);
  ASSERT_TRUE(next_piece());
  EXPECT_EQ(last(), "I3.wav");
  EXPECT_EQ(asked().size(), 5u);
}

TEST_F(Music, TheIntensityOfASide) {
  struct row {
    int start, alive, intensity;
  };
  for (const row r : {row{8, 8, 3}, row{8, 6, 3}, row{8, 5, 2}, row{8, 4, 2}, row{8, 3, 1}, row{8, 0, 1}, row{0, 0, 3},
                      row{255, 190, 2}, row{255, 191, 3}}) {
    counts(r.start, r.alive, 0, 0);
    music_side = 0;
    EXPECT_EQ(music_intensity(), r.intensity) << r.start << " " << r.alive;
    counts(0, 0, r.start, r.alive);
    music_side = 1;
    EXPECT_EQ(music_intensity(), r.intensity) << r.start << " " << r.alive;
  }
}

// The start count is taken when play begins: the level's own, or the number
// alive then when that is more. A level that writes its enemies' start count
// as 0 (so that its flag never ends it) has its music follow the enemies
// that fall all the same; a game resumed after losses keeps the level's.
TEST_F(Music, TheStartCountsAreTakenWhenPlayBegins) {
  struct row {
    const char* name;
    int written, alive_at_begin, alive_now, intensity;
  };
  const row rows[] = {
      {"written as 0, all alive", 0, 6, 6, 3},
      {"written as 0, three of six alive", 0, 6, 3, 2},
      {"written as 0, two of six alive", 0, 6, 2, 1},
      {"written as 0, none alive", 0, 6, 0, 1},
      {"a level as written, three of eight", 8, 8, 3, 1},
      {"resumed with three of eight, five now", 8, 3, 5, 2},
      {"reinforced beyond the start", 4, 4, 6, 3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    counts(r.written, r.alive_at_begin, 0, 0);
    take_music_start_counts();
    counts(r.written, r.alive_now, 0, 0);
    music_side = 0;
    EXPECT_EQ(music_intensity(), r.intensity);
    counts(0, 0, r.written, r.alive_at_begin);
    take_music_start_counts();
    counts(0, 0, r.written, r.alive_now);
    music_side = 1;
    EXPECT_EQ(music_intensity(), r.intensity);
  }
}

// A side without units takes the other side's letter, none at all the
// hero's; a type without a letter, or a missing piece, ends the music.
TEST_F(Music, EmptySidesLetterlessUnitsAndMissingPieces) {
  counts(1, 1, 1, 1);
  screen_mode = GAME_SCREEN;
  unit(30, 1, 16);  // F, enemy only
  play_mode_music();
  EXPECT_EQ(last(), "F2.wav");
  stop_sound_key(MUSIC_KEY);
  unit_table[30].status = 1;
  unit_table[0].sprite_code = 14;  // R, absent
  play_mode_music();
  EXPECT_EQ(last(), "R2.wav");
  stop_sound_key(MUSIC_KEY);
  clear_sound_request_log();
  for (int type : {19, 53, 255}) {  // no letter; no type of the game (a save's, a peer's)
    unit(0, 0, type);
    play_mode_music();
  }
  EXPECT_TRUE(asked().empty());
  EXPECT_FALSE(next_piece());
  EXPECT_EQ(sound_key_playing(MUSIC_KEY), 0);
  // The next piece's file is missing: the chain ends there.
  unit(0, 0, 2);  // F
  folder.write("music/F3.wav", {});
  play_mode_music();
  EXPECT_EQ(last(), "F2.wav");
  ASSERT_TRUE(next_piece());
  EXPECT_EQ(last(), "F3.wav");
  EXPECT_EQ(sound_request_log().back().result, 0);
  EXPECT_FALSE(next_piece());
}

// The result screen repeats its piece: 3 of the hero's letter after a won
// mission, 1 after a lost one. On the fort's map the pieces come by chance.
TEST_F(Music, TheResultRepeatsAndTheFortPlaysByChance) {
  unit(0, 0, 2);  // F
  counts(1, 1, 1, 1);
  screen_mode = 11;
  for (const std::uint8_t result : {0, 1}) {
    stop_sound_key(MUSIC_KEY);
    clear_sound_request_log();
    mission_result = result;
    play_mode_music();
    EXPECT_TRUE(next_piece());
    EXPECT_TRUE(next_piece());
    const std::string piece = result == 0 ? "F3.wav" : "F1.wav";
    EXPECT_EQ(asked(), (std::vector<std::string>{piece, piece, piece}));
  }
  stop_sound_key(MUSIC_KEY);
  clear_sound_request_log();
  base_mode = 1;
  unit(0, 0, 19);  // the units do not matter there
  screen_mode = GAME_SCREEN;
  play_mode_music();
  for (int n = 0; n < 12; ++n) ASSERT_TRUE(next_piece());
  const std::vector<std::string> a = asked();
  ASSERT_EQ(a.size(), 13u);
  std::set<std::string> kinds(a.begin(), a.end());
  EXPECT_GT(kinds.size(), 3u);
  for (const std::string& f : a) {
    EXPECT_NE(std::string("BFRIE").find(f[0]), std::string::npos) << f;
    EXPECT_TRUE(f[1] >= '1' && f[1] <= '3') << f;
  }
}

}  // namespace
