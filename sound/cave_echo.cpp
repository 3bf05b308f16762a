/*
 * Builds a one-request chain from a file, or takes a ready chain, and passes that same chain to
 * the delayed start once per echo, changing only its group key in between.
 */
#include "sound/cave_echo.h"

#include <array>

#include "sound/sound_request_log.h"
#include "world/level_state.h"
#include "world/random.h"

void echo_requests_in_cave(sound_request* chain) {
  if (underground == 0 || chain == nullptr) return;
  struct echo_step {
    std::int32_t group_key;
    std::int32_t delay_ms;
  };
  static constexpr std::array<echo_step, 3> echo_steps{{
      {ECHO_GROUP_1, 850},
      {ECHO_GROUP_2, 1700},
      {ECHO_GROUP_3, 2550},
  }};
  // These settings suit all three echoes, so they are written once; the caller's chain keeps them
  // afterwards.
  for (sound_request* r = chain; r != nullptr; r = r->next) {
    r->flags = PLAY_STREAMED | PLAY_NEW_VOICE;
    r->kind = REQUEST_PLAY;
    r->key = 0;
  }
  for (const echo_step& step : echo_steps) {
    // The request plays on its own group key: each copy takes the echo
    // group that gives it its volume and pan.
    for (sound_request* r = chain; r != nullptr; r = r->next) r->group_key = step.group_key;
    // The random part varies the spacing: the first echo waits 850 to 889 ms.
    start_logged_delayed_request(step.group_key, step.delay_ms + random_below(40), chain);
  }
}

void echo_wave_in_cave(const char* file, std::int32_t key, std::int32_t group_key) {
  if (underground == 0) return;
  sound_request r{};
  if (set_request_file(&r, file) == 0) return;
  r.key = key;
  r.group_key = group_key;
  r.kind = REQUEST_PLAY;
  echo_requests_in_cave(&r);
}
