/*
 * Runs the units that wait on the map for the player: captives, messengers and joiners. Each task
 * function looks through the people in slot order for one within 25 of the waiting unit, and the
 * first that fits changes its task, side or leader, which ends the waiting. Joiners then split
 * three ways, into party member, traitor or plain follower, before the level's own events run.
 * Message boxes depend on shared globals naming the unit, so name_the_joined comes before the box
 * that shows it.
 */
#include "combat/scripted_roles.h"

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "combat/ai_units.h"
#include "combat/sight_scan.h"
#include "combat/carried_items.h"
#include "combat/level_counters.h"
#include "combat/spotting.h"
#include "missions/mission_clock.h"
#include "missions/scripted_speech.h"
#include "movement/path_requests.h"
#include "net/network.h"
#include "sound/speech_lines.h"
#include "ui/group_panel.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/caves.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/settings.h"

using namespace ai;

// One flag for all captives: the request for a rope is spoken once, and nothing here clears it
// again.
std::uint8_t captive_rope_asked = 0;

namespace {

constexpr int rope = 14, matches = 23;
constexpr int group_panel = 1;
constexpr int joined = 99;

bool single_play() { return network_mode == 0; }

// Units on these two tasks do not count as company for a messenger or joiner, so two waiting units
// cannot set each other off.
bool scripted_partner_task(const unit_record& u) { return u.task == 52 || u.task == 53; }

// The group panel lists the members again when it is opened anew.
void refresh_group_panel() {
  if (!window_exists(group_panel)) return;
  // An open panel is closed and built again to pick up the new member; a closed one stays closed.
  close_floating_window(group_panel, 0);
  open_group_panel();
  draw_group_panel_frames();
}

void name_the_joined(int slot) {
  prompt_subject = std::uint8_t(slot);
  joined_unit = std::uint8_t(slot);
}

// Returns the slot plus one, so 0 can mean nobody while slot 0 is still reported. Cells are
// scanned row by row from the upper left, and the first fit wins.
int find_adjacent(int slot, bool own_side) {
  if (slot < 0 || slot >= unit_slots) return 0;
  int cx = 0, cy = 0;
  if (!cell_xy(unit(slot), &cx, &cy)) return 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      std::int32_t cell = 0;
      if ((dx == 0 && dy == 0) || !map_cell_at(cx + dx, cy + dy, &cell)) continue;
      const int n = unit_on_cell(cell);
      if (n < 0 || n == slot) continue;
      const unit_record& o = unit(n);
      // Units that are walking, indoors or on task 53 are passed over even when their side fits.
      if (o.moving != 0 || o.inside_state != 0 || o.task == 53) continue;
      const bool fits = own_side ? (o.ai_mode == 0 && (o.side == own || o.side == allied)) : o.side == enemy;
      if (fits) return n + 1;
    }
  return 0;
}

// A messenger or joiner is shown while its partner, the first present
// unit of its building (not an enemy, not scripted), is there; a joiner's
// partner must be a target too, and one the player does not see hides it.
// Without a partner a messenger is hidden and a joiner left as it is.
void show_by_partner(int slot, unit_record& u, bool joiner) {
  const int region = region_of(u);
  const int people = people_in_use();
  // Region 0 never enters the loop, which leaves a messenger hidden and a joiner unchanged.
  for (int j = 0; j < people && region != 0; ++j) {
    const unit_record& p = unit(j);
    if (j == slot || p.status != 0 || p.side == enemy || scripted_partner_task(p) || region_of(p) != region) continue;
    if (joiner && p.is_object != 0) continue;
    u.draw_state = 1;
    // Sight is tested only for partners from first_npc_slot on; a partner in a lower slot shows
    // the joiner without it.
    if (joiner && j >= first_npc_slot && cell_in_map(p.cell) && sight_owner_plane[p.cell] == 0) u.draw_state = 0;
    return;
  }
  if (!joiner) u.draw_state = 0;
}

// The events of the levels when their joiner joins.
void joiner_level_events(int slot) {
  if (!single_play()) return;
  if (level_number == 8 && slot == 7) {
    const int people = people_in_use();
    // Every present enemy has its hold timer set to 0, so none keeps waiting out its delay.
    for (int s = 0; s < people; ++s)
      if (unit(s).status == 0 && unit(s).side == enemy) unit(s).companion_state = 0;
    mission_countdown = 1000;
  } else if (level_number == 10) {
    mission_countdown = mission_time_limit = 100;
  } else if (level_number == 14) {
    mission_countdown = 100;
  } else if (level_number == 31) {
    mission_countdown = mission_time_limit = 4000;
  }
}

