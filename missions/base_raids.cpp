/*
 * Turns an event number into raiders on the map and sets them walking. start_base_raid first tries
 * to send a raider already present to the office door; otherwise it settles the event, checks it
 * against raid_events and has run_event place the members one by one with gear, task and goal.
 * Raiders and animals take over unit_table slots whose status is not 0, so the number of such
 * slots limits a raid. Walk targets and the line-up direction pass through globals, which makes
 * the order of calls matter. Separate entry points scatter the party and send a messenger to unit
 * 0.
 */
#include "missions/base_raids.h"

#include <algorithm>
#include <array>

#include "app/call_log.h"
#include "app/folders.h"
#include "combat/trap_skill.h"
#include "missions/fort_walks.h"
#include "missions/mission_clock.h"
#include "missions/raid_cells.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "sound/speech_lines.h"
#include "ui/group_panel_members.h"
#include "ui/item_orders.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

// Raised by scatter_party; nothing in these functions lowers it again.
std::uint8_t fort_lost = 0;

namespace {

// Where a group comes in. run_event picks one entry cell before placing anyone, except that fixed
// asks again for each member and hiding searches a cell for each member.
enum class entry_kind : std::uint8_t { edge, fixed, lane, hiding, single_edge };
// Where each member walks once placed. With none, run_event plans no walk and the member's task
// alone is left to direct it.
enum class goal_kind : std::uint8_t { ring, exit, other_edge, lane_end, none, first_ring };

struct raid_event {
  // Free slots that must exist before the event may start; raid_event_possible compares it with
  // the enemy or the animal count.
  std::uint8_t needs;
  bool animal_slots;  // the need counts free animal slots
  std::uint8_t members;
  entry_kind entry;
  goal_kind goal;
};

// Indexed by event number, which the switches in member_class and run_event also use, so rows
// cannot be moved or inserted without changing those. Events 2, 18, 24 and 25 branch off to their
// own functions and never use their entry and goal columns.
constexpr std::array<raid_event, 34> raid_events{{
    {5, false, 5, entry_kind::edge, goal_kind::ring},               // 0
    {5, false, 5, entry_kind::edge, goal_kind::ring},               // 1
    {2, true, 0, entry_kind::edge, goal_kind::none},                // 2 the animals of side 23
    {3, false, 3, entry_kind::hiding, goal_kind::none},             // 3 ambushers
    {1, false, 1, entry_kind::fixed, goal_kind::exit},              // 4
    {1, false, 1, entry_kind::fixed, goal_kind::exit},              // 5
    {9, false, 9, entry_kind::edge, goal_kind::other_edge},         // 6 column
    {1, false, 1, entry_kind::fixed, goal_kind::exit},              // 7
    {1, false, 1, entry_kind::fixed, goal_kind::exit},              // 8
    {6, false, 6, entry_kind::edge, goal_kind::ring},               // 9
    {10, false, 10, entry_kind::edge, goal_kind::ring},             // 10
    {10, false, 10, entry_kind::edge, goal_kind::ring},             // 11
    {5, false, 5, entry_kind::lane, goal_kind::lane_end},           // 12
    {7, false, 7, entry_kind::lane, goal_kind::lane_end},           // 13
    {18, false, 18, entry_kind::edge, goal_kind::other_edge},       // 14 column
    {17, false, 17, entry_kind::edge, goal_kind::ring},             // 15
    {2, false, 2, entry_kind::fixed, goal_kind::exit},              // 16
    {3, false, 3, entry_kind::fixed, goal_kind::exit},              // 17
    {5, true, 5, entry_kind::edge, goal_kind::none},                // 18 rats
    {1, false, 1, entry_kind::edge, goal_kind::none},               // 19 trapper
    {1, false, 1, entry_kind::single_edge, goal_kind::first_ring},  // 20 stalker
    {15, true, 15, entry_kind::edge, goal_kind::ring},              // 21
    {5, true, 5, entry_kind::edge, goal_kind::ring},                // 22
    {20, false, 20, entry_kind::edge, goal_kind::ring},             // 23
    {10, false, 10, entry_kind::edge, goal_kind::none},             // 24 wolves
    {7, false, 7, entry_kind::edge, goal_kind::none},               // 25 bears
    {10, false, 10, entry_kind::edge, goal_kind::ring},             // 26
    {24, false, 24, entry_kind::edge, goal_kind::other_edge},       // 27 column
    {40, false, 40, entry_kind::edge, goal_kind::ring},             // 28
    {5, false, 5, entry_kind::fixed, goal_kind::exit},              // 29
    {5, false, 5, entry_kind::fixed, goal_kind::exit},              // 30
    {3, false, 3, entry_kind::edge, goal_kind::none},               // 31 trappers
    {1, false, 1, entry_kind::single_edge, goal_kind::first_ring},  // 32 stalker of the hero
    {3, false, 3, entry_kind::edge, goal_kind::none},               // 33
}};

bool raid_british() { return local_side() == 0; }
// The n that raid_class expects: 1 when local_side() is 0, otherwise 0.
int nationality() { return raid_british() ? 1 : 0; }
// Clamped to the table size, so loops up to this count stay inside unit_table.
int people_in_use() { return std::clamp(people_count, 0, unit_slots); }
int units_in_use() { return std::clamp(unit_count, 0, unit_slots); }

int pick(int a, int b) { return random_below(2) == 0 ? a : b; }

// The class of member k of an event.
int member_class(int event, int k) {
  const int n = nationality();
  const bool b = raid_british();
  // raid_class may draw at random, so members of the same type can still differ in class.
  auto type = [n](int t) { return raid_class(t, n); };
  switch (event) {
    case 0: return b ? 1 : 8;
    case 1:
    case 5:
    case 7:
    case 16:
    case 29: return b ? 2 : type(2);
    case 3: return b ? pick(1, 10) : pick(8, 9);
    case 4:
    case 8:
    case 10:
    case 13:
    case 17:
    case 30: return type(4);
    // Columns are made up by position: here members 0 to 4 are type 0, 5 and 6 type 4, and 7 and 8
    // type 1. Events 14 and 27 split the same way with larger shares.
    case 6: return type(k <= 4 ? 0 : k <= 6 ? 4 : 1);
    case 9:
    case 12:
    case 21:
    case 23: return type(0);
    case 11: return type(5);
    case 14: return type(k <= 9 ? 0 : k <= 12 ? 4 : 1);
    case 15: return type(k <= 11 ? 0 : 5);
    case 19:
    case 31: return b ? type(3) : type(2);
    case 20:
    case 32: return type(3);
    case 22: return type(1);
    case 26: return type(7);
    case 27: return type(k <= 11 ? 0 : k <= 18 ? 4 : 1);
    case 28: return type(k <= 29 ? 0 : 5);
    case 33: return 6;
    // Reached by none of the events that place raiders; those without a case here create animals
    // or only wake them.
    default: return 0;
  }
}

void walk_to(int unit, std::int32_t cell) {
  // plan_unit_path is given only the unit, so the target has to be in path_target_cell before the
  // call.
  path_target_cell = cell;
  plan_unit_path(unit);
}

void carry_explosives(unit_record& u) {
  u.weapon_kind = 8;
  for (int i = 0; i < 3; ++i) u.inventory[std::size_t(i)] = 24;
}

// The party slot a stalker follows: a listed member, the hero when none is.
std::uint8_t stalker_quarry(int event) {
  // Event 32 follows slot 0 whatever the party flags say.
  if (event == 32) return 0;
  bool any = false;
  for (const std::uint8_t f : party_slot_flags) any = any || f != 0;
  // Without this exit the loop below would never end when no flag is set. It redraws until it hits
  // a flagged slot, which gives each flagged slot among the eight the same chance.
  if (!any) return 0;
  for (;;) {
    const int r = random_below(8);
    if (party_slot_flags[std::size_t(r)] != 0) return std::uint8_t(r);
  }
}

// A human raider of member k on `cell`; false when no slot is free or the
// cell is off the map (the event stops there).
int place_raider(int event, int k, std::int32_t cell, int slot) {
  if (slot < 0 || cell < 0) return -1;
  // A cell number is row times map_width plus column: on a map 100 wide, cell 345 is x 45, y 3.
  place_unit(slot, cell % map_width, cell / map_width, 8);
  update_unit_cells(slot);
  unit_record& u = unit_table[std::size_t(slot)];
  u.side = 1;
  u.is_object = 0;
  // The event's own changes to weapon, inventory, skills and task are made after this call, in
  // run_event.
  init_character(slot, member_class(event, k), nationality());
  return slot;
}

void run_purse(unit_record& u, int& purse) {
  // Each member takes 4 to 6 until the purse runs out, and the last taker gets what is left. A
  // purse of 10 may go 6, then 4, then 0 for the rest; at the slowest it goes 4, 4, 2.
  const int r = random_below(3) + 4;
  const int take = purse >= r ? r : purse;
  u.gold = std::uint8_t(take);
  purse -= take;
}

void start_animal_event(int event) {
  // The animals of side 23 among the animal slots set off (nothing spawns).
  int woken = 0;
  // Animal slots begin where the people end. At most two animals are woken, the first found in
  // slot order.
  for (int s = std::max(0, people_count); s < units_in_use() && woken < 2; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 23) continue;
    u.action = 2;
    u.task = 17;
    ++woken;
  }
  (void)event;
}

