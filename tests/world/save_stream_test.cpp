#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "frontend/shop_state.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "state_fixture.h"
#include "ui/message_window.h"
#include "world/submap_state.h"

namespace {

constexpr std::int64_t N = campaign_cells;

struct stream_case {
  const char* name;
  std::uint8_t full;
  int level;
  std::uint8_t fort;
  std::uint8_t visited;
  std::uint8_t below;
  bool base_file;
};

}  // namespace

class Stream : public StateFolder {
 protected:
  // A saved game in the state a case describes.
  void prepare(const stream_case& c) {
    if (c.fort) {
      base_mode = 1;
      ASSERT_EQ(load_level_file(".\\leveldat\\basebr1.lev", 0), 1);
      level_number = 4;
    } else {
      load_level(c.level);
    }
    // The shop's not-sold flags as every level start and load sets them.
    reset_shop_state();
    BoxRecorder::shown().clear();
    if (c.visited) {
      // The map not on show lies in its state file.
      ASSERT_EQ(save_submap_state(c.below ? ".\\outside.dat" : ".\\cave.dat", 0), 1);
      cave_visited = 1;
      underground = c.below;
    }
    if (!c.base_file) plat::file_delete(path("base.dat"));
    mission_elapsed_seconds = 1234;
    paused_seconds = 77;
  }

  std::vector<std::uint8_t> save_raw(std::uint8_t full) {
    EXPECT_EQ(save_game_file(path("saves\\slot.sav").c_str(), full), 1);
    return full ? raw_of("saves/slot.sav") : bytes("saves/slot.sav");
  }
};

TEST_F(Stream, PlainSaveOfACampaignLevelHasTheTableLayout) {
  load_level(1);
  const std::vector<std::uint8_t> s = save_raw(0);
  ASSERT_EQ(s.size(), 412464u);
  std::uint8_t unit0[unit_record_size];
  encode_unit(unit_table[0], unit0);
  EXPECT_EQ(std::memcmp(s.data() + stream_units_at(N), unit0, unit_record_size), 0);
  const std::vector<std::uint8_t> roster = bytes("man_data/man0.dat");
  EXPECT_EQ(std::memcmp(s.data() + stream_rosters_at(N), roster.data(), unit_record_size), 0);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(get_le32(s.data() + 2), 1);
  EXPECT_EQ(get_le32(s.data() + 5 * N + 56), map_width);
  EXPECT_EQ(get_le32(s.data() + 7 * N + 123661), unit_count);
}

// A member's order is saved with his slot; no slot keeps an order or a
// parked plan of the game before the load: an ally's pending order sent
// whoever held his slot in the loaded game to the old game's goal when his
// next fight ended.
TEST_F(Stream, ALoadKeepsTheSavedOrdersAndNoneOfTheGameBefore) {
  load_level(1);
  unit_table[3].target_cell = 12 * map_width + 9;
  note_move_order(3);
  save_raw(0);
  for (int s = 0; s < unit_slots; ++s) {
    unit_table[std::size_t(s)].target_cell = 20 * map_width + 30;
    note_move_order(s);
    unit_side_records[std::size_t(s)].pending_path = 1;
  }
  ASSERT_EQ(load_game_file(path("saves\\slot.sav").c_str(), 0), 1);
  EXPECT_EQ(move_order_goal(3), 12 * map_width + 9);
  for (int s = 0; s < unit_slots; ++s) {
    if (s != 3) EXPECT_EQ(player_order_of(s), no_player_order) << s;
    EXPECT_EQ(unit_side_records[std::size_t(s)].pending_path, 0) << s;
  }
}

