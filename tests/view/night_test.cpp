// Night lighting: torch bearers and cave lights tint dark ground through the
// generator's disc of light; last frame's lights are put back first; the
// light map stays inside its buffer whatever the view's size and zoom.
#include <vector>

#include "app/folders.h"
#include "gfx/view_extent.h"
#include "platform/files.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "world/level_file.h"
#include "world/submap_state.h"
#include "view/night_lighting.h"
#include "view/tint_pixel.h"
#include "plain_flicker.h"
#include "view_fixture.h"

namespace {

// Night ground: every channel at most 100 on the 8-bit scale.
constexpr std::uint16_t dark = (8 << 10) | (9 << 5) | 6;

class Night : public MapView {
 protected:
  static constexpr int MW = 40, MH = 30;

  void SetUp() override {
    MapView::SetUp();
    make_map(MW, MH);
    compute_view_extent();
    terrain_variant = 2;
    night_lighting_option = 1;
    const std::vector<std::uint8_t> mask = gen::light_mask_sheet();
    std::copy(mask.begin(), mask.end(), light_mask.begin());
    light_map.assign(2500, 0);
    fill_buffers(dark);
  }
  void TearDown() override {
    underground = 0;
    MapView::TearDown();
  }
  void fill_buffers(std::uint16_t v) {
    std::fill(back_buffer, back_buffer + buffer_pixels, v);
    std::fill(save_buffer, save_buffer + buffer_pixels, v);
  }
  unit_record& bearer(int slot, int col, int row) {
    unit_record& u = add_unit(slot, 0, 0, col * 25, row * 25);
    u.equip_bits = 0x200;
    return u;
  }
  int entry(int col, int row) const { return light_map[std::size_t(row * view_cols + col)]; }
  // Pixels of view cell (col, row) that differ from v.
  int changed(int col, int row, std::uint16_t v) const {
    int n = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) n += back(col * 25 + x, row * 25 + y) != v;
    return n;
  }
  // Mask-lit pixels of frame k.
  int lit_in_frame(int k) const {
    int n = 0;
    for (int i = 0; i < 625; ++i) n += light_mask[std::size_t(k * 625 + i)] == 0;
    return n;
  }
};

TEST_F(Night, ALoneBearerLightsItsBlockButNotItsTopLeftCell) {
  bearer(0, 10, 8);
  draw_night_lighting();
  EXPECT_EQ(entry(8, 6), 0);  // k = 0
  EXPECT_EQ(changed(8, 6, dark), 0);
  for (int k = 1; k < 25; ++k) {
    const int col = 8 + k % 5, row = 6 + k / 5;
    EXPECT_EQ(entry(col, row), k);
    // Every dark pixel the mask lights takes a warmer colour; the others stay.
    EXPECT_LE(changed(col, row, dark), lit_in_frame(k));
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x)
        if (light_mask[std::size_t(k * 625 + y * 25 + x)] != 0) {
          ASSERT_EQ(back(col * 25 + x, row * 25 + y), dark);
        }
  }
  EXPECT_GT(changed(10, 8, dark), 300);  // the middle of the disc
  // The 7 x 7 cells round it are marked for redraw, the ring outside them not.
  EXPECT_GE(visibility_plane[5 * MW + 7], redraw_mark);
  EXPECT_GE(visibility_plane[11 * MW + 13], redraw_mark);
  EXPECT_LT(visibility_plane[4 * MW + 10], redraw_mark);
  EXPECT_EQ(entry(7, 8), 0);
}

TEST_F(Night, TwoBearersSideBySideShareFrameTwelve) {
  bearer(0, 10, 8);
  bearer(1, 11, 8);
  draw_night_lighting();
  // Columns 9 to 12 belong to both blocks.
  for (int col = 9; col <= 12; ++col)
    for (int row = 6; row <= 10; ++row) EXPECT_EQ(entry(col, row), 12) << col << "," << row;
  EXPECT_EQ(entry(8, 7), 5);
  EXPECT_EQ(entry(13, 7), 9);
}

