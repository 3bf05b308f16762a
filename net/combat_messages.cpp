#include "net/combat_messages.h"

#include <algorithm>

#include "combat/damage.h"
#include "combat/projectiles.h"
#include "combat/unit_step.h"
#include "net/payload_reader.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int dynamite_kind = 5, trap_arrow_kind = 11;

bool combat_present(int slot) { return slot >= 0 && slot < unit_slots && unit_table[std::size_t(slot)].status == 0; }

}  // namespace

bool receive_damage(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (n < DAMAGE_MESSAGE_SIZE) return false;
  const int victim = r.word(0), attacker = r.word(1);
  if (!combat_present(victim)) return false;
  // An attacker outside the table is nobody: nothing of it is written.
  const bool named = attacker < unit_slots;
  // A slave reports wounds of its own player's units only, and names no
  // other player's unit whose health it would set.
  if (!machine_may_wound(sender, victim) || (named && sender != 0 && !machine_may_wound(sender, attacker)))
    return false;
  // The master decides every hit of combat and may set any health; what a
  // slave decides (a drowning, a trap) only wounds.
  const auto take_health = [sender](unit_record& u, std::int16_t sent) {
    u.health = sender == 0 ? sent : std::min(u.health, sent);
  };
  unit_record& v = unit_table[std::size_t(victim)];
  take_health(v, r.signed_word(2));
  v.hit_flash = r.byte(4);
  if (named) {
    unit_record& a = unit_table[std::size_t(attacker)];
    take_health(a, r.signed_word(3));
    a.hit_flash = r.byte(5);
  }
  damage_unit_networked(victim, named ? attacker : no_attacker);
  return true;
}

bool receive_projectile(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (n < PROJECTILE_MESSAGE_SIZE) return false;
  const int kind = r.byte(0);
  const int source = r.word(1), value = r.signed_word(2), target = r.word(3);
  if (source >= unit_slots || (target >= unit_slots && target != no_unit)) return false;
  if (kind == dynamite_kind || kind == trap_arrow_kind) {
    // The cell they aim at: the fifth word, its bits 16 and up in the first
    // word's high byte.
    if (n < AIMED_PROJECTILE_MESSAGE_SIZE) return false;
    const std::int64_t cell = std::int64_t(r.word(4)) | (std::int64_t(r.word(0) >> 8) << 16);
    if (!cell_in_map(cell)) return false;
    (kind == dynamite_kind ? throw_target_cell : trap_arrow_cell) = std::int32_t(cell);
  }
  unit_table[std::size_t(source)].target_unit = std::uint8_t(target);
  spawn_projectile(kind, source, value);
  return true;
}
