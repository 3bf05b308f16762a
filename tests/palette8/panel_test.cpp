// The map panel of the 256-colour program on a window 2 of its own: the
// terrain blocks from the tiles' indices, the fog as index 46, the dots by
// the program's table, and nothing written outside the surface whatever
// the planes hold.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ai_fixture.h"
#include "app/floating_windows.h"
#include "combat/sight_fog.h"
#include "tools/art/art.h"
#include "palette8/palette8_fixture.h"
#include "ui/map_panel.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_graphics.h"

namespace {

constexpr std::uint8_t untouched = 0x33, fog = 46;
using block4 = std::array<std::uint8_t, 4>;
block4 all(std::uint8_t c) { return {c, c, c, c}; }

class Panel8 : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    clear_seen();
    scroll_x = scroll_y = 0;
    view_cols = 10;
    view_rows = 8;
    scrolling_map_option = 0;
    // Tile t shows 4t + 10 .. 4t + 13 in its panel pixels (tiles 0 to 50).
    ground_tiles.assign(std::size_t(1578) * 625, 0);
    for (int t = 0; t <= 50; ++t)
      for (int k = 0; k < 4; ++k)
        ground_tiles[std::size_t(t) * 625 + 300 + std::size_t(25 * k)] = std::uint8_t(4 * t + 10 + k);
    open(2 * W, 18 + 2 * H);
  }
  void TearDown() override {
    window.reset();
    ground_tiles.clear();
    scrolling_map_option = 1;
    scroll_x = scroll_y = 0;
    AiTest::TearDown();
  }
  void open(int w, int h) {
    window.reset();
    window = std::make_unique<Window8>(2, w, h, untouched);
    width = w;
  }
  // The four pixels of cell (x, y) with the image moved by (ox, oy) cells:
  // top-left, top-right, bottom-left, bottom-right.
  block4 block(int x, int y, int ox = 0, int oy = 0) const {
    const int px = 2 * (x + ox), py = 18 + 2 * (y + oy);
    return {window->at(px, py), window->at(px + 1, py), window->at(px, py + 1), window->at(px + 1, py + 1)};
  }
  static block4 tile(int t) {
    const std::uint8_t b = std::uint8_t(4 * t + 10);
    return {b, std::uint8_t(b + 1), std::uint8_t(b + 2), std::uint8_t(b + 3)};
  }
  static std::uint8_t& at_v(int x, int y) { return visibility_plane[cell(x, y)]; }
  int rectangles() const { return int(std::count(calls.begin(), calls.end(), "draw_map_view_rectangle")); }
  std::unique_ptr<Window8> window;
  int width = 0;
};

TEST_F(Panel8, TerrainBlocksFromTheTilesPanelPixels) {
  gen::build_map(W, H, 3);
  gen::set_tile(5, 6, 7);
  gen::set_tile(6, 6, 1600);  // past the tile set's codes: tile 0
  gen::set_tile(7, 6, 65535);
  render_minimap();
  EXPECT_EQ(block(5, 6), tile(7));
  EXPECT_EQ(block(6, 6), tile(0));
  EXPECT_EQ(block(7, 6), tile(0));
  EXPECT_EQ(block(1, 1), tile(3));
  EXPECT_EQ(block(W - 2, H - 2), tile(3));
  // The outer ring of cells is never painted.
  for (auto [x, y] : {std::pair{0, 0}, {W - 1, 5}, {5, H - 1}, {0, H - 1}}) EXPECT_EQ(block(x, y), all(untouched));
  // The caption rows stay as they were, and the save copy is the front.
  for (int x = 0; x < width; ++x) EXPECT_EQ(window->at(x, 17), untouched);
  EXPECT_EQ(window->save, window->front);
}

