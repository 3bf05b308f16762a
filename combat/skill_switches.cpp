#include "combat/skill_switches.h"

#include <cstdint>

#include "net/message_transport.h"
#include "net/network.h"
#include "ui/selection.h"
#include "world/unit_table.h"

namespace {

constexpr int swim_skill = 10;

// Message 127: the unit, the skill, its new state and the skill's charge.
void send_skill_state(int unit, int skill, int value, int extra) {
  if (network_mode == 0) return;
  std::uint8_t payload[8];
  const int words[4] = {unit, skill, value, extra};
  for (int i = 0; i < 4; ++i) {
    payload[2 * i] = std::uint8_t(words[i]);
    payload[2 * i + 1] = std::uint8_t(std::uint16_t(words[i]) >> 8);
  }
  send_game_message(127, DEST_OTHERS, payload, sizeof payload);
}

}  // namespace

void cancel_active_skills(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.skill_active[14] = 0;
  u.skill_active[15] = 0;
}

int toggle_swim_skill() {
  if (selected_unit < 0 || selected_unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(selected_unit)];
  std::uint8_t& water = u.skill_active[swim_skill];
  std::uint8_t& charge = u.skill_charge[swim_skill];
  if (water == 1) {
    water = 0;
    charge = 100;
    send_skill_state(selected_unit, swim_skill, 0, charge);
  } else if (water == 0 && charge == 100) {
    cancel_active_skills(selected_unit);
    water = 1;
    charge = 0;
    send_skill_state(selected_unit, swim_skill, 1, 0);
  }
  return 0;
}
