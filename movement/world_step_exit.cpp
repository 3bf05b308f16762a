// The look-out of the player's units, the team flags of a flag game, the
// exit count and the end of the level.
#include "combat/spotting.h"
#include "combat/unit_update_state.h"
#include "frontend/score_counters.h"
#include "missions/demolition.h"
#include "missions/tutorial_state.h"
#include "movement/unit_actions.h"
#include "movement/world_step_internal.h"
#include "movement/world_update.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "app/floating_windows.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/message_window.h"
#include "ui/string_notice.h"
#include "ui/mission_end.h"
#include "view/view_state.h"
#include "world/begin_play.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace world_step {

bool in_exit_zone(const unit_record& u, int slot) {
  if (slot < 0 || slot > 3) return false;
  const std::size_t i = std::size_t(slot);
  const int x0 = exit_zone.x0[i], y0 = exit_zone.y0[i], x1 = exit_zone.x1[i], y1 = exit_zone.y1[i];
  // A level without a start marker has -1 bounds: nobody is ever inside.
  if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0 || u.x < 0 || u.y < 0) return false;
  const int col = u.x / 25, row = u.y / 25;
  return col >= x0 && col <= x1 && row >= y0 && row <= y1;
}

namespace {

const unit_record& slot_unit(int s) { return unit_table[std::size_t(s)]; }

// Whether u counts as having reached the exit on a campaign level.
bool counts_at_exit(const unit_record& u) {
  const bool zone = in_exit_zone(u, 0);
  switch (level_number) {
    case 0:
    case 12:
    case 27:
    case 32:
    case 33: return zone;
    case 1: return level_counter_3 < 3 && zone;
    case 2:
    case 3: return slot_unit(1).task != 53 && zone;
    case 4: return slot_unit(5).inside_state == 2 && demolition_countdown < 200 && zone;
    case 7:
      // The cannon of slot 96 is no longer served.
      if (slot_unit(96).action == ACTION_SERVE_CANNON) return false;
      level_event_code = 0;
      return zone;
    case 8:
      if (mission_countdown >= 3000) return false;
      level_event_code = 0;
      return zone;
    case 9: return demolition_countdown < 200 && zone;
    case 18: return slot_unit(85).status != 0 && zone;
    case 22:
    case 24: return demolition_countdown != 201 && zone;
    case 23: return level_counter_3 < 22 && zone;
    case 29:
    case 35: return level_counter_3 < 20 && zone;
    case 30: return level_counter_3 < 10 && zone;
    case 31:
    case 36: return false;
    default: return level_counter_3 != level_counter_4 && level_event_code == 0 && zone;
  }
}

// A unit of another player's team brings that team's flag into the local
// exit zone: a point, the flag home, and the game won when the own flag is
// at home.
void bring_flag_home(int unit, unit_record& u) {
  const int slot = own_player_slot();
  if (!in_exit_zone(u, slot)) return;
  const int flag = u.status_icon;
  if (flag < 62 || flag > 65 || flag - 62 == slot) return;
  const int team = flag - 62;
  if (u.owner >= 0 && u.owner <= 3) {
    std::uint8_t& points = score_counters[std::size_t(u.owner)][7];
    points = std::uint8_t(points + 1);
  }
  u.status_icon = 0;
  if (drop_item_near(flag, flag_home_cells[std::size_t(team)], unit, 0) == 0 || !network_game()) return;
  const std::int32_t home = flag_home_cells[std::size_t(slot)];
  if (cell_in_map(home) && item_plane[home] == 62 + slot) {
    send_game_message(145, DEST_SELF, nullptr, 0);
    send_game_message(146, DEST_OTHERS, nullptr, 0);
  }
}

bool companion_kind(const unit_record& u, std::uint8_t sprite, std::uint8_t task) {
  return u.sprite_code == sprite && u.task == task;
}

// The look-out of a present unit, and its part in the exit count.
void look_out(int unit, unit_record& u, int& inside) {
  if (silent_world_update != 2) scan_for_enemies(unit);
  if (!(u.side == 0 || (u.side == 3 && level_number == 17 && !network_game()))) return;
  if (u.side == 0 && window_exists(1) && u.action != u.sent_action) {
    if (!network_game()) u.sent_action = u.action;
    draw_member_activity(unit);
  }
  if (points_only_mode != 0) {
    bring_flag_home(unit, u);
    return;
  }
  if (!(unit_alert_flag != 0 || base_mode != 0) || network_game() || underground != 0) return;
  if (u.action == ACTION_ATTACK || u.action == ACTION_APPROACH || (level_number == 30 && u.action == ACTION_WALK))
    return;
  const bool counts = base_mode == 0 ? counts_at_exit(u) : (base_party_placed != 0 && in_exit_zone(u, 0));
  if (counts) ++inside;
}

// A person brought into its building by a watcher is delivered.
void deliver(unit_record& u) {
  u.inside_state = 2;
  u.status = 1;
  arm_level_demolition();
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    unit_record& e = unit_table[std::size_t(s)];
    if (e.status != 0 || e.side != 1) continue;
    e.companion_state = 0;
    if (e.task == 4) e.task = 3;
  }
}

}  // namespace

