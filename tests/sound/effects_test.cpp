// The named effects, the shots, blows and calls drawn among their variants,
// the calls of the animals and the ricochets, with the effects option on and
// off, and the generated effect files playing through the engine.
#include <algorithm>
#include <map>
#include <utility>
#include <set>

#include "combat/companions.h"
#include "speech_fixture.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"

using namespace sound_test;

namespace {

class Effects : public SpeechTest {
 protected:
  // The files (as the game names them) that `routine` asks for over n calls.
  template <typename Routine>
  static std::map<std::string, int> files_of(Routine routine, int n) {
    std::map<std::string, int> files;
    for (int i = 0; i < n; ++i) {
      clear_sound_request_log();
      routine();
      for (const logged_sound_request& r : sound_request_log()) ++files[r.file];
    }
    return files;
  }
  static std::set<std::string> fx(std::initializer_list<const char*> names) {
    std::set<std::string> s;
    for (const char* n : names) s.insert(std::string(".\\fx\\") + n);
    return s;
  }
  static std::set<std::string> keys_of(const std::map<std::string, int>& m) {
    std::set<std::string> s;
    for (const auto& [k, v] : m) s.insert(k);
    return s;
  }
};

TEST_F(Effects, ANamedEffectPlaysOnTheEffectsGroupWhenEffectsAreOn) {
  char name[] = "FX_DOPEN.WAV";
  play_fx(name);
  ASSERT_EQ(sound_request_log().size(), 1u);
  EXPECT_EQ(last_request().file, ".\\fx\\FX_DOPEN.WAV");
  EXPECT_EQ(last_request().key, 0);
  EXPECT_EQ(last_request().group_key, EFFECTS_GROUP);
  EXPECT_EQ(last_request().flags, 0u);
  // The last name is kept as it was given, also when the caller's buffer changes.
  name[3] = 'X';
  EXPECT_STREQ(last_fx_request, "FX_DOPEN.WAV");
  effects_enabled = 0;
  last_fx_request = nullptr;
  play_fx("FX_DCLSE.WAV");
  play_fx(nullptr);
  EXPECT_EQ(last_fx_request, nullptr);
  EXPECT_EQ(sound_request_log().size(), 1u);
}

TEST_F(Effects, VariantsAreDrawnAmongTheirFiles) {
  const struct {
    const char* what;
    void (*routine)();
    std::set<std::string> files;
  } cases[] = {
      {"arrow", play_arrow, fx({"FX_ARRW1.WAV", "FX_ARRW3.WAV"})},
      {"sword", play_sword_hit,
       fx({"FX_SWOR1.WAV", "FX_SWOR2.WAV", "FX_SWOR3.WAV", "FX_SWOR4.WAV", "FX_SWOR5.WAV", "FX_SWOR6.WAV"})},
      {"wolf", play_wolf_call,
       fx({"FX_WOLF1.WAV", "FX_WOLF2.WAV", "FX_WOLF3.WAV", "FX_WOLF4.WAV", "FX_WOLVE.WAV", "FX_WOLF5.WAV"})},
      {"bear", play_bear_call,
       fx({"FX_BEAR1.WAV", "FX_BEAR2.WAV", "FX_BEAR3.WAV", "FX_BEAR4.WAV", "FX_BEAR6.WAV", "FX_BEAR7.WAV"})},
      {"musket", play_musket_shot, fx({"FX_MUSK1.WAV", "FX_MUSK2.WAV", "FX_MUSK3.WAV"})},
  };
  for (const auto& c : cases) {
    const std::map<std::string, int> heard = files_of(c.routine, 3000);
    EXPECT_EQ(keys_of(heard), c.files) << c.what;
  }
}

TEST_F(Effects, AnimalsCallOnAboutOneTryInFifty) {
  for (void (*call)() : {play_wolf_call, play_bear_call}) {
    int calls = 0;
    for (const auto& [file, n] : files_of(call, 10000)) calls += n;
    EXPECT_GT(calls, 140);
    EXPECT_LT(calls, 270);
  }
}

TEST_F(Effects, MusketShotsUseThePreloadedSamplesAndAlwaysDraw) {
  const std::map<std::string, std::int32_t> keys{{".\\fx\\FX_MUSK1.WAV", 79},
                                                 {".\\fx\\FX_MUSK2.WAV", 89},
                                                 {".\\fx\\FX_MUSK3.WAV", 99}};
  for (int i = 0; i < 12; ++i) {
    play_musket_shot();
    const logged_sound_request& r = last_request();
    EXPECT_EQ(r.key, keys.at(r.file));
    EXPECT_EQ(r.group_key, MUSKET_GROUP);
    EXPECT_EQ(r.result, 1);
  }
  // Shots overlap, each in a voice of its own; the preloads stay.
  EXPECT_GE(voices_of_key(79, VOICE_PRELOADED), 1);
  // With effects off the shot is still drawn: the random sequence does not
  // depend on the option.
  effects_enabled = 0;
  const std::uint32_t before = random_state();
  clear_sound_request_log();
  play_musket_shot();
  EXPECT_NE(random_state(), before);
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Effects, NothingIsHeardWithEffectsOff) {
  effects_enabled = 0;
  alloc_map_planes(0);
  map_width = map_height = 10;
  map_cell_count = 100;
  person(0, 0, 2).sprite_code = 20;
  for (int i = 0; i < 500; ++i) {
    play_arrow();
    play_sword_hit();
    play_wolf_call();
    play_bear_call();
    play_musket_shot();
    play_creature_call(0);
    play_ricochet_sound(-1);
    play_ambient_sound();
  }
  EXPECT_TRUE(sound_request_log().empty());
  EXPECT_EQ(ambience_counter, 0);
}

TEST_F(Effects, EachAnimalItsCall) {
  const struct {
    int type;
    std::set<std::string> files;
  } cases[] = {
      {20, fx({"FX_BEAV.WAV"})},
      {22, fx({"FX_EAGL3.WAV"})},
      {23, fx({"FX_RACCN.WAV"})},
      {34, fx({"FX_RAT"})},
      {35, fx({"FX_BATS1.WAV"})},
      {36, fx({"FX_ALLI.WAV"})},
      {0, {}},
      {21, {}},
      {37, {}},
      {56, {}},
  };
  for (const auto& c : cases) {
    person(100, 99, 2).sprite_code = std::uint8_t(c.type);
    EXPECT_EQ(keys_of(files_of([] { play_creature_call(100); }, 5)), c.files) << c.type;
  }
  // Bears and wolves through their rare calls.
  person(100, 99, 2).sprite_code = 19;
  EXPECT_EQ(keys_of(files_of([] { play_creature_call(100); }, 2000)).count(".\\fx\\FX_BEAR1.WAV"), 1u);
  person(100, 99, 2).sprite_code = 38;
  EXPECT_EQ(keys_of(files_of([] { play_creature_call(100); }, 2000)).count(".\\fx\\FX_WOLF1.WAV"), 1u);
  clear_sound_request_log();
  play_creature_call(-1);
  play_creature_call(150);
  EXPECT_TRUE(sound_request_log().empty());
}

TEST_F(Effects, AShotRicochetsOnlyOffABlockedCell) {
  alloc_map_planes(0);
  map_width = map_height = 10;
  map_cell_count = 100;
  init_tile_attributes();
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    tile_plane[c] = 1;
    height_plane[c] = 0;
    region_plane[c] = 0;
    occupancy_plane[c] = 0;
  }
  const std::int32_t wall = 3 * 10 + 4;
  tile_plane[wall] = 427;  // a blocking tile
  ignored_unit = 5;
  play_ricochet_sound(2 * 10 + 2);
  EXPECT_EQ(ignored_unit, 199);
  EXPECT_TRUE(sound_request_log().empty());
  const std::map<std::string, int> heard = files_of([&] { play_ricochet_sound(wall); }, 300);
  EXPECT_EQ(keys_of(heard), fx({"ricoch1.wav", "ricoch2.wav", "ricoch3.wav"}));
  EXPECT_EQ(last_request().group_key, EFFECTS_GROUP);
  EXPECT_EQ(last_request().key, 0);
}

