/*
 * Lets a network player choose a start cell and takes in the choices of the others. A local choice
 * is stored, tested for room and for distance from the other starts, and only then sent as a word
 * message. A received one is checked against the sender's slot and the map size before it is
 * stored. Both paths write through store_start, which keeps the two start tables in step.
 */
#include "ui/start_positions.h"

#include <cstdlib>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "gfx/text.h"
#include "net/start_handshake.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/setup_state.h"
#include "net/word_messages.h"
#include "ui/game_input.h"
#include "ui/map_panel.h"
#include "ui/message_window.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

constexpr int start_message = 131;
constexpr int load_save_window = 10;

void refuse(int text_id) {
  set_message_title(string_resource(20205));
  set_message_text(string_resource(text_id));
  show_message_box(10);
}

int units_to_place(const network_start_slot& s) {
  int count = 0;
  // The total is the sum of the counts plus one for each claim that is not negative: counts of 3
  // and 2 with one claim give 6.
  for (std::int16_t n : s.unit_counts) count += n;
  for (std::int8_t claim : s.claims)
    if (claim >= 0) ++count;
  return count;
}

void store_start(int slot, std::int64_t column, std::int64_t row) {
  network_start_slot& s = network_start_table[std::size_t(slot)];
  s.column = std::int32_t(column);
  s.row = std::int32_t(row);
  // The same place as a single cell number: column 5, row 10 on a map 200 wide gives 2005.
  level_start_cells[std::size_t(slot)] = std::int32_t(row * map_width + column);
}

}  // namespace

bool start_too_close(int slot, std::int64_t column, std::int64_t row) {
  for (int other = 0; other < 4; ++other) {
    if (other == slot || slot_owner_table[std::size_t(other)] == SLOT_FREE) continue;
    const network_start_slot& s = network_start_table[std::size_t(other)];
    // A negative column or row means that player has no start yet, so there is nothing to keep
    // away from.
    if (s.column < 0 || s.row < 0) continue;
    // Both distances must be under 7 to refuse: 6 columns and 6 rows apart is too close, 7 columns
    // apart is allowed on any row.
    if (std::llabs(column - s.column) < 7 && std::llabs(row - s.row) < 7) return true;
  }
  return false;
}

void choose_start_position() {
  // Tested before the division, which needs a positive width and a pointer that lies on the map.
  if (map_width <= 0 || !cell_in_map(pointer_cell)) return;
  if (window_exists(load_save_window)) close_floating_window(load_save_window, 1);
  const int slot = own_player_slot();
  if (slot < 0 || slot > 3) return;
  const std::int64_t column = pointer_cell % map_width, row = pointer_cell / map_width;
  store_start(slot, column, row);
  // A result of 0 counts as no room for the player's units; the map panel then stays open for
  // another try.
  if (place_base_objects(slot, units_to_place(network_start_table[std::size_t(slot)])) == 0) {
    refuse(20207);
    return;
  }
  if (start_too_close(slot, column, row)) {
    refuse(20206);
    return;
  }
  close_floating_window(map_panel_window, 1);
  if (window_exists(message_window_id)) close_floating_window(message_window_id, 1);
  // The words go out as slot, column, row, the order in which receive_start_position reads them.
  send_word_message(start_message, 254, {slot, column, row});
  show_network_wait();
}

bool receive_start_position(int sender, const std::uint8_t* payload, std::uint32_t length) {
  // Six bytes are three 16-bit words; any other length is turned away before the reader touches
  // the payload.
  if (length != 6 || sender < 0 || sender > 3) return false;
  word_slot_reader r(payload, length);
  const int slot = r.word(0), column = r.word(1), row = r.word(2);
  // The slot named must be the one machine_table holds for the sender, so one player's message
  // cannot move another's start.
  if (slot != machine_table[std::size_t(sender)].slot || slot > 3) return false;
  if (column >= map_width || row >= map_height) return false;
  store_start(slot, column, row);
  return true;
}
