#include "missions/fort_level.h"

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/folders.h"
#include "frontend/shop_state.h"
#include "missions/orders_screen.h"
#include "net/network.h"
#include "platform/files.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 8> open_party_slots{};
std::uint8_t base_building_entered = 0;

namespace {

// Where a campaign level file keeps its eight start cells and the records
// of party slots 1 to 7.
constexpr std::int64_t start_cells_offset = 215660;
constexpr std::int64_t party_records_offset = 216536;
constexpr int party_records = 7;

}  // namespace

bool party_slot_takes_volunteer(std::uint8_t task, std::int8_t in_building, std::int32_t start_cell) {
  if (task == 52 || task == 53 || task == 56 || task == 57 || task == 58) return false;
  return in_building == 0 && start_cell != empty_start_cell;
}

int setup_base_level() {
  note_call("setup_base_level");
  // The first mission of a side stocks the shop afresh.
  if (network_mode == 0 && (level_number == 1 || level_number == 19)) init_shop_stock();
  base_mode = 0;
  base_party_placed = 0;
  open_orders_screen(100, 1);
  return 0;
}

void place_party_at_door(int door) {
  base_building_entered = std::uint8_t(door);
  note_call("place_party_at_door", door);
}

void stow_party(int flag) {
  const int people = people_count < 0 ? 0 : (people_count > unit_slots ? unit_slots : people_count);
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || u.roster_id >= 43) continue;
    save_character(s, u.roster_id);
    if (flag == 1 && s != 0) u.status = 1;
  }
}

int read_level_start_data() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  const char* name = mission_level_file();
  std::uint8_t cells[8 * 4];
  std::uint8_t records[party_records * unit_record_size];
  // Both parts must be there whole: a short file changes nothing.
  if (read_data_bytes_quiet(name, start_cells_offset, cells, sizeof cells) != std::int64_t(sizeof cells)) return 0;
  if (read_data_bytes_quiet(name, party_records_offset, records, sizeof records) != std::int64_t(sizeof records))
    return 0;
  for (int s = 0; s < 8; ++s) level_start_cells[std::size_t(s)] = get_le32(cells + 4 * s);
  open_party_slots.fill(1);
  open_party_slots[0] = 0;
  unit_record r{};
  for (int s = 1; s <= party_records; ++s) {
    decode_unit(records + (s - 1) * unit_record_size, r);
    if (!party_slot_takes_volunteer(r.task, r.inside_state, level_start_cells[std::size_t(s)]))
      open_party_slots[std::size_t(s)] = 0;
  }
  return 1;
}
