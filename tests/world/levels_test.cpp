// Level files: the decoder and the developer writer, bad files, the steps
// after a load and the ".dat" companion.
#include <cstring>
#include <filesystem>
#include <random>

#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "view/scroll_position.h"
#include "world/level_file.h"
#include "world/unit_codec.h"
#include "world_folder.h"

namespace {

constexpr std::size_t level_size = 368516;
constexpr std::size_t H = level_values;

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { put_le32(b.data() + at, v); }

class Levels : public WorldFolder {
 protected:
  std::vector<std::uint8_t> level1() { return folder.read("leveldat/level1.lev"); }
  // Marks the state so that a refused file can be seen to change nothing.
  void mark_state() {
    tile_plane[5] = 1234;
    unit_table[7].x = 4321;
    map_width = 17;
    level_number = 77;
  }
  void expect_state_kept() {
    EXPECT_EQ(tile_plane[5], 1234);
    EXPECT_EQ(unit_table[7].x, 4321);
    EXPECT_EQ(map_width, 17);
    EXPECT_EQ(level_number, 77);
  }
  void expect_bad_file_reported() {
    ASSERT_EQ(BoxRecorder::shown().size(), 1u);
    EXPECT_EQ(BoxRecorder::shown()[0].text,
              "La partie n'a pas \xE9t\xE9 charg\xE9"
              "e correctement.");
    EXPECT_EQ(BoxRecorder::shown()[0].caption, "Charger Partie");
    EXPECT_EQ(close_requests(), 1);
  }
};

TEST_F(Levels, GeneratedFilesHaveTheFormatSize) {
  for (const char* name : {"level1", "level2", "level3", "level9", "level23", "level40"})
    EXPECT_EQ(folder.read(std::string("leveldat/") + name + ".lev").size(), level_size) << name;
  std::vector<std::uint8_t> b = level1();
  // The unit count field is one more than the slots in use (the deer of
  // slot 100 and the beaver of 101 the last).
  EXPECT_EQ(get_le32(b.data() + H + 56), 103);
}

TEST_F(Levels, DecodeThenWriteGivesTheSameBytes) {
  // Any content with sound sizes and counts must come back unchanged, except
  // the fields the reader skips or discards.
  std::vector<std::uint8_t> b = level1();
  std::mt19937 gen(3);
  for (auto& x : b) x = std::uint8_t(gen());
  put32(b, H + 13, 100);
  put32(b, H + 17, 300);
  put32(b, H + 44, 3);
  put32(b, H + 48, 20);
  put32(b, H + 52, 90);
  put32(b, H + 56, 141);
  ASSERT_EQ(decode_level_file(b, 0), level_decode::ok);
  const std::vector<std::uint8_t> out = encode_level_file();
  ASSERT_EQ(out.size(), b.size());
  auto skipped = [](std::size_t i) {
    return (i >= H + 21 && i < H + 29) || (i >= H + 92 && i < H + 115) || (i >= H + 121300 && i < H + 121310);
  };
  std::size_t differing = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (skipped(i)) continue;
    if (out[i] != b[i]) {
      ADD_FAILURE() << "byte " << i << " (value block +" << std::int64_t(i) - std::int64_t(H) << ")";
      if (++differing > 5) break;
    }
  }
  EXPECT_EQ(unit_count, 140);
}

TEST_F(Levels, WriterFileReadsBack) {
  ASSERT_EQ(load_level_file(".\\leveldat\\level1.lev", 0), 1);
  const std::int32_t units = unit_count;
  ASSERT_EQ(write_level_file(".\\leveldat\\copy.lev"), 1);
  std::vector<std::uint8_t> copy = folder.read("leveldat/copy.lev");
  ASSERT_EQ(copy.size(), level_size);
  // No unit is lost on the way round.
  EXPECT_EQ(get_le32(copy.data() + H + 56), units + 1);
  unit_count = 0;
  ASSERT_EQ(decode_level_file(copy, 0), level_decode::ok);
  EXPECT_EQ(unit_count, units);
}

