// A small map for the renderer's tests: real back and save buffers, a
// memory section as the main view's window, planes of a fully seen map of
// grass, the generator's tiles and unit sets, and helpers to place units.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/interface_images.h"
#include "combat/damage.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "gfx/view_extent.h"
#include "gfx/gfx_fixture.h"
#include "movement/boats.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "platform/faults.h"
#include "platform/headless.h"
#include "platform/png_file.h"
#include "tools/art/art.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/overlay_animation.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_random.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

// The generator's sheets, made once for all tests of a program.
struct ViewArt {
  std::vector<std::uint8_t> ground, foreground, floors;
  std::array<std::vector<std::uint8_t>, unit_type_count> sets;
  static const ViewArt& get() {
    static const ViewArt art;
    return art;
  }

 private:
  ViewArt() {
    gen::painted_tile_sheet("tiles/grass.vgk", 2031250, &ground);
    gen::painted_tile_sheet("16bitvgk/trees.vgk", 203750, &foreground);
    gen::painted_tile_sheet("16bitvgk/hutfloor.vgk", 253750, &floors);
    for (int t = 0; t < unit_type_count; ++t) sets[std::size_t(t)] = gen::unit_set(t, unit_set_bytes(t));
  }
};

// The colour of palette index i in the art palette.
inline std::uint16_t art_colour(int i) {
  const auto pal = gen::art_palette();
  return std::uint16_t(((pal[std::size_t(3 * i)] >> 3) << 10) | ((pal[std::size_t(3 * i + 1)] >> 3) << 5) |
                       (pal[std::size_t(3 * i + 2)] >> 3));
}

// Fog frame f of the test sheet: every pixel palette index 10 + f.
inline std::uint16_t fog_colour(int f) { return art_colour(10 + f); }

class MapView : public ::testing::Test {
 public:
  static constexpr int W = 20, H = 16;

  void SetUp() override {
    plat::fault_clear_all();
    window_dc = screen.dc;
    view_client_width = 800;
    view_client_height = 600;
    surface_pitch = 800;
    buffer_height = 600;
    ASSERT_NE(create_back_buffer_dcs(), nullptr);
    ASSERT_EQ(create_back_buffers(), 1);
    alloc_map_planes(0);
    reset_state();
  }

  // The map, art, options and units of a fresh test, over the same buffers.
  void reset_state() {
    std::memset(back_buffer, 0, std::size_t(buffer_pixels) * 2);
    std::memset(save_buffer, 0, std::size_t(buffer_pixels) * 2);
    make_map(W, H);
    const ViewArt& art = ViewArt::get();
    std::memcpy(ground_tiles.data(), art.ground.data(), art.ground.size());
    std::memcpy(foreground_tiles.data(), art.foreground.data(), art.foreground.size());
    std::memcpy(interior_tiles.data(), art.floors.data(), art.floors.size());
    for (int t = 0; t < unit_type_count; ++t) {
      auto& set = const_cast<std::vector<std::uint8_t>&>(art.sets[std::size_t(t)]);
      unit_sprite_sets[std::size_t(t)] = std::span<std::uint8_t>(set.data(), set.size());
    }
    for (int f = 0; f < 70; ++f) std::memset(fog_tiles.data() + 625 * f, 10 + f, 625);
    for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = art_colour(i);
    screen_mode = GAME_SCREEN;
    game_paused = 0;
    game_running = 1;
    view_zoom = 25;
    network_mode = 0;
    own_machine_index = 0;
    underground = 0;
    terrain_variant = 0;
    mission_end_code = 0;
    // A mission of its own: an end here writes no party back to roster files.
    single_mission_mode = 1;
    view_redraw_gate = 0;
    tick_redraw_request = 0;
    silent_world_update = 0;
    overlay_animation_active = 0;
    render_frame_counter = 0;
    effects_enabled = health_bar_option = smoke_enabled = night_lighting_option = selection_box_option = 1;
    fog_of_war_mode = 0;
    scroll_x = scroll_y = 0;
    compute_view_extent();
    view_origin_x = view_origin_y = 0;
    target_back_buffer();
    unit_table.fill(unit_record{});
    for (unit_record& u : unit_table) u.status = 1;
    for (unit_side_record& r : unit_side_records) {
      r = unit_side_record{};
      r.drawn_marks = 255;
    }
    for (boat_record& b : boat_records) std::memset(&b, 1, sizeof b);
    unit_count = people_count = party_count = first_npc_slot = 0;
    set_random_state(1);
    set_view_random_state(1);
  }

