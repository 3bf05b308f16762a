// What a loaded game puts right after reading the stream (the exit marker,
// the view options), and the state-file copies a full save refuses.
#include <algorithm>

#include "state_fixture.h"
#include "view/view_geometry.h"
#include "world/save_stream_after_load.h"
#include "world/settings.h"
#include "world/submap_state.h"

namespace {

constexpr std::int32_t W = 40, H = 30;  // level 1

}  // namespace

class AfterLoad : public StateFolder {
 protected:
  std::string slot() const { return path("saves\\after.sav"); }
};

// The marker is four item cells: the tile's own cell is the lower left, the
// row above the top. Near the top or right edge the block moves onto the map.
TEST_F(AfterLoad, TheExitMarkerStaysOnTheMapAtItsEdges) {
  // The exit area, 5 cells round the tile, is shifted inside the map's
  // border keeping its 11 cells; at the far edges it ends at W - 2 or H - 2.
  struct {
    int x, y;
    int left, top;  // where the block lands
    int x0, y0, x1, y1;
  } cases[] = {
      {10, 5, 10, 4, 5, 1, 15, 11},    {10, 2, 10, 1, 5, 1, 15, 11},     {10, 1, 10, 1, 5, 1, 15, 11},
      {10, 0, 10, 0, 5, 1, 15, 11},    {0, 0, 0, 0, 1, 1, 11, 11},       {39, 0, 38, 0, 30, 1, 38, 11},
      {39, 12, 38, 11, 30, 7, 38, 17}, {39, 29, 38, 28, 30, 20, 38, 28}, {0, 29, 0, 28, 1, 20, 11, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    load_level(1);
    ASSERT_EQ(map_width, W);
    for (std::int32_t i = 0; i < W * H; ++i)
      if (tile_plane[i] == 851) tile_plane[i] = 1;
    tile_plane[c.y * W + c.x] = 851;
    // The level's own file carries the tile (the stream holds no tiles).
    ASSERT_EQ(write_level_file(".\\leveldat\\level1.lev"), 1);
    plat::file_delete(path("leveldat\\level1.dat"));
    ASSERT_EQ(save_game_file(slot().c_str(), 0), 1);
    ASSERT_EQ(load_game_file(slot().c_str(), 0), 1);
    std::vector<std::int32_t> marked;
    for (std::int32_t i = 0; i < plane_cell_capacity; ++i)
      if (item_plane[i] >= 30000 && item_plane[i] <= 30003) marked.push_back(i);
    const std::int32_t tl = c.top * W + c.left;
    ASSERT_EQ(marked, (std::vector<std::int32_t>{tl, tl + 1, tl + W, tl + W + 1}));
    EXPECT_EQ(item_plane[tl], 30000);
    EXPECT_EQ(item_plane[tl + 1], 30001);
    EXPECT_EQ(item_plane[tl + W], 30002);
    EXPECT_EQ(item_plane[tl + W + 1], 30003);
    EXPECT_EQ(exit_zone.x0[0], c.x0);
    EXPECT_EQ(exit_zone.y0[0], c.y0);
    EXPECT_EQ(exit_zone.x1[0], c.x1);
    EXPECT_EQ(exit_zone.y1[0], c.y1);
    TearDown();
  }
}

// The marker's old items go from the whole plane, wherever they lie, and
// nothing else does: values one off, or with another high bit, stay.
TEST_F(AfterLoad, OnlyTheMarkersItemsAreTakenOff) {
  load_level(1);
  for (std::int32_t i = 0; i < W * H; ++i)
    if (tile_plane[i] == 851) tile_plane[i] = 1;  // no new marker
  std::fill(item_plane, item_plane + plane_cell_capacity, std::uint16_t(7));
  const std::int32_t last = plane_cell_capacity - 1;
  const std::pair<std::int32_t, std::uint16_t> items[] = {{0, 30000},    {1, 30003},         {6, 30001},
                                                          {7, 30002},    {12, 29999},        {13, 30004},
                                                          {14, 0xF530},  {15, 0x7430},       {16, 0x7531},
                                                          {21, 0x7533},  {W * H, 30000},     {last - 1, 29996},
                                                          {last, 30002}, {last - 2, 0xB533}, {40, 0},
                                                          {41, 0xFFFF}};
  for (const auto& [cell, value] : items) item_plane[cell] = value;
  run_after_load_steps(0, false, 0);
  for (std::int32_t i = 0; i < plane_cell_capacity; ++i) {
    std::uint16_t want = 7;
    for (const auto& [cell, value] : items)
      if (cell == i) want = value >= 30000 && value <= 30003 ? 0 : value;
    ASSERT_EQ(item_plane[i], want) << i;
  }
}

// The zoom is not in the stream, but a loaded game, plain or full, leaves
// only values the view can show.
TEST_F(AfterLoad, ALoadedGameResetsAZoomItCannotShow) {
  load_level(1);
  ASSERT_EQ(save_game_file(path("saves\\plain.sav").c_str(), 0), 1);
  ASSERT_EQ(save_game_file(path("saves\\full.sav").c_str(), 1), 1);
  struct {
    int zoom, level, want_zoom, want_level;
  } cases[] = {{100, 0, 25, 0}, {50, 2, 25, 0}, {75, 1, 25, 0}, {0, 0, 25, 0}, {50, 1, 50, 1}, {25, 0, 25, 0}};
  for (const std::uint8_t full : {0, 1}) {
    for (const auto& c : cases) {
      view_zoom = c.zoom;
      view_zoom_level = std::uint8_t(c.level);
      edge_scroll_band = 7;
      ASSERT_EQ(load_game_file(path(full ? "saves\\full.sav" : "saves\\plain.sav").c_str(), full), 1);
      EXPECT_EQ(view_zoom, c.want_zoom) << c.zoom << " " << c.level << " full " << int(full);
      EXPECT_EQ(view_zoom_level, c.want_level) << c.zoom << " " << c.level << " full " << int(full);
      EXPECT_EQ(edge_scroll_band, 10);
    }
  }
}

// A full save copies a cave map or the fort's file only when it is empty or
// of its fixed size: any other stops the save with its message, and the old
// slot file, the state files and the world stay as they were.
TEST_F(AfterLoad, AFullSaveRefusesAStateFileOfAnotherSize) {
  constexpr std::int64_t N = campaign_cells;
  struct {
    const char* name;
    const char* file;
    std::uint8_t below;
    std::int64_t size;
    bool saved;
  } cases[] = {
      {"cave map short", "cave.dat", 0, submap_file_bytes(N) - 1, false},
      {"surface map long", "outside.dat", 1, submap_file_bytes(N) + 1, false},
      {"surface map of a fort", "outside.dat", 1, submap_file_bytes(40000), false},
      {"fort short", "base.dat", 0, base_file_bytes - 25, false},
      {"fort long", "base.dat", 0, base_file_bytes + 1, false},
      {"cave map empty", "cave.dat", 0, 0, true},
      {"fort empty", "base.dat", 0, 0, true},
  };
  const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    load_level(1);
    // A cave was visited: its map, or the surface's, lies in its state file.
    ASSERT_EQ(save_submap_state(c.below ? ".\\outside.dat" : ".\\cave.dat", 0), 1);
    cave_visited = 1;
    underground = c.below;
    std::vector<std::uint8_t> state(std::size_t(c.size));
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = std::uint8_t(i * 7 + 3);
    folder.write(c.file, state);
    folder.write("saves/game5.sav", old);
    const std::vector<std::uint8_t> world = world_image();
    BoxRecorder::shown().clear();
    set_message_text("");
    EXPECT_EQ(save_game_file(path("saves\\game5.sav").c_str(), 1), c.saved ? 1 : 0);
    EXPECT_EQ(bytes(c.file), state);
    EXPECT_TRUE(world_image() == world);
    if (c.saved) {
      EXPECT_TRUE(BoxRecorder::shown().empty());
      EXPECT_EQ(load_game_file(path("saves\\game5.sav").c_str(), 1), 1);
      EXPECT_FALSE(exists(c.file));  // an empty copy stands for no file
    } else {
      // The fort's state file has its own message.
      EXPECT_TRUE(shown(std::string(c.file) == "base.dat" ? "Probl\xE8me Enregistrement Fort"
                                                          : "Probl\xE8me Enregistrement Souterrains"));
      EXPECT_EQ(bytes("saves/game5.sav"), old);
      EXPECT_FALSE(exists("save.tmp"));
    }
    EXPECT_FALSE(exists("saves/game5.sav.new"));
    TearDown();
  }
}
