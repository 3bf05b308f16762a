// The skirmish of a network game on the generator's skirmish map: random
// items and animals drawn alike from one random state, the bases and their
// walks, the block check of a chosen start, and the start file a slave
// reads back only when it is whole.
#include <cstring>
#include <filesystem>

#include "app/folders.h"
#include "app/window_caption.h"
#include "frontend/shop_state.h"
#include "combat/water_tiles.h"
#include "net/file_transfer.h"
#include "net/net_log.h"
#include "net/random_monsters.h"
#include "net/skirmish.h"
#include "net/squeezed_file.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "temp_folder.h"
#include "ui/message_window.h"
#include "world_fixture.h"
#include "tools/levels/net_maps.h"
#include "tools/levels/map_builder.h"
#include "world/cell_queries.h"
#include "world/random.h"
#include "world/unit_codec.h"

namespace {

constexpr int SW = gen::skirmish_map_width, SH = gen::skirmish_map_height;

class Skirmish : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    init_shop_stock();
    gen::build_skirmish_map();
    level_number = gen::skirmish_level;
    network_mode = 2;
    own_machine_index = 0;
    connected_machines = 4;
    slot_owner_table = {0, 1, 2, 3};
    set_local_side(0);
    net_objects_option = net_animals_option = 0;
    net_shop_option = 0;
    net_whole_map_option = 0;
    bases_placed = 0;
    exit_zone = {};
    rock_home_cells.fill(-1);
    std::memset(message_text, 0, sizeof message_text);
    std::memset(message_title, 0, sizeof message_title);
  }
  void TearDown() override {
    slot_owner_table.fill(SLOT_FREE);
    net_objects_option = net_animals_option = net_shop_option = 0;
    net_whole_map_option = 0;
    bases_placed = 1;
    WorldStep::TearDown();
  }

  // The generation of the master from a random state, as the start file.
  static std::string generated(std::uint32_t seed) {
    gen::build_skirmish_map();
    level_number = gen::skirmish_level;
    set_random_state(seed);
    scatter_random_items();
    place_random_monsters();
    std::string bytes;
    EXPECT_TRUE(encode_start_file(&bytes));
    return bytes;
  }
  static std::vector<int> present_animals() {
    std::vector<int> out;
    for (int u = 100; u < 149; ++u)
      if (unit_table[std::size_t(u)].status == 0) out.push_back(u);
    return out;
  }
  // Units s * 25 + k present for each k given.
  static void present(int slot, std::initializer_list<int> ks) {
    for (int k : ks) unit_table[std::size_t(slot * 25 + k)].status = 0;
  }
  static std::pair<int, int> at(int unit) {
    const unit_record& u = unit_table[std::size_t(unit)];
    return {int(u.cell % SW), int(u.cell / SW)};
  }
};

TEST_F(Skirmish, OneRandomStateGivesOneLevel) {
  net_objects_option = 3;
  net_animals_option = 3;
  const std::string a = generated(77), b = generated(77), c = generated(78);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Every item lies on a free cell, every animal on land outside the hut
  // or, for the water kinds, in the river.
  gen::build_skirmish_map();
  set_random_state(77);
  scatter_random_items();
  int items = 0;
  for (std::int32_t cell = 0; cell < SW * SH; ++cell) {
    if (item_plane[cell] == 0) continue;
    ++items;
    EXPECT_EQ(is_cell_blocked(cell), 0);
    EXPECT_LT(item_plane[cell] & 0x7F, 62);
  }
  EXPECT_GE(items, 25);
  EXPECT_LT(items, 75);
  place_random_monsters();
  const std::vector<int> animals = present_animals();
  EXPECT_GE(animals.size(), 20u);
  for (int u : animals) {
    const unit_record& r = unit_table[std::size_t(u)];
    const bool swims = r.sprite_code == 36 || r.sprite_code == 20;
    EXPECT_EQ(water_tile_class(r.cell) == 1, swims) << u;
    if (!swims) EXPECT_EQ(region_plane[r.cell], 0) << u;
  }
}

TEST_F(Skirmish, ObjectsOptionZeroKeepsTheLevelsItems) {
  gen::set_item(10, 10, 5);
  set_random_state(3);
  scatter_random_items();
  EXPECT_EQ(item_plane[gen::cell_of(10, 10)], 5);
  net_objects_option = 1;
  set_random_state(3);
  scatter_random_items();
  int items = 0;
  for (std::int32_t cell = 0; cell < SW * SH; ++cell) items += item_plane[cell] != 0;
  EXPECT_GE(items, 10);
  EXPECT_LT(items, 30);
}