  void TearDown() override {
    plat::fault_clear_all();
    unit_sprite_sets.fill({});
    release_back_buffers();
    plat::delete_dc(back_buffer_dc);
    plat::delete_dc(save_buffer_dc);
    back_buffer_dc = save_buffer_dc = nullptr;
    window_dc = nullptr;
    sprite_target = nullptr;
    screen_mode = 0;
    surface_pitch = 800;
    buffer_height = 600;
    buffer_pixels = 480000;
  }

  // A fully seen map of grass (tile 1), nothing on it.
  void make_map(int w, int h) {
    const std::size_t n = std::size_t(plane_cell_capacity);
    std::memset(tile_plane, 0, n * 2);
    std::memset(item_plane, 0, n * 2);
    std::memset(height_plane, 0, n);
    std::memset(region_plane, 0, n);
    std::memset(occupancy_plane, 0, n);
    std::memset(overlay_plane, 0, n);
    std::memset(trigger_plane, 0, n);
    std::memset(visibility_plane, 70, n);
    std::memset(sight_owner_plane, 1, n);
    map_width = w;
    map_height = h;
    map_cell_count = w * h;
    for (int c = 0; c < w * h; ++c) tile_plane[c] = 1;
  }

  // A present unit standing at pixel (x, y), drawn in its set's frames.
  unit_record& add_unit(int slot, int type, int side, int x, int y, int facing = 0) {
    unit_record& u = unit_table[std::size_t(slot)];
    u = unit_record{};
    u.status = 0;
    u.draw_state = 1;
    u.sprite_code = std::uint8_t(type);
    u.side = std::uint8_t(side);
    u.x = u.drawn_x = u.dest_x = x;
    u.y = u.drawn_y = u.dest_y = y;
    u.facing = std::uint8_t(facing);
    u.last_frame = std::uint8_t(facing * 3);
    u.health = u.max_health = 100;
    u.boat = 255;
    set_unit_cells(u);
    if (slot >= unit_count) unit_count = slot + 1;
    if (slot < 100 && slot >= people_count) people_count = slot + 1;
    return u;
  }

  std::uint16_t back(int x, int y) const { return back_buffer[y * surface_pitch + x]; }
  // The view's picture kept beside the test programs, to be looked at.
  void keep_shot(const char* name) const {
    std::vector<std::uint32_t> px(std::size_t(view_width) * std::size_t(view_height));
    auto wide = [](int c) { return std::uint32_t((c << 3) | (c >> 2)); };
    for (int y = 0; y < view_height; ++y)
      for (int x = 0; x < view_width; ++x) {
        const std::uint16_t p = back(x, y);
        px[std::size_t(y * view_width + x)] = wide((p >> 10) & 31) << 16 | wide((p >> 5) & 31) << 8 | wide(p & 31);
      }
    EXPECT_TRUE(plat::write_png_rgb(std::string(KSN_TEST_BIN_DIR) + "/" + name, px.data(), view_width, view_height));
  }
  std::uint16_t saved(int x, int y) const { return save_buffer[y * surface_pitch + x]; }
  // The back buffer's 25 x 25 cell (column, row) equals the save buffer's.
  bool cell_restored(int col, int row) const {
    for (int y = row * 25; y < row * 25 + 25; ++y)
      for (int x = col * 25; x < col * 25 + 25; ++x)
        if (back(x, y) != saved(x, y)) return false;
    return true;
  }
  // Cells of the view whose window picture is the sentinel no more.
  std::vector<std::pair<int, int>> presented_cells(std::uint16_t sentinel) const {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < view_rows; ++r)
      for (int c = 0; c < view_cols; ++c) {
        bool changed = false;
        for (int y = r * 25; y < r * 25 + 25 && !changed; ++y)
          for (int x = c * 25; x < c * 25 + 25 && !changed; ++x) changed = screen.at(x, y) != sentinel;
        if (changed) cells.emplace_back(c, r);
      }
    return cells;
  }
  void fill_screen(std::uint16_t v) {
    for (int i = 0; i < 1024 * 768; ++i) screen.bits[i] = v;
  }

  // The layer starts afresh before the screen's section is made in it: a
  // reset after would drop the section the test still draws to.
  struct FreshLayer {
    FreshLayer() { plat::headless_reset(); }
  } fresh_layer;
  ScreenStandIn screen{1024, 768};
};