TEST_F(Stream, AClockNoMissionReachesLoadsAsZero) {
  const double bad[] = {-5.0, 1e300, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (const double v : bad) {
    SCOPED_TRACE(v);
    SetUp();
    load_level(1);
    mission_elapsed_seconds = v;
    save_raw(0);
    ASSERT_EQ(load_game_file(path("saves\\slot.sav").c_str(), 0), 1);
    EXPECT_EQ(carried_seconds, 0);
    EXPECT_EQ(mission_elapsed_seconds, 0);
  }
}

TEST_F(Stream, SaveLoadSaveIsStable) {
  const stream_case cases[] = {
      {"plain", 0, 1, 0, 0, 0, true},           {"full", 1, 1, 0, 0, 0, true},
      {"before the cave", 1, 9, 0, 0, 0, true}, {"underground", 1, 9, 0, 1, 1, true},
      {"back up", 1, 9, 0, 1, 0, true},         {"home fort", 1, 1, 1, 0, 0, true},
      {"no base file", 1, 1, 0, 0, 0, false},
  };
  for (const stream_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    prepare(c);
    const std::vector<std::uint8_t> s1 = save_raw(c.full);
    ASSERT_EQ(load_game_file(path("saves\\slot.sav").c_str(), c.full), 1);
    EXPECT_EQ(mission_elapsed_seconds, 1234);
    EXPECT_EQ(carried_seconds, 1234);
    EXPECT_EQ(paused_seconds, 0);
    const std::vector<std::uint8_t> s2 = save_raw(c.full);
    ASSERT_EQ(load_game_file(path("saves\\slot.sav").c_str(), c.full), 1);
    const std::vector<std::uint8_t> s3 = save_raw(c.full);
    EXPECT_TRUE(s3 == s2);
    ASSERT_EQ(s1.size(), s2.size());
    // The first load sets the exit marker, the clock's accumulator and the
    // cell count; nothing else may change.
    const std::int64_t n = stream_cells(c.fort);
    for (std::size_t i = 0; i < s1.size(); ++i) {
      if (s1[i] == s2[i]) continue;
      const std::int64_t at = std::int64_t(i);
      const bool items = at >= 8 + 3 * n && at < 8 + 5 * n;
      const bool zone_and_count = at >= 5 * n + 16 && at < 5 * n + 68;
      const bool accumulator = at >= 7 * n + 123678 && at < 7 * n + 123686;
      EXPECT_TRUE(items || zone_and_count || accumulator) << "byte " << i;
      if (!(items || zone_and_count || accumulator)) break;
    }
    BoxRecorder::shown().clear();
    TearDown();
  }
}

TEST_F(Stream, FullSaveUndergroundCarriesTheSurface) {
  prepare({"underground", 1, 9, 0, 1, 1, true});
  const std::vector<std::uint8_t> outside = bytes("outside.dat");
  ASSERT_EQ(outside.size(), 362400u);
  ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
  ASSERT_EQ(save_game_file(path("saves\\game1.sav").c_str(), 1), 1);
  const std::vector<std::uint8_t> packed = bytes("saves/game1.sav");
  const std::vector<std::uint8_t> expanded = unsqueeze_bytes(packed.data(), packed.size());
  ASSERT_EQ(expanded.size(), 1700000u);
  const std::vector<std::uint8_t> raw(expanded.begin(), expanded.begin() + 1662157);
  EXPECT_TRUE(std::equal(outside.begin(), outside.end(), raw.begin() + 792947));
  EXPECT_EQ(get_le32(raw.data() + 380479), 412464);
  // The copies are placed by their fixed sizes: a local "outside.dat" of
  // another size, or none, does not matter.
  folder.write("outside.dat", {1, 2, 3});
  ASSERT_EQ(load_game_file(path("saves\\game1.sav").c_str(), 1), 1);
  EXPECT_EQ(bytes("outside.dat"), outside);
  plat::file_delete(path("outside.dat"));
  ASSERT_EQ(load_game_file(path("saves\\game1.sav").c_str(), 1), 1);
  EXPECT_EQ(bytes("outside.dat"), outside);
  EXPECT_EQ(underground, 1);
  // Without "base.dat" the save is 474825 bytes shorter.
  plat::file_delete(path("base.dat"));
  ASSERT_EQ(save_game_file(path("saves\\game2.sav").c_str(), 1), 1);
  const std::vector<std::uint8_t> p2 = bytes("saves/game2.sav");
  EXPECT_EQ(unsqueeze_bytes(p2.data(), p2.size()).size(), 1200000u);
  ASSERT_EQ(load_game_file(path("saves\\game2.sav").c_str(), 1), 1);
  EXPECT_FALSE(exists("base.dat"));
}

TEST_F(Stream, FailedSavesKeepTheOldSlotFile) {
  load_level(1);
  const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
  struct fault_case {
    const char* name;
    plat::Fault fault;
    int skip;
  };
  const fault_case faults[] = {
      {"write", plat::Fault::file_write, 0},   {"flush", plat::Fault::file_flush, 0},
      {"close", plat::Fault::file_close, 45},  {"rename", plat::Fault::file_rename, 0},
      {"create", plat::Fault::file_create, 0},
  };
  for (const fault_case& f : faults) {
    SCOPED_TRACE(f.name);
    folder.write("saves/game3.sav", old);
    plat::fault_set(f.fault, f.skip);
    EXPECT_EQ(save_game_file(path("saves\\game3.sav").c_str(), 1), 0);
    plat::fault_clear_all();
    EXPECT_EQ(bytes("saves/game3.sav"), old);
  }
  // A roster file without a name stops the save.
  std::vector<std::uint8_t> man4 = bytes("man_data/man4.dat");
  man4[2] = 0;
  folder.write("man_data/man4.dat", man4);
  BoxRecorder::shown().clear();
  EXPECT_EQ(save_game_file(path("saves\\game3.sav").c_str(), 1), 0);
  EXPECT_TRUE(shown("Fichier Dat corrompu. Probl\xE8me Enregistrement 1"));
  EXPECT_EQ(bytes("saves/game3.sav"), old);
}

TEST_F(Stream, RefusedStreamsChangeNothing) {
  load_level(1);
  ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(encode_save_stream(1, image));
  ASSERT_GE(image.size(), 1000000u);  // read raw
  std::vector<std::uint8_t> empty_name = image;
  empty_name[std::size_t(stream_rosters_at(N) + 4 * unit_record_size + 2)] = 0;
  std::vector<std::uint8_t> cut(image.begin(), image.end() - 1);
  std::vector<std::uint8_t> padded = image;
  padded.push_back(0);
  std::vector<std::uint8_t> counts = image;
  put_le32(counts.data() + 7 * N + 123661, unit_count - 1);
  std::vector<std::uint8_t> wide = image;
  put_le32(wide.data() + 5 * N + 56, 2000);  // 60000 cells
  const std::vector<std::uint8_t> rosters = bytes("man_data/man7.dat");
  const std::vector<std::uint8_t> restart = bytes("restart.map");
  // The world loaded now is another level: a refused load must leave it.
  load_level(2);
  const std::vector<std::uint8_t> before = world_image();
  const std::vector<std::uint8_t>* refused[] = {&empty_name, &cut, &padded, &counts, &wide};
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    folder.write("saves/bad.sav", *refused[i]);
    BoxRecorder::shown().clear();
    EXPECT_EQ(load_game_file(path("saves\\bad.sav").c_str(), 1), 0);
    EXPECT_FALSE(BoxRecorder::shown().empty());
    EXPECT_TRUE(world_image() == before);
    EXPECT_EQ(bytes("man_data/man7.dat"), rosters);
    EXPECT_EQ(bytes("restart.map"), restart);
  }
  folder.write("saves/bad.sav", empty_name);
  BoxRecorder::shown().clear();
  load_game_file(path("saves\\bad.sav").c_str(), 1);
  EXPECT_TRUE(shown("Fichier Dat corrompu. Probl\xE8me Enregistrement 2"));
  // The sound image loads.
  folder.write("saves/good.sav", image);
  EXPECT_EQ(load_game_file(path("saves\\good.sav").c_str(), 1), 1);
  EXPECT_EQ(level_number, 1);
}

TEST_F(Stream, AFailedExpansionOrCloseIsReported) {
  load_level(1);
  ASSERT_EQ(save_game_file(path("saves\\game4.sav").c_str(), 1), 1);
  // An old scratch stream is never read when the expansion fails.
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(encode_save_stream(1, image));
  folder.write("save.tmp", image);
  plat::fault_set(plat::Fault::file_create, 0);
  EXPECT_EQ(load_game_file(path("saves\\game4.sav").c_str(), 1), 0);
  plat::fault_clear_all();
  // A close of the read file that fails is shown, and the load goes on.
  // The notice goes to the message window.
  set_message_text("");
  plat::fault_set(plat::Fault::file_close, 0);
  EXPECT_EQ(load_game_file(path("saves\\game4.sav").c_str(), 1), 1);
  plat::fault_clear_all();
  EXPECT_EQ(std::string(message_text).rfind("Probl\xE8me Enregistrement 5", 0), 0u);
  EXPECT_EQ(save_format_version, 2);
}
