// The 256-colour picture loader: the indices written unchanged, index 0
// showing through, the picture's palette made the game palette.
#include <gtest/gtest.h>

#include <vector>

#include "app/folders.h"
#include "gfx/colour_table.h"
#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "palette8_fixture.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/art/graphics.h"

namespace {

class Pictures8 : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    install_folder.clear();
    colour_table.fill(0);
  }
  void TearDown() override {
    if (game_palette) plat::delete_object(game_palette);
    game_palette = nullptr;
  }
  TempFolder game;
  BoxRecorder boxes;
};

TEST_F(Pictures8, IndicesAreWrittenUnchangedAndThePaletteTaken) {
  View8 view;
  auto pal = gen::picture_palette();
  const auto px = gen::pcx_pattern(640, 480);
  game.write("pcx/c.pcx", gen::pcx_file(640, 480, px, pal));
  // Centred both ways in an 800 x 600 view: at (80, 60); not presented.
  ASSERT_EQ(load_pcx_picture(100, ".\\pcx\\c.pcx", 5, 5, 0x6004), 1);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; ++x) {
      const std::uint8_t i = px[std::size_t(y * 640 + x)];
      ASSERT_EQ(view.at(80 + x, 60 + y), i == 0 ? 0x11 : i) << x << "," << y;  // 0 shows through
    }
  EXPECT_EQ(view.at(79, 60), 0x11);
  EXPECT_EQ(view.at(720, 540), 0x11);
  // The picture's entries 10 to 245 are the game palette; nothing goes
  // through the colour table in this program.
  ASSERT_NE(game_palette, nullptr);
  std::array<plat::PaletteEntry, 256> entries{};
  ASSERT_EQ(plat::get_palette_entries(game_palette, 0, 256, entries.data()), 256u);
  EXPECT_EQ(entries[10].red, 255);
  EXPECT_EQ(entries[10].green, 128);
  EXPECT_EQ(entries[10].blue, 7);
  EXPECT_EQ(colour_table[10], 0);
  // With 0x10 the palette in force stays: a picture of other colours is
  // drawn with the indices it has.
  const plat::Hpalette kept = game_palette;
  pal[30] = 1;
  game.write("pcx/k.pcx", gen::pcx_file(4, 2, {10, 11, 12, 13, 14, 15, 16, 17}, pal));
  ASSERT_EQ(load_pcx_picture(100, ".\\pcx\\k.pcx", 0, 0, 0x14), 1);
  EXPECT_EQ(game_palette, kept);
  EXPECT_EQ(view.at(3, 1), 17);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Pictures8, PicturesAreCutToTheirSurface) {
  const auto pal = gen::picture_palette();
  game.write("tall.pcx", gen::pcx_file(30, 700, std::vector<std::uint8_t>(30 * 700, 20), pal));
  game.write("wide.pcx", gen::pcx_file(900, 4, std::vector<std::uint8_t>(900 * 4, 21), pal));
  {
    View8 view;
    ASSERT_EQ(load_pcx_picture(100, ".\\tall.pcx", 0, 0, 0x14), 1);
    EXPECT_EQ(view.at(0, 599), 20);
    ASSERT_EQ(load_pcx_picture(100, ".\\wide.pcx", -50, 0, 0x14), 1);
    EXPECT_EQ(view.at(0, 0), 21);  // 800 columns taken, from column 50 on
    EXPECT_EQ(view.at(749, 3), 21);
    EXPECT_EQ(view.at(750, 3), 0x11);
  }
  // In a window: below the caption, at most its rows less the caption.
  Window8 w(6, 40, 60);
  ASSERT_EQ(load_pcx_picture(6, ".\\tall.pcx", 0, 0, 0x14), 1);
  EXPECT_EQ(w.at(0, 17), 0x33);
  EXPECT_EQ(w.at(0, 18), 20);
  EXPECT_EQ(w.at(29, 59), 20);
  EXPECT_EQ(load_pcx_picture(9, ".\\tall.pcx", 0, 0, 0x14), 0);  // no such window
}

TEST_F(Pictures8, AMissingPictureIsReportedAndABadOneRefused) {
  View8 view;
  EXPECT_EQ(load_pcx_picture(100, ".\\pcx\\none.pcx", 0, 0, 0), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_NE(BoxRecorder::shown()[0].text.find("none.pcx"), std::string::npos);
  EXPECT_EQ(game_palette, nullptr);
  gen::bytes bad = gen::pcx_file(4, 4, std::vector<std::uint8_t>(16, 9), gen::picture_palette());
  bad[1] = 3;  // not version 5
  game.write("bad.pcx", bad);
  EXPECT_EQ(load_pcx_picture(100, ".\\bad.pcx", 0, 0, 0), 0);
  game.write("short.pcx", gen::bytes(bad.begin(), bad.begin() + 200));
  EXPECT_EQ(load_pcx_picture(100, ".\\short.pcx", 0, 0, 0), 0);
  EXPECT_EQ(view.back, std::vector<std::uint8_t>(view.back.size(), 0x11));
  EXPECT_EQ(game_palette, nullptr);
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
}

}  // namespace
