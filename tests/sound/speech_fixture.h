// The engine of the sound tests with the game state the speech and effect
// routines read: speech and effects on, above ground, a 20 x 20-cell view at
// the map's corner, the British side on level 1, an empty unit table, a fresh
// chatter table, the random source at its start and an empty request log.
#pragma once
#include <string>
#include <vector>

#include "movement/unit_side_record.h"
#include "sound/sound_effects.h"
#include "sound/sound_request_log.h"
#include "sound/speech_lines.h"
#include "sound/squad_chatter.h"
#include "sound_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/base_state.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace sound_test {

class SpeechTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    speech_enabled = 1;
    subtitles_on = 0;
    effects_enabled = 1;
    underground = 0;
    terrain_variant = 0;
    scroll_x = scroll_y = 0;
    view_cols = view_rows = 20;
    set_local_side(0);
    level_number = 1;
    base_party_placed = 0;
    base_visit_kind = 0;
    unit_table.fill(unit_record{});
    for (unit_record& u : unit_table) u.roster_id = 99;
    for (unit_side_record& r : unit_side_records) r = unit_side_record{};
    people_count = unit_count = 0;
    chatter_state.fill(chatter_entry{});
    skip_next_wave = 0;
    ambience_counter = ambience_threshold = 0;
    set_random_state(1);
    clear_sound_request_log();
  }
  void TearDown() override {
    speech_enabled = 1;
    effects_enabled = 1;
    underground = 0;
    SoundTest::TearDown();
  }

  // A unit of a character on a side at a cell of the view's map.
  static unit_record& person(int slot, int character, int side, int col = 5, int row = 5) {
    unit_record& u = unit_table[std::size_t(slot)];
    u.status = 0;
    u.roster_id = std::uint8_t(character);
    u.side = std::uint8_t(side);
    u.x = col * 25 + 12;
    u.y = row * 25 + 12;
    if (slot >= people_count) people_count = slot + 1;
    return u;
  }

  // The files of the requests since the last call, oldest first.
  static std::vector<std::string> asked() {
    std::vector<std::string> files;
    for (const logged_sound_request& r : sound_request_log()) files.push_back(r.file);
    clear_sound_request_log();
    return files;
  }
  static const logged_sound_request& last_request() { return sound_request_log().back(); }

  // The numbers random_below(n) will give next, leaving the source as it is.
  static std::vector<int> next_draws(std::initializer_list<int> ns) {
    const std::uint32_t state = random_state();
    std::vector<int> draws;
    for (const int n : ns) draws.push_back(random_below(n));
    set_random_state(state);
    return draws;
  }
};

}  // namespace sound_test