// Alligators and beavers come only with a river of 51 water cells or more,
// and never on a snow map.
TEST_F(Skirmish, WaterAnimalsNeedAWideRiverAndNoSnow) {
  struct row {
    const char* what;
    int variant;
    int river_end;  // last column of the river's first row
    bool swimmers;
  };
  for (const row& r : {row{"river", 0, gen::skirmish_river_x1, true}, row{"snow", 1, gen::skirmish_river_x1, false},
                       row{"50 cells", 0, -1, false}}) {
    SCOPED_TRACE(r.what);
    bool swimmer = false;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      gen::build_skirmish_map();
      if (r.river_end < 0) {
        // 25 cells on each of the river's rows stay water.
        gen::fill_tiles(gen::skirmish_river_x0 + 25, gen::skirmish_river_row, gen::skirmish_river_x1,
                        gen::skirmish_river_row + 1, gen::grass_tile);
      }
      terrain_variant = std::uint8_t(r.variant);
      net_animals_option = 3;
      set_random_state(seed);
      place_random_monsters();
      for (int u : present_animals()) {
        const int type = unit_table[std::size_t(u)].sprite_code;
        swimmer = swimmer || type == 36 || type == 20;
      }
    }
    EXPECT_EQ(swimmer, r.swimmers);
  }
}

// With every water cell taken the water animals give up after their draws
// and stay removed; the land animals are placed all the same.
TEST_F(Skirmish, WaterAnimalsGiveUpOnAFullRiver) {
  net_animals_option = 3;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    gen::build_skirmish_map();
    for (std::int32_t cell = 0; cell < SW * SH; ++cell)
      if (water_tile_class(cell) == 1) occupancy_plane[cell] = 1;
    set_random_state(seed);
    place_random_monsters();
    for (int u : present_animals()) {
      const int type = unit_table[std::size_t(u)].sprite_code;
      EXPECT_TRUE(type != 36 && type != 20);
    }
    EXPECT_FALSE(present_animals().empty());
  }
}

// A map without a free cell: the searches end and nothing is placed.
TEST_F(Skirmish, AFullMapEnds) {
  gen::fill_tiles(0, 0, SW - 1, SH - 1, gen::wall_tile);
  net_objects_option = 3;
  net_animals_option = 3;
  set_random_state(5);
  scatter_random_items();
  place_random_monsters();
  for (std::int32_t cell = 0; cell < SW * SH; ++cell) ASSERT_EQ(item_plane[cell], 0);
  EXPECT_TRUE(present_animals().empty());
}

// Automatic placement: slot 0 fills row 1 from the left, skipping its
// walls; slot 3 fills column SW - 2 upwards from the bottom, skipping its
// walls; slot 1 goes left from the top-right corner, slot 2 right from the
// bottom-left one.
TEST_F(Skirmish, AutomaticBasesWalkFromTheCorners) {
  for (int s = 0; s < 4; ++s) present(s, {0, 1, 8, 9, 10});
  place_player_bases();
  using P = std::pair<int, int>;
  EXPECT_EQ(at(0), P(1, 1));
  EXPECT_EQ(at(1), P(2, 1));
  EXPECT_EQ(at(8), P(3, 1));
  EXPECT_EQ(at(9), P(4, 1));
  EXPECT_EQ(at(10), P(7, 1));
  EXPECT_EQ(at(25), P(SW - 2, 1));
  EXPECT_EQ(at(35), P(SW - 6, 1));
  EXPECT_EQ(at(50), P(1, SH - 2));
  EXPECT_EQ(at(60), P(5, SH - 2));
  EXPECT_EQ(at(75), P(SW - 2, SH - 2));
  EXPECT_EQ(at(83), P(SW - 2, SH - 4));
  EXPECT_EQ(at(84), P(SW - 2, SH - 7));
  EXPECT_EQ(at(85), P(SW - 2, SH - 8));
  // Once placed, never again for this set-up.
  unit_table[0].cell = 0;
  place_player_bases();
  EXPECT_EQ(unit_table[0].cell, 0);
}