void start_rats() {
  const std::int32_t home = wild_animal_spawn_cell();
  for (int k = 0; k < 5; ++k) {
    const int slot = free_animal_slot();
    const std::int32_t c = lineup_cell(home, k);
    // Running out of slots or cells ends the group here; the rats already placed stay.
    if (slot < 0 || c < 0) return;
    create_creature(slot, 34, c % map_width, c / map_width);
    update_unit_cells(slot);
    unit_table[std::size_t(slot)].task = 18;
  }
  end_wild_animal_group();
}

void start_wild_pack(int event) {
  std::int32_t entry = random_animal_entry();
  const int code = event == 24 ? 38 : 19;
  for (int k = 0; k < raid_events[std::size_t(event)].members; ++k) {
    const int slot = free_animal_slot();
    const std::int32_t c = lineup_cell(entry, k);
    if (slot < 0 || c < 0) return;
    create_creature(slot, code, c % map_width, c / map_width);
    update_unit_cells(slot);
    // The den found from the current entry becomes the entry for the next member as well, so only
    // the first animal lines up from the randomly drawn cell. The walk goal uses the same place k
    // in the line at the den.
    entry = animal_den_cell(entry);
    const std::int32_t goal = lineup_cell(entry, k);
    if (goal >= 0) walk_to(slot, goal);
  }
}

