// The home forts of the generated game (the 200 x 200 maps of each side):
// where the palisade, its gates, the four buildings with their doors and
// the roads stand. The fort maps are painted from this layout and the
// commander's plans of the briefing are drawn from it, so that the plan,
// the map panel and the view show the same fort.
#pragma once
#include <array>
#include <cstdint>

namespace gen {

struct fort_cell {
  int x, y;
};

struct fort_rect {
  int x0, y0, x1, y1;  // both corners included
};

// A building: its roof and walls block every cell of `body` but the door's;
// the region under the whole body is its door code, so that nothing is
// placed or walks on it, and the door cells open its screen.
struct fort_building {
  std::uint8_t door_code;  // 2 shop, 3 commander's office, 5 rest room, 13 reinforcements
  fort_rect body;
  fort_rect door;  // on the body's edge, walkable
};

// A road three cells wide along the axis-parallel legs between its points.
struct fort_road {
  std::array<fort_cell, 5> points;
  int count;
};

struct fort_layout {
  // The palisade's corners in order round the fort (the last joins the
  // first); walls along every leg but in the gates.
  std::array<fort_cell, 8> palisade;
  int palisade_corners;
  // The gates by the map edge they lead to: 0 north, 1 east, 2 south, 3 west.
  std::array<fort_rect, 4> gates;
  // Shop, commander's office, rest room, reinforcements room.
  std::array<fort_building, 4> buildings;
  // The yard's streets between the gates and the doors.
  std::array<fort_road, 4> streets;
  // From each gate to the exit marker of its edge (same order as gates).
  // Each passes under the places where the commander's plan shows that
  // edge's flag, so that the plan, drawn to the fort's scale, shows the
  // road as it lies as far as the plan reaches.
  std::array<fort_road, 4> exit_roads;
  // The garrison's posts: four soldiers at each gate, one on each side of
  // it inside and outside the palisade, off the streets and roads (gates in
  // the same order).
  std::array<fort_cell, 16> garrison;
};

// The allies' slots of the garrison posted at the gates.
constexpr int fort_garrison_first_slot = 18, fort_garrison_size = 16;

// The British (side 0) or the French (side 1) fort.
const fort_layout& fort_layout_of(int side);

// The fort of the side painted into the planes of the current map (200 x
// 200, cleared): grass and woods round a pond, the palisade, the gates, the
// buildings and their door regions, the streets and the roads to the four
// exits.
void paint_fort_map(int side);
// The fort's people as its level file holds them: the party by the first
// mission's cells, allies in the yard (one the messenger, others absent
// for the recruits), the garrison's soldiers at the gates, who meet the
// raids coming in, three enemies far off and the other enemy slots free
// for raids, and the animal slots free (side 2, task 0: the animals the
// fort's set-up places there wander as animals do).
void populate_fort_map(int side);

}  // namespace gen