// On a map too small for a slot, the walk stops at the inside's edge: the
// units left without a cell stay off the map.
TEST_F(Skirmish, WalksStopAtTheEdges) {
  struct row {
    int slot;
    int placed;
  };
  // Slot 0: both inside rows, six columns each; slot 3: column 6, rows 2 and 1.
  for (const row& r : {row{0, 12}, row{3, 2}}) {
    SCOPED_TRACE(r.slot);
    gen::build_map(8, 4);
    bases_placed = 0;
    slot_owner_table = {SLOT_FREE, SLOT_FREE, SLOT_FREE, SLOT_FREE};
    slot_owner_table[std::size_t(r.slot)] = std::uint8_t(r.slot);
    for (int k = 0; k < 25; ++k) unit_table[std::size_t(r.slot * 25 + k)].status = 0;
    place_player_bases();
    int placed = 0;
    for (int k = 0; k < 25; ++k) {
      const unit_record& u = unit_table[std::size_t(r.slot * 25 + k)];
      if (u.status != 0) continue;
      ++placed;
      EXPECT_GE(u.cell % 8, 1);
      EXPECT_LE(u.cell % 8, 6);
      EXPECT_GE(u.cell / 8, 1);
      EXPECT_LE(u.cell / 8, 2);
    }
    EXPECT_EQ(placed, r.placed);
  }
}

// The points-only mission: the rock first, impassable, its exit zone held
// on the map; the flag next; then the shop marker and the units.
TEST_F(Skirmish, PointsOnlyRockFlagAndShopMarker) {
  points_only_mode = 1;
  net_shop_option = 1;
  slot_owner_table = {0, SLOT_FREE, SLOT_FREE, SLOT_FREE};
  present(0, {0});
  place_player_bases();
  EXPECT_EQ(item_plane[gen::cell_of(1, 1)], 66);
  EXPECT_EQ(rock_home_cells[0], gen::cell_of(1, 1));
  EXPECT_EQ(height_plane[gen::cell_of(1, 1)], -10);
  EXPECT_EQ(item_plane[gen::cell_of(2, 1)], 62);
  EXPECT_EQ(flag_home_cells[0], gen::cell_of(2, 1));
  EXPECT_EQ(exit_zone.x0[0], 1);
  EXPECT_EQ(exit_zone.x1[0], 7);
  EXPECT_EQ(exit_zone.y0[0], 1);
  EXPECT_EQ(exit_zone.y1[0], 7);
  EXPECT_EQ(unit_table[148].status, 0);
  EXPECT_EQ(at(148), std::make_pair(3, 1));
  EXPECT_EQ(at(0), std::make_pair(4, 1));
  points_only_mode = 0;
}

TEST_F(Skirmish, ExitZoneShiftsIntoTheMap) {
  struct row {
    int x;
    int x0, x1;
  };
  // A rock in column 2 keeps 7 columns from 1; one in column SW - 3 is cut
  // to 5 ending at SW - 2; one inside is left as it is.
  for (const row& r : {row{2, 1, 7}, row{SW - 3, SW - 6, SW - 2}, row{20, 17, 23}}) {
    exit_zone.x0[1] = std::int16_t(r.x - 3);
    exit_zone.x1[1] = std::int16_t(r.x + 3);
    exit_zone.y0[1] = 20;
    exit_zone.y1[1] = 26;
    clamp_view_rect(1);
    EXPECT_EQ(exit_zone.x0[1], r.x0) << r.x;
    EXPECT_EQ(exit_zone.x1[1], r.x1) << r.x;
    EXPECT_EQ(exit_zone.y0[1], 20);
    EXPECT_EQ(exit_zone.y1[1], 26);
  }
}

TEST_F(Skirmish, ABlockFitsOnlyOnFreeCellsInsideTheMap) {
  struct row {
    const char* what;
    int slot, x, y, n, shop;
    int fits;
  };
  gen::set_tile(20, 30, gen::wall_tile);
  for (const row& r : {
           row{"fits", 0, 10, 10, 25, 1, 1},
           row{"none", 0, 10, 10, 0, 0, 1},
           row{"blocked unit place", 0, 18, 28, 25, 0, 0},
           row{"blocked, beyond the count", 0, 18, 28, 10, 0, 1},
           row{"blocked shop place", 0, 20, 30, 3, 1, 0},
           row{"blocked shop place, no shop", 0, 20, 30, 3, 0, 1},
           row{"off the left edge", 1, 3, 10, 5, 0, 0},
           row{"off the top", 2, 10, 1, 6, 0, 0},
           row{"26 units", 0, 10, 10, 26, 0, 0},
           row{"negative count", 3, 40, 40, -1, 0, 0},
       }) {
    SCOPED_TRACE(r.what);
    net_shop_option = std::uint8_t(r.shop);
    network_start_table[std::size_t(r.slot)].column = r.x;
    network_start_table[std::size_t(r.slot)].row = r.y;
    EXPECT_EQ(place_base_objects(r.slot, r.n), r.fits);
  }
}

