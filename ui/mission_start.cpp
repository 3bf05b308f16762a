#include "ui/mission_start.h"

#include <algorithm>

#include "net/network.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t offsets_placed = 9;

int start_clamped(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

// The n-th member counted (from 1) stands n / 2 columns and, when n is
// odd, one row off the leader: (0, 1), (1, 0), (1, 1), (2, 0) ...
void give_offsets(unit_record& u, int n) {
  u.formation_index = std::int16_t(n / 2);
  u.formation_leader = std::int16_t(n % 2);
  u.formation_state = offsets_placed;
}

// Each ally that follows a leader counts once among its followers, up to
// the leader's limit.
void count_followers() {
  for (int s = 0; s < start_clamped(people_count); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 3 || u.task == 53 || u.task == 56 || u.task == 52) continue;
    if (u.hidden != 0 || u.level_flag_b != 0 || u.leader_slot >= unit_slots) continue;
    unit_record& leader = unit_table[u.leader_slot];
    leader.formation_pref = std::uint8_t(std::min(leader.formation_pref + 1, int(leader.stat_137)));
  }
}

}  // namespace

void reset_parley_marks() {
  // One number is drawn and left unused, as every start of play does.
  random_below(5);
  const int last = std::min(people_count + 49, unit_slots - 1);
  for (int s = 0; s <= last; ++s) unit_table[std::size_t(s)].status_icon = 0;
}

void set_default_formation() {
  int n = 0;
  for (int s = 0; s < start_clamped(people_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (network_mode != 0) {
      // Each player's block counts from its own first slot.
      if (s % 25 == 0) n = 0;
      if (u.status == 0) give_offsets(u, ++n);
    } else if (u.status == 0 && u.side != 1) {
      give_offsets(u, ++n);
    }
  }
  if (network_mode == 0) count_followers();
}
