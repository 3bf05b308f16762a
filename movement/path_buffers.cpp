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

bool allocate_list(node_list& list, std::int32_t slots, std::int32_t cells) {
  list.nodes = allocate<path_node>(slots);
  list.index = list.nodes ? allocate<std::uint32_t>(cells) : nullptr;
  list.slots = slots;
  list.high_water = list.live = 0;
  return list.nodes && list.index;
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
  const bool ok = allocate_list(b.open, cells, cells) &&
                  allocate_list(b.closed, std::max(cells, search_iterations + 1), cells) &&
                  (b.heap = allocate<std::uint64_t>(1 + 8 * search_iterations)) != nullptr;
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

namespace {

void clear_list(node_list& list) {
  for (std::int32_t s = 0; s < list.high_water; ++s) {
    path_node& n = list.nodes[std::size_t(s)];
    if (n.in_use) list.index[std::size_t(n.row * path_buffers.width + n.column)] = 0;
    n.in_use = 0;
    n.parent = 0;
  }
  list.high_water = list.live = 0;
}

}  // namespace

void clear_path_lists() {
  if (!path_buffers.open.nodes) return;
  clear_list(path_buffers.open);
  clear_list(path_buffers.closed);
  path_buffers.heap_size = 0;
}

int free_path_buffers() {
  path_buffers = path_search_buffers{};
  return 1;
}
