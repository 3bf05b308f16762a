// The unit record: one person, animal or map object. The same 796 bytes are
// stored in roster files, level files and saved games, so the layout below is
// a file format: every field sits at its fixed offset (checked at compile
// time) and is read and written field by field, little-endian, by
// world/unit_codec.h. Spare bytes are carried as they are.
//
// One name per offset here. Other code of the game knows some of these bytes
// under other names, sometimes with another width, sign or meaning:
//
// offset  name here          also called
//   +0    status             (2 = out of play on this map: a lying body or a
//                            unit inside a building)
//   +25   boat_plus_one      boat_slot
//   +26   sink_depth         submersion
//   +27   draw_state         sight_state; "held by a trap"
//   +28   moving             path_active
//   +29   stepped            walking_anim (100 marks a fallen own unit)
//   +32   x, +36 y           pos_x, pos_y
//   +48   hit_x, +52 hit_y   home_x, home_y
//   +56   drawn_x, +60 drawn_y   step_x, step_y (position before the last step)
//   +64   formation_index    formation_x (offset from the group leader)
//   +66   formation_leader   formation_y
//   +68   height_step        slope (signed: 1 down, -1 up)
//   +72..+84 cell_tl, cell_tr, cell_bl, cell_br   corner_cells
//   +88   cell               centre_cell
//   +92   prev_cell          previous_cell
//   +104  step_x, +108 step_y   goal_x, goal_y
//   +112  under_roof         corner_cover (tiles 266..426, 1535 and 1620 for
//                            the movement code; placement uses 266..427)
//   +118  action_step        duel_state
//   +120  last_frame         frame
//   +121  firing_step        reload_counter
//   +122  hit_flash          hurt_timer, attack mark
//   +123  order_target       path_requested
//   +124  combat_state2      melee_resolved
//   +125  order_target2      aimed_shots
//   +126  strength_store     strength;  +127 shooting_store  shooting
//   +128  intelligence       (signed elsewhere)
//   +137  stat_137           follower limit
//   +138  experience (signed), +139 action_timer, +140 morale   (signed elsewhere)
//   +203  skill_charge[10]   swim state in network message tables (the
//                            network messages keep that offset)
//   +220  skill_active[10]   water_state
//   +223  skill_active[13]   ambush_active
//   +227  skill_marker       tracked unit (signed, 255 / -1 none)
//   +228  leader_slot        leader (200 leads a group)
//   +230  companion_state    hold_timer, move delay (one signed 16-bit field)
//   +234  action             unit_action;  +235 sent_action  panel_action
//   +236  needs_update       combat_state, special-place byte
//   +237  hidden_inside      door_state
//   +238  path_state         replan_attempts
//   +239  waypoint_index     current_waypoint
//   +240  waypoints          waypoint bytes 12..13 are one signed 16-bit wait
//   +640  last_waypoint      waypoint_count (index of the last valid
//                            waypoint, 0 no route)
//   +641  patrol_index       waypoint_route (loop flag, patrol or guard
//                            index); "current waypoint" in network message 169
//   +724  patrol_state       patrol_count
//   +725  task               unit_task
//   +727  alert;  +728 alert2  last_attacker
//   +729  ambush_wait        stand_still, twig-alarm flag
//   +730  weapon_range       attack_range
//   +731  task_flag          in_contact
//   +732  approach_state     shot_distance
//   +734  building           building_region (unsigned elsewhere)
//   +753  inside_state       in_building
//   +754  formation_pref     follower count
//   +755  status_icon        parley_offer, flag kind carried
//   +756  side_mark          first-sighting flag
//   +759  formation_state    formation_placed
//   +760  draw_offset_y      y_offset, vertical offset
//   +762  move_state         blocked_steps, step counter
//   +763  ai_mode            (unsigned elsewhere; 3 led as a captive)
//   +764  body_class         melee_kind
//   +766  level_flag_a       scripted_wound_taken, bitten flag
//   +767  level_flag_b       invulnerable, mark flag
//   +768  level_flag_c       notice_flags
//   +769  boat               boarding_boat (255 = -1 none, the same byte)
//   +772  change_bits        net_changes
//   +774  is_object          not_a_target, not-a-person flag
//   +776  equip_bits         equipment
//   +780  owner              owner_player
//   +785  boat_passenger     boarding
//   +788  order_flag         confirm_first
//   +789  pointer_flag       boat_crew
//   +791  order_code         group_order
//   +792  npc_state          guarded_unit (255 = -1 none, the same byte)
//   +793  speed_flag         led_unit
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int unit_record_size = 796;
constexpr int unit_slots = 150;
constexpr int no_unit = 199;
constexpr int scratch_slot = 149;
constexpr int waypoint_slots = 25;
constexpr int patrol_point_slots = 5;
constexpr int skill_count = 17;
constexpr int inventory_slots = 8;
constexpr std::int32_t empty_waypoint_cell = 9999;