TEST_F(Levels, CutFileIsReportedAndChangesNothing) {
  std::vector<std::uint8_t> b = level1();
  b.resize(250000);
  folder.write("leveldat/cut.lev", b);
  mark_state();
  EXPECT_EQ(load_level_file(".\\leveldat\\cut.lev", 0), 0);
  expect_bad_file_reported();
  expect_state_kept();
}

TEST_F(Levels, OversizedMapsAndCountsAreRefused) {
  struct patch {
    const char* what;
    std::size_t offset;
    std::int32_t value;
  } patches[] = {
      {"width 0", H + 13, 0},
      {"height -1", H + 17, -1},
      {"more cells than the file", H + 13, 1027},  // 1027 x 30
      {"product past 32 bits", H + 17, 0x10000},   // with width 0x10000 below
      {"unit count 151", H + 56, 152},
      {"unit count -1", H + 56, -1},
      {"party of 9", H + 44, 9},
      {"first npc past people", H + 48, 61},
      {"people past units", H + 52, 111},
  };
  for (const patch& p : patches) {
    std::vector<std::uint8_t> b = level1();
    put32(b, p.offset, p.value);
    if (p.value == 0x10000) put32(b, H + 13, 0x10000);
    folder.write("leveldat/bad.lev", b);
    mark_state();
    BoxRecorder::shown().clear();
    EXPECT_EQ(load_level_file(".\\leveldat\\bad.lev", 0), 0) << p.what;
    expect_bad_file_reported();
    expect_state_kept();
  }
}

TEST_F(Levels, ShortTriggerSectionIsZeroFilled) {
  // The section (the plane, then 100 records of 8 bytes) cut inside the
  // plane, at its end, inside trigger 3's record and not at all: what the
  // file holds is taken, the rest is zero, never what was there before.
  const std::size_t triggers = H + 121316, n = 30800;
  ASSERT_EQ(level1().size(), triggers + n + 800);
  const struct {
    std::size_t keep;
    std::uint8_t last_cell, type;
    std::int32_t cell;
  } cases[] = {
      {100, 0, 0, 0},
      {n, 9, 0, 0},
      {n + 8 * 3 + 5, 9, 9, 0x09},
      {n + 800, 9, 9, 0x09090909},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = level1();
    for (std::size_t i = triggers; i < b.size(); ++i) b[i] = 9;
    b.resize(triggers + c.keep);
    std::memset(trigger_plane, 7, std::size_t(plane_cell_capacity));
    map_triggers[3] = {7, 7, 7, 7, 0x07070707};
    map_triggers[4] = map_triggers[3];
    ASSERT_EQ(decode_level_file(b, 0), level_decode::ok) << c.keep;
    EXPECT_EQ(trigger_plane[99], 9) << c.keep;
    EXPECT_EQ(trigger_plane[100], c.keep > 100 ? 9 : 0) << c.keep;
    EXPECT_EQ(trigger_plane[n - 1], c.last_cell) << c.keep;
    EXPECT_EQ(map_triggers[3].type, c.type) << c.keep;
    EXPECT_EQ(map_triggers[3].aux, std::int8_t(c.type)) << c.keep;
    EXPECT_EQ(map_triggers[3].cell, c.cell) << c.keep;
    EXPECT_EQ(map_triggers[4].type, c.keep == n + 800 ? 9 : 0) << c.keep;
  }
}

TEST_F(Levels, KeepUnitsSkipsRecordsAndViewOrigin) {
  unit_table[3].x = 999;
  scroll_x = 55;
  std::vector<std::uint8_t> b = level1();
  put32(b, H + 29, 12);
  ASSERT_EQ(decode_level_file(b, 1), level_decode::ok);
  EXPECT_EQ(unit_table[3].x, 999);
  EXPECT_EQ(scroll_x, 55);
  ASSERT_EQ(decode_level_file(b, 0), level_decode::ok);
  EXPECT_NE(unit_table[3].x, 999);
  EXPECT_EQ(scroll_x, 12);
}