void run_event(int event) {
  const raid_event& e = raid_events[std::size_t(event)];
  if (event == 2) return start_animal_event(event);
  if (event == 18) return start_rats();
  if (event == 24 || event == 25) return start_wild_pack(event);
  // Stays -1 for hiding events, which find a cell for each member inside the loop.
  std::int32_t entry = -1;
  switch (e.entry) {
    case entry_kind::edge: entry = random_raid_edge_cell(e.members, -1); break;
    case entry_kind::single_edge: entry = random_raid_edge_cell(1, -1); break;
    case entry_kind::fixed: entry = raid_entry_cell(); break;
    case entry_kind::lane: entry = random_lane_end(); break;
    case entry_kind::hiding: break;
  }
  // The group lines up from its entry whatever the goal choosers set.
  const std::uint8_t axis = raid_lineup_axis;
  // Only the three columns carry gold, and the purse is shared by the whole group rather than
  // given to each member.
  int purse = event == 6 ? 10 : event == 14 ? 30 : event == 27 ? 70 : 0;
  for (int k = 0; k < e.members; ++k) {
    const int slot = free_enemy_slot();
    // Running out of slots midway stops the event but keeps the members already placed.
    // start_base_raid still reports true then.
    if (slot < 0) return;
    std::int32_t cell = -1;
    if (e.entry == entry_kind::hiding) {
      // The search starts from a random cell (the slot's old position
      // moves there too, as the search reads it).
      unit_record& r = unit_table[std::size_t(slot)];
      r.cell = plane_cell_capacity > 0 ? random_below(plane_cell_capacity) : 0;
      if (map_width > 0) {
        // Unit positions count 25 to a cell: cell 345 on a map 100 wide gives x 1125 and y 75.
        r.x = (r.cell % map_width) * 25;
        r.y = (r.cell / map_width) * 25;
      }
      cell = find_nearest_hiding_cell(slot);
      // Cell 0 counts as nothing found, and one failed search ends the event for the remaining
      // members too.
      if (cell <= 0 || !cell_in_map(cell)) return;
    } else {
      // Asked for again for every member, so the exit goal below is worked out from the same entry
      // this member came in by.
      if (e.entry == entry_kind::fixed) entry = raid_entry_cell();
      // Put back for every member, because choosing the previous member's goal may have changed it
      // and lineup_cell would then spread the group the wrong way.
      raid_lineup_axis = axis;
      cell = lineup_cell(entry, k);
    }
    if (place_raider(event, k, cell, slot) < 0) return;
    unit_record& u = unit_table[std::size_t(slot)];
    switch (event) {
      case 3:
        u.skill_state[13] = 1;
        u.skill_active[13] = 1;
        break;
      case 4:
      case 5: u.task = 0; break;
      case 7:
      case 8:
      case 16:
      case 17:
      case 29:
      case 30: u.task = 5; break;
      case 6:
      case 14:
      case 27: run_purse(u, purse); break;
      case 9:
        // Only the first of the six carries explosives; event 21 gives them to the first five and
        // event 22 to everyone.
        if (k == 0) carry_explosives(u);
        break;
      case 21:
        if (k <= 4) carry_explosives(u);
        break;
      case 22: carry_explosives(u); break;
      case 10: u.skill_state[14] = 1; break;
      case 19: {
        u.task = 6;
        // Fills 1 to 8 inventory places from the front.
        const int r = random_below(8) + 1;
        for (int i = 0; i < r; ++i) u.inventory[std::size_t(i)] = 6;
        break;
      }
      case 31: {
        u.task = 7;
        u.inventory[0] = 13;
        u.inventory[1] = 14;
        const int r = random_below(6) + 1;
        // Places 0 and 1 are already taken, so a draw of 6 fills places 2 to 7 and ends at the
        // same last place as the longest fill in event 19.
        for (int i = 2; i <= 1 + r; ++i) u.inventory[std::size_t(i)] = 6;
        break;
      }
      case 20:
      case 32:
        u.task = 8;
        unit_side_records[std::size_t(slot)].raid_quarry = stalker_quarry(event);
        break;
      case 33: u.task = 9; break;
      default: break;
    }
    std::int32_t goal = -1;
    switch (e.goal) {
      // Members count from 1 here, so each asks for a different number on the ring, while
      // first_ring always asks for 1.
      case goal_kind::ring: goal = raid_target_cell(k + 1); break;
      case goal_kind::first_ring: goal = raid_target_cell(1); break;
      case goal_kind::exit: goal = raid_crossing_exit(entry); break;
      // Drawn afresh for each member; passing the entry instead of -1 tells the chooser where the
      // group came in.
      case goal_kind::other_edge: goal = random_raid_edge_cell(e.members, entry); break;
      case goal_kind::lane_end: goal = opposite_lane_end(entry); break;
      case goal_kind::none: break;
    }
    // A raider without a goal cell keeps its place and task, and the event goes on with the next
    // member.
    if (goal >= 0) {
      walk_to(slot, goal);
      path_forced = 0;
    }
  }
}

}  // namespace

