// The 256-colour program's movies: on a palette display its own logo's
// palette indices go into the view as they are and the movie's palette
// becomes the game's; on a high-colour display the 16-bit logo's colours
// take the nearest entries of the palette in use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "gfx/palette.h"
#include "movie_fixture.h"

namespace {

TEST_F(MovieProgram, OnAPaletteDisplayTheLogosIndicesAndPaletteAreTheFilesOwn) {
  use_movies({"Ologo256.avi", "start256.avi"});
  start("", plat::DisplayKind::palette);
  ASSERT_EQ(display_kind, DISPLAY_PALETTE);
  ASSERT_EQ(current_movie, 1);
  ASSERT_NE(back_buffer8, nullptr);
  // Stretched over the view by whole pixels: index for index.
  EXPECT_EQ(view_index(10, 300), gen::movie_index(15));
  EXPECT_EQ(view_index(799, 599), gen::movie_index(15));
  EXPECT_EQ(view_index(5 * gen::movie_bar_x(0) + 10, 300), gen::movie_bar_index);
  std::array<plat::PaletteEntry, 256> entries{};
  ASSERT_EQ(plat::get_palette_entries(game_palette, 0, 256, entries.data()), 256u);
  const std::array<std::uint8_t, 768> file = gen::movie_palette();
  for (std::size_t i = 10; i <= 245; ++i) {
    EXPECT_EQ(entries[i].red, file[3 * i]) << i;
    EXPECT_EQ(entries[i].green, file[3 * i + 1]) << i;
    EXPECT_EQ(entries[i].blue, file[3 * i + 2]) << i;
  }
  ASSERT_TRUE(run_until([] { return current_movie == 2; }));
  EXPECT_EQ(view_index(10, 300), gen::movie_index(16));
  ASSERT_TRUE(run_until([] { return current_movie == 0; }));
  EXPECT_EQ(screen_mode, 8);
}

TEST_F(MovieProgram, OnAHighColourDisplayTheLogoTakesTheNearestEntries) {
  use_movies({"Ologo.avi", "start.avi"});
  start();
  ASSERT_EQ(current_movie, 1);
  std::array<plat::PaletteEntry, 256> entries{};
  ASSERT_EQ(plat::get_palette_entries(game_palette, 0, 256, entries.data()), 256u);
  const std::uint16_t want = gen::movie_colour(1);
  const int r = ((want >> 10) & 31) * 255 / 31, g = ((want >> 5) & 31) * 255 / 31, b = (want & 31) * 255 / 31;
  const auto distance = [&](std::uint8_t i) {
    return std::abs(entries[i].red - r) + std::abs(entries[i].green - g) + std::abs(entries[i].blue - b);
  };
  // The logo is lossy: every pixel of its colour takes an entry about as near
  // as the nearest, anywhere in the view.
  for (const auto& [x, y] : {std::pair{10, 300}, std::pair{799, 599}}) {
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
    const std::uint8_t got = view_index(x, y);
    EXPECT_GE(got, 10);
    EXPECT_LE(got, 245);
    for (int i = 10; i <= 245; ++i) EXPECT_LE(distance(got), distance(std::uint8_t(i)) + 24) << i;
  }
}

}  // namespace