struct waypoint {
  std::int32_t cell;  // 9999 empty
  std::int32_t x;
  std::int32_t y;
  std::int16_t wait;
  std::uint8_t spare[2];
};

struct patrol_point {
  std::int32_t cell;
  std::uint8_t data[12];  // kept by the movement code
};

struct unit_record {
  std::uint8_t status;  // 0 active, 1 absent, 2 out of play on this map, 3 out of the campaign
  std::uint8_t selected;
  char name[20];
  std::uint8_t roster_id;
  std::uint8_t sprite_code;
  std::uint8_t side;
  std::uint8_t boat_plus_one;
  std::uint8_t sink_depth;
  std::uint8_t draw_state;
  std::uint8_t moving;
  std::uint8_t stepped;
  std::uint8_t spare_30[2];
  std::int32_t x;
  std::int32_t y;
  std::int32_t dest_x;
  std::int32_t dest_y;
  std::int32_t hit_x;
  std::int32_t hit_y;
  std::int32_t drawn_x;
  std::int32_t drawn_y;
  std::int16_t formation_index;
  std::int16_t formation_leader;
  std::int8_t height_step;  // 1 down, -1 up, 0 level
  std::uint8_t spare_69[3];
  std::int32_t cell_tl;
  std::int32_t cell_tr;
  std::int32_t cell_bl;
  std::int32_t cell_br;
  std::int32_t cell;
  std::int32_t prev_cell;
  std::int32_t target_cell;
  std::uint8_t target_slot;
  std::uint8_t spare_101[3];
  std::int32_t step_x;
  std::int32_t step_y;
  std::uint8_t under_roof[4];  // top-left, top-right, bottom-right, bottom-left
  std::uint8_t facing;
  std::uint8_t sent_facing;
  std::uint8_t action_step;
  std::uint8_t anim_counter;
  std::uint8_t last_frame;
  std::uint8_t firing_step;
  std::uint8_t hit_flash;
  std::uint8_t order_target;
  std::uint8_t combat_state2;
  std::uint8_t order_target2;
  std::int8_t strength_store;  // 100 - strength
  std::int8_t shooting_store;  // 100 - shooting
  std::uint8_t intelligence;
  std::uint8_t stat_129;
  std::uint8_t stat_130;
  std::uint8_t spare_131;
  std::int16_t health;
  std::int16_t max_health;
  std::uint8_t stat_136;
  std::uint8_t stat_137;
  std::int8_t experience;  // signed: a byte above 127 from a file reads as below 0
  std::uint8_t action_timer;
  std::uint8_t morale;
  std::uint8_t spare_141;
  std::int16_t skill_state[skill_count];  // 1 has it, 99 can learn, 100 never
  std::uint8_t skill_progress[skill_count];
  std::uint8_t skill_charge[skill_count];
  std::uint8_t skill_active[skill_count];
  std::uint8_t skill_marker;
  std::uint8_t leader_slot;
  std::uint8_t spare_229;
  std::int16_t companion_state;
  std::int16_t wait_counter;
  std::uint8_t action;
  std::uint8_t sent_action;
  std::uint8_t needs_update;
  std::uint8_t hidden_inside;
  std::uint8_t path_state;
  std::uint8_t waypoint_index;
  waypoint waypoints[waypoint_slots];
  std::uint8_t last_waypoint;  // index of the last valid waypoint, 0 no route
  std::uint8_t patrol_index;
  std::uint8_t spare_642[2];
  patrol_point patrol_points[patrol_point_slots];
  std::uint8_t patrol_state;
  std::uint8_t task;
  std::uint8_t target_unit;
  std::uint8_t alert;
  std::uint8_t alert2;
  std::uint8_t ambush_wait;
  std::uint8_t weapon_range;
  std::uint8_t task_flag;
  std::uint8_t approach_state;
  std::uint8_t cannon_index;
  std::int8_t building;
  std::uint8_t spare_735;
  std::int16_t inventory[inventory_slots];
  std::uint8_t gold;
  std::int8_t inside_state;
  std::uint8_t formation_pref;
  std::uint8_t status_icon;
  std::uint8_t side_mark;
  std::int8_t campaign_status;
  std::uint8_t spare_758;
  std::uint8_t formation_state;
  std::int8_t draw_offset_y;
  std::uint8_t fire_at_will;
  std::uint8_t move_state;
  std::int8_t ai_mode;
  std::uint8_t body_class;
  std::uint8_t weapon_kind;
  std::uint8_t level_flag_a;
  std::uint8_t level_flag_b;
  std::uint8_t level_flag_c;
  std::uint8_t boat;  // 255 none
  std::uint8_t hidden;
  std::uint8_t spare_771;
  std::uint16_t change_bits;
  std::uint8_t is_object;
  std::uint8_t spare_775;
  std::uint32_t equip_bits;
  std::int32_t owner;
  std::uint8_t boat_flag;
  std::uint8_t boat_passenger;
  std::int8_t strength_training;
  std::int8_t shooting_training;
  std::uint8_t order_flag;
  std::uint8_t pointer_flag;
  std::uint8_t group_number;
  std::uint8_t order_code;
  std::uint8_t npc_state;
  std::uint8_t speed_flag;
  std::uint8_t spare_794[2];
};

