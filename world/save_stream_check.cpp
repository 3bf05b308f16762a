// Checking a whole save stream before any of it is used: a stream from a
// damaged file or another machine must not change the world half-way.
#include <algorithm>

#include "app/startup.h"
#include "movement/boats.h"
#include "net/game_end.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/unit_codec.h"
#include "net/network.h"
#include "world/unit_table.h"

namespace {

constexpr std::int64_t padding_limit = 50000;
constexpr std::int64_t roster_count = 43;
// The fort's state file: its units (slots 8 to 149) and its arrival kind.
constexpr std::int64_t base_units_at = 280000;
constexpr std::int64_t base_units = 142;
constexpr std::int64_t base_visit_kind_at = 473832;
// A sub-map state file holds the units from first_npc_slot on.
constexpr std::int64_t first_npc_units = 100;

std::int32_t at32(const std::uint8_t* data, std::int64_t at) { return get_le32(data + at); }

// The game's levels: the tutorial and the 36 missions (the home fort keeps
// the number of the campaign's next mission).
constexpr std::int32_t last_level = 36;
// The largest map side the planes hold.
constexpr std::int64_t largest_side = large_plane_side;
constexpr std::uint8_t leads_a_group = 200;
constexpr std::uint8_t no_slot_byte = 255;

bool within(std::int64_t v, std::int64_t low, std::int64_t end) { return v >= low && v < end; }

// A byte naming a unit slot: a slot of the table, or one of the none values.
bool slot_reference(std::uint8_t v, bool may_lead) {
  return v < unit_slots || v == no_unit || v == no_slot_byte || (may_lead && v == leads_a_group);
}

// The units a stream puts on the map must fit it. Once the level's other
// map was visited, a unit may still stand where that map put it, so the
// bound is then the largest map the planes hold.
bool saved_units_sound(const std::uint8_t* data, std::int64_t n, std::int64_t width, std::int64_t height,
                       std::int64_t units, bool other_map) {
  const std::int64_t columns = other_map ? std::max(width, largest_side) : width;
  const std::int64_t rows = other_map ? std::max(height, largest_side) : height;
  const std::uint8_t* records = data + stream_units_at(n);
  for (std::int64_t slot = 0; slot < units; ++slot) {
    unit_record u{};
    decode_unit(records + slot * unit_record_size, u);
    if (!unit_record_sound(u, columns, rows)) return false;
  }
  return true;
}

// Unit records of a state file's copy, from slot 8 of the fort's file or
// from first_npc_slot of a sub-map's: on a map of the largest size.
bool copied_units_sound(const std::uint8_t* records, std::int64_t count) {
  for (std::int64_t k = 0; k < count; ++k) {
    unit_record u{};
    decode_unit(records + k * unit_record_size, u);
    if (!unit_record_sound(u, largest_side, largest_side)) return false;
  }
  return true;
}

// Places in the tail (after the shop's tables) and the values the writer
// gives them: a tail read at the wrong place, behind a copy cut short
// inside, shows itself there.
constexpr std::int64_t tail_objectives_at = 3;
constexpr std::int64_t tail_marker_at = 6;
constexpr std::int64_t tail_door_state_at = 7;
constexpr std::int64_t tail_tutorial_at = 8;
constexpr std::int64_t tail_supplier_at = 1012;
constexpr std::int64_t tail_pages_at = 1013;
constexpr std::int64_t tail_pages = 17;
constexpr std::int64_t tail_display_at = 1030;
constexpr std::int64_t tail_fort_lost_from_end = 1;

bool saved_tail_sound(const std::uint8_t* tail, std::int64_t n) {
  const auto flag = [&](std::int64_t at) { return tail[at] <= 1; };
  for (const std::int64_t at : {tail_objectives_at, tail_marker_at, tail_tutorial_at, tail_supplier_at,
                                stream_tail_bytes(n) - tail_fort_lost_from_end})
    if (!flag(at)) return false;
  for (std::int64_t p = 0; p < tail_pages; ++p)
    if (!flag(tail_pages_at + p)) return false;
  const std::uint8_t display = tail[tail_display_at];
  return tail[tail_door_state_at] <= 2 && (display == DISPLAY_PALETTE || display == DISPLAY_HIGH_COLOUR);
}

// Where the copies, the fort bytes and the tail would lie for copies of s
// and b bytes; true when each is what its writer writes and what follows
// the tail is the packed form's filler (zeros), or nothing.
bool parts_sound(const std::uint8_t* data, std::int64_t total, std::int64_t at, std::int64_t s, std::int64_t b,
                 std::int64_t n, bool unpacked) {
  const std::int64_t end = at + s + 3 + b + stream_tail_bytes(n);
  const std::int64_t padding = total - end;  // negative when the parts do not fit
  if (unpacked ? padding < 1 || padding > padding_limit : padding != 0) return false;
  if (!std::all_of(data + end, data + total, [](std::uint8_t v) { return v == 0; })) return false;
  if (s != 0 && !copied_units_sound(data + at + 7 * n, first_npc_units)) return false;
  const std::uint8_t* fort = data + at + s;
  if (fort[1] > 1 || fort[2] > 3) return false;  // the party placed, the arrival kind
  if (b != 0 && (fort[3 + base_visit_kind_at] > 3 || !copied_units_sound(fort + 3 + base_units_at, base_units)))
    return false;
  return saved_tail_sound(fort + 3 + b, n);
}

}  // namespace