// The generated 8-bit terrain sheets are the high-colour sheets in the
// nearest colours of the art palette, pixel for pixel, the four pixels the
// map panel takes (column 0, rows 12 to 15) as every other and without the
// marks the high-colour frames carry in their lowest bits: the panel shows
// each cell in its tile's colours, and the view shows the ground of a tile
// as the high-colour program does, without a mark in every cell (the panel
// pixels were darker shades: a dark dot on every grass cell, grey ticks on
// snow).
TEST(PanelTiles8, TheTerrainSheetsPanelPixelsAreTheTilesOwn) {
  const struct {
    const char *eight, *sixteen;
  } sheets[] = {{"tiles/tiles2.vgk", "tiles/grass.vgk"},
                {"tiles/snowal2.vgk", "tiles/grasss.vgk"},
                {"tiles/nitetile.vgk", "tiles/grassn.vgk"},
                {"tiles/caveall4.vgk", "16bitvgk/caveall4.vgk"},
                {"tiles/cavelav2.vgk", "16bitvgk/cavelav2.vgk"}};
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.eight);
    std::vector<std::uint8_t> sheet;
    ASSERT_TRUE(gen::painted_tile_sheet8(s.eight, 1015625, &sheet));
    // The pixels whose lowest bits carry the high-colour marks: the first
    // row's code and the map panel's four.
    std::vector<std::pair<int, int>> marked;
    for (int x = 0; x < 15; ++x) marked.push_back({x, 0});
    for (int y = 12; y <= 15; ++y) marked.push_back({0, y});
    for (int t = 0; t < 1625; ++t) {
      SCOPED_TRACE(t);
      for (const auto& [x, y] : marked)
        ASSERT_EQ(sheet[std::size_t(t) * 625 + std::size_t(25 * y + x)],
                  gen::nearest_art_index(gen::tile_pixel_unmarked(s.sixteen, t, x, y)))
            << x << "," << y;
    }
    // The plain ground of the sheet (tile 0): its panel pixels are among the
    // colours most of the tile shows.
    std::array<int, 256> count{};
    for (std::size_t i = 0; i < 625; ++i) ++count[sheet[i]];
    for (int row = 12; row <= 15; ++row) EXPECT_GE(count[sheet[std::size_t(25 * row)]], 20) << row;
  }
}

TEST_F(Panel8, ANarrowMapIsCentredInTheScrollingPart) {
  gen::build_map(60, 60, 2);
  scrolling_map_option = 1;
  open(144, 18 + 144);
  render_minimap();
  ASSERT_EQ(minimap_offset_x, 6);
  ASSERT_EQ(minimap_offset_y, 6);
  // Cell 1's block at x 14: the image starts 12 pixels in, its ring unpainted.
  EXPECT_EQ(window->at(14, 18 + 14), tile(2)[0]);
  EXPECT_EQ(window->at(13, 18 + 14), untouched);
  EXPECT_EQ(window->at(12, 18 + 12), untouched);
  EXPECT_EQ(window->at(2 * 64 + 1, 18 + 2 * 64 + 1), tile(2)[3]);  // cell 58, the last painted
  EXPECT_EQ(window->at(2 * 65, 18 + 2 * 65), untouched);
}

TEST_F(Panel8, FogExploredSeenAndTheRectangleLast) {
  scroll_x = 20;  // the cells below lie outside the view: each is painted
  std::memset(visibility_plane, 0, std::size_t(W * H));
  at_v(4, 4) = 0;
  at_v(5, 4) = 71;                               // the redraw mark alone counts as unexplored
  for (int x = 5; x <= 15; ++x) at_v(x, 5) = 1;  // explored, out of sight
  for (int x = 5; x <= 15; ++x) sight_owner_plane[cell(x, 6)] = 1, at_v(x, 6) = 70;
  gen::add_unit(0, 0, 5, 6);
  occupy();
  calls.clear();
  draw_fog_edges(1);
  EXPECT_EQ(block(4, 4), all(fog));
  EXPECT_EQ(block(5, 4), all(fog));
  EXPECT_EQ(block(6, 5), (block4{fog, untouched, untouched, fog}));
  EXPECT_EQ(block(5, 6), all(188));        // seen, a soldier of the player
  EXPECT_EQ(block(6, 6), all(untouched));  // seen and empty: the terrain
  EXPECT_EQ(block(0, 0), all(untouched));
  EXPECT_EQ(rectangles(), 1);
  EXPECT_EQ(calls.back(), "draw_map_view_rectangle");
  // Without the paint flag the pass only marks.
  window->front.assign(window->front.size(), untouched);
  calls.clear();
  draw_fog_edges(0);
  EXPECT_TRUE(std::all_of(window->front.begin(), window->front.end(), [](std::uint8_t v) { return v == untouched; }));
  EXPECT_EQ(rectangles(), 0);
}

