// The renderer: full redraws and frames on a small fully seen map.
#include <set>

#include "app/interface_images.h"
#include "missions/map_triggers.h"
#include "tools/art/art.h"
#include "tools/levels/map_builder_boats.h"
#include "ui/selection.h"
#include "view/animation_clocks.h"
#include "view/drag_rectangle.h"
#include "view/unit_drawing.h"
#include "view_fixture.h"

namespace {

class Render : public MapView {
 protected:
  // Every pixel of the view on the window equals the back buffer.
  bool window_shows_back_buffer() const {
    for (int y = 0; y < view_height; ++y)
      for (int x = 0; x < view_width; ++x)
        if (screen.at(x, y) != back(x, y)) return false;
    return true;
  }
  bool any_mark_left() const {
    for (int c = 0; c < map_cell_count; ++c)
      if (visibility_plane[c] >= redraw_mark) return true;
    return false;
  }
  // The cells of the view that a box (x, y, w, h) covers.
  static void add_cells(std::set<std::pair<int, int>>& cells, int x, int y, int w, int h) {
    for (int r = y / 25; r <= (y + h - 1) / 25; ++r)
      for (int c = x / 25; c <= (x + w - 1) / 25; ++c) cells.insert({c, r});
  }
  // The pixels of a frame of a set drawn at (x, y) of the back buffer.
  bool frame_at(int type, int frame, int x, int y) const {
    const auto& set = ViewArt::get().sets[std::size_t(type)];
    for (int i = 0; i < 625; ++i) {
      const int v = set[std::size_t(frame) * 625 + std::size_t(i)];
      if (v != 0 && back(x + i % 25, y + i / 25) != colour_table[std::size_t(v)]) return false;
    }
    return true;
  }
};

TEST_F(Render, MovedUnitPutsBackItsBoxesAndPresentsExactlyTheirCells) {
  unit_record& u = add_unit(0, 0, 0, 100, 100, 4);
  redraw_game_view(1);
  ASSERT_TRUE(window_shows_back_buffer());
  EXPECT_TRUE(frame_at(0, 12, 100, 100));  // action 0: facing x 3
  const unit_side_record& side = unit_side_records[0];
  const int old_shadow_x = side.shadow_box_x, old_shadow_y = side.shadow_box_y;
  // The movement step: the last box's position takes the position, which moves.
  u.drawn_x = u.x;
  u.drawn_y = u.y;
  u.x += 10;
  set_unit_cells(u);
  fill_screen(0x5555);
  render_view(0);
  std::set<std::pair<int, int>> expected;
  add_cells(expected, 100, 100, 25, 25);
  add_cells(expected, 110, 100, 25, 25);
  add_cells(expected, old_shadow_x, old_shadow_y, 50, 14);
  add_cells(expected, side.shadow_box_x, side.shadow_box_y, 50, 14);
  const auto presented = presented_cells(0x5555);
  const std::set<std::pair<int, int>> presented_set(presented.begin(), presented.end());
  EXPECT_EQ(presented_set, expected);
  EXPECT_FALSE(any_mark_left());
  EXPECT_TRUE(frame_at(0, 12, 110, 100));
  // Everything that changed reached the window: a picture whole again.
  redraw_game_view(1);
  u.drawn_x = u.x;
  u.x += 10;
  set_unit_cells(u);
  render_view(0);
  EXPECT_TRUE(window_shows_back_buffer());
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col)
      if (!(col >= 4 && col <= 7 && row >= 4 && row <= 5)) {
        EXPECT_TRUE(cell_restored(col, row)) << col << "," << row;
      }
}

TEST_F(Render, ThreeRedrawRequestsInATickGiveOneRedrawAtItsEnd) {
  for (int s = 0; s < 3; ++s) {
    add_unit(s, 0, 1, 50 + 50 * s, 50);  // enemies: each death asks for a redraw
    const std::int32_t cell = 2 * W + 2 + 2 * s;
    occupancy_plane[cell] = std::uint8_t(s + 1);
    overlay_plane[cell] = 127;  // reaches 128 in this frame: the unit dies
  }
  overlay_animation_active = 1;
  game_speed = 1;
  ticks_since_step = 1;
  const int frames_before = render_frame_counter;
  game_screen_tick();
  EXPECT_EQ(render_frame_counter, frames_before + 2);  // the tick's frame and one redraw
  EXPECT_EQ(view_redraw_gate, 0);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(unit_table[std::size_t(s)].status, 2);
  // Outside a tick a request redraws at once.
  redraw_game_view(1);
  EXPECT_EQ(render_frame_counter, frames_before + 3);
}