// Every effect the generator writes plays by its name, and every effect
// the game can ask for is among them: each variant the shots, arrows, blows,
// animal calls and ambience draw, each tamed animal's call, and the effects
// that fights, boats and swimmers play by name.
TEST_F(Effects, TheGeneratedEffectsPlay) {
  ASSERT_TRUE(gen::write_sound(folder.path()));  // the preloaded shots and blasts
  ASSERT_TRUE(gen::write_effect_sounds(folder.path()));
  const auto plays = [](std::string file) {
    std::replace(file.begin(), file.end(), '/', '\\');
    free_all_voices();  // each in a voice of its own, however many there are
    play_fx(file.c_str());
    return last_request().result == 1;
  };
  for (const std::string& file : gen::effect_sound_files()) {
    ASSERT_EQ(file.rfind("fx/", 0), 0u) << file;
    EXPECT_TRUE(plays(file.substr(3))) << file;
  }
  std::set<std::string> asked;
  for (void (*routine)() : {play_arrow, play_sword_hit, play_wolf_call, play_bear_call, play_musket_shot})
    for (const std::string& file : keys_of(files_of(routine, 3000))) asked.insert(file);
  // The ambience of the cave, the day and the night.
  for (const auto& [cave, variant] : {std::pair{1, 0}, {0, 0}, {0, 2}}) {
    underground = std::uint8_t(cave);
    terrain_variant = std::uint8_t(variant);
    const std::map<std::string, int> heard = files_of(
        [] {
          ambience_threshold = 0;
          play_ambient_sound();
        },
        400);
    for (const std::string& file : keys_of(heard)) asked.insert(file);
  }
  underground = 0;
  for (const companion_kind& k : companion_kinds) asked.insert(std::string(".\\fx\\") + k.call);
  asked.merge(fx({"FX_PUNC1.WAV", "FX_PUNC2.WAV", "FX_PUNC3.WAV", "FX_AXE1.WAV", "FX_PIST1.WAV", "FX_BLUND.WAV",
                  "FX_DINA1.WAV", "FX_CANOE.WAV", "FX_SWIM.WAV"}));
  for (const std::string& file : asked) {
    ASSERT_EQ(file.rfind(".\\fx\\", 0), 0u) << file;
    EXPECT_TRUE(plays(file.substr(5))) << file;
  }
}

}  // namespace
