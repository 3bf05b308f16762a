// The world of the combat tests: the world step's map and globals, the
// speech and effects off (so that only the rules draw random numbers), and
// a way to set the random source so that its next draws give chosen values.
#pragma once
#include <utility>
#include <vector>

#include "app/debug_switches.h"
#include "app/folders.h"
#include "world_fixture.h"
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
  // The generator's step is run backwards from the states whose first
  // number gives the first value.
  static std::uint32_t set_draws(const std::vector<std::pair<int, int>>& draws) {
    constexpr std::uint32_t a = 214013u, c = 2531011u;
    std::uint32_t a_inverse = a;
    for (int i = 0; i < 5; ++i) a_inverse *= 2u - a * a_inverse;
    const auto fits = [&draws](std::uint32_t s) {
      set_random_state(s);
      for (const auto& [n, want] : draws)
        if (random_below(n) != want && want >= 0) return false;
      return true;
    };
    if (draws.empty()) return random_state();
    const auto [n, want] = draws.front();
    // The 15-bit numbers r with r * n / 32768 == want.
    int lo = 0, hi = 32767;
    if (want >= 0 && n >= 2) {
      lo = int((std::int64_t(want) * 32768 + n - 1) / n);
      hi = int((std::int64_t(want + 1) * 32768 + n - 1) / n) - 1;
    }
    for (std::uint32_t low = 0; low < 65536; ++low)
      for (int r = lo; r <= hi; ++r)
        for (std::uint32_t top = 0; top < 2; ++top) {
          const std::uint32_t next = top << 31 | std::uint32_t(r) << 16 | low;
          const std::uint32_t s = (next - c) * a_inverse;
          if (fits(s)) {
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