TEST_F(Night, WhoGivesLightAboveGroundAndUnderground) {
  struct Case {
    bool underground, in_building, hidden, torch, night;
    int status;
    bool lit;
  } cases[] = {
      {false, false, false, true, true, 0, true},   {false, true, false, true, true, 0, false},
      {true, true, false, true, false, 0, true},    {false, false, true, true, true, 0, false},
      {false, false, false, false, true, 0, false}, {false, false, false, true, true, 2, false},
      {false, false, false, true, false, 0, false},
  };
  for (const Case& c : cases) {
    reset_state();
    make_map(MW, MH);
    compute_view_extent();
    light_map.assign(2500, 0);
    fill_buffers(dark);
    underground = c.underground;
    terrain_variant = c.night ? 2 : 0;
    night_lighting_option = 1;
    unit_record& u = bearer(0, 10, 8);
    if (c.in_building) region_plane[u.cell] = 3;
    u.hidden = c.hidden;
    u.status = std::uint8_t(c.status);
    if (!c.torch) u.equip_bits = 0;
    draw_night_lighting();
    EXPECT_EQ(entry(10, 8) != 0, c.lit) << c.underground << c.in_building << c.hidden << c.torch << c.night;
    EXPECT_EQ(changed(10, 8, dark) != 0, c.lit);
  }
}

TEST_F(Night, CaveLightTilesLightTheirBlocks) {
  underground = 1;
  terrain_variant = 0;
  const int lights[4][3] = {{692, 5, 5}, {696, 15, 5}, {699, 5, 15}, {704, 15, 15}};
  for (const auto& l : lights) tile_plane[l[2] * MW + l[1]] = std::uint16_t(l[0]);
  tile_plane[20 * MW + 25] = 693;  // not a light
  draw_night_lighting();
  for (const auto& l : lights) {
    EXPECT_EQ(entry(l[1], l[2]), 12) << l[0];  // the middle of its block
    EXPECT_GT(changed(l[1], l[2], dark), 300) << l[0];
  }
  EXPECT_EQ(entry(25, 20), 0);
}

TEST_F(Night, OptionOffOrDayMapTintsNothingAndPutsNothingBack) {
  for (int variant : {0, 1}) {
    for (int option : {0, 1}) {
      terrain_variant = std::uint8_t(variant);
      night_lighting_option = std::uint8_t(option);
      bearer(0, 10, 8);
      light_map[std::size_t(3 * view_cols + 3)] = 7;  // a cell lit last frame
      std::fill(save_buffer, save_buffer + buffer_pixels, std::uint16_t(0x1234));
      draw_night_lighting();
      EXPECT_EQ(changed(10, 8, dark), 0);
      EXPECT_EQ(changed(3, 3, dark), 0);
    }
  }
  terrain_variant = 2;
  night_lighting_option = 0;
  draw_night_lighting();
  EXPECT_EQ(changed(3, 3, dark), 0);
}

TEST_F(Night, LastFramesLightIsPutBackFromTheSaveBuffer) {
  unit_record& u = bearer(0, 10, 8);
  draw_night_lighting();
  ASSERT_GT(changed(11, 9, dark), 0);
  // The bearer walks away; the save buffer holds the ground.
  u.x = u.drawn_x = 25 * 25;
  set_unit_cells(u);
  draw_night_lighting();
  EXPECT_EQ(changed(11, 9, dark), 0);
  EXPECT_EQ(entry(11, 9), 0);
  EXPECT_GT(changed(25, 8, dark), 0);
  // The full redraw forgets the lit cells.
  clear_light_map();
  for (std::uint8_t e : light_map) ASSERT_EQ(e, 0);
}

TEST_F(Night, TheSameViewRandomStateGivesTheSamePixels) {
  // The lights draw from the view's generator alone: the game's state is
  // left as it was, whatever it is, so the program that lights the night
  // plays the same game as the one that does not.
  bearer(0, 10, 8);
  set_random_state(5);
  set_view_random_state(77);
  draw_night_lighting();
  const std::vector<std::uint16_t> first(back_buffer, back_buffer + buffer_pixels);
  EXPECT_EQ(random_state(), 5u);
  EXPECT_NE(view_random_state(), 77u);
  fill_buffers(dark);
  light_map.assign(2500, 0);
  set_random_state(123456);
  set_view_random_state(77);
  draw_night_lighting();
  EXPECT_TRUE(std::equal(first.begin(), first.end(), back_buffer));
  EXPECT_EQ(random_state(), 123456u);
  // Another frame draws new numbers: the light flickers.
  draw_night_lighting();
  EXPECT_FALSE(std::equal(first.begin(), first.end(), back_buffer));
  EXPECT_EQ(random_state(), 123456u);
}

