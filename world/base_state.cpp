/*
 * Saves and restores the fort through one template, stream_base, run with a writer or a reader, so
 * the field order on disk is the same both ways. Saving builds the whole image in memory before
 * the file is written. Loading reads the image, checks its length and the planes' capacity, and
 * only then streams it over the shared map, unit and shop tables; level data and the fort units'
 * health follow.
 */
#include "world/base_state.h"

#include <string>
#include <vector>

#include "app/folders.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "net/network.h"
#include "platform/files.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/save_stream_fields.h"
#include "world/save_stream_io.h"
#include "world/unit_table.h"

std::uint8_t base_visit_kind = 0;
std::uint8_t base_building_entered = 0;

namespace {

constexpr std::int64_t fort_cells = 40000;
constexpr std::int64_t shop_at = 473833;  // after the visit kind

// The fort's file in order. Before any saved game was loaded in this run,
// a reader takes only the first stock entry (4 bytes) of the shop.
template <class S>
void stream_base(S& s) {
  stream_words(s, tile_plane, fort_cells);
  stream_plane(s, height_plane, fort_cells);
  stream_plane(s, occupancy_plane, fort_cells);
  stream_plane(s, region_plane, fort_cells);
  stream_words(s, item_plane, fort_cells);
  // Slots 0 to 7 are left out, so streaming the file does not overwrite those units.
  for (int slot = 8; slot < unit_slots; ++slot) s.unit(unit_table[std::size_t(slot)]);
  stream_plane(s, trigger_plane, fort_cells);
  stream_triggers(s);
  stream_plane(s, visibility_plane, fort_cells);
  s.num(base_visit_kind);
  const bool whole_shop = !S::reading || save_format_version != 1;
  for (shop_stock_record& e : shop_stock_entry) {
    s.num(e.count);
    s.num(e.not_sold);
    s.num(e.spare);
    if (!whole_shop) return;
  }
  for (auto& record : shop_item_layout) s.bytes(record.data(), record.size());
}

}  // namespace

bool save_base_state(const char* path) {
  if (!path) return false;
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  std::vector<std::uint8_t> image;
  image.reserve(std::size_t(base_file_bytes));
  stream_writer s(image);
  stream_base(s);
  if (write_whole_file(path, image.data(), image.size())) return true;
  report_state_message(fort_state_failure, path);
  return false;
}

std::uint8_t load_base_state(const char* path, int) {
  if (!path) return 0;
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  std::vector<std::uint8_t> image;
  if (!read_whole_file(path, std::size_t(base_file_bytes), image)) return 0;
  // At version 1 the reader stops after one stock entry, so 473833 + 4 = 473837 bytes are enough.
  const std::int64_t needed = save_format_version == 1 ? shop_at + 4 : base_file_bytes;
  if (std::int64_t(image.size()) < needed || !tile_plane || plane_cell_capacity < fort_cells) {
    report_bad_level_file();
    return 0;
  }
  stream_reader s(image.data(), image.size());
  stream_base(s);
  // A network game with base_mode 0 loads no level data here.
  if (base_mode != 0) {
    load_level_dat(1);
  } else if (network_mode == 0) {
    load_level_dat(0);
  }
  for (int slot = 8; slot < first_npc_slot && slot < unit_slots; ++slot) {
    unit_record& u = unit_table[std::size_t(slot)];
    // Side 3 units present below first_npc_slot come back at full health, whatever the file held.
    if (u.status == 0 && u.side == 3) u.health = u.max_health;
  }
  return 1;
}
