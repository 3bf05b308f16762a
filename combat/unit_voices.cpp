/*
 * Routes a unit's spoken line or an animal's call to the machine that has to play it: here, or by
 * word message elsewhere. Both calls drop a slot outside the unit table before reading its owner.
 */
#include "combat/unit_voices.h"

#include "net/network.h"
#include "net/word_messages.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int creature_line = 6, creature_kind = 6;

bool played_here(const unit_record& u) { return network_mode == 0 || u.owner == own_player_slot(); }

}  // namespace

void say_unit_line(int unit, int line, std::uint32_t flags) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (played_here(u)) {
    // A line with no suffix stays silent here; the sending branch does not look the suffix up.
    if (const char* suffix = voice_line_suffix(line)) play_unit_line(u.roster_id, suffix, flags, unit);
  } else {
    send_word_message(134, 254, {unit, line, 0});
  }
}

void sound_creature_call(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  if (played_here(unit_table[std::size_t(unit)])) play_creature_call(unit);
  else send_word_message(134, 254, {unit, creature_line, creature_kind});
}

bool one_chance_in(int n) { return random_below(n) == 0; }