// Calls f(offset, member) for every field and spare block, in file order.
// The codec and the tests walk the record through this one list.
// (The two lists keep their hand-made columns.)
// clang-format off
#define KSN_UNIT_FIELDS(F)                                                                          \
  F(status) F(selected) F(name) F(roster_id) F(sprite_code) F(side) F(boat_plus_one) F(sink_depth) \
  F(draw_state) F(moving) F(stepped) F(spare_30) F(x) F(y) F(dest_x) F(dest_y) F(hit_x) F(hit_y)   \
  F(drawn_x) F(drawn_y) F(formation_index) F(formation_leader) F(height_step) F(spare_69)           \
  F(cell_tl) F(cell_tr) F(cell_bl) F(cell_br) F(cell) F(prev_cell) F(target_cell) F(target_slot)   \
  F(spare_101) F(step_x) F(step_y) F(under_roof) F(facing) F(sent_facing) F(action_step)           \
  F(anim_counter) F(last_frame) F(firing_step) F(hit_flash) F(order_target) F(combat_state2)       \
  F(order_target2) F(strength_store) F(shooting_store) F(intelligence) F(stat_129) F(stat_130)     \
  F(spare_131) F(health) F(max_health) F(stat_136) F(stat_137) F(experience) F(action_timer)       \
  F(morale) F(spare_141) F(skill_state) F(skill_progress) F(skill_charge) F(skill_active)          \
  F(skill_marker) F(leader_slot) F(spare_229) F(companion_state) F(wait_counter) F(action)         \
  F(sent_action) F(needs_update) F(hidden_inside) F(path_state) F(waypoint_index) F(waypoints)     \
  F(last_waypoint) F(patrol_index) F(spare_642) F(patrol_points) F(patrol_state) F(task)           \
  F(target_unit) F(alert) F(alert2) F(ambush_wait) F(weapon_range) F(task_flag) F(approach_state)  \
  F(cannon_index) F(building) F(spare_735) F(inventory) F(gold) F(inside_state) F(formation_pref)  \
  F(status_icon) F(side_mark) F(campaign_status) F(spare_758) F(formation_state) F(draw_offset_y)  \
  F(fire_at_will) F(move_state) F(ai_mode) F(body_class) F(weapon_kind) F(level_flag_a)            \
  F(level_flag_b) F(level_flag_c) F(boat) F(hidden) F(spare_771) F(change_bits) F(is_object)       \
  F(spare_775) F(equip_bits) F(owner) F(boat_flag) F(boat_passenger) F(strength_training)          \
  F(shooting_training) F(order_flag) F(pointer_flag) F(group_number) F(order_code) F(npc_state)    \
  F(speed_flag) F(spare_794)