TEST_F(Render, FogShowsUnexploredSeenAndInSight) {
  struct Case {
    int col, row, visibility, sight;
    int fog_frame;  // -1: no fog drawn
  } cases[] = {     // unexplored; explored, dithered by the checkerboard
               {1, 1, 0, 0, 0},
               {2, 2, 1, 0, 2},
               {3, 2, 1, 0, 1},
               {4, 4, 1, 0, 2},
               // an unseen cell below an unexplored one: its north edge
               {5, 0, 0, 0, 0},
               {5, 1, 30, 0, 18},
               // seen and clear; seen beside an unseen cell: its east edge
               {6, 3, 70, 1, -1},
               {7, 1, 30, 1, 8},
               // the frame of an unseen cell is its neighbours' to decide
               {8, 1, 69, 0, 1}};
  for (const Case& c : cases) {
    visibility_plane[c.row * W + c.col] = std::uint8_t(c.visibility);
    sight_owner_plane[c.row * W + c.col] = std::uint8_t(c.sight);
  }
  redraw_game_view(1);
  for (const Case& c : cases) {
    const std::uint16_t p = back(c.col * 25 + 3, c.row * 25 + 7);
    const std::uint16_t want = c.fog_frame < 0 ? saved(c.col * 25 + 3, c.row * 25 + 7) : fog_colour(c.fog_frame);
    EXPECT_EQ(p, want) << c.col << "," << c.row;
    EXPECT_LT(visibility_plane[c.row * W + c.col], redraw_mark);
  }
  // The seen cells beside (1, 1) left the clear frame: the next pass gives
  // them their edge toward the unexplored cell, and then the frames stay.
  render_view(0);
  // A frame redraws only the marked cells that are not in sight.
  visibility_plane[1 * W + 5] += redraw_mark;
  fill_screen(0x5555);
  render_view(0);
  const auto presented = presented_cells(0x5555);
  EXPECT_EQ(presented, (std::vector<std::pair<int, int>>{{5, 1}}));
  EXPECT_EQ(visibility_plane[1 * W + 5], 18);
}

TEST_F(Render, BurningGroundAdvancesAndKills) {
  struct Case {
    int before, after;
  } cases[] = {{255, 254}, {254, 0}, {5, 6}, {199, 200}, {200, 204}, {252, 0}, {109, 0}, {135, 0}, {216, 220}};
  for (std::size_t i = 0; i < std::size(cases); ++i) overlay_plane[W + 1 + int(i)] = std::uint8_t(cases[i].before);
  overlay_animation_active = 1;
  render_view(0);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(overlay_plane[W + 1 + int(i)], cases[i].after) << cases[i].before;
  // A unit on a cell reaching 128 dies; one reaching 126 lives.
  add_unit(0, 0, 1, 25, 250);
  overlay_plane[10 * W + 1] = 127;
  occupancy_plane[10 * W + 1] = 1;
  add_unit(1, 0, 0, 50, 250);
  overlay_plane[10 * W + 2] = 124;
  occupancy_plane[10 * W + 2] = 2;
  render_view(0);
  EXPECT_EQ(unit_table[0].status, 2);
  EXPECT_EQ(unit_table[0].health, 0);
  EXPECT_EQ(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[1].health, 100);
  // On a network slave the unit only loses its health: the master kills it.
  network_mode = 1;
  own_machine_index = 1;
  add_unit(2, 0, 1, 75, 250);
  overlay_plane[10 * W + 3] = 127;
  occupancy_plane[10 * W + 3] = 3;
  render_view(0);
  EXPECT_EQ(unit_table[2].health, 0);
  EXPECT_EQ(unit_table[2].status, 0);
  // With nothing left burning the animation stops.
  std::memset(overlay_plane, 0, std::size_t(plane_cell_capacity));
  render_view(0);
  EXPECT_EQ(overlay_animation_active, 0);
}

TEST_F(Render, OwnUnitInsideLiftsItsBuildingsRoof) {
  for (int y = 5; y < 7; ++y)
    for (int x = 5; x < 7; ++x) {
      tile_plane[y * W + x] = 434;  // roof of building 1
      region_plane[y * W + x] = 3;
    }
  struct Case {
    int side;
    bool lifted;
  } cases[] = {{0, true}, {3, true}, {1, false}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, 0, c.side, 5 * 25, 5 * 25);
    u.building = 3;
    occupancy_plane[5 * W + 5] = 1;
    std::memset(sight_owner_plane, 1, std::size_t(plane_cell_capacity));
    redraw_game_view(0);
    EXPECT_EQ(roof_lifted[3], c.lifted ? 1 : 0) << c.side;
    EXPECT_EQ(sight_owner_plane[6 * W + 6], c.lifted ? 199 : 1) << c.side;
    // The floor (frame 434 - 427) or the roof (tile 434) on the cell no unit covers.
    const std::uint16_t p = back(6 * 25 + 22, 6 * 25 + 20);
    const std::uint16_t floor = gen::tile_pixel("16bitvgk/hutfloor.vgk", 7, 22, 20);
    const std::uint16_t roof_pixel = gen::tile_pixel("tiles/grass.vgk", 434, 22, 20);
    EXPECT_EQ(p, c.lifted ? floor : roof_pixel) << c.side;
    EXPECT_EQ(saved(6 * 25 + 22, 6 * 25 + 20), p);
  }
}

