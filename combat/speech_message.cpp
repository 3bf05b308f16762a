// Message 134: the spoken line of a unit that another machine saw speak.
#include "combat/spotting.h"

#include <algorithm>

#include "net/payload_reader.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {
constexpr int animal_call_kind = 6;
}

bool receive_speech_message(const std::uint8_t* payload, std::uint32_t length, int) {
  word_slot_reader r(payload, length);
  if (!r.has(3)) return false;
  const int slot = r.word(0), line = r.word(1), kind = r.word(2);
  const char* suffix = voice_line_suffix(line);
  if (slot >= std::clamp<std::int32_t>(unit_count, 0, unit_slots) || suffix == nullptr) return false;
  const unit_record& u = unit_table[std::size_t(slot)];
  // Only the machine of the unit's own player speaks for it.
  if (u.owner != own_player_slot()) return true;
  // An enemy's lines are never heard.
  if (u.side == 2 && kind == animal_call_kind) play_creature_call(slot);
  else if (u.side != 1) play_unit_line(u.roster_id, suffix, std::uint32_t(kind), slot);
  return true;
}
