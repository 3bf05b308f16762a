// The ways a level's briefing draws over the level's own ground, as the
// level in the planes lets a walker go (art/briefing_ways.cpp).
#pragma once
#include <cstdint>
#include <vector>

namespace gen::briefing_ways {

struct cell_xy {
  int x, y;
  bool operator==(const cell_xy&) const = default;
};

cell_xy xy_of(std::int32_t cell);
// The larger of the steps across and down between two cells.
int gap_between(cell_xy a, cell_xy b);
// The tile shows water: surface water, a pond's edge, the water under a
// bridge.
bool water_tile(int code);

// The length of the shortest walk from `start` to every cell of the map
// (10 a step across, 14 a diagonal one; along a track of bare earth less),
// -1 where none leads; `parent` the cell each was reached from. `wading`
// also lets the walker onto water.
struct walk {
  std::vector<int> length;
  std::vector<std::int32_t> parent;
};
walk walk_from(std::int32_t start, bool wading);
// The reached cell nearest to the goal, the shorter walk among equals; -1
// for none.
std::int32_t reached_near(const walk& w, cell_xy goal);
// The cells from `start` to `goal` (or as near as the ground lets a walker
// come), start first, in straight legs where the ground allows; over water
// only where no dry way leads near.
std::vector<cell_xy> way(cell_xy start, cell_xy goal);

// A shut cell the party opens on its way (a gate it has the key of); all
// of them shut again for the next level.
void open_cell(std::int32_t cell);
void shut_opened_cells();

}  // namespace gen::briefing_ways
