/*
 * Loads PCX pictures into a fake view, a fake window or a bare buffer and checks where they land,
 * which colours they take and how failures are told. The loader draws through the global
 * colour_table, which the picture's palette replaces unless a flag keeps it, so the fixture resets
 * the table and install_folder before each test. BoxRecorder collects the message boxes: an
 * unreadable file raises one, a malformed one is refused silently. One test calls the decoder
 * directly, reading the header first because its sizes limit the placement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/folders.h"
#include "gfx/pcx.h"
#include "gfx_fixture.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/art/graphics.h"

namespace {

std::uint16_t to555(int r, int g, int b) { return std::uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); }

// The colour a picture index draws in, given the palette it brought.
std::uint16_t drawn(int index, const std::array<std::uint8_t, 768>& pal, std::uint16_t under) {
  // Index 0 is transparent. Indexes 1 to 9 and 246 to 255 come out black whatever the palette
  // holds; 10 to 245 take their three bytes from 3 * index on.
  if (index == 0) return under;
  if (index < 10 || index > 245) return 0;
  return to555(pal[std::size_t(3 * index)], pal[std::size_t(3 * index + 1)], pal[std::size_t(3 * index + 2)]);
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    install_folder.clear();
    colour_table.fill(0);
  }
  void write(const std::string& rel, const gen::bytes& b) { game.write(rel, b); }
  TempFolder game;
  BoxRecorder boxes;
};

TEST_F(Pictures, CentredPictureTakesItsPalette) {
  FakeView view;
  const auto pal = gen::picture_palette();
  const auto px = gen::pcx_pattern(640, 480);
  write("pcx/c.pcx", gen::pcx_file(640, 480, px, pal));
  // The position (5, 5) has no effect: 0x2000 centres across and 0x4000 down, which puts the
  // corner at (80, 60).
  ASSERT_EQ(load_pcx_picture(100, ".\\pcx\\c.pcx", 5, 5, 0x6004), 1);
  EXPECT_EQ(colour_table[10], 0x7E00);  // (255, 128, 7)
  EXPECT_EQ(colour_table[9], 0);
  EXPECT_EQ(colour_table[246], 0);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(view.at(80 + x, 60 + y), drawn(px[std::size_t(y * 640 + x)], pal, 0x1234)) << x << "," << y;
  EXPECT_EQ(view.at(79, 60), 0x1234);
  EXPECT_EQ(view.at(80, 59), 0x1234);
  EXPECT_EQ(view.at(720, 540), 0x1234);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Pictures, PlacementFlags) {
  const auto pal = gen::picture_palette();
  std::vector<std::uint8_t> px(640 * 480, 20);
  write("p.pcx", gen::pcx_file(640, 480, px, pal));
  // On an 800 x 600 view the far edges give 800 - 640 = 160 and 600 - 480 = 120. 0x0800 takes
  // both, 0x1000 the bottom with x at 0, 0x0100 the right edge with y as given; 0x0200 and 0 keep
  // the given point.
  struct Case {
    int flags, x, y, want_x, want_y;
  } cases[] = {
      {0x0804, 1, 1, 160, 120}, {0x1004, 7, 7, 0, 120}, {0x0104, 3, 9, 160, 9}, {0x2004, 3, 9, 80, 9},
      {0x4004, 3, 9, 3, 60},    {0x0204, 3, 9, 3, 9},   {0, 3, 9, 3, 9},
  };
  for (const Case& c : cases) {
    FakeView view;
    ASSERT_EQ(load_pcx_picture(100, "p.pcx", c.x, c.y, c.flags), 1);
    EXPECT_EQ(view.at(c.want_x, c.want_y), colour_table[20]) << c.flags;
    if (c.want_x > 0) {
      EXPECT_EQ(view.at(c.want_x - 1, c.want_y), 0x1234) << c.flags;
    }
    if (c.want_y > 0) {
      EXPECT_EQ(view.at(c.want_x, c.want_y - 1), 0x1234) << c.flags;
    }
  }
}

TEST_F(Pictures, KeepPaletteLeavesTheColoursAlone) {
  FakeView view;
  set_test_colours();
  const auto before = colour_table;
  write("k.pcx", gen::pcx_file(4, 2, std::vector<std::uint8_t>(8, 77), gen::picture_palette()));
  // 0x14 is the usual 0x04 with 0x10, which keeps the palette; the pixel then shows the test
  // table's entry, 0x100 + 77.
  ASSERT_EQ(load_pcx_picture(100, "k.pcx", 0, 0, 0x14), 1);
  EXPECT_EQ(colour_table, before);
  EXPECT_EQ(view.at(3, 1), 0x100 + 77);
}

TEST_F(Pictures, WindowTargetsAreBelowTheCaptionAndCut) {
  FakeView view;
  FakeWindow win(7, 40, 50);
  write("w.pcx", gen::pcx_file(60, 80, std::vector<std::uint8_t>(60 * 80, 50), gen::picture_palette()));
  ASSERT_EQ(load_pcx_picture(7, "w.pcx", 0, 0, 0x04), 1);
  // The first 18 rows are the caption. The 60 x 80 picture starts at row 18 and is cut after
  // column 39 and row 49.
  EXPECT_EQ(win.at(0, 17), 0x1111);
  EXPECT_EQ(win.at(0, 18), colour_table[50]);
  EXPECT_EQ(win.at(39, 49), colour_table[50]);
  EXPECT_EQ(load_pcx_picture(8, "w.pcx", 0, 0, 0x04), 0);  // no such window
}

// The message names the install folder's file, the last one tried, where
// the player finds it, and why that one could not be read (a folder there).
TEST_F(Pictures, MissingFileIsReportedWithTheInstallPathAndItsReason) {
  FakeView view;
  TempFolder install;
  // A folder under the file's name makes the read fail for a reason of its own, which the message
  // must give.
  std::filesystem::create_directories(install / "pcx/none.pcx");
  plat::set_install_root(install.path());
  install_folder = "D:\\KSN";
  EXPECT_EQ(load_pcx_picture(100, ".\\pcx\\none.pcx", 0, 0, 4), 0);
  // Both globals go back before the assertions, as a failed ASSERT_EQ would leave the test and
  // skip the reset.
  plat::set_install_root("");
  install_folder.clear();
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].text, "Probl\xE8me chargement fichier, impossible de charger " +
                                              (install / "pcx/none.pcx") + ". Un dossier porte le nom du fichier.");
}

// A picture that opens but that the disk cannot read is told as a missing
// one is, with the disk's reason; nothing is drawn.
TEST_F(Pictures, APictureTheDiskCannotReadIsReportedWithItsReason) {
  FakeView view;
  write("pcx/r.pcx", gen::pcx_file(4, 2, std::vector<std::uint8_t>(8, 77), gen::picture_palette()));
  // Set after the file is written, so that the picture exists in full and it is the read that
  // fails.
  plat::fault_set(plat::Fault::file_read);
  EXPECT_EQ(load_pcx_picture(100, ".\\pcx\\r.pcx", 0, 0, 4), 0);
  plat::fault_clear_all();
  EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234));
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  // The last literal is split after \xE9 because the c that follows is a hex digit and would
  // become part of the escape.
  EXPECT_EQ(BoxRecorder::shown()[0].text, "Probl\xE8me chargement fichier, impossible de charger " +
                                              (game / "pcx/r.pcx") +
                                              ". Le disque n'a pas pu lire ou \xE9"
                                              "crire le fichier.");
}

TEST_F(Pictures, BadVersionAndShortFilesAreRefusedUntouched) {
  FakeView view;
  set_test_colours();
  const auto before = colour_table;
  auto good = gen::pcx_file(4, 2, std::vector<std::uint8_t>(8, 77), gen::picture_palette());
  auto bad = good;
  bad[1] = 3;
  write("bad.pcx", bad);
  // A 128-byte header and a 768-byte palette make 896, so 895 is one byte too few.
  write("short.pcx", gen::bytes(good.begin(), good.begin() + 895));
  write("empty.pcx", {});
  for (const char* name : {"bad.pcx", "short.pcx", "empty.pcx"}) {
    EXPECT_EQ(load_pcx_picture(100, name, 0, 0, 4), 0) << name;
  }
  // Refusal has to come before the palette is taken over, or the table would change.
  EXPECT_EQ(colour_table, before);
  EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234));
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// A hand-made file: header, coded bytes, palette.
gen::bytes raw_pcx(int xmax, int ymax, int bytes_per_line, const gen::bytes& coded) {
  // Sizes are stored as the last column and row, so xmax 2 and ymax 1 mean 3 x 2. The fields are
  // 16 bits, low byte first. The palette goes straight after the coded bytes, as the last 768 of
  // the file.
  gen::bytes b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[8] = std::uint8_t(xmax & 255);
  b[9] = std::uint8_t((xmax >> 8) & 255);
  b[10] = std::uint8_t(ymax & 255);
  b[11] = std::uint8_t((ymax >> 8) & 255);
  b[66] = std::uint8_t(bytes_per_line & 255);
  b[67] = std::uint8_t((bytes_per_line >> 8) & 255);
  const auto pal = gen::picture_palette();
  b.reserve(b.size() + coded.size() + pal.size());
  for (std::uint8_t c : coded) b.push_back(c);
  for (std::uint8_t c : pal) b.push_back(c);
  return b;
}

TEST_F(Pictures, RowsFollowTheStoredWidthAndRunsStopAtTheRowEnd) {
  const std::uint16_t base = 0x100;
  std::array<std::uint16_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[std::size_t(i)] = std::uint16_t(base + i);
  struct Case {
    // A coded byte from 0xC0 up holds a run length in its low six bits, and the value follows:
    // 0xC5, 30 is five pixels of 30.
    const char* what;
    gen::bytes file;
    std::vector<std::uint16_t> want;  // 4 x 2 target, 0 = untouched
  } cases[] = {
      // Width 3 stored in 4 bytes a row: the pad byte is skipped.
      {"padded", raw_pcx(2, 1, 4, {11, 12, 13, 99, 21, 22, 23, 99}), {111, 112, 113, 0, 121, 122, 123, 0}},
      // Bytes per line below the width: the width holds.
      {"short line", raw_pcx(2, 1, 1, {11, 12, 13, 21, 22, 23}), {111, 112, 113, 0, 121, 122, 123, 0}},
      // A run of 5 over a row of 3 loses its surplus; the next row starts afresh.
      {"long run", raw_pcx(2, 1, 3, {0xC5, 30, 0xC2, 40, 41}), {130, 130, 130, 0, 140, 140, 141, 0}},
      // Data ends early: the rest stays as it was.
      {"truncated", raw_pcx(2, 1, 3, {0xC2, 30}), {130, 130, 0, 0, 0, 0, 0, 0}},
      // A run byte with no value before the palette.
      {"dangling run", raw_pcx(2, 1, 3, {31, 0xC9}), {131, 0, 0, 0, 0, 0, 0, 0}},
      // Index 0 leaves the target.
      {"transparent", raw_pcx(2, 0, 3, {0, 0xC2, 0}), {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (Case& c : cases) {
    std::vector<std::uint16_t> target(8, 0);
    pcx_header_info info;
    ASSERT_TRUE(read_pcx_header(c.file.data(), c.file.size(), &info)) << c.what;
    pcx_placement place;
    place.target = target.data();
    place.pitch = 4;
    place.target_rows = 2;
    place.rows = std::min(info.height, 2);
    place.columns = std::min(info.width, 4);
    decode_pcx_rows(c.file.data(), c.file.size(), info, place, table.data());
    std::vector<std::uint16_t> want = c.want;
    // Wanted values are written as 100 plus the index, so 111 turns into 0x100 + 11; 0 stays and
    // means untouched.
    for (auto& w : want)
      if (w) w = std::uint16_t(base + w - 100);
    EXPECT_EQ(target, want) << c.what;
  }
}

TEST_F(Pictures, HostileSizesAreClippedToTheTarget) {
  // Huge sizes, pictures placed partly outside: every write stays in the buffer.
  gen::bytes coded;
  // Each pair is a run of 63: 252000 pixels in all, less than four stored rows of 65535, against
  // the 32001 rows the header announces.
  for (int i = 0; i < 4000; ++i) coded.insert(coded.end(), {0xFF, 33});
  write("huge.pcx", raw_pcx(32000, 32000, 65535, coded));
  write("wide.pcx", gen::pcx_file(900, 20, std::vector<std::uint8_t>(900 * 20, 40), gen::picture_palette()));
  FakeView view(64, 32, 64, 32);
  EXPECT_EQ(load_pcx_picture(100, "huge.pcx", 0, 0, 4), 1);
  EXPECT_EQ(view.at(63, 0), colour_table[33]);
  EXPECT_EQ(load_pcx_picture(100, "wide.pcx", 0, 0, 0x6004), 1);  // centred: starts left of 0
  EXPECT_EQ(load_pcx_picture(100, "wide.pcx", -10, -5, 4), 1);
  EXPECT_EQ(load_pcx_picture(100, "wide.pcx", 60, 30, 4), 1);
  // Placed at (60, 30), 4 columns and 2 rows fit; the earlier pictures did not reach this corner.
  EXPECT_EQ(view.at(63, 31), colour_table[40]);
  FakeWindow win(9, 30, 25);
  EXPECT_EQ(load_pcx_picture(9, "huge.pcx", 0, 0, 0x0804), 1);
  EXPECT_EQ(win.at(29, 18), colour_table[33]);  // bottom-right: 7 rows from 18; data for 3
  EXPECT_EQ(win.at(29, 24), 0x1111);
}

}  // namespace
