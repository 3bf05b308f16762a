#include "combat/skill_messages.h"

#include <algorithm>
#include <vector>

#include "combat/skill_fields.h"
#include "combat/skill_switches.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "world/unit_table.h"

namespace {

void skill_put_word(std::vector<std::uint8_t>& out, std::int32_t value) {
  const std::uint16_t w = std::uint16_t(value);
  out.push_back(std::uint8_t(w));
  out.push_back(std::uint8_t(w >> 8));
}

// The values each skill's byte may take in the message.
bool value_fits(int skill, int value) {
  switch (skill) {
    case camouflage_skill:
    case dialect_skill:
    case deer_skill: return value == 0 || value == 1;
    case trap_skill:
    case beaver_skill: return value == 0 || value == 2;
    case swim_skill: return value >= 0 && value <= 3;
    case ambush_skill: return value == 0 || value == 1 || value == 99;
    default: return false;
  }
}

// Medicine heals the present persons of the healer's own player (every
// other player's are enemies on the healer's machine, and animals are never
// healed).
bool healer_may_heal(int healer, int unit) {
  const int people = std::clamp<int>(people_count, 0, unit_slots);
  if (healer >= people || unit >= people) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  return u.status == 0 && u.owner == unit_table[std::size_t(healer)].owner;
}

// A list naming a unit the healer may not heal is refused whole. Medicine
// only heals: a listed health below the unit's keeps the unit's, and one
// past its full health gives the full health.
bool apply_medicine(word_slot_reader& r, std::uint32_t length, int healer, int healed) {
  if (healed < 0 || length != 6 + 4 * std::uint32_t(healed)) return false;
  for (int i = 0; i < healed; ++i)
    if (!healer_may_heal(healer, r.word(3 + 2 * i))) return false;
  for (int i = 0; i < healed; ++i) {
    unit_record& u = unit_table[r.word(3 + 2 * i)];
    const int healed_to = std::min<int>(r.signed_word(4 + 2 * i), u.max_health);
    u.health = std::int16_t(std::max<int>(u.health, healed_to));
  }
  return true;
}

}  // namespace

void send_skill_state(int unit, int skill, int value, std::span<const std::int32_t> extra) {
  if (network_mode == 0) return;
  std::vector<std::uint8_t> payload;
  payload.reserve(6 + 2 * extra.size());
  skill_put_word(payload, unit);
  skill_put_word(payload, skill);
  skill_put_word(payload, value);
  for (const std::int32_t w : extra) skill_put_word(payload, w);
  send_game_message(127, DEST_OTHERS, payload.data(), std::uint32_t(payload.size()));
}

bool sender_may_move_unit(int sender, int unit) {
  if (!valid_slot(unit) || sender < 0 || sender > 3) return false;
  if (sender == 0) return true;
  return unit_table[std::size_t(unit)].owner == machine_table[std::size_t(sender)].slot;
}

bool receive_skill_state(const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  if (payload == nullptr || !r.has(3)) return false;
  const int unit = r.word(0), skill = r.word(1), value = r.word(2);
  if (!sender_may_move_unit(sender, unit)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (skill == medicine_skill) return apply_medicine(r, length, unit, value);
  if (!value_fits(skill, value)) return false;
  if (skill == swim_skill) {
    if (!r.has(4) || r.word(3) > full_charge) return false;
    u.skill_active[swim_skill] = std::uint8_t(value);
    u.skill_charge[swim_skill] = std::uint8_t(r.word(3));
    u.sink_depth = value == 2 ? 15 : 0;
    return true;
  }
  cancel_active_skills(unit);
  u.skill_active[std::size_t(skill)] = std::uint8_t(value);
  return true;
}
