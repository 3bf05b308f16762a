/*
 * Saves a level's state to a file, alters the values in memory, loads the file back and checks
 * what returned, for caves and for the fort. A level is loaded first in each test, because saving
 * and loading work on the world in memory. The last argument of load_submap_state picks the
 * layout: 0 for a saved state, 1 for a level file.
 */
#include <cstring>

#include "frontend/shop_state.h"
#include "state_fixture.h"
#include "world/submap_state.h"

class StateFiles : public StateFolder {};

TEST_F(StateFiles, SubMapStateComesBackWhole) {
  load_level(9);
  item_plane[100] = 33;
  unit_table[60].health = 321;
  unit_table[3].health = 99;  // the party is not in the file
  ASSERT_EQ(save_submap_state(".\\outside.dat", 0), 1);
  EXPECT_EQ(bytes("outside.dat").size(), 362400u);
  // Changing the values after the save makes a load that does nothing fail. Slot 3 must keep the
  // later 5, not return to 99.
  item_plane[100] = 0;
  unit_table[60].health = 1;
  unit_table[3].health = 5;
  ASSERT_EQ(load_submap_state(".\\outside.dat", 0), 1);
  EXPECT_EQ(item_plane[100], 33);
  EXPECT_EQ(unit_table[60].health, 321);
  EXPECT_EQ(unit_table[3].health, 5);
}

TEST_F(StateFiles, RecordsPastTheTableAreZeroInTheFile) {
  load_level(9);
  first_npc_slot = 60;  // a network layout: slots 60 to 159
  unit_table[149].health = 777;
  ASSERT_EQ(save_submap_state(".\\cave.dat", 0), 1);
  const std::vector<std::uint8_t> b = bytes("cave.dat");
  ASSERT_EQ(b.size(), 362400u);
  // The records follow 7 * 30800 bytes of map data. Record k holds slot 60 + k, so slot 149 is
  // record 89, and records 90 to 99 stand for slots 150 to 159.
  const std::size_t units = 7 * 30800;
  std::uint8_t record[unit_record_size];
  encode_unit(unit_table[149], record);
  EXPECT_EQ(std::memcmp(b.data() + units + 89 * unit_record_size, record, unit_record_size), 0);
  for (int k = 90; k < 100; ++k) {
    const std::uint8_t* r = b.data() + units + std::size_t(k) * unit_record_size;
    EXPECT_TRUE(std::all_of(r, r + unit_record_size, [](std::uint8_t x) { return x == 0; })) << k;
  }
  unit_table[149].health = 1;
  ASSERT_EQ(load_submap_state(".\\cave.dat", 0), 1);
  EXPECT_EQ(unit_table[149].health, 777);
}

TEST_F(StateFiles, TheLevelFormMovesSlots50OnToTheFirstNonPartySlot) {
  load_level(9);
  const std::vector<std::uint8_t> b = bytes("leveldat/caves9.lev");
  ASSERT_EQ(b.size(), 391032u);
  unit_record cave_enemy{};
  // Here record k belongs to slot 8 + k, so slot 50 is record 42. The load must bring it to slot
  // 8.
  decode_unit(b.data() + 7 * 30800 + (50 - 8) * unit_record_size, cave_enemy);
  ASSERT_EQ(first_npc_slot, 8);
  ASSERT_EQ(load_submap_state(".\\leveldat\\caves9.lev", 1), 1);
  EXPECT_EQ(unit_table[8].x, cave_enemy.x);
  EXPECT_EQ(unit_table[8].side, 1);
  EXPECT_EQ(tile_plane[gen::level9_cave_arrival + 1], 144);
}

TEST_F(StateFiles, ADamagedFileIsReportedAndChangesNothing) {
  load_level(9);
  folder.write("cave.dat", std::vector<std::uint8_t>(1000, 7));
  const std::vector<std::uint8_t> before = world_image();
  EXPECT_EQ(load_submap_state(".\\cave.dat", 0), 0);
  EXPECT_TRUE(world_image() == before);
  EXPECT_TRUE(shown("La partie n'a pas"));
  EXPECT_EQ(close_requests(), 1);
  // A missing file is skipped silently.
  BoxRecorder::shown().clear();
  EXPECT_EQ(load_submap_state(".\\none.dat", 0), 0);
  EXPECT_TRUE(BoxRecorder::shown().empty());
  // A write that fails is reported the same way.
  plat::fault_set(plat::Fault::file_write, 0);
  EXPECT_EQ(save_submap_state(".\\cave.dat", 0), -1);
  plat::fault_clear_all();
  // The earlier count emptied the queue, so this request comes from the failed write alone.
  EXPECT_EQ(close_requests(), 1);
}

TEST_F(StateFiles, FortFileAndItsShopBeforeAnyLoad) {
  base_mode = 1;
  ASSERT_EQ(load_level_file(".\\leveldat\\basebr1.lev", 0), 1);
  BoxRecorder::shown().clear();
  shop_stock_entry[0].count = 11;
  shop_stock_entry[5].count = 55;
  shop_item_layout[3][2] = 9;
  base_visit_kind = 2;
  save_base_state(path("base.dat").c_str());
  ASSERT_EQ(bytes("base.dat").size(), 474825u);
  shop_stock_entry[0].count = shop_stock_entry[5].count = 0;
  shop_item_layout[3][2] = 0;
  base_visit_kind = 0;
  // The same file is loaded twice, and this version decides how much of the shop is taken from it:
  // at 1 entry 5 and the layout stay zero, at 2 they return.
  save_format_version = 1;
  ASSERT_EQ(load_base_state(path("base.dat").c_str(), 0), 1);
  EXPECT_EQ(base_visit_kind, 2);
  EXPECT_EQ(shop_stock_entry[0].count, 11);
  EXPECT_EQ(shop_stock_entry[5].count, 0);  // only the first entry before a saved game was loaded
  EXPECT_EQ(shop_item_layout[3][2], 0);
  save_format_version = 2;
  ASSERT_EQ(load_base_state(path("base.dat").c_str(), 0), 1);
  EXPECT_EQ(shop_stock_entry[5].count, 55);
  EXPECT_EQ(shop_item_layout[3][2], 9);
  base_mode = 0;
}
