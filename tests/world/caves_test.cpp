#include <filesystem>

#include "movement/unit_cells.h"
#include "state_fixture.h"
#include "world/items.h"

namespace {

constexpr std::int32_t W = 60;
std::int32_t cell_at(int x, int y) { return y * W + x; }

}  // namespace

// Level 9 with its party round the cave entrance at (6, 30).
class Caves : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    load_level(9);
    ASSERT_EQ(map_width, W);
    underground = 0;
    cave_visited = 0;
    put(0, gen::level9_entrance_cell);
    put(1, cell_at(5, 29));
    put(2, cell_at(4, 29));
    put(3, cell_at(14, 30));  // 8 columns away: stays on the surface
    prompt_subject = 0;
    cave_entrance_cell = gen::level9_entrance_cell;
  }
  void put(int s, std::int32_t cell) {
    unit_record& u = unit_table[std::size_t(s)];
    u.status = 0;
    u.side = 0;
    u.hidden = 0;
    u.task = 0;
    // Standing there: the world step leaves a unit on its destination.
    u.x = u.dest_x = (cell % W) * 25;
    u.y = u.dest_y = (cell / W) * 25;
    u.moving = 0;
    update_unit_cells(s);
  }
  void copy_cave_map_to(int level) {
    // Over the level's own cave: these cases play on level 9's map.
    std::filesystem::copy_file(file("leveldat/caves9.lev"), file("leveldat/caves" + std::to_string(level) + ".lev"),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(Caves, GoingDownPlacesTheComersRoundTheArrivalCell) {
  ASSERT_EQ(switch_cave_map(), 1);
  EXPECT_EQ(bytes("outside.dat").size(), 362400u);
  EXPECT_EQ(underground, 1);
  EXPECT_EQ(cave_visited, 1);
  EXPECT_EQ(cave_arrival_cell, gen::level9_cave_arrival);
  // Ring order round (4, 30): (3, 29) for the first. Units are marked where
  // they stood on the surface until they are placed: (4, 29) and (5, 29)
  // are taken for unit 1, (5, 30) is an entrance tile and (5, 31) rock; unit
  // 2 then finds (5, 29) freed.
  EXPECT_EQ(unit_table[0].cell, cell_at(3, 29));
  EXPECT_EQ(unit_table[1].cell, cell_at(4, 31));
  EXPECT_EQ(unit_table[2].cell, cell_at(5, 29));
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(went_underground[std::size_t(s)], 1) << s;
    EXPECT_EQ(unit_table[std::size_t(s)].hidden, 0) << s;
    EXPECT_EQ(unit_table[std::size_t(s)].needs_update, 58) << s;
  }
  EXPECT_EQ(went_underground[3], 0);
  EXPECT_EQ(unit_table[3].hidden, 1);
  EXPECT_EQ(unit_table[3].draw_state, 0);
}

TEST_F(Caves, ComingUpCostsATorchAndBringsTheLeftBehindBack) {
  ASSERT_EQ(switch_cave_map(), 1);
  unit_table[0].inventory[2] = 35;
  unit_table[1].inventory[0] = 35;
  unit_table[1].inventory[1] = 35;
  cave_entrance_cell = gen::level9_cave_arrival;
  ASSERT_EQ(switch_cave_map(), 1);
  EXPECT_EQ(bytes("cave.dat").size(), 362400u);
  EXPECT_EQ(underground, 0);
  EXPECT_EQ(cave_entrance_cell, gen::level9_entrance_cell);
  EXPECT_EQ(unit_table[0].inventory[2], 0);
  EXPECT_EQ(unit_table[1].inventory[0] + unit_table[1].inventory[1], 35);
  for (int s = 0; s < 3; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    EXPECT_EQ(came_back_up[std::size_t(s)], 1) << s;
    EXPECT_LE(std::abs(u.cell % W - 6), 2) << s;
    EXPECT_LE(std::abs(u.cell / W - 30), 2) << s;
  }
  EXPECT_EQ(unit_table[3].hidden, 0);
  EXPECT_EQ(unit_table[3].draw_state, 1);
}

TEST_F(Caves, Level6TakesOnlyTheSubjectAndLevel7UsesItsCell) {
  copy_cave_map_to(6);
  level_number = 6;
  cave_entrance_cell = 3698;
  ASSERT_EQ(switch_cave_map(), 1);
  EXPECT_EQ(went_underground[0], 1);
  EXPECT_EQ(went_underground[1], 0);
  EXPECT_EQ(went_underground[2], 0);
  SetUp();
  copy_cave_map_to(7);
  level_number = 7;
  ASSERT_EQ(switch_cave_map(), 1);
  EXPECT_EQ(cave_arrival_cell, gen::level9_entrance_cell);
}

TEST_F(Caves, AFailedSurfaceFileLeavesBothMapsAsTheyWere) {
  const std::vector<std::uint8_t> before = world_image();
  for (const plat::Fault fault : {plat::Fault::file_write, plat::Fault::file_create}) {
    plat::fault_set(fault, 0);
    EXPECT_EQ(switch_cave_map(), 0);
    plat::fault_clear_all();
    EXPECT_EQ(underground, 0);
    EXPECT_EQ(cave_visited, 0);
    EXPECT_TRUE(world_image() == before);
  }
  // A cave map that is not whole is refused before anything is written.
  plat::file_delete(path("outside.dat"));
  folder.write("leveldat/caves9.lev", std::vector<std::uint8_t>(1000, 1));
  EXPECT_EQ(switch_cave_map(), 0);
  EXPECT_FALSE(exists("outside.dat"));
  EXPECT_TRUE(world_image() == before);
}

TEST_F(Caves, HazardTilesHurt) {
  unit_table[5].status = 0;
  unit_table[5].health = 100;
  unit_table[5].cell = 10;
  tile_plane[10] = 1060;
  EXPECT_EQ(apply_hazard_tile_damage(5), 1);
  EXPECT_EQ(unit_table[5].health, 95);
  tile_plane[10] = 400;
  EXPECT_EQ(apply_hazard_tile_damage(5), 0);
  EXPECT_EQ(cave_entrance_facing(gen::level9_entrance_cell), 12);
}