// A chosen start: the marker on the start cell, the units on their offsets
// mirrored for the slot; a unit whose place is blocked takes the walk's
// next free cell.
TEST_F(Skirmish, HumanPlacementUsesTheOffsets) {
  net_whole_map_option = 1;
  net_shop_option = 1;
  slot_owner_table = {SLOT_FREE, SLOT_FREE, SLOT_FREE, 3};
  network_start_table[3].column = 40;
  network_start_table[3].row = 40;
  gen::set_tile(37, 40, gen::wall_tile);  // unit 76's place: offset (3, 0) mirrored
  present(3, {0, 1, 2, 5});
  place_player_bases();
  using P = std::pair<int, int>;
  EXPECT_EQ(at(139), P(40, 40));
  EXPECT_EQ(at(75), P(38, 40));
  EXPECT_EQ(at(77), P(36, 40));
  EXPECT_EQ(at(80), P(38, 39));
  // Slot 3's walk from the start cell (the marker's): one row up in column SW - 2.
  EXPECT_EQ(at(76), P(SW - 2, 39));
}

class StartFile : public Skirmish {
 protected:
  void SetUp() override {
    Skirmish::SetUp();
    game_folder = folder.path();
    ASSERT_TRUE(plat::set_current_folder(folder.path()));
  }
  void TearDown() override {
    plat::fault_clear_all();
    forget_received_start_level();
    game_folder.clear();
    Skirmish::TearDown();
  }

  // The master's level squeezed as it travels, written where the transfer
  // puts machine 0's file.
  std::string squeezed_level(std::size_t cut_bytes) {
    net_objects_option = 2;
    net_animals_option = 2;
    const std::string level = generated(9);
    std::vector<std::uint8_t> packed = squeeze_bytes(reinterpret_cast<const std::uint8_t*>(level.data()),
                                                     level.size());
    packed.resize(packed.size() - std::min(cut_bytes, packed.size()));
    folder.write(received_file_name(0), packed);
    return level;
  }
  TempFolder folder;
};

TEST_F(StartFile, ASlaveReadsTheMastersLevel) {
  const std::string level = squeezed_level(0);
  gen::build_skirmish_map();
  for (int u = 100; u < 150; ++u) unit_table[std::size_t(u)].status = 1;
  // The file comes before the slave reads the level itself: no map yet.
  map_width = map_height = 0;
  ASSERT_TRUE(receive_start_level(0));
  std::string now;
  ASSERT_TRUE(encode_start_file(&now));
  EXPECT_EQ(now, level);
  EXPECT_EQ(folder.read("startusq.net"), std::vector<std::uint8_t>(level.begin(), level.end()));
  EXPECT_EQ(received_start_level_fault(), "");
}

