/*
 * Moves the state of one map between the world's planes and tables and a file of fixed size. One
 * template, stream_submap, is run with a writer to encode and with a reader to decode, so both
 * follow the same section order. Saving encodes to memory and then writes the whole file; loading
 * reads the whole file, checks its size and only then changes the world. level_form selects the
 * unit records stored and leaves out the projectiles, and after a load it also runs the
 * first-visit setup of the units.
 */
#include "world/submap_state.h"

#include <string>

#include "app/folders.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "missions/map_triggers.h"
#include "movement/path_requests.h"
#include "platform/files.h"
#include "ui/mission_characters.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/level_unit_names.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/save_stream_fields.h"
#include "world/save_stream_io.h"
#include "world/unit_table.h"

namespace {

constexpr int moved_records = 100;
constexpr int level_form_records = 142;  // slots 8 to 149
constexpr int level_form_skipped = 42;

std::int64_t cells() { return base_mode ? 40000 : 30800; }

// The 100 records of the slots from first_npc_slot on; slots past 149 (a
// network layout may start them above 50) are zero records in the file.
template <class S>
void stream_moved_units(S& s) {
  // With first_npc_slot at 60, records 0 to 89 are slots 60 to 149 and the last 10 have no slot;
  // the count stays 100 so that the later sections keep their offsets.
  for (int k = 0; k < moved_records; ++k) {
    const std::int64_t slot = std::int64_t(first_npc_slot) + k;
    if (slot >= 0 && slot < unit_slots) {
      s.unit(unit_table[std::size_t(slot)]);
    } else {
      s.bytes(nullptr, unit_record_size);
    }
  }
}

// The order of these calls is the file format. A change here must be matched in submap_bytes and
// submap_layout, which state the same sizes on their own.
template <class S>
void stream_submap(S& s, std::uint8_t level_form) {
  const std::int64_t n = cells();
  stream_words(s, tile_plane, n);
  stream_plane(s, height_plane, n);
  stream_plane(s, occupancy_plane, n);
  stream_plane(s, region_plane, n);
  stream_words(s, item_plane, n);
  if (level_form) {
    // The writer's level form holds slots 8 to 149; the reader maps the last
    // 100 of them onto the slots from first_npc_slot on.
    if constexpr (S::reading) {
      // Skips slots 8 to 49, so the next record is slot 50's; with first_npc_slot at 50 every
      // record returns to its own slot.
      s.skip(std::size_t(level_form_skipped) * unit_record_size);
      stream_moved_units(s);
    } else {
      for (int slot = 8; slot < unit_slots; ++slot) s.unit(unit_table[std::size_t(slot)]);
    }
  } else {
    stream_moved_units(s);
  }
  stream_plane(s, trigger_plane, n);
  stream_triggers(s);
  stream_plane(s, visibility_plane, n);
  if (!level_form) {
    stream_projectiles(s);
  }
}

// Keeps the loops below inside unit_table: -3 gives 0, and 200 gives 150.
int submap_bounded(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

// A cave map's units on its first visit.
void prepare_cave_units() {
  apply_special_names();
  mark_items_at_load();
  for (int s = submap_bounded(first_npc_slot); s < submap_bounded(people_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    if (u.target_cell == 0) u.target_cell = -1;
    if (u.task == 0) ++idle_npc_count;
    u.level_flag_a = 0;
  }
  for (int s = submap_bounded(people_count); s < submap_bounded(unit_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    // Stands before the status test, so units that are skipped below lose their leader too.
    u.leader_slot = no_unit;
    if (u.status != 0) continue;
    u.experience = u.morale = 40;
    u.level_flag_a = 0;
    u.selected = 0;
    const int code = u.sprite_code;
    const bool big = code == 19 || code == 34 || code == 37 || code == 38;
    const bool small = (code >= 20 && code <= 23) || code == 35 || code == 36;
    // Units with other codes keep the health and training read from the file.
    if (!big && !small) continue;
    u.strength_store = std::int8_t(big ? 30 : 90);
    u.health = u.max_health = std::int16_t(big ? (code == 19 ? 2000 : 1000) : 250);
    if (u.task == 2) {
      u.waypoints[0].cell = u.cell;
      u.target_cell = u.cell;
      // The planner is passed only the slot, so the target cell is set before the call.
      path_target_cell = u.cell;
      plan_follower_path(s);
    }
    u.shooting_training = u.strength_training = 0;
    intelligence_bonus[std::size_t(s)] = 0;
  }
  clear_smoke_puffs();
  reset_units_for_level(1);
  kind_from_generic_name();
  reload_roster_units(1);
}

void submap_in_game_folder() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
}

}  // namespace

// 9 bytes a cell: two word planes and five byte planes. The level form adds 142 * 796 = 113032 for
// units and 800 for triggers; with 30800 cells it is 391032 bytes, the state form 362400.
std::int64_t submap_bytes(std::uint8_t level_form) { return level_form ? 9 * cells() + 113832 : 9 * cells() + 85200; }

// For 30800 cells in the state form: units at 215600, trigger plane at 295200, triggers at 326000,
// visibility at 326800, projectiles at 357600.
submap_sections submap_layout(std::uint8_t level_form) {
  const std::int64_t n = cells();
  submap_sections s{};
  s.units = 7 * n;
  s.trigger_plane = s.units + std::int64_t(level_form ? level_form_records : moved_records) * unit_record_size;
  s.triggers = s.trigger_plane + n;
  s.visibility = s.triggers + std::int64_t(trigger_slots) * 8;
  s.projectiles = s.visibility + n;
  return s;
}

std::vector<std::uint8_t> encode_submap_state(std::uint8_t level_form) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(submap_bytes(level_form)));
  stream_writer s(out);
  stream_submap(s, level_form);
  return out;
}