TEST_F(Render, Zoom50StretchesTheTopLeftQuarter) {
  view_zoom = 50;
  compute_view_extent();
  EXPECT_EQ(view_cols, (762 + 49) / 50);
  redraw_game_view(1);
  for (int y = 0; y < view_height / 2 - 1; y += 37)
    for (int x = 0; x < view_width / 2 - 1; x += 41) EXPECT_EQ(screen.at(2 * x, 2 * y), back(x, y)) << x << "," << y;
  // Any stored zoom other than 25, 50 or 100 draws and presents as 25.
  for (int zoom : {30, 0, -50, 400}) {
    view_zoom = zoom;
    compute_view_extent();
    EXPECT_EQ(view_cols, std::min((762 + 24) / 25, W - 2)) << zoom;
    fill_screen(0x5555);
    redraw_game_view(1);
    EXPECT_TRUE(window_shows_back_buffer()) << zoom;
  }
}

TEST_F(Render, BodiesShowTheirDeadFrames) {
  struct Case {
    int type, side, frame;
  } cases[] = {{38, 2, 180}, {22, 2, 120}, {19, 2, 48}, {21, 2, 24}, {0, 1, 96}, {5, 1, 80}};
  for (const Case& c : cases) {
    unit_record& u = add_unit(0, c.type, c.side, 100, 100);
    u.status = 2;
    redraw_game_view(0);
    EXPECT_TRUE(frame_at(c.type, c.frame, 100, 100)) << c.type;
    unit_table[0].status = 1;
    // The same body lying on the ground as an item code.
    item_plane[6 * W + 6] = std::uint16_t(300 + c.type);
    if (c.side == 2) {
      redraw_game_view(0);
      if (c.type == 38 || c.type == 22) {
        EXPECT_TRUE(frame_at(c.type, c.frame, 150, 150)) << c.type;
      }
    }
    item_plane[6 * W + 6] = 0;
  }
}

TEST_F(Render, FlagMarkerCrossingTheViewsEdgeIsNotDrawn) {
  for (int i = 0; i < 28; ++i) std::memset(flag_sprites.data() + 625 * i, 150 + i, 625);
  flag_phase_counter = 0;
  // Cell 30 begins at x 750: its frame would reach past the 762-pixel view.
  make_map(40, 30);
  compute_view_extent();
  item_plane[2 * 40 + 30] = 30001;
  item_plane[2 * 40 + 3] = 30002;
  redraw_game_view(0);
  EXPECT_EQ(back(3 * 25 + 5, 2 * 25 + 5), colour_table[150 + 2]);  // phase 0, flag 2
  EXPECT_EQ(back(30 * 25 + 5, 2 * 25 + 5), saved(30 * 25 + 5, 2 * 25 + 5));
}

// What lies on explored ground out of sight: an item (the powder) is part of
// the still layer and shows under the fog's dither; the exit flag, drawn
// frame by frame like what moves, shows only while its cell is in sight.
TEST_F(Render, OutOfSightAnItemShowsUnderTheFogAndTheFlagDoesNot) {
  for (int i = 0; i < 28; ++i) std::memset(flag_sprites.data() + 625 * i, 150 + i, 625);
  std::memset(item_pictures.data() + 41 * 625, 201, 625);
  // Explored fog: a dither, every other pixel clear.
  for (int f : {1, 2})
    for (int i = 0; i < 625; ++i) fog_tiles[std::size_t(625 * f + i)] = i % 2 == 0 ? 0 : std::uint8_t(10 + f);
  flag_phase_counter = 0;
  const int keg = 5 * W + 5, flag = 5 * W + 8;
  item_plane[keg] = 41;
  item_plane[flag] = 30000;
  redraw_game_view(1);
  EXPECT_EQ(back(5 * 25 + 4, 5 * 25), colour_table[201]);
  EXPECT_EQ(back(8 * 25 + 4, 5 * 25), colour_table[150]);
  // The party walks away: the fog pass leaves the cells explored and marks them.
  for (int c : {keg, flag}) {
    sight_owner_plane[c] = 0;
    visibility_plane[c] = 1 + redraw_mark;
  }
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);  // a frame, then a full redraw
    if (pass == 0) render_view(0);
    else redraw_game_view(1);
    EXPECT_EQ(back(5 * 25 + 4, 5 * 25), colour_table[201]);
    EXPECT_EQ(back(8 * 25 + 4, 5 * 25), saved(8 * 25 + 4, 5 * 25));
    EXPECT_NE(back(8 * 25 + 4, 5 * 25), colour_table[150]);
  }
  std::memset(item_pictures.data() + 41 * 625, 0, 625);
}