TEST_F(Levels, MissingOrNetworkCustomLevelReadsNothing) {
  EXPECT_EQ(load_level_file(".\\leveldat\\level77.lev", 0), 0);
  EXPECT_TRUE(BoxRecorder::shown().empty());
  EXPECT_EQ(close_requests(), 0);
  custom_level_loaded = 1;
  EXPECT_EQ(load_level_file(".\\leveldat\\level1.lev", 0), 0);
  custom_level_loaded = 0;
}

TEST_F(Levels, StepsAfterALoadInSinglePlay) {
  std::vector<std::uint8_t> b = level1();
  const std::int32_t w = 40;
  // A trigger of a type level start removes, on a cell.
  b[H + 121316 + 3 * w + 3] = 2;  // entry 1
  b[H + 121316 + 30800 + 8] = 23;
  // A barricade piece: its cell lies 10 lower once the .dat heights are in.
  put_le16(b.data() + 5 * 30800 + 2 * (4 * w + 15), 0x4001);
  folder.write("leveldat/level1.lev", b);
  const std::vector<std::uint8_t> heights = folder.read("leveldat/level1.hgt");
  level_number = 1;
  ASSERT_EQ(load_level_file(".\\leveldat\\level1.lev", 0), 1);
  EXPECT_EQ(close_requests(), 0);
  // Sides by slot range.
  EXPECT_EQ(unit_table[8].side, 3);
  EXPECT_EQ(unit_table[49].side, 6);
  EXPECT_EQ(unit_table[50].side, 1);
  EXPECT_EQ(unit_table[100].side, 2);
  // The party stands on the start cells; the exit zone surrounds the marker at (10, 20).
  EXPECT_EQ(unit_table[2].cell, level_start_cells[2]);
  EXPECT_EQ(exit_zone.x0[0], 5);
  EXPECT_EQ(exit_zone.y1[0], 25);
  EXPECT_EQ(item_plane[20 * w + 10], 30002);
  // Trigger type 23 removed.
  EXPECT_EQ(trigger_plane[3 * w + 3], 0);
  // Planes and size from the .dat: its tile file differs in cell 1.
  EXPECT_EQ(tile_plane[1], 2);
  EXPECT_EQ(map_width, 40);
  EXPECT_EQ(map_cell_count, 1200);
  EXPECT_EQ(height_plane[4 * w + 15], std::int8_t(heights[4 * w + 15]) - 10);
}

TEST_F(Levels, HomeFortKeepsTheLeaderAndParty) {
  std::vector<std::uint8_t> fort = folder.read("leveldat/basebr1.lev");
  ASSERT_EQ(fort.size(), 442116u);
  // A fort whose file waits with a scripted joiner in party slot 2.
  const std::size_t slot2 = 7 * 40000 + level_value::V_RECORDS + 2 * unit_record_size;
  unit_record joiner{};
  decode_unit(fort.data() + slot2, joiner);
  joiner.task = 53;
  encode_unit(joiner, fort.data() + slot2);
  folder.write("leveldat/basebr1.lev", fort);
  base_mode = 1;
  level_number = 3;
  set_local_side(0);
  std::strcpy(unit_table[0].name, "Chef");
  std::strcpy(unit_table[1].name, "Ami");
  std::strcpy(unit_table[2].name, "Parti");
  ASSERT_EQ(load_level_file(".\\leveldat\\basebr1.lev", 0), 1);
  EXPECT_STREQ(unit_table[0].name, "Chef");
  EXPECT_STREQ(unit_table[1].name, "Ami");
  // The file's scripted joiner takes his party slot.
  EXPECT_STREQ(unit_table[2].name, "Membre 2");
  EXPECT_EQ(unit_table[2].task, 53);
  EXPECT_EQ(unit_table[3].hidden, 1);
  // The campaign's level and side survive the file's values.
  EXPECT_EQ(level_number, 3);
  EXPECT_EQ(local_side(), 0);
  EXPECT_EQ(map_width, 200);                   // from level50.dat
  EXPECT_EQ(region_plane[129 * 200 + 68], 3);  // the commander's office door
  base_mode = 0;
}

