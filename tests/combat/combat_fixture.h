// The world of the combat tests: the world step's map and globals, the
// speech and effects off (so that only the rules draw random numbers), and
// a way to set the random source so that its next draws give chosen values.
#pragma once
#include <utility>
#include <vector>

#include "app/debug_switches.h"
#include "app/folders.h"
#include "tick/world_fixture.h"
#include "world/random.h"
#include "world/roster.h"

class CombatWorld : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    reset_combat_globals();
  }
  void TearDown() override {
    reset_combat_globals();
    WorldStep::TearDown();
  }
  static void reset_combat_globals() {
    speech_enabled = 0;
    effects_enabled = 0;
    smoke_enabled = 1;
    subtitles_on = 0;
    no_death_switch = 0;
    developer_mode = 0;
    developer_invulnerable = 0;
    level_spare_value = 0;
    level_goal_counter = 0;
    party_list.fill(0xFF);
    set_random_state(1);
  }

  // A random state whose next draws random_below(n) give the values asked
  // for ({n, value} in order; value -1 takes any); the source is left at it.
  static std::uint32_t set_draws(const std::vector<std::pair<int, int>>& draws) {
    for (std::uint32_t s = 1; s < 200000; ++s) {
      set_random_state(s);
      bool fits = true;
      for (const auto& [n, want] : draws) {
        const int got = random_below(n);
        if (want >= 0 && got != want) {
          fits = false;
          break;
        }
      }
      if (fits) {
        set_random_state(s);
        return s;
      }
    }
    ADD_FAILURE() << "no random state gives these draws";
    return 1;
  }
  // The next value random_below(n) gives, the source left as it is.
  static int peek_draw(int n) {
    const std::uint32_t s = random_state();
    const int v = random_below(n);
    set_random_state(s);
    return v;
  }
};
