#include "movement/path_buffers.h"

#include <algorithm>
#include <new>

path_search_buffers path_buffers;
int path_buffer_failures_to_come = 0;

namespace {

// The most iterations one search makes; each closes one node and opens at
// most eight.
constexpr std::int32_t search_iterations = 2000;

template <class T>
std::unique_ptr<T[]> allocate(std::int32_t n) {
  if (path_buffer_failures_to_come > 0) {
    --path_buffer_failures_to_come;
    return nullptr;
  }
  return std::unique_ptr<T[]>(new (std::nothrow) T[std::size_t(n)]());
}

bool allocate_list(node_list& list, std::int32_t slots) {
  list.nodes = allocate<path_node>(slots);
  list.slots = slots;
  list.high_water = list.live = 0;
  return list.nodes != nullptr;
}

void clear_list(node_list& list) {
  path_search_buffers& b = path_buffers;
  for (std::int32_t s = 0; s < list.high_water; ++s) {
    path_node& n = list.nodes[std::size_t(s)];
    if (n.in_use) b.cells_state[std::size_t(n.row * b.width + n.column)].where = 0;
    n.in_use = 0;
    n.parent = 0;
  }
  list.high_water = list.live = 0;
}

}  // namespace

int setup_path_buffers(std::int32_t width, std::int32_t height) {
  path_search_buffers& b = path_buffers;
  if (b.open.nodes && b.width == width && b.height == height) return 1;
  free_path_buffers();
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > 0x1000000) return 0;
  const std::int32_t cells = width * height;
  // A closed slot freed by a re-opened node may still be named as a parent:
  // with more slots than a search can close it is never handed out again.
  bool ok = allocate_list(b.open, cells) && allocate_list(b.closed, std::max(cells, search_iterations + 1));
  ok = ok && (b.cells_state = allocate<path_search_buffers::cell_state>(cells)) &&
       (b.heap = allocate<std::uint64_t>(1 + 8 * search_iterations));
  if (!ok) {
    free_path_buffers();
    return 0;
  }
  b.heap_capacity = 1 + 8 * search_iterations;
  b.width = width;
  b.height = height;
  b.cells = cells;
  return 1;
}

void clear_path_lists() {
  path_search_buffers& b = path_buffers;
  if (!b.open.nodes) return;
  clear_list(b.open);
  clear_list(b.closed);
  b.heap_size = 0;
  // A new stamp forgets every cell's blocked answer; at the wrap the stamps
  // themselves are cleared.
  if (++b.stamp == 0) {
    for (std::int32_t c = 0; c < b.cells; ++c) b.cells_state[std::size_t(c)].blocked_stamp = 0;
    b.stamp = 1;
  }
}

int free_path_buffers() {
  path_buffers = path_search_buffers{};
  return 1;
}