// Level number within the side's own run of levels: 33 becomes 15 for the side whose levels start
// at 19.
int side_level() { return raid_british() ? level_number : level_number - 18; }

// Free means a side 1 unit whose status is not 0, and the lowest such slot wins. Slots of other
// sides are never taken, so raids reuse earlier enemies and do not add to their number.
int free_enemy_slot() {
  for (int s = 0; s < people_in_use(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 1 && u.status != 0) return s;
  }
  return -1;
}

int count_free_enemy_slots() {
  int n = 0;
  for (int s = 0; s < people_in_use(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 1 && u.status != 0) ++n;
  }
  return n;
}

// Looks only from people_count upward and only at side 2, so the side 23 animals that event 2
// wakes are never handed out for reuse.
int free_animal_slot() {
  for (int s = std::max(0, people_count); s < units_in_use(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 2 && u.status != 0) return s;
  }
  return -1;
}

int count_free_animal_slots() {
  int n = 0;
  for (int s = std::max(0, people_count); s < units_in_use(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 2 && u.status != 0) ++n;
  }
  return n;
}

// Turns a troop type into a character class for nationality n. Type 0 draws from the same three
// classes for both values of n; types 1, 2, 4, 5 and 6 depend on n.
int raid_class(int type, int n) {
  switch (type) {
    case 0: {
      constexpr int soldiers[3] = {0, 5, 6};
      return soldiers[random_below(3)];
    }
    case 1: return n == 0 ? 1 : pick(2, 8);
    case 2: {
      constexpr int rangers[3] = {2, 10, 11};
      return n == 0 ? rangers[random_below(3)] : 1;
    }
    case 3: return 3;
    case 4:
    case 6: return n == 0 ? 8 : 1;
    case 5: {
      constexpr int chiefs[3] = {9, 10, 11};
      return n == 0 ? 9 : chiefs[random_below(3)];
    }
    // Other types are class numbers already, such as the 7 of event 26.
    default: return type;
  }
}