// A file that is short or missing changes nothing; the machine says why
// when the game starts.
TEST_F(StartFile, AShortOrMissingFileChangesNothing) {
  for (std::size_t cut : {std::size_t(20000), std::size_t(1) << 30}) {
    SCOPED_TRACE(cut);
    squeezed_level(cut);
    gen::build_skirmish_map();
    gen::set_item(3, 3, 7);
    std::string before;
    ASSERT_TRUE(encode_start_file(&before));
    EXPECT_FALSE(receive_start_level(0));
    std::string after;
    ASSERT_TRUE(encode_start_file(&after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(received_start_level_fault(), "Le fichier n'est pas un niveau.");
  }
  std::filesystem::remove(folder / received_file_name(0));
  EXPECT_FALSE(receive_start_level(0));
  const std::string fault = received_start_level_fault();
  EXPECT_EQ(fault.find("Le fichier n'a pas pu \xEAtre lu."), 0u) << fault;
  EXPECT_NE(fault.find("Le fichier ou son dossier n'existe pas."), std::string::npos) << fault;
}

// Units 100 to 149 of a peer's level are checked as a saved game's are: one
// unit off the largest map the planes hold or naming what is not there, and
// nothing is taken.
TEST_F(StartFile, AUnitThatDoesNotFitTheMapChangesNothing) {
  const struct {
    const char* what;
    void (*spoil)(unit_record&);
  } rows[] = {
      {"a cell past the planes", [](unit_record& u) { u.cell = plane_cell_capacity; }},
      {"a pixel far off", [](unit_record& u) { u.x = 1 << 30; }},
      {"owner 7", [](unit_record& u) { u.owner = 7; }},
      {"target unit 180", [](unit_record& u) { u.target_unit = 180; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    net_objects_option = 2;
    net_animals_option = 2;
    std::string level = generated(9);
    const std::size_t at = 2 * std::size_t(plane_cell_capacity) + 3 * 796;  // unit 103
    unit_record u{};
    decode_unit(reinterpret_cast<const std::uint8_t*>(level.data()) + at, u);
    u.status = 0;
    r.spoil(u);
    encode_unit(u, reinterpret_cast<std::uint8_t*>(level.data()) + at);
    folder.write(received_file_name(0),
                 squeeze_bytes(reinterpret_cast<const std::uint8_t*>(level.data()), level.size()));
    gen::build_skirmish_map();
    std::string before;
    ASSERT_TRUE(encode_start_file(&before));
    EXPECT_FALSE(receive_start_level(0));
    std::string after;
    ASSERT_TRUE(encode_start_file(&after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(received_start_level_fault(), "Le fichier n'est pas un niveau.");
  }
}

// The master writes the level, squeezes it and sends it as file 130; when
// the file cannot be made nothing is sent.
TEST_F(StartFile, TheMasterSendsNothingWhenTheFileFails) {
  net_objects_option = 1;
  set_random_state(4);
  scatter_random_items();
  std::string level;
  ASSERT_TRUE(encode_start_file(&level));
  send_start_level();
  EXPECT_EQ(folder.read("start.net"), std::vector<std::uint8_t>(level.begin(), level.end()));
  const std::vector<std::uint8_t> packed = folder.read("startsq.net");
  EXPECT_GE(unsqueeze_bytes(packed.data(), packed.size()).size(), level.size());
  for (plat::Fault f : {plat::Fault::file_create, plat::Fault::file_write, plat::Fault::file_close}) {
    SCOPED_TRACE(int(f));
    std::filesystem::remove(folder / "startsq.net");
    std::memset(message_text, 0, sizeof message_text);
    plat::fault_set(f);
    send_start_level();
    plat::fault_clear_all();
    EXPECT_EQ(std::string(message_text), std::string(res::find_string(20552)) +
                                             ". Le disque n'a pas pu lire ou \xE9"
                                             "crire le fichier.");
    // Whole, or its end where the temporary folder's path is too long for
    // the caption (a long $TMPDIR).
    EXPECT_EQ(std::string(message_title), caption_for_path(folder / "start.net", message_box_width(10), false));
    EXPECT_FALSE(std::filesystem::exists(folder / "startsq.net"));
  }
}

// As play begins each machine logs the level it plays: the master the one
// it generated and sent, a slave the one it read; the lines are equal, and
// neither the bases placed afterwards nor what either machine changes in its
// units after the start file went (unit 149 here) enter them.
TEST_F(StartFile, MasterAndSlaveLogTheSameLevel) {
  const std::string log = folder / "net.log";
  ::setenv("KSN_NET_LOG", log.c_str(), 1);
  net_log_open();
  points_only_mode = 1;  // the bases add a rock and a flag
  present(0, {0});
  squeezed_level(0);
  char generated_line[32];
  std::snprintf(generated_line, sizeof generated_line, "level 10 %08X", unsigned(start_file_crc()));
  send_start_level();
  unit_table[scratch_slot].roster_id = 3;
  place_player_bases();
  EXPECT_NE(start_file_crc(), 0u);
  gen::build_skirmish_map();
  level_number = gen::skirmish_level;
  for (int u = 100; u < 150; ++u) unit_table[std::size_t(u)].status = 1;
  ASSERT_TRUE(receive_start_level(0));
  unit_table[scratch_slot].roster_id = 7;
  bases_placed = 0;
  present(0, {0});
  place_player_bases();
  net_log_close();
  ::unsetenv("KSN_NET_LOG");
  points_only_mode = 0;
  const std::vector<std::uint8_t> bytes = folder.read("net.log");
  std::vector<std::string> lines;
  std::string line;
  for (std::uint8_t c : bytes) {
    if (c == '\n') {
      if (line.rfind("level ", 0) == 0) lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += char(c);
    }
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], generated_line);
  EXPECT_EQ(lines[1], generated_line);
}

}  // namespace
