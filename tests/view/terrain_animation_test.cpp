// The animated tiles: which frame each drawer paints for each clock value,
// map kind and cell, read back from the frames the generator painted (each
// carries its tile code and phase in its first row).
#include <array>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "combat/smoke_puffs.h"
#include "view/animation_clocks.h"
#include "view/terrain_animation.h"
#include "view_fixture.h"

namespace {

enum class drawer { bridge, fire, cycling, water, edge };

// The cells the rising smoke (kind 2) was started on.
std::vector<std::int32_t> cell_smoke() {
  std::vector<std::int32_t> cells;
  for (const smoke_puff& p : smoke_puffs)
    if (p.kind == 2) cells.push_back(p.y / 25 * map_width + p.x / 25);
  return cells;
}

class TerrainAnimation : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    gen::painted_tile_sheet("16bitvgk/anims.vgk", 95000, &terrain_anim_tiles);
    gen::painted_tile_sheet("16bitvgk/branim.vgk", 37500, &bridge_anim_tiles);
    gen::painted_tile_sheet("16bitvgk/water.vgk", 95000, &water_anim_tiles);
    gen::painted_tile_sheet("16bitvgk/watedge.vgk", 170000, &water_edge_tiles);
    // The clocks at rest and no smoke: a flame drawn in an earlier test
    // leaves smoke that this test's frames would draw.
    phase3_counter = phase9_counter = 0;
    clear_smoke_puffs();
  }

  static constexpr std::int32_t cell = 3 * W + 4;
  static constexpr int x0 = 4 * 25, y0 = 3 * 25;

  void run(drawer d) {
    set_sprite_box(x0, y0, 25, 25);
    switch (d) {
      case drawer::bridge: draw_animated_tile(cell); break;
      case drawer::fire: draw_fire_tile(cell); break;
      case drawer::cycling: draw_cycling_tile(cell); break;
      case drawer::water: draw_water_tile(cell); break;
      case drawer::edge: draw_water_edge_tile(cell); break;
    }
  }
  // The first row of the drawn cell as frame bytes.
  std::array<std::uint8_t, 1250> drawn_frame() const {
    std::array<std::uint8_t, 1250> f{};
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const std::uint16_t p = back(x0 + x, y0 + y);
        f[std::size_t(2 * (y * 25 + x))] = std::uint8_t(p & 255);
        f[std::size_t(2 * (y * 25 + x) + 1)] = std::uint8_t(p >> 8);
      }
    return f;
  }
  bool plain_tile_drawn(int tile) const {
    for (int y = 0; y < 25; y += 4)
      for (int x = 0; x < 25; x += 4)
        if (back(x0 + x, y0 + y) != gen::tile_pixel("tiles/grass.vgk", tile, x, y)) return false;
    return true;
  }
};

// phase -1: nothing drawn or marked; 0: the plain ground tile; 1 to 8: that
// phase of the tile in its animation sheet.
struct Case {
  drawer d;
  int tile, phase3, phase9, variant;
  bool cave, item;
  int phase;
};

constexpr Case cases[] = {
    {drawer::bridge, 724, 0, 0, 0, false, false, 0},  {drawer::bridge, 724, 1, 0, 0, false, false, 1},
    {drawer::bridge, 724, 2, 0, 0, false, false, 2},  {drawer::bridge, 761, 2, 0, 0, false, false, 2},
    {drawer::bridge, 745, 1, 0, 2, false, false, 1},  {drawer::bridge, 740, 1, 0, 1, false, false, -1},
    {drawer::bridge, 727, 1, 0, 0, false, false, -1}, {drawer::bridge, 758, 2, 0, 0, false, false, -1},
    {drawer::fire, 763, 0, 0, 0, false, false, 0},    {drawer::fire, 763, 2, 3, 0, false, false, 1},
    {drawer::fire, 767, 1, 6, 0, false, false, 2},    {drawer::fire, 778, 0, 6, 1, false, false, 2},
    {drawer::fire, 771, 0, 1, 0, false, false, -1},   {drawer::fire, 771, 0, 4, 0, false, false, -1},
    {drawer::fire, 779, 1, 1, 0, false, false, 1},    {drawer::fire, 796, 2, 2, 0, false, false, 2},
    {drawer::fire, 780, 0, 3, 0, false, false, 0},    {drawer::fire, 785, 1, 0, 1, false, false, -1},
    {drawer::cycling, 997, 0, 0, 0, false, false, 1}, {drawer::cycling, 997, 0, 7, 0, false, false, 8},
    {drawer::cycling, 997, 0, 8, 0, false, false, 0}, {drawer::cycling, 996, 0, 3, 0, false, false, -1},
    {drawer::water, 797, 1, 0, 0, false, false, 1},   {drawer::water, 834, 2, 0, 0, false, false, 2},
    {drawer::water, 810, 0, 0, 0, false, false, 0},   {drawer::water, 810, 1, 0, 1, false, false, -1},
    {drawer::water, 810, 1, 0, 0, false, true, -1},   {drawer::edge, 1082, 1, 0, 0, false, false, 1},
    {drawer::edge, 1148, 2, 0, 2, false, false, 2},   {drawer::edge, 1100, 2, 0, 1, false, false, -1},
    {drawer::edge, 1100, 1, 0, 0, false, true, -1},   {drawer::edge, 523, 2, 0, 0, true, false, 2},
    {drawer::edge, 657, 2, 0, 0, true, false, 2},     {drawer::edge, 659, 1, 0, 0, true, false, 1},
    {drawer::edge, 658, 2, 0, 0, true, false, -1},    {drawer::edge, 659, 2, 0, 0, true, false, -1},
    {drawer::edge, 600, 0, 0, 0, true, false, 0},
};

