// Planes and records from level files, saves and peers with values that
// index past tables, sheets or the map: nothing is drawn from them, every
// byte stays as it came, and nothing reads or writes outside a buffer.
#include <functional>

#include "net/setup_state.h"
#include "net/team_flags.h"
#include "view_fixture.h"

namespace {

// No state of its own; the name only sets these tests apart from others built on MapView.
class Hostile : public MapView {};

// One bad value. The test calls set after the fixture's reset and kept once the frames are drawn.
// Neither captures anything: both work on the global planes and records, so kept sees exactly what
// the drawing left there.
struct HostileCase {
  const char* what;
  std::function<void(MapView&)> set;
  std::function<bool()> kept;
  bool cell_drawn_blank;  // the ground of cell (5, 5) is not drawn at all
};

// Row times map width plus column. At 25 pixels a cell its top-left corner is pixel (125, 125),
// which the pixel checks below rely on. Being constexpr, it can be named in the lambdas without a
// capture.
constexpr int C = 5 * MapView::W + 5;  // the cell under test

// A reference into the table, so a case's set and its kept reach the same record.
unit_record& unit0() { return unit_table[0]; }

// Puts slot 0 on the cell under test. Cases call this before they spoil a field, so that add_unit
// cannot overwrite the bad value.
void place(MapView& v, int type = 0, int side = 0) { v.add_unit(0, type, side, 125, 125); }

std::vector<HostileCase> hostile_cases() {
  return {
      {"tile 1625", [](MapView&) { tile_plane[C] = 1625; }, [] { return tile_plane[C] == 1625; }, true},
      {"tile 65535", [](MapView&) { tile_plane[C] = 65535; }, [] { return tile_plane[C] == 65535; }, true},
      {"item 70", [](MapView&) { item_plane[C] = 70; }, [] { return item_plane[C] == 70; }, false},
      {"item 128 + 70", [](MapView&) { item_plane[C] = 198; }, [] { return item_plane[C] == 198; }, false},
      {"body 357", [](MapView&) { item_plane[C] = 357; }, [] { return item_plane[C] == 357; }, false},
      {"object 0x4000 + 12", [](MapView&) { item_plane[C] = 0x4000 + 12; }, [] { return item_plane[C] == 0x400C; },
       false},
      {"object 0x4000 + 62 flagged", [](MapView&) { item_plane[C] = 0x4000 + 62; },
       [] { return item_plane[C] == 0x403E; }, false},
      {"flag 30004", [](MapView&) { item_plane[C] = 30004; }, [] { return item_plane[C] == 30004; }, false},
      {"trigger byte 200", [](MapView&) { trigger_plane[C] = 200; }, [] { return trigger_plane[C] == 200; }, false},
      {"region 40 under a lifting unit",
       [](MapView& v) {
         // Tile, region, unit and occupancy have to agree for the unit to count as inside:
         // occupancy holds the slot plus one, so 1 means slot 0.
         tile_plane[C] = 434;
         region_plane[C] = 40;
         place(v);
         unit0().building = 40;
         occupancy_plane[C] = 1;
       },
       [] { return region_plane[C] == 40 && unit0().building == 40; }, false},
      {"occupancy 150 and 255 on building cells",
       [](MapView& v) {
         // As slot plus one, these bytes name slots 149 and 254, though the case places only slot
         // 0.
         tile_plane[C] = 434;
         occupancy_plane[C] = 150;
         tile_plane[C + 1] = 434;
         occupancy_plane[C + 1] = 255;
         place(v);
       },
       [] { return occupancy_plane[C] == 150 && occupancy_plane[C + 1] == 255; }, false},
      {"sprite code 57",
       [](MapView& v) {
         place(v);
         unit0().sprite_code = 57;
       },
       [] { return unit0().sprite_code == 57; }, false},
      {"sprite code 255 as a body",
       [](MapView& v) {
         place(v);
         unit0().sprite_code = 255;
         // Status 2 is a unit lying dead, so the bad code is met as a body and not as a standing
         // figure.
         unit0().status = 2;
       },
       [] { return unit0().sprite_code == 255; }, false},
      {"facing 255 walking",
       [](MapView& v) {
         place(v, 0, 1);
         unit0().facing = 255;
         unit0().action = 1;
         unit0().stepped = 1;
         // Only facing is compared afterwards; the animation counter is not part of the check.
         unit0().anim_counter = 250;
       },
       [] { return unit0().facing == 255; }, false},
      {"group number 3",
       [](MapView& v) {
         place(v);
         unit0().group_number = 3;
       },
       [] { return unit0().group_number == 3; }, false},
      {"flag carried 200 in flag mode",
       [](MapView& v) {
         place(v);
         points_only_mode = 1;
         unit0().status_icon = 200;
       },
       [] { return unit0().status_icon == 200; }, false},
      {"owner 7 in a network game",
       [](MapView& v) {
         place(v);
         network_mode = 1;
         unit0().owner = 7;
         unit0().selected = 1;
       },
       [] { return unit0().owner == 7; }, false},
      {"cannon owned by slot 255",
       [](MapView& v) {
         place(v, 53, 53);
         unit0().leader_slot = 255;
         unit0().selected = 1;
       },
       [] { return unit0().leader_slot == 255; }, false},
      {"unit count 151",
       [](MapView& v) {
         place(v);
         // With 150 people in slots 0 to 149, a count of 151 takes in slot 150, the first one past
         // them.
         unit_count = 151;
         people_count = 150;
       },
       [] { return unit_count == 151; }, false},
      {"positions at the ends of the range",
       [](MapView& v) {
         place(v);
         // At these extremes even a step of one overflows: INT32_MIN - 1 and INT32_MAX + 1 both
         // fall outside a signed 32-bit integer.
         unit0().drawn_x = INT32_MIN;
         unit0().drawn_y = INT32_MAX;
         unit0().x = INT32_MAX;
         unit0().draw_offset_y = -128;
         unit_side_records[0].drawn_marks = 0;
         unit_side_records[0].shadow_box_x = -32768;
       },
       [] { return unit0().drawn_x != 0; }, false},
      {"sinking 200 pixels deep",
       [](MapView& v) {
         place(v);
         // Value 2 in this entry means swimming. A depth of 200 is eight times the 25-pixel height
         // of a unit's frame.
         unit0().skill_active[10] = 2;
         unit0().sink_depth = 200;
       },
       [] { return unit0().sink_depth == 200; }, false},
      {"boat 200",
       [](MapView& v) {
         place(v, 11, 0);
         unit0().boat_plus_one = 200;
       },
       [] { return unit0().boat_plus_one == 200; }, false},
      {"scroll x -1", [](MapView&) { scroll_x = -1; }, [] { return scroll_x == -1; }, false},
      {"scroll y far below the map", [](MapView&) { scroll_y = 100000; }, [] { return scroll_y == 100000; }, false},
  };
}

// Cases marked blank must leave their cell at 0 in the back buffer. Cases with an item code must
// show plain grass in the save buffer, sampled at (137, 137), the middle of the cell. That second
// check is skipped when the view is scrolled, because the cell then lies elsewhere.
TEST_F(Hostile, NothingIsDrawnFromBadIndicesAndEveryByteStays) {
  for (int zoom : {25, 50}) {
    for (const HostileCase& c : hostile_cases()) {
      // The order matters: the reset clears the last case's values, and set comes after it so that
      // the bad value is what gets drawn.
      reset_state();
      fog_of_war_mode = 1;  // every cell in sight: no fog frame covers the cell
      view_zoom = zoom;
      c.set(*this);
      redraw_game_view(1);
      // Several frames after the full redraw, so that drawing which builds on an earlier frame
      // meets the bad value too.
      for (int i = 0; i < 3; ++i) render_view(0);
      // The tick's world step may rebuild what the drawing left alone.
      const bool kept = c.kept();
      game_screen_tick();
      EXPECT_TRUE(kept) << c.what;
      if (c.cell_drawn_blank) {
        int lit = 0;
        // Columns and rows 125 to 149 are cell (5, 5) at both zooms, as the buffer is read at 25
        // pixels a cell either way.
        for (int y = 125; y < 150; ++y)
          for (int x = 125; x < 150; ++x) lit += back(x, y) != 0 ? 1 : 0;
        EXPECT_EQ(lit, 0) << c.what;
      } else if (scroll_x == 0 && scroll_y == 0 && item_plane[C] != 0) {
        // The item was not drawn: the cell shows its ground tile.
        EXPECT_EQ(saved(125 + 12, 125 + 12), gen::tile_pixel("tiles/grass.vgk", 1, 12, 12)) << c.what;
      }
      // Single cases switch these modes on; cleared here, they do not carry over into the next
      // case or zoom. The checks above are EXPECTs, so a failed one still reaches this point.
      points_only_mode = 0;
      network_mode = 0;
    }
  }
}

}  // namespace