TEST_F(Panel8, AnEdgeInTheViewIsMarkedAndOneOutsideIsPainted) {
  std::memset(visibility_plane, 0, std::size_t(W * H));
  at_v(3, 3) = 70;    // explored, unseen, in the view: its frame changes now
  at_v(30, 20) = 70;  // the same outside the view
  draw_fog_edges(1);
  EXPECT_EQ(at_v(3, 3), 1 + 71);
  EXPECT_EQ(block(3, 3), all(untouched));
  EXPECT_EQ(block(30, 20), (block4{fog, untouched, untouched, fog}));
}

// A map of odd width gives a panel whose rows are padded (39 cells: 78
// pixels a row, 80 bytes apart): the terrain, the fog and the dots of the
// last rows stand where those of the first rows do.
TEST_F(Panel8, AnOddMapWidthKeepsEveryRowInPlace) {
  constexpr int w = 39;
  const auto at = [](int x, int y) { return std::int32_t(y * w + x); };
  gen::build_map(w, H, 3);
  gen::set_tile(w - 2, H - 2, 7);
  open(2 * w, 18 + 2 * H);
  ASSERT_EQ(window->stride(), 2 * w + 2);
  render_minimap();
  EXPECT_EQ(block(w - 2, H - 2), tile(7));
  EXPECT_EQ(block(1, H - 2), tile(3));
  EXPECT_EQ(block(w - 3, 1), tile(3));
  EXPECT_EQ(block(0, H - 1), all(untouched));
  for (int y = 0; y < 18 + 2 * H; ++y) EXPECT_EQ(window->at(2 * w, y), untouched) << y;  // the padding
  scroll_x = 20;  // the cells below lie outside the view: each is painted
  std::memset(visibility_plane, 0, std::size_t(w * H));
  visibility_plane[at(w - 3, H - 2)] = 70;
  sight_owner_plane[at(w - 3, H - 2)] = 1;
  gen::add_unit(0, 0, w - 3, H - 2);
  occupy();
  draw_fog_edges(1);
  EXPECT_EQ(block(w - 2, H - 2), all(fog));
  EXPECT_EQ(block(1, 1), all(fog));
  EXPECT_EQ(block(w - 3, H - 2), all(188));
}