TEST_F(Render, UnitBehindATreeIsCoveredByItsForeground) {
  tile_plane[4 * W + 4] = 300;  // a tree: foreground frame 34
  unit_record& u = add_unit(0, 0, 0, 100, 100);
  u.under_roof[0] = 1;
  redraw_game_view(0);
  int covered = 0, checked = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x) {
      const std::uint16_t f = gen::tile_pixel("16bitvgk/trees.vgk", 34, x, y);
      if (f == 0x3E0) continue;
      ++checked;
      covered += back(100 + x, 100 + y) == f ? 1 : 0;
    }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(covered, checked);
  // In a cave nothing is drawn over units.
  underground = 1;
  EXPECT_EQ(draw_foreground_over_unit(0), 0);
}

TEST_F(Render, PausedRedrawGreysTheViewAndDrawsUnitsOnlyWhenAsked) {
  add_unit(0, 0, 0, 100, 100, 4);
  game_paused = 1;
  redraw_game_view(1);
  const std::uint16_t ground = back(110, 110);
  const std::uint16_t r = (ground >> 10) & 31, g = (ground >> 5) & 31, b = ground & 31;
  EXPECT_TRUE(r == g && g == b) << std::hex << ground;  // grey
  EXPECT_EQ(unit_side_records[0].drawn_marks, 255);     // no unit drawn
  redraw_game_view(2);
  EXPECT_EQ(game_paused, 1);
  EXPECT_NE(unit_side_records[0].drawn_marks, 255);
}

TEST_F(Render, DragRectangleIsDottedOnTheWindowOnly) {
  redraw_game_view(1);
  const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
  drag_anchor_x = drag_corner_x = 100;
  drag_anchor_y = drag_corner_y = 80;
  mouse_x = 160;
  mouse_y = 130;
  draw_drag_rectangle(1);
  EXPECT_EQ(std::vector<std::uint16_t>(back_buffer, back_buffer + buffer_pixels), before);
  int black = 0, other = 0;
  for (int x = 100; x < 160; ++x) (screen.at(x, 80) == 0 ? black : other)++;
  EXPECT_GT(black, 10);
  EXPECT_GT(other, 10);  // dotted, not solid
  draw_drag_rectangle(0);
  EXPECT_TRUE(window_shows_back_buffer());
}

// The generator's canoe resting on grass, which nothing animates: a frame
// that no longer draws its outline (the selection gone) or its stroke (the
// canoe come to rest) shows on the window what a full redraw shows, in
// every cell of its block.
TEST_F(Render, ACanoesOutlineAndStrokeLeaveTheWindowWithTheSelectionAndTheSailing) {
  std::vector<std::uint8_t> sheet = gen::canoe_sheet();
  canoe_sprites = std::span<std::uint8_t>(sheet.data(), sheet.size());
  canoes_needed = 1;
  constexpr std::uint16_t outline = (30 << 10) | (25 << 5) | 16;  // (247, 207, 135)
  const auto outline_pixels = [&] {
    int n = 0;
    for (int y = 75; y < 250; ++y)
      for (int x = 75; x < 250; ++x) n += screen.at(x, y) == outline;
    return n;
  };
  struct {
    const char* name;
    int heading, moving, frame;  // as drawn first; then at rest, not selected
    bool selected;
  } cases[] = {
      {"the selection goes", 6, 0, 0, true},
      {"a diagonal's selection goes", 3, 0, 0, true},
      {"the canoe comes to rest in its second stroke", 6, 1, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    gen::put_boat(0, 4, 4, c.heading);
    boat_record& b = boat_records[0];
    b.moving = std::uint8_t(c.moving);
    b.frame = std::int8_t(c.frame);
    selected_unit = c.selected ? 200 : no_unit;
    redraw_game_view(1);
    EXPECT_EQ(outline_pixels() > 100, c.selected);
    // The next world steps leave the resting canoe where it is.
    selected_unit = no_unit;
    b.moving = 0;
    render_view(0);
    EXPECT_EQ(outline_pixels(), 0);
    EXPECT_TRUE(window_shows_back_buffer());
    const std::vector<std::uint16_t> frame(screen.bits, screen.bits + 1024 * 768);
    redraw_game_view(1);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), screen.bits));
  }
  selected_unit = no_unit;
  canoes_needed = 0;
  canoe_sprites = {};
}

}  // namespace
