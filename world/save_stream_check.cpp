// Checking a whole save stream before any of it is used: a stream from a
// damaged file or another machine must not change the world half-way.
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/unit_codec.h"
#include "net/network.h"
#include "world/unit_table.h"

namespace {

constexpr std::int64_t padding_limit = 50000;
constexpr std::int64_t roster_count = 43;

std::int32_t at32(const std::uint8_t* data, std::int64_t at) { return get_le32(data + at); }

}  // namespace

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

  stream_layout l;
  l.cells = n;
  std::int64_t at = stream_fixed_bytes(n);
  if (network_mode != 0) {
    const std::int64_t planes = 4 * width * height;
    if (planes > std::int64_t(ground_tiles.size())) return stream_check::bad_values;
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
