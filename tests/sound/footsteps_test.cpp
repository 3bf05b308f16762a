// The ground kinds of the tile codes, the footsteps of a walking unit by the
// ground under it, and the ambience of the cave, the day and the night.
#include <set>

#include "sound/tile_ground_types.h"
#include "speech_fixture.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"

using namespace sound_test;

namespace {

// Fixture for one walking unit, index 3, on a 10 by 10 map whose tiles all start as code 0. The
// tests put a tile code under the unit, step it with play_footstep and read the sound request log;
// footstep_counter in the unit's side record carries over between steps, so a test that needs a
// known phase sets it first.
class Footsteps : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    alloc_map_planes(0);
    map_width = map_height = 10;
    map_cell_count = 100;
    for (std::int32_t c = 0; c < plane_cell_capacity; ++c) tile_plane[c] = 0;
    init_tile_attributes();
    init_tile_ground_types();
    walker = &person(3, 0, 0, 4, 4);
    // Cells run row by row, so row 4, column 4 is 4 * 10 + 4 = 44; the valid ones are 0 to 99.
    walker->cell = 4 * 10 + 4;
  }
  void TearDown() override {
    init_tile_attributes();
    SpeechTest::TearDown();
  }
  // The footstep files of `steps` drawn frames on a tile, "" for a silent one.
  std::vector<std::string> walk(int tile, int steps) {
    tile_plane[walker->cell] = std::uint16_t(tile);
    std::vector<std::string> heard;
    for (int i = 0; i < steps; ++i) {
      // Cleared before each frame, so a logged request can only come from this one. Silent frames
      // add nothing to the result: 24 frames on mud give four entries.
      clear_sound_request_log();
      play_footstep(3);
      if (!sound_request_log().empty()) heard.push_back(last_request().file);
    }
    return heard;
  }
  unit_record* walker = nullptr;
};

