// The fog frames: the frame of a cell not seen by its unexplored
// neighbours, of a seen cell by its unseen and unexplored ones; redraw
// marks; the passes' ranges; the map's outer cells; the map panel's fog
// and dots on a test surface.
#include <array>
#include <vector>

#include "ai_fixture.h"
#include "app/floating_windows.h"
#include "combat/sight_fog.h"
#include "gfx/colour_table.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"

namespace {

constexpr int N = 2, Wb = 8, E = 16, S = 64;

class Fog : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    clear_seen();
    scroll_x = scroll_y = 0;
    view_cols = 10;
    view_rows = 8;
  }
  void TearDown() override {
    scroll_x = scroll_y = 0;
    AiTest::TearDown();
  }
  // The neighbours of (10, 10) named by the mask: unexplored (alternately
  // 0 and 71, both count) or not seen.
  static void unexplored_round(int mask) {
    int k = 0;
    for (auto [bit, x, y] : neighbours())
      if (mask & bit) visibility_plane[cell(x, y)] = (k++ % 2) ? 71 : 0;
  }
  static void unseen_round(int mask) {
    for (auto [bit, x, y] : neighbours()) sight_owner_plane[cell(x, y)] = (mask & bit) ? 0 : 1;
  }
  static std::array<std::array<int, 3>, 4> neighbours() {
    return {{{N, 10, 9}, {Wb, 9, 10}, {E, 11, 10}, {S, 10, 11}}};
  }
  static std::uint8_t& at(int x, int y) { return visibility_plane[cell(x, y)]; }
};

TEST_F(Fog, AnUnseenCellByItsUnexploredNeighbours) {
  const std::pair<int, int> table[] = {
      {0, 1},     {N, 18},      {Wb, 16},         {N | Wb, 17}, {E, 20},         {N | E, 19},      {N | Wb | E, 26},
      {S, 23},    {Wb | S, 25}, {N | Wb | S, 15}, {E | S, 22},  {N | E | S, 21}, {Wb | E | S, 24}, {N | Wb | E | S, 1},
      {N | S, 1}, {Wb | E, 1},
  };
  for (auto [mask, frame] : table) {
    SCOPED_TRACE(mask);
    gen::build_map(W, H);
    unexplored_round(mask);
    at(10, 10) = 40;
    EXPECT_TRUE(fog_edge_mask(0, 0, cell(10, 10)));
    EXPECT_EQ(at(10, 10), frame);
    EXPECT_FALSE(fog_edge_mask(0, 0, cell(10, 10)));
  }
}

TEST_F(Fog, ASeenCellByItsUnseenNeighbours) {
  const std::pair<int, int> table[] = {
      {0, 70},     {N, 6},           {Wb, 4},          {N | Wb, 5},         {E, 8},
      {N | E, 7},  {N | Wb | E, 14}, {S, 11},          {Wb | S, 13},        {N | Wb | S, 3},
      {E | S, 10}, {N | E | S, 9},   {Wb | E | S, 12}, {N | Wb | E | S, 1}, {N | S, 1},
  };
  for (auto [mask, frame] : table) {
    SCOPED_TRACE(mask);
    gen::build_map(W, H);
    unseen_round(mask);
    sight_owner_plane[cell(10, 10)] = 1;
    at(10, 10) = 40;
    EXPECT_TRUE(fog_edge_mask_view(0, 0, cell(10, 10)));
    EXPECT_EQ(at(10, 10), frame);
  }
}

TEST_F(Fog, ASeenCellBesideUnexploredOnes) {
  struct {
    int b, a, frame;
  } table[] = {
      {N, N, 30},
      {N, N | Wb, 49},
      {N, N | E, 50},
      {N, N | S, 30},
      {Wb, Wb, 28},
      {Wb, N | Wb, 43},
      {Wb, Wb | S, 40},
      {Wb, N | Wb | S, 40},
      {N | Wb, N | Wb, 29},
      {E, E, 32},
      {E, N | E, 44},
      {E, E | S, 46},
      {E, N | E | S, 39},
      {N | E, N | E, 31},
      {N | Wb | E, N | Wb | E, 38},
      {S, S, 35},
      {S, Wb | S, 47},
      {S, E | S, 48},
      {S, Wb | E | S, 42},
      {Wb | S, Wb | S, 37},
      {N | Wb | S, N | Wb | S, 27},
      {E | S, E | S, 34},
      {N | E | S, N | E | S, 33},
      {Wb | E | S, Wb | E | S, 36},
      {N | S, N | S, 1},
      {N | Wb | E | S, N | Wb | E | S, 1},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(::testing::Message() << "B " << c.b << " A " << c.a);
    gen::build_map(W, H);
    unseen_round(c.a);
    unexplored_round(c.b);
    sight_owner_plane[cell(10, 10)] = 1;
    at(10, 10) = 1;
    fog_edge_mask_view(0, 0, cell(10, 10));
    EXPECT_EQ(at(10, 10), c.frame);
  }
}