void join_party(int slot, unit_record& u) {
  count_up(level_counter_2);
  refresh_group_panel();
  redraw_skill_bar(1);
  // Slot 1 on level 11 is counted and speaks its line, but is not entered in the party and gets no
  // box.
  if (!(slot == 1 && level_number == 11)) {
    add_to_party(u.roster_id);
    u.strength_training = u.shooting_training = 0;
    intelligence_bonus[std::size_t(slot)] = 0;
    name_the_joined(slot);
    show_message_box(21);
  }
  play_unit_line(u.roster_id, "a", 0, slot);
  if (single_play() && level_number == 22) u.inventory[1] = matches;
}

void turn_traitor(int slot, unit_record& u) {
  // The goal is handed over in a global, so it must be set before the planner is called.
  path_target_cell = u.target_cell;
  plan_follower_path(slot);
  u.wait_counter = 100;
  // The box stands in for the voice: it is skipped only when the wave call gives nonzero and
  // subtitles are off.
  if (play_wave_once(".\\waves\\Traitor.WAV") != 0 && subtitles_on == 0) return;
  name_the_joined(slot);
  show_message_box(21);
}

}  // namespace

int find_adjacent_own_unit(int slot) { return find_adjacent(slot, true); }
int find_adjacent_enemy_unit(int slot) { return find_adjacent(slot, false); }

int run_captive_task(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  bool came_near = false;
  const int people = people_in_use();
  for (int j = 0; j < people; ++j) {
    const unit_record& r = unit(j);
    if (j == slot || r.status != 0 || r.side != own || !within(r, u, 25)) continue;
    // Remembered without ending the search, because a later unit in the list may carry the rope.
    // Only if nobody does is the request spoken.
    came_near = true;
    if (!has_item(j, rope, 0)) continue;
    count_up(level_counter_2);
    u.task = 1;
    u.leader_slot = std::uint8_t(j);
    u.selected = 1;
    u.ambush_wait = 0;
    u.is_object = 0;
    name_the_joined(slot);
    // A captive of another side still follows the rope bearer but is not added to the party.
    if (u.side == own) {
      show_message_box(21);
      refresh_group_panel();
      add_to_party(u.roster_id);
    }
    return 1;
  }
  if (came_near && captive_rope_asked == 0) {
    speak_line(21010, 20573);
    captive_rope_asked = 1;
  }
  return 0;
}

int run_messenger_task(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  show_by_partner(slot, u, false);
  if (base_mode == 0) {
    const int people = people_in_use();
    for (int j = 0; j < people; ++j) {
      const unit_record& r = unit(j);
      if (j == slot || r.status != 0 || r.side != own || scripted_partner_task(r) || !within(r, u, 25)) continue;
      // Planning a path to the cell it already stands on replaces the walk under way.
      path_target_cell = u.cell;  // stops
      plan_unit_path(slot);
      u.task = 1;
      u.side = allied;
      u.is_object = 0;
      show_message_box(19);
      return 1;
    }
    return 0;
  }
  const int member = first_party_member();
  // In base mode only the first party member can meet the messenger; others standing near have no
  // effect.
  if (member < 0 || !within(unit(member), u, 25)) return 0;
  path_target_cell = local_side() == 0 ? 25265 : 21077;  // its side's base cell
  plan_unit_path(slot);
  u.task = 1;
  play_base_message();
  u.side = allied;
  u.is_object = 0;
  return 0;
}

int run_joiner_task(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  const int people = people_in_use();
  int members = 0;
  if (!single_play())
    for (int j = 0; j < people; ++j) {
      const unit_record& m = unit(j);
      if (j != slot && m.status == 0 && m.side == own && !scripted_partner_task(m)) ++members;
    }
  show_by_partner(slot, u, true);
  for (int j = 0; j < people; ++j) {
    // Anyone who is not an enemy may fetch a joiner, allied units included, whereas a captive
    // answers only to the player's own side.
    const unit_record& m = unit(j);
    if (j == slot || m.status != 0 || m.side == enemy || scripted_partner_task(m) || !within(m, u, 25)) continue;
    if (single_play() && level_number == 6 && u.inside_state != 0) continue;
    if (!single_play()) {
      // The joiner itself is not counted, so seven others still leave room and the eighth closes
      // the group.
      if (members >= 8) {
        show_line_text(21012, 21013);
        return 0;
      }
      u.side = allied;
    }
    u.task = joined;
    if (u.inside_state == 0) {
      u.selected = 1;
      selected_unit = no_unit;
      redraw_skill_bar(1);
    }
    u.draw_state = 1;
    u.is_object = 0;
    // The side has to change before the next test, which lets only units of the player's own side
    // into the party.
    if (single_play() && (level_number == 10 || level_number == 11) && slot == 1 && hero_roster_id != 23) u.side = own;
    if (u.side == own && u.inside_state == 0) join_party(slot, u);
    else if (single_play() && u.inside_state == 4) turn_traitor(slot, u);
    else u.leader_slot = std::uint8_t(j);
    // Runs after all three outcomes, so a traitor or a follower sets off the level's events too.
    joiner_level_events(slot);
    return 1;
  }
  return 0;
}