TEST_F(Footsteps, GroundKindsOfTheTileCodes) {
  // Many codes sit in pairs on either side of a limit, such as 79 and 80 or 1508 and 1509. Read
  // with the sounds tested further down, 0x4 is mud, 0x80 bush, 0x8 sand, 0x20 stone and 0x40
  // wood; 0x10 has no sound, and 0x1 is the blocking bit.
  const struct {
    int code;
    std::uint8_t bits;
  } cases[] = {
      {0, 0},      {79, 0},      {80, 0x4},    {148, 0x4},  {149, 0},    {410, 0},    {411, 0x40},
      {426, 0x40}, {427, 0x1},   {428, 0x1},   {433, 0x80}, {662, 0x1},  {658, 0x80}, {663, 0},
      {669, 0x1},  {674, 0x40},  {722, 0x1},   {721, 0x40}, {723, 0x1},  {730, 0x20}, {737, 0x20},
      {753, 0},    {754, 0x40},  {756, 0x40},  {757, 0},    {872, 0},    {873, 0},    {874, 0},
      {875, 0x1},  {1082, 0x10}, {1149, 0x10}, {1469, 0x8}, {1508, 0x8}, {1509, 0x1}, {1624, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(tile_ground_types[std::size_t(c.code)], c.bits) << c.code;
  // Run again over stale ground bits: only the blocking bit is kept.
  tile_ground_types[0] = 0xFE;
  tile_ground_types[427] = 0xFF;
  init_tile_ground_types();
  EXPECT_EQ(tile_ground_types[0], 0);
  EXPECT_EQ(tile_ground_types[427], 0x1);
}

TEST_F(Footsteps, EverySixthFrameTheGroundIsHeard) {
  // Mud: variant 1 at the 6th frame, variant 2 at the 12th, then again.
  const std::vector<std::string> mud = walk(100, 24);
  const std::vector<std::string> expected{".\\fx\\wmud1.wav", ".\\fx\\wmud2.wav", ".\\fx\\wmud1.wav",
                                          ".\\fx\\wmud2.wav"};
  EXPECT_EQ(mud, expected);
  // The counter wraps after 12 frames, one pass through both variants, so 24 frames end at 0.
  EXPECT_EQ(unit_side_records[3].footstep_counter, 0);
  clear_sound_request_log();
  for (int i = 0; i < 6; ++i) play_footstep(3);
  EXPECT_EQ(last_request().group_key, FOOTSTEP_GROUP);
  EXPECT_EQ(last_request().key, 0);
  EXPECT_EQ(last_request().flags, 0u);
  // Each unit counts its own frames.
  unit_side_records[3].footstep_counter = 0;
  person(4, 1, 0, 4, 4).cell = walker->cell;
  // Five frames leave unit 3 one short of its sound. With a shared counter the frame of unit 4
  // would be the sixth and would sound.
  for (int i = 0; i < 5; ++i) play_footstep(3);
  clear_sound_request_log();
  play_footstep(4);
  EXPECT_TRUE(sound_request_log().empty());
  play_footstep(3);
  EXPECT_EQ(sound_request_log().size(), 1u);
}

TEST_F(Footsteps, TheSoundOfEachGround) {
  // In the cave the tile code decides, not the ground bits: 80 is mud above ground but silent
  // below, while 669, which has only the blocking bit, sounds as mud there. 407 and 473 lie just
  // outside the cave's mud from 408 to 472.
  const struct {
    int cave, tile;
    const char* file;  // variant 1; null for silence
  } cases[] = {
      {0, 80, ".\\fx\\wmud1.wav"},
      {0, 433, ".\\fx\\wbush1.wav"},
      {0, 1469, ".\\fx\\wsand1.wav"},
      {0, 730, ".\\fx\\wstone1.wav"},
      {0, 674, ".\\fx\\wwood1.wav"},
      {0, 1082, nullptr},
      {0, 873, nullptr},
      {0, 0, nullptr},
      {0, 427, nullptr},
      {1, 408, ".\\fx\\wmud1.wav"},
      {1, 472, ".\\fx\\wmud1.wav"},
      {1, 669, ".\\fx\\wmud1.wav"},
      {1, 677, ".\\fx\\wmud1.wav"},
      {1, 930, ".\\fx\\wmud1.wav"},
      {1, 1053, ".\\fx\\wmud1.wav"},
      {1, 407, nullptr},
      {1, 473, nullptr},
      {1, 80, nullptr},
      {1, 1054, nullptr},
  };
  for (const auto& c : cases) {
    underground = std::uint8_t(c.cave);
    // Six frames move the counter only halfway, so without this reset the next row could get
    // variant 2.
    unit_side_records[3].footstep_counter = 0;
    const std::vector<std::string> heard = walk(c.tile, 6);
    if (c.file == nullptr) {
      EXPECT_TRUE(heard.empty()) << c.cave << " " << c.tile;
    } else {
      ASSERT_EQ(heard.size(), 1u) << c.tile;
      EXPECT_EQ(heard[0], c.file);
    }
  }
  // A bush that is also mud is heard as a bush.
  underground = 0;
  // Set straight in the table; walk does not rebuild it, so both bits are still there when the
  // step is heard.
  tile_ground_types[5] = 0x80 | 0x4;
  unit_side_records[3].footstep_counter = 0;
  EXPECT_EQ(walk(5, 6), std::vector<std::string>{".\\fx\\wbush1.wav"});
}

TEST_F(Footsteps, BadUnitsAndCellsAreSilent) {
  for (const int unit : {-1, 150, 199}) play_footstep(unit);
  walker->cell = 100;  // outside the map
  // With the counter at 5 the next frame is the sixth and due a sound, so only the bad cell can
  // keep it silent.
  unit_side_records[3].footstep_counter = 5;
  play_footstep(3);
  walker->cell = -7;
  // The twelfth frame is due variant 2. The counter still wraps from 11 to 0, so frames are
  // counted even on a bad cell.
  unit_side_records[3].footstep_counter = 11;
  play_footstep(3);
  EXPECT_TRUE(sound_request_log().empty());
  EXPECT_EQ(unit_side_records[3].footstep_counter, 0);
}

class Ambience : public SpeechTest {};

TEST_F(Ambience, OneSoundEveryFiftyToNinetyNineSteps) {
  // The first comes at the first step.
  play_ambient_sound();
  ASSERT_EQ(sound_request_log().size(), 1u);
  EXPECT_EQ(last_request().group_key, AMBIENCE_GROUP);
  EXPECT_EQ(last_request().key, 0);
  for (int sound = 0; sound < 40; ++sound) {
    // Copied first, because the call that sounds also draws the next threshold.
    const int threshold = ambience_threshold;
    ASSERT_GE(threshold, 50);
    ASSERT_LE(threshold, 99);
    clear_sound_request_log();
    // A threshold of 50 means 49 silent steps, then a sound on the 50th.
    for (int step = 1; step < threshold; ++step) play_ambient_sound();
    EXPECT_TRUE(sound_request_log().empty());
    play_ambient_sound();
    EXPECT_EQ(sound_request_log().size(), 1u);
    EXPECT_EQ(ambience_counter, 0);
  }
}

TEST_F(Ambience, TheSoundsOfTheCaveTheDayAndTheNight) {
  auto heard = [](int cave, int variant) {
    underground = std::uint8_t(cave);
    terrain_variant = std::uint8_t(variant);
    std::set<std::string> files;
    // Files are picked by chance, so many rounds are needed for every one of a set to turn up.
    for (int i = 0; i < 400; ++i) {
      // A threshold of 0 makes the very next step due, instead of waiting 50 to 99 steps.
      ambience_threshold = 0;
      clear_sound_request_log();
      play_ambient_sound();
      // The first 14 characters are the folder, checked at the end of the test. A silent turn
      // leaves the log empty and adds no file.
      for (const logged_sound_request& r : sound_request_log()) files.insert(r.file.substr(14));
    }
    return files;
  };
  const std::set<std::string> cave{"cave1.wav", "cave2.wav", "cave3.wav", "lava.wav", "lava2.wav", "lava3.wav"};
  const std::set<std::string> day{"bckgrnd1.wav", "bckgrnd2.wav", "crickets.wav", "bckgrnd3.wav",
                                  "bckgrnd4.wav", "bckgrnd5.wav", "bckgrnd6.wav", "bckgrnd7.wav",
                                  "bckgrnd8.wav", "bckgrnd9.wav", "bckgrnda.wav", "bckgrndb.wav",
                                  "bckgrndc.wav", "bckgrndd.wav", "branch.wav",   "cricket1.wav"};
  const std::set<std::string> night{"owl1.wav", "owl2.wav", "owl3.wav", "crickets.wav", "cricket1.wav"};
  // Variant 2 is night above ground, yet the cave's own sounds win.
  EXPECT_EQ(heard(1, 2), cave);
  EXPECT_EQ(heard(0, 0), day);
  EXPECT_EQ(heard(0, 1), day);
  EXPECT_EQ(heard(0, 2), night);
  EXPECT_TRUE(heard(0, 3).empty());
  EXPECT_EQ(ambience_counter, 0);  // the turn passed all the same
  clear_sound_request_log();
  ambience_threshold = 0;
  // Variant 3, left by the last call, is silent; without a sounding variant there would be no
  // request to read.
  terrain_variant = 0;
  play_ambient_sound();
  EXPECT_EQ(last_request().file.substr(0, 14), ".\\fx\\ambience\\");
}

}  // namespace