TEST_F(Fog, RedrawMarksAndTheClearFrame) {
  // A clear seen cell keeps the first table even beside unexplored cells.
  unseen_round(N | Wb);
  unexplored_round(N);
  sight_owner_plane[cell(10, 10)] = 1;
  at(10, 10) = 70;
  EXPECT_TRUE(fog_edge_mask_view(0, 0, cell(10, 10)));
  EXPECT_EQ(at(10, 10), 5);
  // A marked clear cell is not "70": it takes the second table, and keeps
  // its mark.
  at(10, 10) = 70 + 71;
  EXPECT_TRUE(fog_edge_mask_view(0, 0, cell(10, 10)));
  EXPECT_EQ(at(10, 10), 49 + 71);
  // A mark alone changes the stored byte, so the answer is true even for
  // the same frame; an unmarked unchanged frame answers false.
  EXPECT_TRUE(fog_edge_mask_view(0, 0, cell(10, 10)));
  at(10, 10) = 49;
  EXPECT_FALSE(fog_edge_mask_view(0, 0, cell(10, 10)));
  // The unseen cell's frame drops the mark.
  sight_owner_plane[cell(10, 10)] = 0;
  at(10, 10) = 20 + 71;
  EXPECT_TRUE(fog_edge_mask(0, 0, cell(10, 10)));
  EXPECT_EQ(at(10, 10), 18);
}

TEST_F(Fog, WithoutFogTheUnseenFramesStay) {
  fog_of_war_mode = 1;
  unexplored_round(N);
  at(10, 10) = 40;
  EXPECT_FALSE(fog_edge_mask(0, 0, cell(10, 10)));
  EXPECT_EQ(at(10, 10), 40);
}

TEST_F(Fog, OuterCellsReadNoNeighbourOffTheMap) {
  // Unexplored, unseen cells where a neighbour of an outer cell would wrap
  // to: "west" of (0, 5) is the row above's last cell, "east" of (W-1, 8)
  // the next row's first, "east" and "south" of the last cell lie past the
  // map in the planes.
  const std::int32_t wrapped[] = {cell(W - 1, 4), cell(0, 9), W * H, W * H + W - 1};
  const std::pair<int, int> outer[] = {{0, 5}, {W - 1, 8}, {0, 0}, {W - 1, H - 1}};
  for (std::int32_t c : wrapped) visibility_plane[c] = 0;
  for (auto [x, y] : outer) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    at(x, y) = 40;
    fog_edge_mask(x, y, cell(x, y));
    EXPECT_EQ(at(x, y), 1);
  }
  std::memset(sight_owner_plane, 1, std::size_t(W * H));
  for (std::int32_t c : wrapped) sight_owner_plane[c] = 0;
  for (auto [x, y] : outer) {
    SCOPED_TRACE(::testing::Message() << "seen " << x << "," << y);
    at(x, y) = 40;
    fog_edge_mask_view(x, y, cell(x, y));
    EXPECT_EQ(at(x, y), 70);
  }
}

// Every explored cell unseen: the passes change (and in the view mark) the
// cells of their range from 70 to frame 1.
TEST_F(Fog, PassRanges) {
  struct {
    const char* name;
    int scroll_x, scroll_y;
    bool whole_map;
    int x0, x1, y0, y1;
  } cases[] = {
      {"view at the origin", 0, 0, false, 1, 14, 1, 12},
      {"view at the right edge", W - 10, 5, false, W - 15, W - 2, 1, 17},
      {"view in the middle", 15, 12, false, 10, 29, 7, 24},
      {"whole map", 15, 12, true, 1, W - 2, 1, H - 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    clear_seen();
    scroll_x = c.scroll_x;
    scroll_y = c.scroll_y;
    if (c.whole_map) draw_fog_edges(0);
    else mark_fog_edges_in_view();
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool in_range = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        const bool in_view = x >= scroll_x && x < scroll_x + view_cols && y >= scroll_y && y < scroll_y + view_rows;
        const int expected = !in_range ? 70 : in_view ? 1 + 71 : 1;
        if (at(x, y) != expected) ADD_FAILURE() << "cell " << x << "," << y << " is " << int(at(x, y));
      }
  }
}

TEST_F(Fog, UnexploredUnseenCellsAreLeftAlone) {
  std::memset(visibility_plane, 0, std::size_t(W * H));
  at(5, 5) = 71;
  draw_fog_edges(0);
  EXPECT_EQ(at(4, 4), 0);
  EXPECT_EQ(at(5, 5), 71);
  // Seen, they are explored.
  sight_owner_plane[cell(5, 5)] = 1;
  draw_fog_edges(0);
  EXPECT_EQ(at(5, 5), 1 + 71);  // in view, all four neighbours unexplored
  EXPECT_EQ(at(4, 4), 0);
}

