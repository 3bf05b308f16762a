/*
 * Keeps the party's two groups and the selection's formation in the unit records. Membership is
 * each unit's group number, and a toolbar flag per group tells whether it has members, so a change
 * of membership must update both. A formation is computed locally or, on a network machine other
 * than the master, sent as a list of slots for the master to check and apply.
 */
#include "ui/groups.h"

#include <algorithm>

#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/skill_bar_redraw.h"
#include "ui/toolbar_state.h"
#include "world/unit_table.h"

namespace {

int people_slots() { return std::clamp(people_count, 0, unit_slots); }

// The people a group command considers: present and not enemies.
bool considered(const unit_record& u) { return u.status == 0 && u.side != 1; }

bool valid_group(int group) { return group == 1 || group == 2; }

bool has_member(int group) {
  for (int s = 0; s < people_slots(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (considered(u) && u.group_number == group) return true;
  }
  return false;
}

// Rounds towards minus infinity for a positive b: -1 over 25 gives -1, where plain division gives
// 0 and would merge the cells on either side of zero.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

bool group_defined(int group) { return valid_group(group) && toolbar_state[std::size_t(group - 1)] != 0; }

void assign_group(int group) {
  if (!valid_group(group)) return;
  const int other = 3 - group;
  bool took_from_other = false;
  // Starts as empty; a selected unit below sets it again, so an empty selection dissolves the
  // group.
  toolbar_state[std::size_t(group - 1)] = 0;
  for (int s = 0; s < people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!considered(u)) continue;
    if (u.group_number == group) u.group_number = 0;
    if (u.selected == 0) continue;
    // Must be tested before the number is overwritten, or the other group's loss would go
    // unnoticed.
    if (u.group_number == other) took_from_other = true;
    u.group_number = std::uint8_t(group);
    toolbar_state[std::size_t(group - 1)] = 1;
  }
  // The flag means "has at least one member".
  if (took_from_other && !has_member(other)) toolbar_state[std::size_t(other - 1)] = 0;
  update_toolbar_buttons(toolbar_mode, 0x21);
  draw_group_panel_frames();
}

void select_group(int group, int select) {
  if (!valid_group(group)) return;
  if (select != 0) {
    for (int s = 0; s < people_slots(); ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (considered(u)) u.selected = 0;
    }
  }
  int first = -1;
  for (int s = 0; s < people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!considered(u) || u.group_number != group) continue;
    // Found whether or not the selection changes, as the view is centred in both cases.
    if (first < 0) first = s;
    if (select != 0) u.selected = std::uint8_t(group);
  }
  if (first >= 0) centre_view_on_unit(first, 1);
  if (select != 0) redraw_skill_bar(1);
}

void set_formation_offsets(const std::vector<int>& units) {
  if (units.empty()) return;
  const unit_record& ref = unit_table[std::size_t(units.front())];
  const std::int64_t ref_col = floor_div(ref.x, 25), ref_row = floor_div(ref.y, 25);
  for (int s : units) {
    unit_record& u = unit_table[std::size_t(s)];
    // These two fields hold the column and row offsets: with the first unit at x 60 (cell 2) and
    // this one at x 130 (cell 5), the column offset is 3.
    u.formation_index = std::int16_t(floor_div(u.x, 25) - ref_col);
    u.formation_leader = std::int16_t(floor_div(u.y, 25) - ref_row);
  }
}

void set_formation_from_selection() {
  std::vector<int> units;
  for (int s = 0; s < people_slots(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (considered(u) && u.selected != 0) units.push_back(s);
  }
  if (network_mode != 0 && own_machine_index != 0) {
    if (units.empty()) return;
    // The count comes first, then one byte per slot, as apply_remote_formation reads it.
    std::vector<std::uint8_t> m{std::uint8_t(units.size())};
    for (int s : units) m.push_back(std::uint8_t(s));
    send_game_message(164, DEST_MASTER, m.data(), std::uint32_t(m.size()));
    return;
  }
  set_formation_offsets(units);
}

bool apply_remote_formation(const std::uint8_t* payload, std::uint32_t length, int sender) {
  if (payload == nullptr || length < 1 || sender < 0 || sender > 3) return false;
  const std::uint32_t n = payload[0];
  // The count itself takes a byte, so n units need n + 1; past this test payload[1 + i] stays in
  // bounds for i below n.
  if (n == 0 || length < 1 + n) return false;
  const int player = machine_table[std::size_t(sender)].slot;
  const auto senders_person = [&](int s) {
    return s < people_slots() && unit_table[std::size_t(s)].status == 0 && player <= 3 &&
           unit_table[std::size_t(s)].owner == player;
  };
  // The first unit is the reference for the offsets. Leaving it out would measure the others from
  // a different unit, so the whole message is dropped.
  if (!senders_person(payload[1])) return false;
  std::vector<int> units;
  for (std::uint32_t i = 0; i < n; ++i)
    if (senders_person(payload[1 + i])) units.push_back(payload[1 + i]);
  set_formation_offsets(units);
  return true;
}