// The file layout, checked field by field.
#define KSN_AT(field, off) static_assert(offsetof(unit_record, field) == off, #field);
KSN_AT(status, 0) KSN_AT(selected, 1) KSN_AT(name, 2) KSN_AT(roster_id, 22) KSN_AT(sprite_code, 23)
KSN_AT(side, 24) KSN_AT(boat_plus_one, 25) KSN_AT(sink_depth, 26) KSN_AT(draw_state, 27)
KSN_AT(moving, 28) KSN_AT(stepped, 29) KSN_AT(spare_30, 30) KSN_AT(x, 32) KSN_AT(y, 36)
KSN_AT(dest_x, 40) KSN_AT(dest_y, 44) KSN_AT(hit_x, 48) KSN_AT(hit_y, 52) KSN_AT(drawn_x, 56)
KSN_AT(drawn_y, 60) KSN_AT(formation_index, 64) KSN_AT(formation_leader, 66)
KSN_AT(height_step, 68) KSN_AT(spare_69, 69) KSN_AT(cell_tl, 72) KSN_AT(cell_tr, 76)
KSN_AT(cell_bl, 80) KSN_AT(cell_br, 84) KSN_AT(cell, 88) KSN_AT(prev_cell, 92)
KSN_AT(target_cell, 96) KSN_AT(target_slot, 100) KSN_AT(spare_101, 101) KSN_AT(step_x, 104)
KSN_AT(step_y, 108) KSN_AT(under_roof, 112) KSN_AT(facing, 116) KSN_AT(sent_facing, 117)
KSN_AT(action_step, 118) KSN_AT(anim_counter, 119) KSN_AT(last_frame, 120)
KSN_AT(firing_step, 121) KSN_AT(hit_flash, 122) KSN_AT(order_target, 123)
KSN_AT(combat_state2, 124) KSN_AT(order_target2, 125) KSN_AT(strength_store, 126)
KSN_AT(shooting_store, 127) KSN_AT(intelligence, 128) KSN_AT(stat_129, 129) KSN_AT(stat_130, 130)
KSN_AT(spare_131, 131) KSN_AT(health, 132) KSN_AT(max_health, 134) KSN_AT(stat_136, 136)
KSN_AT(stat_137, 137) KSN_AT(experience, 138) KSN_AT(action_timer, 139) KSN_AT(morale, 140)
KSN_AT(spare_141, 141) KSN_AT(skill_state, 142) KSN_AT(skill_progress, 176)
KSN_AT(skill_charge, 193) KSN_AT(skill_active, 210) KSN_AT(skill_marker, 227)
KSN_AT(leader_slot, 228) KSN_AT(spare_229, 229) KSN_AT(companion_state, 230)
KSN_AT(wait_counter, 232) KSN_AT(action, 234) KSN_AT(sent_action, 235) KSN_AT(needs_update, 236)
KSN_AT(hidden_inside, 237) KSN_AT(path_state, 238) KSN_AT(waypoint_index, 239)
KSN_AT(waypoints, 240) KSN_AT(last_waypoint, 640) KSN_AT(patrol_index, 641)
KSN_AT(spare_642, 642) KSN_AT(patrol_points, 644) KSN_AT(patrol_state, 724) KSN_AT(task, 725)
KSN_AT(target_unit, 726) KSN_AT(alert, 727) KSN_AT(alert2, 728) KSN_AT(ambush_wait, 729)
KSN_AT(weapon_range, 730) KSN_AT(task_flag, 731) KSN_AT(approach_state, 732)
KSN_AT(cannon_index, 733) KSN_AT(building, 734) KSN_AT(spare_735, 735) KSN_AT(inventory, 736)
KSN_AT(gold, 752) KSN_AT(inside_state, 753) KSN_AT(formation_pref, 754) KSN_AT(status_icon, 755)
KSN_AT(side_mark, 756) KSN_AT(campaign_status, 757) KSN_AT(spare_758, 758)
KSN_AT(formation_state, 759) KSN_AT(draw_offset_y, 760) KSN_AT(fire_at_will, 761)
KSN_AT(move_state, 762) KSN_AT(ai_mode, 763) KSN_AT(body_class, 764) KSN_AT(weapon_kind, 765)
KSN_AT(level_flag_a, 766) KSN_AT(level_flag_b, 767) KSN_AT(level_flag_c, 768) KSN_AT(boat, 769)
KSN_AT(hidden, 770) KSN_AT(spare_771, 771) KSN_AT(change_bits, 772) KSN_AT(is_object, 774)
KSN_AT(spare_775, 775) KSN_AT(equip_bits, 776) KSN_AT(owner, 780) KSN_AT(boat_flag, 784)
KSN_AT(boat_passenger, 785) KSN_AT(strength_training, 786) KSN_AT(shooting_training, 787)
KSN_AT(order_flag, 788) KSN_AT(pointer_flag, 789) KSN_AT(group_number, 790)
KSN_AT(order_code, 791) KSN_AT(npc_state, 792) KSN_AT(speed_flag, 793) KSN_AT(spare_794, 794)
#undef KSN_AT
static_assert(sizeof(unit_record) == unit_record_size);
static_assert(sizeof(waypoint) == 16 && offsetof(waypoint, wait) == 12);
static_assert(sizeof(patrol_point) == 16);
// clang-format on
