/*
 * Scans the unit table for the people who belong on the group panel and keeps their slots as a
 * compact list, which the lookup then searches. The list is a snapshot, so later changes to the
 * units do not show until the next rebuild.
 */
#include "ui/group_panel_members.h"

#include "world/unit_table.h"

std::array<std::uint8_t, 100> party_member_list{};
std::uint8_t party_member_count = 0;
std::array<std::uint8_t, 8> party_slot_flags{};

namespace {

bool scripted_role(std::uint8_t task) { return task == 52 || task == 53 || task == 56 || task == 57 || task == 58; }

}  // namespace

void build_party_member_list() {
  party_member_list.fill(no_member);
  party_slot_flags.fill(0);
  party_member_count = 0;
  const int people = people_count < 0 ? 0 : (people_count > unit_slots ? unit_slots : people_count);
  // Stops at 100 entries, so the write below stays inside the list.
  for (int s = 0; s < people && party_member_count < party_member_list.size(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || scripted_role(u.task) || u.is_object != 0 || u.inside_state != 0) continue;
    party_member_list[party_member_count++] = std::uint8_t(s);
    // Flags go by unit slot, not by place in the list: slot 5 listed third sets flag 5.
    if (s < 8) party_slot_flags[std::size_t(s)] = 1;
  }
}

int group_member_index(int unit) {
  if (unit < 0 || unit >= unit_slots) return -1;
  for (int k = 0; k < int(party_member_count) && k < int(party_member_list.size()); ++k)
    if (party_member_list[std::size_t(k)] == unit) return k;
  return -1;
}
