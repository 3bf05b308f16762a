// Unit records and cannon records as a hostile save or level could bring
// them: every byte at random, then the animals' step, the recharges, the
// cancels, the frames, the cannons and the searches run over them. Nothing
// may be read or written outside a table (the sanitizers watch).
#include <random>

#include "combat/cannons.h"
#include "combat/npc_animation.h"
#include "combat/npc_update.h"
#include "combat/raccoon.h"
#include "combat/skill_charge.h"
#include "combat/skill_learning.h"
#include "combat/skill_switches.h"
#include "combat/trap_skill.h"
#include "combat/companions.h"
#include "movement/unit_side_record.h"
#include "skills_fixture.h"
#include "ui/skill_bar.h"
#include "world/unit_codec.h"

namespace {

class Hostile : public Skills {};

TEST_F(Hostile, RandomRecordsStayInsideTheirTables) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    gen::build_map(round % 2 ? 296 : W, round % 2 ? 296 : H);
    std::vector<std::uint8_t> bytes(unit_record_size);
    for (int s = 0; s < unit_slots; ++s) {
      for (std::uint8_t& b : bytes) b = std::uint8_t(rng());
      unit_record& u = unit_table[std::size_t(s)];
      decode_unit(bytes.data(), u);
      u.status = 0;  // every one of them in play
      // Somewhere on the map, as a load leaves a unit standing.
      u.x = int(rng() % std::uint32_t(map_width)) * 25;
      u.y = int(rng() % std::uint32_t(map_height)) * 25;
      set_unit_cells(u);
      unit_side_records[std::size_t(s)].pending_skill = std::uint8_t(rng());
      unit_side_records[std::size_t(s)].skill_target = std::uint8_t(rng());
      intelligence_bonus[std::size_t(s)] = std::int8_t(rng());
      occupancy_plane[u.cell] = std::uint8_t(rng());
    }
    for (std::uint8_t& b : cannon_area) b = std::uint8_t(rng());
    for (int i = 0; i < 3; ++i) skill_button_skills[std::size_t(rng() % 10)] = std::uint8_t(rng());
    people_count = int(rng() % 101);
    unit_count = unit_slots;
    for (int step = 0; step < 6; ++step) {
      update_npcs();
      update_cannons();
    }
    for (int s = 0; s < unit_slots; ++s) {
      recharge_skills(s, s % 2);
      npc_animation_frame(s);
      find_rope_trap_cell(s);
      teach_skill_to_onlookers(int(rng() % 20), s);
      run_companion_command(s);
      cancel_active_skills(s);
      raccoon_take_or_deliver(s);
    }
    find_nearest_hiding_cell(int(rng() % unit_slots));
    for (int i = 0; i < 3; ++i) {
      draw_cannon_tile(load_cannon(i).tile_cells[3]);
      redraw_cannon_aim_at_tile(load_cannon(i).anchor_cell);
    }
  }
  skill_button_skills.fill(200);
  cannon_area.fill(0);
}

}  // namespace