TEST_F(Levels, DatCompanion) {
  level_number = 40;
  std::memset(region_plane, 5, std::size_t(plane_cell_capacity));
  EXPECT_EQ(load_level_dat(0), 48);
  EXPECT_EQ(map_width, 8);
  EXPECT_EQ(region_plane[1 * 8 + 4], 1);  // the hut
  // A region line starting with the digit 0 gives an empty region plane.
  folder.write("leveldat/level40.dat",
               std::vector<std::uint8_t>{'.', '\\', 'l',  'e',  'v', 'e',  'l',  'd', 'a',  't', '\\', 'l',
                                         'e', 'v',  'e',  'l',  '4', '0',  '.',  't', 'i',  'l', '\r', '\n',
                                         '0', 'x',  '\r', '\n', '.', '\\', 'l',  'e', 'v',  'e', 'l',  'd',
                                         'a', 't',  '\\', 'l',  'e', 'v',  'e',  'l', '4',  '0', '.',  'h',
                                         'g', 't',  '\r', '\n', '8', '\r', '\n', '6', '\r', '\n'});
  EXPECT_EQ(load_level_dat(0), 48);
  EXPECT_EQ(region_plane[1 * 8 + 4], 0);
  EXPECT_EQ(load_level_dat(1), 1);
  level_number = 41;
  EXPECT_EQ(load_level_dat(0), level_dat_missing);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// A short companion reads the lines it holds and nothing more, silently.
TEST_F(Levels, ShortDatReadsOnlyItsLines) {
  level_number = 40;
  ASSERT_EQ(load_level_dat(0), 48);
  const std::vector<std::uint8_t> tiles = folder.read("leveldat/level40.til");
  const std::vector<std::uint8_t> dat40 = folder.read("leveldat/level40.dat");
  struct Case {
    const char* text;
    bool tiles_read;
    int width;
  } cases[] = {
      {"", false, 8},
      {"\x1A.\\leveldat\\other.til\r\n", false, 8},
      {".\\leveldat\\other.til", true, 8},           // no line end: still the tile line
      {".\\leveldat\\other.til\r\n0\r\n", true, 8},  // no heights, no size
      {".\\leveldat\\other.til\r\n0\r\n.\\leveldat\\level40.hgt\r\n4\r\n", true, 4},  // width alone
  };
  std::vector<std::uint8_t> other(tiles.size(), 0);
  put_le16(other.data(), 777);
  folder.write("leveldat/other.til", other);
  for (const Case& c : cases) {
    ASSERT_EQ(load_level_dat(0), 48);  // the full companion back in place first
    std::memset(region_plane, 5, std::size_t(plane_cell_capacity));
    folder.write("leveldat/level40.dat", std::vector<std::uint8_t>(c.text, c.text + std::strlen(c.text)));
    EXPECT_EQ(load_level_dat(0), c.width * 6) << c.text;
    EXPECT_EQ(tile_plane[0], c.tiles_read ? 777 : get_le16(tiles.data())) << c.text;
    EXPECT_EQ(map_width, c.width) << c.text;
    EXPECT_EQ(map_height, 6) << c.text;
    const bool zeroed = std::strstr(c.text, "\r\n0\r\n") != nullptr;
    EXPECT_EQ(region_plane[1 * 8 + 4], zeroed ? 0 : 5) << c.text;
    folder.write("leveldat/level40.dat", dat40);
    map_width = 8;
  }
  EXPECT_TRUE(BoxRecorder::shown().empty());
  EXPECT_EQ(close_requests(), 0);
}

// A refused companion stops the level load with one message and one close
// request; a missing one leaves the level file's planes and goes on.
TEST_F(Levels, RefusedDatStopsTheLoad) {
  // (Without the sheets in this folder the graphics sets have their own messages.)
  auto bad_file_boxes = [] {
    int n = 0;
    for (const ShownBox& b : BoxRecorder::shown()) n += b.caption == "Charger Partie" ? 1 : 0;
    return n;
  };
  level_number = 1;
  const std::vector<std::uint8_t> dat = folder.read("leveldat/level1.dat");
  const std::string bad = "..\\..\\outside.til\r\n";
  folder.write("leveldat/level1.dat", std::vector<std::uint8_t>(bad.begin(), bad.end()));
  EXPECT_EQ(load_level_file(".\\leveldat\\level1.lev", 0), 0);
  EXPECT_EQ(bad_file_boxes(), 1);
  EXPECT_EQ(close_requests(), 1);

  BoxRecorder::shown().clear();
  std::filesystem::remove(folder / "leveldat/level1.dat");
  level_number = 1;
  EXPECT_EQ(load_level_file(".\\leveldat\\level1.lev", 0), 1);
  EXPECT_EQ(tile_plane[1], get_le16(level1().data() + 2));  // the level file's own tile, not the companion's
  EXPECT_NE(tile_plane[1], get_le16(folder.read("leveldat/level1.til").data() + 2));
  EXPECT_EQ(bad_file_boxes(), 0);
  EXPECT_EQ(close_requests(), 0);
  folder.write("leveldat/level1.dat", dat);
}

TEST_F(Levels, DatPlaneNamesStayInsideTheDataFolders) {
  struct {
    const char* name;
    bool ok;
  } names[] = {{".\\leveldat\\level1.til", true},
               {"leveldat\\x.til", true},
               {"..\\x.til", false},
               {"leveldat\\..\\..\\x", false},
               {"\\etc\\passwd", false},
               {"/etc/passwd", false},
               {"C:\\x.til", false},
               {"leveldat\\. .\\x", false},
               {"", false}};
  for (const auto& n : names) EXPECT_EQ(safe_data_name(n.name), n.ok) << n.name;

  level_number = 40;
  ASSERT_EQ(load_level_dat(0), 48);
  const std::uint16_t before = tile_plane[0];
  const std::string text = "..\\..\\outside.til\r\n0\r\n.\\leveldat\\level40.hgt\r\n8\r\n6\r\n";
  folder.write("leveldat/level40.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(load_level_dat(0), level_dat_refused);
  EXPECT_EQ(tile_plane[0], before);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(close_requests(), 1);
  // A map size past the planes is refused the same way.
  const std::string big = ".\\leveldat\\level40.til\r\n0\r\n.\\leveldat\\level40.hgt\r\n300\r\n300\r\n";
  folder.write("leveldat/level40.dat", std::vector<std::uint8_t>(big.begin(), big.end()));
  EXPECT_EQ(load_level_dat(0), level_dat_refused);
  EXPECT_EQ(map_width, 8);
  // Sizes too large for 64 bits, or negative: refused without overflow.
  for (const char* dims : {"99999999999999999999\r\n99999999999999999999", "4294967296\r\n4294967296", "-8\r\n-6"}) {
    const std::string huge = ".\\leveldat\\level40.til\r\n0\r\n.\\leveldat\\level40.hgt\r\n" + std::string(dims) +
                             "\r\n";
    folder.write("leveldat/level40.dat", std::vector<std::uint8_t>(huge.begin(), huge.end()));
    EXPECT_EQ(load_level_dat(0), level_dat_refused) << dims;
    EXPECT_EQ(map_width, 8);
  }
}

}  // namespace
