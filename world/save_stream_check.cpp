// Checking a whole save stream before any of it is used: a stream from a
// damaged file or another machine must not change the world half-way.
#include <algorithm>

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
  // sizes (or empty copies) that leaves exactly the padding the form allows.
  const std::int64_t rest = total - at;
  const bool may_have_submap = full && data[1] != 0;
  const bool may_have_base = full && data[0] == 0;
  bool found = false;
  for (const std::int64_t s : {std::int64_t(0), submap_file_bytes(n)}) {
    if (s != 0 && !may_have_submap) continue;
    for (const std::int64_t b : {std::int64_t(0), base_file_bytes}) {
      if (b != 0 && !may_have_base) continue;
      const std::int64_t padding = rest - (s + 3 + b + stream_tail_bytes(n));
      const bool fits = unpacked ? (padding >= 1 && padding <= padding_limit) : padding == 0;
      if (!fits) continue;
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
