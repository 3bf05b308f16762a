/*
 * Settles what happens when a unit reaches an item. The item goes from item_plane through
 * take_item_from_tile to give_item, and back to the map if that refuses it. In a network game
 * machine 0 reports the result to the others, while the spoken line is played or sent depending on
 * who owns the unit.
 */
#include "movement/arrival_pickup.h"

#include "frontend/score_counters.h"
#include "missions/raid_cells.h"
#include "missions/tutorial_state.h"
#include "movement/path_requests.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/cell_messages.h"
#include "net/word_messages.h"
#include "sound/speech_lines.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 25> pickup_line_spoken{};

namespace {

constexpr int hidden_item = 128;
constexpr int pickup_powder_trail = 41;
constexpr int first_team_item = 62;
constexpr int pick_up_order = 6;
constexpr int raider_going_home_task = 5;
constexpr int objects_counter = 5;  // hidden items uncovered
constexpr int pickup_line = 13;     // "n" in the speech-suffix table
constexpr std::uint16_t no_giver = 200;

bool network_master() { return network_mode != 0 && own_machine_index == 0; }

// Uncovering a hidden item counts for the player (record 0 in single play).
void count_uncovered(const unit_record& u) {
  // In a network game an owner outside 0 to 3 has no record and counts nowhere.
  const std::int32_t record = network_mode != 0 ? u.owner : 0;
  if (record < 0 || record > 3) return;
  ++score_counters[std::size_t(record)][objects_counter];
}

void note_tutorial_pickup(const unit_record& u, int item) {
  if (tutorial_mode != 1) return;
  // Step 2 needs item 17 itself; step 18 accepts any item, but only under the pick-up order.
  if ((item == 17 && tutorial_step == 2) || (tutorial_step == 18 && u.order_code == pick_up_order))
    tutorial_step_done = 1;
}

// Under the pick-up order each unit says its line once.
bool says_line_again(int unit, const unit_record& u) {
  if (u.order_code != pick_up_order) return true;
  // Owner 2 has slots 50 to 74, so slot 53 gets index 3. A slot outside its owner's block has no
  // entry and may speak each time.
  const std::int64_t index = std::int64_t(unit) - 25 * std::int64_t(u.owner);
  if (index < 0 || index >= std::int64_t(pickup_line_spoken.size())) return true;
  if (pickup_line_spoken[std::size_t(index)] != 0) return false;
  pickup_line_spoken[std::size_t(index)] = 1;
  return true;
}

void acknowledge(int unit, const unit_record& u) {
  // The side is tested first, so a unit of side 1 does not use up its entry.
  if (u.side == 1 || !says_line_again(unit, u)) return;
  if (network_mode == 0 || u.owner == own_player_slot()) {
    if (speech_enabled == 1) play_unit_line(u.roster_id, "n", 0, unit);
  } else {
    send_word_message(134, DEST_OTHERS, {unit, pickup_line, 0});
  }
}

// The inventory is full: the item goes back on or beside the cell.
void put_back(int unit, unit_record& u, int item, std::int32_t cell) {
  // The value sent is one less than this result, which leaves 0 free to mean that nothing is sent.
  const int placed = drop_item_near(item, cell, unit, 1);
  if (u.order_code == pick_up_order) u.order_code = 0;
  if (network_master() && placed != 0) {
    send_item_placed(item, placed - 1, unit);
    if (item >= first_team_item) u.status_icon = 0;
  }
}

}  // namespace

void pick_up_on_arrival(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // The random draw comes last, so other arrivals take no number from the generator. The pick-up
  // below still goes ahead after the new path is planned.
  if (base_mode && u.task == raider_going_home_task && random_below(3) == 0) {
    u.task = 0;
    path_target_cell = raid_entry_cell();
    plan_unit_path(unit);
    u.action = ACTION_IDLE;
  }
  const std::int32_t cell = cell_at_pixel(u.x, u.y);
  if (cell < 0) {
    u.action = ACTION_IDLE;
    return;
  }
  // Uncovering comes before the taking, so 145 is taken as item 17. A hidden powder trail, 169,
  // becomes 41 and is counted, yet stays on the cell.
  if (item_plane[cell] >= hidden_item && item_plane[cell] < 300) {
    item_plane[cell] = std::uint16_t(item_plane[cell] - hidden_item);
    count_uncovered(u);
  }
  // The powder trail stays where it lies; an empty cell gives nothing.
  const int item = item_plane[cell] == pickup_powder_trail ? 0 : take_item_from_tile(cell, unit);
  if (item == 0) {
    u.action = ACTION_IDLE;
    return;
  }
  // Noted before the item is handed over, so a full inventory does not hold up the tutorial step.
  note_tutorial_pickup(u, item);
  if (!give_item(unit, item, 0)) {
    put_back(unit, u, item, cell);
    return;
  }
  if (network_master()) send_word_message(133, DEST_OTHERS, {unit, item, 0, no_giver, no_giver});
  acknowledge(unit, u);
  const std::uint8_t seen = visibility_plane[cell];
  // Values 2 to 70 become 73 to 141, outside the tested range, so a second pick-up here does not
  // add 71 again.
  if (seen >= 2 && seen <= 70 && sight_owner_plane[cell] != 0) visibility_plane[cell] = std::uint8_t(seen + 71);
  u.action = ACTION_IDLE;
}