// Every row of the dot table, in single play and in a network game.
TEST_F(Panel8, DotsByTheProgramsTable) {
  struct dot_case {
    const char* name;
    int slot, side;
    void (*change)(unit_record&);
    int colour;  // -1: no dot
  };
  const dot_case single[] = {
      {"own soldier", 0, 0, nullptr, 188},
      {"own cart", 1, 0, [](unit_record& u) { u.is_object = 1; }, fog},
      {"ally", 8, 3, nullptr, 175},
      {"ally cart", 9, 3, [](unit_record& u) { u.is_object = 1; }, 235},
      {"joiner waiting", 10, 3, [](unit_record& u) { u.task = 53; }, fog},
      {"enemy", 60, 1, nullptr, 47},
      {"enemy lying in ambush", 61, 1, [](unit_record& u) { u.skill_active[13] = 1; }, -1},
      {"enemy in ambush acting", 62, 1, [](unit_record& u) { u.skill_active[13] = 1, u.action = 4; }, 47},
      {"camouflaged enemy walking", 63, 1, [](unit_record& u) { u.skill_active[3] = 1, u.moving = 1; }, -1},
      {"camouflaged enemy standing", 64, 1, [](unit_record& u) { u.skill_active[3] = 1; }, 47},
      {"camouflaged in ambush standing", 65, 1, [](unit_record& u) { u.skill_active[3] = 1, u.skill_active[13] = 1; },
       47},
      {"supplier", 49, 6, nullptr, 236},
      {"animal", 70, 2, nullptr, 120},
      {"side 5", 71, 5, nullptr, -1},
      {"gone", 72, 0, nullptr, -1},  // left play after it was put on the plane
  };
  int x = 2;
  for (const dot_case& c : single) {
    unit_record& u = gen::add_unit(c.slot, c.side, x++, 6);
    if (c.change) c.change(u);
  }
  occupy();
  unit_table[72].status = 1;
  calls.clear();
  draw_minimap_units();
  x = 2;
  for (const dot_case& c : single) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(block(x++, 6), all(c.colour < 0 ? untouched : std::uint8_t(c.colour)));
  }
  EXPECT_EQ(block(1, 1), all(untouched));  // no fog: other cells keep their pixels
  EXPECT_EQ(rectangles(), 1);
  EXPECT_EQ(calls.back(), "draw_map_view_rectangle");

  // A network game: by slot, whatever the side; slot 110 only while the
  // count reaches it.
  gen::build_map(W, H);
  const struct { int slot, colour; } by_slot[] = {{24, 176}, {25, 192}, {60, 188}, {99, 136}, {110, 236}};
  x = 2;
  for (const auto& c : by_slot) gen::add_unit(c.slot, 1, x++, 8).skill_active[13] = 1;
  unit_count = 120;
  occupy();
  network_mode = 2;
  window->front.assign(window->front.size(), untouched);
  draw_minimap_units();
  x = 2;
  for (const auto& c : by_slot) EXPECT_EQ(block(x++, 8), all(std::uint8_t(c.colour))) << c.slot;
  unit_count = 100;
  window->front.assign(window->front.size(), untouched);
  draw_minimap_units();
  EXPECT_EQ(block(6, 8), all(untouched));
  EXPECT_EQ(block(5, 8), all(136));
  network_mode = 0;
}

// Planes that name no unit, tiles past the set, a map larger than the
// surface and visibility bytes of any value: nothing is written outside
// (the sanitizers watch the surface's own buffer) and nobody gets a dot.
TEST_F(Panel8, BadPlanesWriteNothingOutside) {
  gen::add_unit(0, 0, 5, 6);
  sight_owner_plane[cell(5, 6)] = sight_owner_plane[cell(6, 6)] = 1;
  at_v(5, 6) = at_v(6, 6) = 70;
  occupancy_plane[cell(5, 6)] = 151;
  occupancy_plane[cell(6, 6)] = 255;
  scroll_x = 20;
  draw_fog_edges(1);
  EXPECT_EQ(block(5, 6), all(untouched));
  EXPECT_EQ(block(6, 6), all(untouched));

  gen::build_map(200, 154);
  scrolling_map_option = 1;
  open(144, 162);
  for (std::int32_t c = 0; c < 200 * 154; ++c) {
    tile_plane[c] = 65535;
    visibility_plane[c] = std::uint8_t(c % 3 == 0 ? 255 : c % 3 == 1 ? 71 : 5);
    sight_owner_plane[c] = std::uint8_t(c % 2);
    occupancy_plane[c] = std::uint8_t(c % 256);
  }
  render_minimap();
  draw_fog_edges(1);
  draw_minimap_units();
  EXPECT_EQ(window->front.size(), 144u * 162u);
  for (int x = 0; x < 144; ++x) EXPECT_EQ(window->at(x, 0), untouched);
}

}  // namespace