// The map panel on a surface of its own (window 2's front), its map image
// 18 rows below the top: 2 x 2 pixels a cell.
class Panel : public Fog {
 protected:
  static constexpr std::uint16_t untouched = 0x7FFF;
  void SetUp() override {
    Fog::SetUp();
    for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
    open(2 * W, 18 + 2 * H);
  }
  void TearDown() override {
    floating_windows[2] = floating_window_record{};
    Fog::TearDown();
  }
  void open(int w, int h) {
    pixels.assign(std::size_t(w * h), untouched);
    floating_window_record& r = floating_windows[2];
    r = floating_window_record{};
    r.hwnd = reinterpret_cast<plat::Hwnd>(&pixels);
    r.front.bits = pixels.data();
    r.surface_width = r.surface_stride = std::int16_t(w);
    r.surface_height = std::int16_t(h);
    width = w;
  }
  // The four pixels of cell (x, y): top-left, top-right, bottom-left, bottom-right.
  std::array<std::uint16_t, 4> block(int x, int y) const {
    const auto px = [&](int a, int b) { return pixels[std::size_t((18 + 2 * y + b) * width + 2 * x + a)]; };
    return {px(0, 0), px(1, 0), px(0, 1), px(1, 1)};
  }
  static std::array<std::uint16_t, 4> all(std::uint16_t c) { return {c, c, c, c}; }
  std::vector<std::uint16_t> pixels;
  int width = 0;
};

TEST_F(Panel, FogAndDots) {
  scroll_x = 20;  // the cells below are outside the view, so each is painted
  std::memset(visibility_plane, 0, std::size_t(W * H));
  for (int x = 5; x <= 15; ++x) at(x, 5) = 1;  // explored
  for (int x = 5; x <= 15; ++x) sight_owner_plane[cell(x, 6)] = 1, at(x, 6) = 70;
  struct {
    const char* name;
    int slot, side;
    void (*change)(unit_record&);
    int colour;  // -1 none
  } cases[] = {
      {"own", 0, 0, nullptr, 188},
      {"own object", 1, 0, [](unit_record& u) { u.is_object = 1; }, -1},
      {"ally", 8, 3, nullptr, 175},
      {"ally object", 9, 3, [](unit_record& u) { u.is_object = 1; }, 235},
      {"waiting joiner", 10, 3, [](unit_record& u) { u.task = 53; }, -1},
      {"enemy", 60, 1, nullptr, 47},
      {"camouflaged enemy standing", 61, 1, [](unit_record& u) { u.skill_active[3] = 1; }, 47},
      {"camouflaged enemy walking", 62, 1, [](unit_record& u) { u.skill_active[3] = 1, u.moving = 1; }, -1},
      {"enemy in ambush", 63, 1, [](unit_record& u) { u.skill_active[13] = 1; }, -1},
      {"supplier", 49, 6, nullptr, 236},
      {"animal", 120, 2, nullptr, 120},
  };
  int x = 5;
  for (const auto& c : cases) {
    unit_record& u = gen::add_unit(c.slot, c.side, x++, 6);
    if (c.change) c.change(u);
  }
  occupy();
  calls.clear();
  draw_fog_edges(1);
  x = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(block(x++, 6), all(c.colour < 0 ? untouched : std::uint16_t(0x100 + c.colour)));
  }
  EXPECT_EQ(block(4, 4), all(0));                                                      // unexplored
  EXPECT_EQ(block(6, 5), (std::array<std::uint16_t, 4>{0, untouched, untouched, 0}));  // explored
  EXPECT_EQ(block(0, 0), all(untouched));                                              // the outer ring is not painted
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "draw_map_view_rectangle");
  // Without fog: dots only, everywhere; in a network game by slot.
  pixels.assign(pixels.size(), untouched);
  network_mode = 2;
  calls.clear();
  draw_minimap_units();
  EXPECT_EQ(block(5, 6), all(0x100 + 176));
  EXPECT_EQ(block(7, 6), all(0x100 + 176));
  EXPECT_EQ(block(14, 6), all(0x100 + 192));
  EXPECT_EQ(block(10, 6), all(0x100 + 188));
  EXPECT_EQ(block(15, 6), all(0x100 + 236));
  EXPECT_EQ(block(4, 4), all(untouched));
  EXPECT_EQ(calls.back(), "draw_map_view_rectangle");
}

TEST_F(Panel, ACellChangedInTheViewIsNotPainted) {
  std::memset(visibility_plane, 0, std::size_t(W * H));
  at(3, 3) = 70;  // explored, unseen, in the view: its frame changes now
  at(30, 20) = 70;
  draw_fog_edges(1);
  EXPECT_EQ(at(3, 3), 1 + 71);  // unexplored all round: frame 1, marked in the view
  EXPECT_EQ(block(3, 3), all(untouched));
  EXPECT_EQ(block(30, 20), (std::array<std::uint16_t, 4>{0, untouched, untouched, 0}));
}

TEST_F(Panel, PaintingStaysInsideTheSurface) {
  open(30, 40);  // far smaller than the map
  std::memset(visibility_plane, 0, std::size_t(W * H));
  draw_fog_edges(1);
  EXPECT_EQ(pixels.size(), 30u * 40u);
  EXPECT_EQ(pixels[std::size_t(20 * 30 + 2)], 0);  // cell (1, 1)
  EXPECT_EQ(pixels[std::size_t(39 * 30 + 29)], 0);
}

}  // namespace