// Both tests come before the first section is read, so false means that nothing in the world has
// changed.
bool decode_submap_state(const std::vector<std::uint8_t>& image, std::uint8_t level_form) {
  if (std::int64_t(image.size()) != submap_bytes(level_form)) return false;
  if (!tile_plane || plane_cell_capacity < cells()) return false;
  stream_reader s(image.data(), image.size());
  stream_submap(s, level_form);
  return true;
}

int save_submap_state(const char* name, std::uint8_t level_form) {
  if (!name) return 0;
  submap_in_game_folder();
  const std::vector<std::uint8_t> image = encode_submap_state(level_form);
  bool created = false;
  if (write_whole_file(name, image.data(), image.size(), &created)) return 1;
  if (!created) return 0;
  report_bad_level_file(name);
  return -1;
}

bool submap_file_usable(const char* name, std::uint8_t level_form) {
  if (!name) return false;
  submap_in_game_folder();
  // The first file that opens decides: one of the wrong size in the game folder is not passed over
  // for the install folder's.
  for (const std::string& path : {std::string(name), install_folder.empty() ? std::string() : install_folder + name}) {
    if (path.empty()) continue;
    plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
    if (!f) continue;
    const std::int64_t size = plat::file_size(f);
    plat::file_close(f);
    return size == submap_bytes(level_form);
  }
  return false;
}

int load_submap_state(const char* name, std::uint8_t level_form) {
  if (!name) return 0;
  submap_in_game_folder();
  // One byte more than expected, so that a file that is too long fails the size test instead of
  // being cut to a size that fits.
  const std::size_t limit = std::size_t(submap_bytes(level_form)) + 1;
  std::vector<std::uint8_t> image;
  if (!read_whole_file(name, limit, image) &&
      (install_folder.empty() || !read_whole_file(install_folder + name, limit, image)))
    return 0;
  if (!decode_submap_state(image, level_form)) {
    report_bad_level_file();
    return 0;
  }
  if (level_form) prepare_cave_units();
  return 1;
}