TEST_F(Night, AFrameAfterAFrameDrawsWhatAFrameFromCleanGroundDraws) {
  // Last frame's lit cells are put back and tinted again in one pass from
  // the save buffer: the next frame, whether the bearers stay, step a cell
  // or go, is the frame drawn over the clean ground with the same numbers.
  struct Case {
    const char* what;
    int to_col, to_row;  // the first bearer's next cell; -1: he puts out his torch
  } cases[] = {{"stays", 10, 8},
               {"steps right", 11, 8},
               {"steps down and left", 9, 9},
               {"goes far", 25, 20},
               {"puts out his torch", -1, -1}};
  // Ground of several colours, some too bright to flicker, in the save buffer.
  std::vector<std::uint16_t> ground(static_cast<std::size_t>(buffer_pixels));
  for (std::size_t i = 0; i < ground.size(); ++i)
    ground[i] = std::uint16_t(i % 7 == 0 ? 0x3DEF : ((i % 11) << 10 | (i % 13) << 5 | (i % 5)));
  for (const Case& c : cases) {
    light_map.assign(2500, 0);
    std::copy(ground.begin(), ground.end(), back_buffer);
    std::copy(ground.begin(), ground.end(), save_buffer);
    unit_record& u = bearer(0, 10, 8);
    bearer(1, 14, 12);
    set_view_random_state(5);
    draw_night_lighting();
    if (c.to_col < 0) {
      u.equip_bits = 0;
    } else {
      u.x = u.drawn_x = c.to_col * 25;
      u.y = u.drawn_y = c.to_row * 25;
      set_unit_cells(u);
    }
    set_view_random_state(9);
    draw_night_lighting();
    const std::vector<std::uint16_t> next(back_buffer, back_buffer + buffer_pixels);
    const std::uint32_t state_after = view_random_state();
    // The same frame from the clean ground, nothing lit before.
    light_map.assign(2500, 0);
    std::copy(ground.begin(), ground.end(), back_buffer);
    set_view_random_state(9);
    draw_night_lighting();
    EXPECT_TRUE(std::equal(next.begin(), next.end(), back_buffer)) << c.what;
    EXPECT_EQ(view_random_state(), state_after) << c.what;
    EXPECT_TRUE(std::equal(ground.begin(), ground.end(), save_buffer)) << c.what;
  }
}

TEST_F(Night, AFrameIsThePixelByPixelFlickerOfItsLitCells) {
  // A whole frame of lights against the flicker drawn pixel by pixel with
  // view_random_below over the same ground: every lit cell in the light map's
  // order through its mask frame, row by row. Bearers a cell apart (their
  // blocks share frame 12) and one alone, above ground and in a cave, on
  // ground with bright pixels among the dark ones.
  std::vector<std::uint16_t> ground(static_cast<std::size_t>(buffer_pixels));
  for (std::size_t i = 0; i < ground.size(); ++i)
    ground[i] = std::uint16_t(i % 7 == 0 ? 0x3DEF : ((i % 11) << 10 | (i % 13) << 5 | (i % 5)));
  for (int cave : {0, 1}) {
    reset_state();
    make_map(MW, MH);
    compute_view_extent();
    terrain_variant = 2;
    night_lighting_option = 1;
    underground = std::uint8_t(cave);
    light_map.assign(2500, 0);
    std::copy(ground.begin(), ground.end(), back_buffer);
    std::copy(ground.begin(), ground.end(), save_buffer);
    bearer(0, 10, 8);
    bearer(1, 11, 9);
    bearer(2, 24, 15);
    set_view_random_state(0xFFFF);
    draw_night_lighting();
    const std::vector<std::uint16_t> drawn(back_buffer, back_buffer + buffer_pixels);
    const std::uint32_t state_after = view_random_state();

    std::vector<std::uint16_t> want = ground;
    set_view_random_state(0xFFFF);
    int lit_cells = 0;
    for (int i = 0; i < view_cols * view_rows; ++i) {
      const int n = light_map[std::size_t(i)];
      if (n == 0) continue;
      ++lit_cells;
      const int x0 = i % view_cols * 25, y0 = i / view_cols * 25;
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
          std::uint16_t& p = want[std::size_t((y0 + y) * surface_pitch + x0 + x)];
          if (light_mask[std::size_t(n * 625 + y * 25 + x)] == 0) p = plain_flicker(p);
        }
    }
    EXPECT_GT(lit_cells, 25) << "cave " << cave;
    EXPECT_TRUE(drawn == want) << "cave " << cave;
    EXPECT_EQ(state_after, view_random_state()) << "cave " << cave;
  }
}