TEST_F(TerrainAnimation, EachDrawerPaintsThePhaseOfItsClock) {
  std::vector<std::uint8_t> cave_edges;
  gen::painted_tile_sheet("16bitvgk/caveall.vgk", 340000, &cave_edges);
  const std::vector<std::uint8_t> surface_edges = water_edge_tiles;
  for (const Case& c : cases) {
    std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x1111));
    visibility_plane[cell] = 70;
    tile_plane[cell] = std::uint16_t(c.tile);
    item_plane[cell] = std::uint16_t(c.item ? 5 : 0);
    phase3_counter = std::uint8_t(c.phase3);
    phase9_counter = std::uint8_t(c.phase9);
    terrain_variant = std::uint8_t(c.variant);
    underground = c.cave;
    water_edge_tiles = c.cave ? cave_edges : surface_edges;
    run(c.d);
    const std::string what = std::to_string(c.tile) + " p3 " + std::to_string(c.phase3) + " p9 " +
                             std::to_string(c.phase9) + " v" + std::to_string(c.variant);
    if (c.phase < 0) {
      EXPECT_EQ(back(x0 + 12, y0 + 12), 0x1111) << what;
      EXPECT_EQ(visibility_plane[cell], 70) << what;
      continue;
    }
    EXPECT_EQ(visibility_plane[cell], 70 + redraw_mark) << what;
    if (c.phase == 0) {
      EXPECT_TRUE(plain_tile_drawn(c.tile)) << what;
      continue;
    }
    const auto f = drawn_frame();
    EXPECT_EQ(gen::tile_frame_code(f.data()), c.tile) << what;
    EXPECT_EQ(gen::tile_frame_phase(f.data()), c.phase) << what;
    // Drawn into the save buffer as well.
    EXPECT_EQ(saved(x0 + 12, y0 + 12), back(x0 + 12, y0 + 12)) << what;
  }
  EXPECT_EQ(is_animated_tile(cell), 0);
  tile_plane[cell] = 749;
  EXPECT_EQ(is_animated_tile(cell), 1);
  EXPECT_EQ(is_animated_tile(-1), 0);
  EXPECT_EQ(is_animated_tile(W * H), 0);
}

// In a frame: water in sight animates with the option on, stands still with
// it off or under an item; a flame changes only every third step.
TEST_F(TerrainAnimation, TheRendererAnimatesCellsInSightWithTheOption) {
  tile_plane[W + 2] = 800;
  tile_plane[W + 3] = 800;
  item_plane[W + 3] = 7;
  tile_plane[W + 4] = 800;
  sight_owner_plane[W + 4] = 0;
  visibility_plane[W + 4] = 30;
  redraw_game_view(1);
  phase3_counter = 1;
  fill_screen(0x5555);
  render_view(0);
  const auto presented = presented_cells(0x5555);
  EXPECT_EQ(presented, (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_NE(back(2 * 25 + 12, 25 + 12), gen::tile_pixel("tiles/grass.vgk", 800, 12, 12));
  smoke_enabled = 0;
  fill_screen(0x5555);
  render_view(0);
  EXPECT_TRUE(presented_cells(0x5555).empty());
}

// Smoke rises from the first tile of each flame (763, 767, 771, 775) in the
// flames' phase 1, snow or not, and from that cell.
TEST_F(TerrainAnimation, FlamesInPhaseOneStartSmokeOnTheirCell) {
  std::vector<std::string> calls;
  call_log = &calls;
  struct {
    int tile, phase9, variant;
    bool smoke;
  } smoke_cases[] = {
      {763, 3, 0, true},  {767, 3, 0, true},  {771, 3, 1, true},  {775, 3, 2, true},
      {764, 3, 0, false}, {778, 3, 0, false}, {763, 0, 0, false}, {763, 6, 0, false},
      {763, 4, 0, false}, {779, 3, 0, false}, {762, 3, 0, false},
  };
  for (const auto& c : smoke_cases) {
    clear_smoke_puffs();
    tile_plane[cell] = std::uint16_t(c.tile);
    phase9_counter = std::uint8_t(c.phase9);
    terrain_variant = std::uint8_t(c.variant);
    run(drawer::fire);
    const std::vector<std::int32_t> want = c.smoke ? std::vector<std::int32_t>{cell} : std::vector<std::int32_t>{};
    EXPECT_EQ(cell_smoke(), want) << c.tile << " p9 " << c.phase9 << " v" << c.variant;
  }
  // Through the renderer, with the view scrolled: the map's cell, not the view's.
  make_map(40, 30);
  tile_plane[12 * 40 + 15] = 771;
  tile_plane[13 * 40 + 15] = 772;
  scroll_x = 3;
  scroll_y = 4;
  compute_view_extent();
  terrain_variant = 0;
  redraw_game_view(1);
  phase9_counter = 3;
  clear_smoke_puffs();
  render_view(0);
  EXPECT_EQ(cell_smoke(), std::vector<std::int32_t>{12 * 40 + 15});
  call_log = nullptr;
}

}  // namespace
