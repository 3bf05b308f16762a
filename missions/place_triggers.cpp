// The places that tell the level's story: the treasure spot, the white
// rock, cave entrances and exits, the traitors' and scalps' remarks, the
// gravestone and the hilltop.
#include <algorithm>

#include "missions/scripted_speech.h"
#include "missions/trigger_handlers.h"
#include "missions/trigger_steps.h"
#include "movement/path_requests.h"
#include "net/cell_messages.h"
#include "net/network.h"
#include "ui/gravestone_window.h"
#include "ui/message_window.h"
#include "world/caves.h"
#include "world/items.h"
#include "world/level_start.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int place_treasure_map_item = 12, gold_coin_item = 5;
constexpr std::uint8_t using_cave_entrance = 58;
constexpr int place_captive_task = 53;

map_trigger& place_entry(int t) { return map_triggers[std::size_t(t)]; }
unit_record& place_unit_of(int unit) { return unit_table[std::size_t(unit)]; }
bool own_side(int unit) { return place_unit_of(unit).side == 0; }

// One change of map at a time: a party member is already at an entrance.
// The mark stays on a member who came through until he next walks; on a
// cell without a trigger he is at no entrance, and asks nothing.
bool cave_change_pending() {
  const int units = std::clamp<std::int32_t>(unit_count, 0, unit_slots);
  for (int s = 0; s < units; ++s) {
    const unit_record& u = place_unit_of(s);
    if (u.status != 0 || u.side != 0 || u.needs_update != using_cave_entrance) continue;
    if (cell_in_map(u.cell) && trigger_plane[u.cell] != 0) return true;
  }
  return false;
}

bool ask_to_change_map(int unit, int kind) {
  if (!own_side(unit) || cave_change_pending()) return false;
  unit_record& u = place_unit_of(unit);
  if (kind == 24 && u.task == place_captive_task) return false;
  u.needs_update = using_cave_entrance;
  cave_entrance_cell = u.cell;
  prompt_subject = std::uint8_t(unit);
  cave_prompt_kind = std::uint8_t(kind);
  if (kind == 24) open_cave_prompt();
  else show_message_box(20);
  return false;
}

}  // namespace

bool treasure_trigger(int t, int unit) {
  const unit_record& u = place_unit_of(unit);
  if (!std::any_of(std::begin(u.inventory), std::end(u.inventory),
                   [](std::int16_t k) { return k == place_treasure_map_item; }))
    return false;
  const std::int32_t cell = place_entry(t).cell;
  const int dropped = drop_item_near(gold_coin_item, cell, unit, 0);
  if (dropped != 0 && own_machine_index == 0 && network_mode != 0) send_item_placed(gold_coin_item, dropped - 1, unit);
  speak_line(20958, 20959);
  clear_trigger_cell(cell);
  return false;
}

bool white_rock_trigger(int, int unit) {
  if (!own_side(unit)) return false;
  speak_line(20954, 20070);
  clear_trigger_type_cells(12);
  return false;
}

bool cave_exit_trigger(int, int unit) { return ask_to_change_map(unit, 19); }
bool cave_entrance_trigger(int, int unit) { return ask_to_change_map(unit, 24); }

bool traitors_trigger(int, int unit) {
  if (!own_side(unit)) return false;
  speak_line(20985, 20478, hero_name);
  clear_trigger_type(25);
  return true;
}

bool scalps_trigger(int, int unit) {
  const int type = place_unit_of(unit).sprite_code;
  const bool indian = type == 12 || type == 13 || type == 15 || type == 16 || type == 17 || type == 27;
  if (!own_side(unit) || !indian) return false;
  speak_line(20987, 20988);
  clear_trigger_type(26);
  return true;
}

bool gravestone_trigger(int, int unit) {
  if (!own_side(unit)) return false;
  open_gravestone_window(unit);
  clear_trigger_type(28);
  unit_record& u = place_unit_of(unit);
  u.action = 9;
  u.is_object = 1;
  u.selected = 0;
  // The spirit walks off through the top row.
  int column = random_below(map_width);
  if (column == 0) column = 1;
  u.target_cell = column;
  u.task = 0;
  path_target_cell = column;
  plan_unit_path(unit);
  return true;
}

bool hilltop_trigger(int, int unit) {
  if (!own_side(unit)) return false;
  if (visibility_plane) std::fill_n(visibility_plane, plane_cell_capacity, std::uint8_t(70));
  speak_line(20965, 20966);
  clear_trigger_type_cells(33);
  return false;
}