TEST_F(Night, ALightAtTheViewsEdgeLightsOnlyCellsInside) {
  // The view is 762 x 566: its last column and row are cut.
  ASSERT_GT(view_cols * 25, view_width);
  bearer(0, 1, 1);
  bearer(1, view_cols - 2, view_rows - 2);
  draw_night_lighting();
  EXPECT_EQ(entry(0, 0), 6);  // the block reaches past the top-left
  EXPECT_EQ(entry(view_cols - 2, view_rows - 2), 12);
  EXPECT_EQ(entry(view_cols - 1, view_rows - 2), 0);
  EXPECT_EQ(entry(view_cols - 2, view_rows - 1), 0);
  EXPECT_EQ(changed(view_cols - 1, view_rows - 2, dark), 0);
}

// Views larger than the light map was first made for, zoom changes without
// a new mask and every person slot a bearer: nothing read or written
// outside a buffer (the sanitizers watch), lights only on the view's cells.
TEST_F(Night, BigViewsZoomChangesAndAFullTableStayInside) {
  release_back_buffers();
  surface_pitch = 1600;
  buffer_height = 1200;
  ASSERT_EQ(create_back_buffers(), 1);
  make_map(120, 90);
  view_client_width = 750 + 38;
  view_client_height = 500 + 34;
  view_zoom = 25;
  compute_view_extent();
  load_light_mask(view_cols, view_rows);
  EXPECT_EQ(light_map.size(), 2500u);
  // The view grows to 1550 x 1150 (62 x 46 cells) without a new mask.
  view_client_width = 1550 + 38;
  view_client_height = 1150 + 34;
  for (int s = 0; s < 149; ++s) bearer(s, 2 + (s * 7) % 110, 2 + (s * 3) % 80);
  bearer(149, 10, 44);  // in the view's far rows
  people_count = 150;
  for (int zoom : {25, 50, 100, 25}) {
    view_zoom = zoom;
    compute_view_extent();
    fill_buffers(dark);
    draw_night_lighting();
    for (int i = 0; i < int(light_map.size()); ++i) {
      if (light_map[std::size_t(i)] != 0) {
        ASSERT_LT(i, view_cols * view_rows) << zoom;
      }
    }
    EXPECT_EQ(torch_flags[149], 1);
  }
  // A new mask sizes the map for the view's cells at zoom 25.
  view_zoom = 50;
  compute_view_extent();
  load_light_mask(view_cols, view_rows);
  EXPECT_EQ(light_map.size(), 62u * 46u);
  view_zoom = 25;
  compute_view_extent();
  fill_buffers(dark);
  draw_night_lighting();
  bool far_corner = false;
  for (int i = 0; i < int(light_map.size()); ++i)
    far_corner = far_corner || (light_map[std::size_t(i)] != 0 && i >= 2500);
  EXPECT_TRUE(far_corner);
  // At zoom 50 a light beyond the view's cells in use is not wrapped onto
  // the next row.
  view_zoom = 50;
  compute_view_extent();
  for (int s = 0; s < 150; ++s) unit_table[std::size_t(s)].status = 1;
  bearer(0, view_cols + 5, 3);
  light_map.assign(light_map.size(), 0);
  draw_night_lighting();
  for (std::uint8_t e : light_map) ASSERT_EQ(e, 0);
}

}  // namespace

