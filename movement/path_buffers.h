// The work buffers of the grid search: an open and a closed list of nodes,
// each with a map from cell to slot, kept for one map size.
#pragma once
#include <cstdint>
#include <memory>

struct path_node {
  std::int32_t column;
  std::int32_t row;
  std::uint8_t in_use;
  std::uint32_t parent;  // the parent's slot in the closed list
  std::uint32_t total;   // the parent's steps plus this cell's estimate
  std::int32_t steps;    // from the start
};

// A cell's entry in a list's index map: its slot with this bit, 0 when the
// cell is not in that list.
constexpr std::uint32_t listed_bit = 0x80000000u;

struct node_list {
  std::unique_ptr<path_node[]> nodes;
  std::unique_ptr<std::uint32_t[]> index;  // per cell
  std::int32_t slots = 0;                  // capacity
  std::int32_t high_water = 0;             // slots used so far in this search
  std::int32_t live = 0;
};

struct path_search_buffers {
  node_list open;
  node_list closed;
  // The open list's (total, slot) pairs, smallest first; stale pairs are
  // skipped when they surface.
  std::unique_ptr<std::uint64_t[]> heap;
  std::int32_t heap_size = 0;
  std::int32_t heap_capacity = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t cells = 0;
};

extern path_search_buffers path_buffers;
// Tests: the next n buffer set-ups fail as an exhausted heap would.
extern int path_buffer_failures_to_come;

// Buffers for a width x height map, kept when they already have that size.
// 0 when an allocation failed: then nothing is held.
int setup_path_buffers(std::int32_t width, std::int32_t height);
// Empties both lists after a search: only the slots it used are touched.
void clear_path_lists();
int free_path_buffers();  // frees and forgets them; result 1
