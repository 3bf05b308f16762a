// The work buffers of the grid search, kept for one map size: an open and
// a closed list of nodes, and per cell which list holds it (with the slot
// and the total) and whether it is blocked.
#pragma once
#include <cstdint>
#include <memory>

struct path_node {
  std::int32_t column;
  std::int32_t row;
  std::uint32_t parent;  // the parent's slot in the closed list
  std::uint32_t total;   // the parent's steps plus this cell's estimate
  std::int32_t steps;    // from the start
  std::uint8_t in_use;
};

struct node_list {
  std::unique_ptr<path_node[]> nodes;
  std::int32_t slots = 0;       // capacity
  std::int32_t high_water = 0;  // slots used so far in this search
  std::int32_t live = 0;
};

struct path_search_buffers {
  node_list open;
  node_list closed;
  // Per cell: which list holds it (0 none, slot + 1 the open list,
  // -(slot + 1) the closed list) with that node's total, and whether the
  // cell is blocked, valid while blocked_stamp is the search's stamp. One
  // record a cell, so that a neighbour's test reads one place.
  struct cell_state {
    std::int32_t where;
    std::uint32_t total;
    std::uint32_t blocked_stamp;
    std::uint32_t blocked;
  };
  std::unique_ptr<cell_state[]> cells_state;
  std::uint32_t stamp = 0;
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
// Empties both lists for the next search: only the slots the last search
// used are touched.
void clear_path_lists();
int free_path_buffers();  // frees and forgets them; result 1