// The generated night level and cave through the game's own loaders: dark
// ground, lit discs round the torch bearers in view and round the cave's
// light stones.

namespace {

class GeneratedNight : public Night {
 protected:
  void SetUp() override {
    Night::SetUp();
    ASSERT_TRUE(gen::write_world(game.path()));
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    game_folder = game.path();
  }
  // Cells of the view with lit pixels: warmer than the ground they were.
  int lit_cells() const {
    int n = 0;
    for (int i = 0; i < int(light_map.size()); ++i) n += light_map[std::size_t(i)] != 0;
    return n;
  }
  // Every pixel of the back buffer's view at most 100 on the 8-bit scale
  // in each channel, but for the lit ones (red and green raised) and the units.
  double dark_share() const {
    int dark_pixels = 0;
    for (int y = 0; y < view_height; ++y)
      for (int x = 0; x < view_width; ++x) {
        const std::uint16_t p = back(x, y);
        dark_pixels += ((p >> 10) & 31) * 8 <= 100 && ((p >> 5) & 31) * 8 <= 100 && (p & 31) * 8 <= 100;
      }
    return double(dark_pixels) / (view_width * view_height);
  }
  TempFolder game;
};

TEST_F(GeneratedNight, TheNightLevelIsDarkWithDiscsRoundTheTorches) {
  base_mode = 0;
  level_number = 7;
  ASSERT_EQ(load_level_file(".\\leveldat\\level7.lev", 0), 1);
  ASSERT_EQ(terrain_variant, 2);
  load_level_graphics();
  std::memset(visibility_plane, 70, std::size_t(plane_cell_capacity));
  std::memset(sight_owner_plane, 1, std::size_t(plane_cell_capacity));
  // The view on the party and the allies round it.
  scroll_x = 5;
  scroll_y = 118;
  compute_view_extent();
  load_light_mask(view_cols, view_rows);
  for (int s = 0; s < unit_count; ++s) unit_side_records[std::size_t(s)].drawn_marks = 255;
  redraw_game_view(1);
  render_view(0);
  keep_shot("view_night_level.png");
  EXPECT_GT(lit_cells(), 40);
  EXPECT_GT(dark_share(), 0.6);
  int bearers_in_view = 0;
  for (int s = 0; s < people_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const int col = u.x / 25 - scroll_x, row = u.y / 25 - scroll_y;
    if (u.status != 0 || (u.equip_bits & 0x200) == 0 || col < 1 || row < 1 || col >= view_cols - 1 ||
        row >= view_rows - 1)
      continue;
    ++bearers_in_view;
    EXPECT_NE(entry(col, row), 0) << s;
  }
  EXPECT_GT(bearers_in_view, 3);
}

TEST_F(GeneratedNight, TheCaveIsLitRoundItsLightStones) {
  base_mode = 0;
  level_number = 15;
  underground = 1;
  // The cave shares its level's map size, 40 x 47; its den and passage lie
  // in the lower rows.
  map_width = 40;
  map_height = 47;
  map_cell_count = 40 * 47;
  ASSERT_EQ(load_submap_state(".\\leveldat\\caves15.lev", 1), 1);
  load_level_graphics();
  std::memset(visibility_plane, 70, std::size_t(plane_cell_capacity));
  std::memset(sight_owner_plane, 1, std::size_t(plane_cell_capacity));
  scroll_x = 0;
  compute_view_extent();
  scroll_y = map_height - view_rows;
  compute_view_extent();
  load_light_mask(view_cols, view_rows);
  redraw_game_view(1);
  render_view(0);
  keep_shot("view_night_cave.png");
  int stones = 0;
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const int t = tile_plane[(scroll_y + row) * map_width + scroll_x + col];
      if (t != 692 && t != 696 && t != 699 && t != 704) continue;
      ++stones;
      EXPECT_NE(entry(col, row), 0) << t;
    }
  EXPECT_GE(stones, 4);
  EXPECT_GT(dark_share(), 0.5);
}

}  // namespace
