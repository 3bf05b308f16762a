// A small map in memory with the trigger table cleared, sound quiet and
// every spoken line shown as text, for the trigger handlers' tests.
#pragma once
#include "missions/map_triggers.h"
#include "movement/unit_side_record.h"
#include "box_recorder.h"
#include "sound/sound_effects.h"
#include "world_fixture.h"
#include "world/cell_queries.h"
#include "world/game_options.h"
#include "world/settings.h"

class Triggers : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    fill_neighbour_offsets();
    clear_triggers();
    subtitles_on = 1;
    screen_mode = GAME_SCREEN;  // the message window opens without waiting
    effects_enabled = 1;
    last_fx_request = nullptr;
    message_text[0] = message_title[0] = 0;
    unit_side_records = {};
  }
  void TearDown() override {
    subtitles_on = 0;
    WorldStep::TearDown();
  }
  // A trigger of a type on (x, y); its index.
  static int put(int x, int y, std::uint8_t type) { return gen::add_trigger(x, y, type); }
  static map_trigger& entry(int t) { return map_triggers[std::size_t(t)]; }
  static unit_record& unit(int slot) { return unit_table[std::size_t(slot)]; }
  static std::string fx() { return last_fx_request ? last_fx_request : ""; }

  // No window of the program is up: a box answers at once.
  BoxRecorder boxes;
};
