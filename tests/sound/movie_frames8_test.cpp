// The 256-colour program's movies: on a palette display its own logo's
// palette indices go into the view as they are and the movie's palette
// becomes the game's, the view black before it comes; on a high-colour display the 16-bit logo's colours
// take the nearest entries of the palette in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gfx/palette.h"
#include "platform/surface.h"
#include "tools/art/art.h"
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

// While the start movie plays its palette is the game's, and the desktop's
// wallpaper is painted in its colours. As soon as the movie is closed the
// view is black and the wallpaper shows its own gilt colours again, before
// the screen after the movie is made (the sound starting meanwhile).
TEST_F(MovieProgram, AClosedMovieLeavesABlackViewBesideTheGiltWallpaper) {
  use_movies({"Ologo256.avi", "start256.avi"});
  start("", plat::DisplayKind::palette);
  ASSERT_TRUE(run_until([] { return current_movie == 2; }));
  run_for(300);
  const auto shown = [](std::uint16_t p, std::uint8_t index) {
    const plat::PaletteEntry& e = plat::hardware_palette()[index];
    return p == std::uint16_t(((e.red >> 3) << 10) | ((e.green >> 3) << 5) | (e.blue >> 3));
  };
  const auto gilt = [&](std::uint16_t p) {
    for (int k = 0; k < 8; ++k)
      for (int ramp : {gen::ramp_ochre, gen::ramp_yellow})
        if (shown(p, std::uint8_t(ramp + k))) return true;
    return false;
  };
  close_movies();
  const std::vector<std::uint16_t> desktop = plat::headless_desktop_555();
  for (int y : {0, 9, 17, 256, 265, 273, 512, 520, 529}) EXPECT_TRUE(gilt(desktop[std::size_t(y) * 1024 + 20])) << y;
  for (const auto& [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
    EXPECT_EQ(desktop[std::size_t(view_top + y) * 1024 + std::size_t(view_left + x)], 0) << x << "," << y;
  end_movie();
  EXPECT_EQ(screen_mode, 8);
}

// What the screen shows at each change of the hardware palette: the view's
// middle and two corners, and whether the palette was the movie's.
struct palette_change_seen {
  std::array<std::uint16_t, 3> view{};
  bool movie_palette = false;
};
std::vector<palette_change_seen>& palette_changes_seen() {
  static std::vector<palette_change_seen> seen;
  return seen;
}

// The black picture before a movie is drawn in the game palette's black,
// which the movie's palette makes a light blue: the view goes black in a
// colour no palette changes before the movie's palette is realised, so
// that the screen shows black, then the movie.
TEST_F(MovieProgram, TheViewIsBlackWhenTheStartMoviesPaletteComes) {
  use_movies({"Ologo256.avi", "start256.avi"});
  start("", plat::DisplayKind::palette);
  ASSERT_EQ(current_movie, 1);
  palette_changes_seen().clear();
  plat::gdi_set_palette_changed_hook([](plat::Hwnd) {
    const std::vector<std::uint16_t> desktop = plat::headless_desktop_555();
    const std::array<std::uint8_t, 768> movie = gen::movie_palette();
    palette_change_seen seen;
    seen.movie_palette = true;
    for (std::size_t i = 10; i <= 245; ++i) {
      const plat::PaletteEntry& e = plat::hardware_palette()[i];
      if (e.red != movie[3 * i] || e.green != movie[3 * i + 1] || e.blue != movie[3 * i + 2])
        seen.movie_palette = false;
    }
    const std::pair<int, int> points[3] = {{400, 300}, {5, 5}, {795, 595}};
    for (std::size_t k = 0; k < 3; ++k)
      seen.view[k] =
          desktop[std::size_t(view_top + points[k].second) * 1024 + std::size_t(view_left + points[k].first)];
    palette_changes_seen().push_back(seen);
  });
  ASSERT_TRUE(run_until([] { return current_movie == 2 && movie_frame_shown >= 0; }));
  run_for(100);
  const auto& seen = palette_changes_seen();
  const auto first_movie = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.movie_palette; });
  ASSERT_NE(first_movie, seen.end());
  for (std::uint16_t p : first_movie->view) EXPECT_EQ(p, 0) << std::hex << p;
  // Then the movie shows in its own colours.
  const std::vector<std::uint16_t> desktop = plat::headless_desktop_555();
  const plat::PaletteEntry& e = plat::hardware_palette()[gen::movie_index(16)];
  EXPECT_EQ(desktop[std::size_t(view_top + 300) * 1024 + std::size_t(view_left + 10)],
            std::uint16_t(((e.red >> 3) << 10) | ((e.green >> 3) << 5) | (e.blue >> 3)));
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