bool unit_record_sound(const unit_record& u, std::int64_t columns, std::int64_t rows) {
  if (u.status != 0 && u.status != 2) return true;  // not on the map
  const std::int64_t cells = columns * rows;
  for (const std::int32_t x : {u.x, u.dest_x, u.drawn_x, u.step_x}) {
    if (!within(x, -25, 25 * columns + 25)) return false;
  }
  for (const std::int32_t y : {u.y, u.dest_y, u.drawn_y, u.step_y}) {
    if (!within(y, -25, 25 * rows + 25)) return false;
  }
  for (const std::int32_t c : {u.cell_tl, u.cell_tr, u.cell_bl, u.cell_br, u.cell, u.prev_cell, u.target_cell}) {
    if (!within(c, -1, cells)) return false;
  }
  if (!within(u.owner, -1, 4)) return false;
  if (!slot_reference(u.target_unit, false) || !slot_reference(u.leader_slot, true)) return false;
  return (u.boat == no_slot_byte || u.boat < boat_slots) && u.boat_plus_one <= boat_slots;
}

stream_check check_save_stream(const std::uint8_t* data, std::size_t size, std::uint8_t full, bool unpacked,
                               stream_layout* layout) {
  if (data == nullptr || size < 8) return stream_check::short_stream;
  const std::int64_t total = std::int64_t(size);
  const std::int64_t n = stream_cells(data[0]);
  if (total < stream_fixed_bytes(n)) return stream_check::short_stream;
  // The planes must hold the stream's cells, and the map fit them.
  if (tile_plane == nullptr || plane_cell_capacity < n) return stream_check::bad_values;
  const std::int64_t width = at32(data, 5 * n + 56);
  const std::int64_t height = at32(data, 5 * n + 60);
  const std::int64_t map_limit = network_mode != 0 ? plane_cell_capacity : n;
  if (width < 1 || height < 1 || width * height > map_limit) return stream_check::bad_values;
  const std::int32_t units = at32(data, 5 * n + 89);
  if (!unit_counts_valid(at32(data, 5 * n + 77), at32(data, 5 * n + 81), at32(data, 5 * n + 85), units) ||
      at32(data, 7 * n + 123661) != units)
    return stream_check::bad_values;
  for (std::int64_t k = 0; k < roster_count; ++k) {
    if (data[stream_rosters_at(n) + k * unit_record_size + 2] == 0) return stream_check::empty_roster;
  }
  if (!within(at32(data, 2), 0, last_level + 1)) return stream_check::bad_values;
  if (!saved_units_sound(data, n, width, height, units, data[1] != 0)) return stream_check::bad_values;

  stream_layout l;
  l.cells = n;
  std::int64_t at = stream_fixed_bytes(n);
  if (network_mode != 0) {
    const std::int64_t planes = 4 * width * height;
    if (planes > std::int64_t(gathered_sight_planes.size())) return stream_check::bad_values;
    l.network_at = at;
    l.network_bytes = network_block_fixed_bytes + planes;
    if (total - at < l.network_bytes) return stream_check::short_stream;
    at += l.network_bytes;
  }
  if (full) {
    if (total - at < 4) return stream_check::short_stream;
    const std::int64_t length = std::int64_t(std::uint32_t(at32(data, at)));
    if (length > total - at - 4) return stream_check::short_stream;
    l.restart_at = at + 4;
    l.restart_bytes = length;
    // The snapshot is a plain stream of its own: its length must be exactly
    // its parts (a length one byte off would shift every later copy).
    if (length > 0 && network_mode == 0 &&
        check_save_stream(data + l.restart_at, std::size_t(length), 0, false, nullptr) != stream_check::ok)
      return stream_check::short_stream;
    at += 4 + length;
  }
  // The copies carry no lengths: take the one combination of their fixed
  // sizes (or empty copies) whose parts are each what their writer writes,
  // followed by exactly the padding the form allows.
  const bool may_have_submap = full && data[1] != 0;
  const bool may_have_base = full && data[0] == 0;
  bool found = false;
  for (const std::int64_t s : {std::int64_t(0), submap_file_bytes(n)}) {
    if (s != 0 && !may_have_submap) continue;
    for (const std::int64_t b : {std::int64_t(0), base_file_bytes}) {
      if (b != 0 && !may_have_base) continue;
      if (!parts_sound(data, total, at, s, b, n, unpacked)) continue;
      found = true;
      l.submap_at = may_have_submap ? at : -1;
      l.submap_bytes = s;
      l.fort_bytes_at = at + s;
      l.base_at = may_have_base ? at + s + 3 : -1;
      l.base_bytes = b;
      l.tail_at = at + s + 3 + b;
    }
  }
  if (!found) return stream_check::short_stream;
  if (layout) *layout = l;
  return stream_check::ok;
}
