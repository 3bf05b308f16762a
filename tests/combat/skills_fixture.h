// The builder's 40 x 30 map for the skills: heroes with chosen skills and
// characteristics, the messages sent kept, the message window's notices
// recorded.
#pragma once
#include <cstring>
#include <string>

#include "combat/skill_fields.h"
#include "missions/map_triggers.h"
#include "net/machine_table.h"
#include "sound/sound_effects.h"
#include "world_fixture.h"
#include "ui/message_window.h"
#include "ui/selection_markers.h"
#include "world/cell_queries.h"
#include "world/random.h"
#include "world/settings.h"

class Skills : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    fill_neighbour_offsets();
    screen_mode = 0;
    subtitles_on = 1;  // the notices' texts, whatever the waves
    follow_markers_display = 0;
    machine_table = {};
    set_random_state(1);
    last_fx_request = nullptr;
    std::memset(message_text, 0, sizeof message_text);
    std::memset(message_title, 0, sizeof message_title);
  }
  void TearDown() override {
    subtitles_on = 0;
    follow_markers_display = 0;
    WorldStep::TearDown();
  }

  // An own person on (x, y) with the skills given (every other one it can
  // never learn), intelligence 50, strength 50, experience 0, full charges.
  static unit_record& hero(int slot, int x, int y, std::initializer_list<int> skills = {}) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    for (int k = 0; k < skill_count; ++k) {
      u.skill_state[k] = skill_never;
      u.skill_charge[k] = full_charge;
    }
    for (int k : skills) u.skill_state[k] = skill_known;
    u.intelligence = 50;
    u.strength_store = 50;
    u.experience = 0;
    u.roster_id = 1;
    std::snprintf(u.name, sizeof u.name, "Heros %d", slot);
    return u;
  }
  // The messages of a type sent since the test began, as words.
  static std::vector<std::vector<int>> sent(std::uint32_t type) {
    std::vector<std::vector<int>> out;
    for (const sent_message& m : sent_messages())
      if (m.type == type) out.push_back(m.words());
    return out;
  }
  static std::vector<std::uint8_t> bytes_of(std::initializer_list<int> values) { return words(values); }
  static std::string text() { return message_text; }
  static std::string fx() { return last_fx_request ? last_fx_request : ""; }
};