int look_out_and_count_exits() {
  int inside = 0;
  const int units = clamp_slots(unit_count);
  for (int s = 0; s < units; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 1 || u.status == 1 || u.is_object != 0) continue;
    if (u.hidden != 0) {
      u.draw_state = 0;
      continue;
    }
    if (u.status == 2 || u.status == 3) {
      if (u.stepped != 0 && silent_world_update != 2) scan_for_enemies(s);
      continue;
    }
    if (u.side == 2) {
      if (silent_world_update == 2) continue;
      if (companion_kind(u, 22, 11)) reveal_radius_10(s);
      else if (companion_kind(u, 23, 16) || companion_kind(u, 19, 12) || companion_kind(u, 38, 102))
        scan_for_enemies(s);
      else if (companion_kind(u, 19, 2)) wild_bear_watch(s);
      continue;
    }
    u.stepped = walking_now(u);
    if (u.inside_state == 0) {
      if (u.draw_state == 3) u.draw_state = 0;
      else if (u.draw_state == 2) u.draw_state = 1;
    } else if (base_mode == 0 && underground == 0 && building_of(u) != 0) {
      const bool watched = watched_inside(s);
      decide_sight_in_building(u, watched);
      if (watched && u.inside_state == 4 && u.cell == u.target_cell) deliver(u);
      continue;
    } else if (base_mode != 0) {
      u.status = 1;  // the unit leaves the home-fort map
    }
    look_out(s, u, inside);
  }
  return inside;
}

namespace {

bool some_own_person_carries(int kind) {
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side != 0 || u.status != 0) continue;
    for (const std::int16_t item : u.inventory)
      if (item == kind) return true;
  }
  return false;
}

bool some_person_taken_over() {
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s)
    if (slot_unit(s).status == 0 && slot_unit(s).ai_mode == 1) return true;
  return false;
}

// Level 27 does not end while the message (item 8) is missing; it says so
// once, while its notice is not the current message.
void ask_for_the_message() {
  if (current_message_kind == 10) return;
  show_string_notice(21260, 21261);
}

void end_campaign_level() {
  switch (level_number) {
    case 0:
      if (tutorial_step == 20) end_mission(0);
      return;
    case 3: end_mission(slot_unit(1).status == 0 ? 0 : 1); return;
    case 8: end_mission(slot_unit(7).task == 53 || slot_unit(7).status != 0 ? 1 : 0); return;
    case 11:
      if (mission_countdown == -1) end_mission(0);
      return;
    case 27:
      if (some_own_person_carries(8)) end_mission(0);
      else ask_for_the_message();
      return;
    case 33: {
      const unit_record &a = slot_unit(8), &b = slot_unit(9);
      end_mission(a.status == 0 && b.status == 0 && a.is_object == 0 && b.is_object == 0 ? 0 : 1);
      return;
    }
    case 15:
    case 16:
    case 25: end_mission(some_person_taken_over() ? 0 : 9); return;
    default: end_mission(0); return;
  }
}

// The party stood at the fort's exit and the fort's state could not be
// written: no new try while it stays there.
bool fort_leave_refused = false;

// A person the party must bring to the exit: an own person present, not in
// a building, who is none of those waiting, joining, sent or held.
bool must_reach_exit(const unit_record& u) {
  if (u.side != 0 || u.status != 0 || u.is_object != 0 || u.inside_state != 0) return false;
  return u.task != 52 && u.task != 53 && u.task != 56 && u.task != 57 && u.task != 58;
}

// Level 17's first row south of the creek, whose bridge the French cross
// to charge the outpost.
constexpr int level17_first_row_this_side = 14;

// The outpost's orders are to beat off the French charge, not one man of
// it: the level is not over while a Frenchman stands on the outpost's side
// of the creek, whoever beat the others and wherever the party stands.
bool level17_charge_beaten() {
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 1 && u.status == 0 && u.is_object == 0 && u.y / 25 >= level17_first_row_this_side) return false;
  }
  return true;
}

// Level 17 counts the allies in its flag's ground with the party, so that
// they may stand for members still out; the party home to the last living
// member ends it too, whoever of the allies lives (else the level could
// neither be won nor lost once they had all fallen).
bool level17_home(int must_return, int inside) {
  if (!level17_charge_beaten()) return false;
  if (must_return < inside) return true;
  int home = 0;
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (!must_reach_exit(u) || u.hidden != 0 || u.action == ACTION_ATTACK || u.action == ACTION_APPROACH) continue;
    home += counts_at_exit(u) ? 1 : 0;
  }
  return home == must_return;
}

bool event_allows_end() {
  switch (level_number) {
    case 0:
    case 4:
    case 9:
    case 22:
    case 24:
    case 33: return true;
    default: return level_event_code == 0;
  }
}

}  // namespace

bool test_level_end(int inside) {
  if (inside != 0) {
    // The persons that must reach the exit, recounted.
    int present = 0;
    const int people = clamp_slots(people_count);
    for (int s = 0; s < people; ++s) present += must_reach_exit(unit_table[std::size_t(s)]) ? 1 : 0;
    level_counter_1 = std::uint8_t(present);
  }
  const int must_return = level_counter_1;
  if (base_mode != 0) {
    // A fort that could not be written keeps the party in it with one
    // message: it tries again once it has left the exit and come back.
    const bool at_exit = must_return == inside && inside != 0;
    if (!at_exit) fort_leave_refused = false;
    if (!at_exit || fort_leave_refused || screen_mode != GAME_SCREEN) return false;
    fort_leave_refused = !leave_home_fort();
    return !fort_leave_refused;
  }
  if (inside == 0 || network_game() || mission_end_code != 0 || !event_allows_end()) return false;
  const bool home = level_number == 17 ? level17_home(must_return, inside) : must_return == inside;
  if (home) end_campaign_level();
  return false;
}

}  // namespace world_step

void forget_refused_fort_leave() { world_step::fort_leave_refused = false; }