bool raid_event_possible(int event) {
  if (event < 0 || event > 33) return false;
  const raid_event& e = raid_events[std::size_t(event)];
  return (e.animal_slots ? count_free_animal_slots() : count_free_enemy_slots()) >= e.needs;
}

bool send_raider_to_orders_house() {
  // Goes ahead only while few enemy slots are free: with 5 free a raider is sent, with 6 it is
  // left to an ordinary raid.
  if (count_free_enemy_slots() > 5) return false;
  const std::int32_t door = office_door_cell();
  if (door < 0) return false;
  const int raider = nearest_unit_of_kind(door, 1);
  if (raider < 0 || raider >= unit_slots) return false;
  walk_to(raider, door);
  unit_table[std::size_t(raider)].task = 11;
  return true;
}

bool start_base_raid(int event) {
  note_call("start_base_raid", event);
  if (event < -1 || event > 33) return false;
  const int lv = side_level();
  // Tried before the event is looked at, so from side level 2 on it can take the place of a raid
  // that was asked for by number.
  if (lv >= 2 && send_raider_to_orders_house()) return true;
  if (event == -1) {
    // Blocks only randomly drawn raids; an event given by number still runs in this mode.
    if (developer_mode == 3) return false;
    // Later levels draw from a longer part of the table: events 0 to 8 up to level 5, 0 to 20 up
    // to level 10, then all 34.
    event = random_below(lv <= 5 ? 9 : lv <= 10 ? 21 : 34);
  }
  // Both are level 15 of their side. The event asked for or drawn is replaced, and event 28 needs
  // 40 free enemy slots to start.
  if (level_number == 15 || level_number == 33) event = 28;
  // An event that does not fit is not drawn again; the call just reports false.
  if (!raid_event_possible(event)) return false;
  run_event(event);
  return true;
}

void scatter_party(int unit) {
  fort_lost = 1;
  mission_countdown = mission_time_limit = 100;
  // Done before the loop, which skips units whose status is not 0, so this unit does not run off
  // with the others.
  if (unit >= 0 && unit < unit_slots) unit_table[std::size_t(unit)].status = 1;
  for (int s = 0; s < people_in_use(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    // Everyone in the people slots with status 0 flees except side 1, so allies scatter along with
    // the party.
    if (u.status != 0 || u.side == 1) continue;
    u.action = 9;
    u.is_object = 1;
    u.selected = 0;
    u.task = 0;
    int x = map_width > 0 ? random_below(map_width) : 1;
    // Keeps x between 1 and map_width - 1; a draw of 0 becomes 1.
    if (x == 0) x = 1;
    const std::int32_t c = fort_cell(x, 0);
    if (c >= 0) walk_to(s, c);
    if (random_below(3) == 0) play_scream(u.sprite_code);
  }
}

void send_base_messenger() {
  note_call("send_base_messenger");
  // first is the earliest ally already on task 56, any the earliest ally of whatever task, used
  // only when no messenger exists yet.
  int first = -1, any = -1, seen = 0;
  for (int s = 0; s < people_in_use(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 3) continue;
    if (any < 0) any = s;
    if (u.task != 56) continue;
    if (++seen == 1) {
      first = s;
    } else if (seen == 2) {
      // A surplus messenger stays where it stands as an ordinary ally.
      walk_to(s, u.cell);
      u.task = 1;
      u.side = 3;
      u.is_object = 0;
    }
  }
  const int m = first >= 0 ? first : any;
  if (m < 0) return;
  unit_record& u = unit_table[std::size_t(m)];
  u.task = 56;
  u.selected = 0;
  u.is_object = 1;
  // The target is the cell unit 0 is on at this moment; if it moves on, only another call plans a
  // new walk from here.
  walk_to(m, unit_table[0].cell);
}
