// Movies placed in the main view by their flags and rectangle, clipped to
// the view; a second movie while one holds the slot; the fade and the
// black view a closed movie leaves; the CD player with no device.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "media_checks.h"
#include "frontend/title_screen.h"
#include "movie_fixture.h"
#include "tools/media/movie_codecs.h"

namespace {


class Placement : public MovieProgram {
 protected:
  void SetUp() override {
    use_movies({}, false);
    start();
    ASSERT_EQ(screen_mode, TITLE_SCREEN);
  }
  // A movie of one frame (no sound) of the tests' own.
  static std::string one_frame(int id, int w, int h) {
    gen::movie_recipe s;
    s.id = id;
    s.width = w;
    s.height = h;
    s.frames = 1;
    s.sound = gen::movie_sound::none;
    const std::string name = "avi/one" + std::to_string(w) + ".avi";
    put(name, gen::movie_file(s));
    return name;
  }
  static void clear_view() { std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0)); }
};

TEST_F(Placement, FlagsAndRectanglesPlaceTheMovieClippedToTheView) {
  const std::string small = one_frame(7, 160, 120), large = one_frame(8, 1000, 700);
  const std::uint16_t c7 = gen::movie_colour(7), c8 = gen::movie_colour(8);
  struct point {
    int x, y;
  };
  struct row {
    const char* what;
    const std::string* file;
    bool with_rect;
    movie_rect rect;
    std::uint32_t flags;
    std::vector<point> in, out;
  };
  const std::vector<row> rows = {
      {"centred at its own size",
       &small,
       false,
       {},
       0,
       {{320, 240}, {479, 359}},
       {{319, 240}, {320, 239}, {480, 359}, {479, 360}}},
      {"filling the view", &small, false, {}, MOVIE_FILL, {{0, 0}, {799, 599}, {400, 300}}, {}},
      {"the book's rectangle",
       &small,
       true,
       {128, 40, 552, 352},
       196,
       {{128, 40}, {679, 391}},
       {{127, 40}, {128, 39}, {680, 391}, {679, 392}}},
      {"centred across at the rectangle's width",
       &small,
       true,
       {10, 20, 300, 100},
       MOVIE_CENTRE_X | MOVIE_RECT_WIDTH,
       {{250, 20}, {549, 119}},
       {{249, 20}, {550, 20}, {250, 19}, {250, 120}}},
      {"centred across at its own width",
       &small,
       true,
       {10, 20, 300, 100},
       MOVIE_CENTRE_X,
       {{320, 20}, {479, 119}},
       {{319, 20}, {480, 20}}},
      {"centred down at the rectangle's height",
       &small,
       true,
       {10, 20, 300, 100},
       MOVIE_CENTRE_Y | MOVIE_RECT_HEIGHT,
       {{10, 250}, {309, 349}},
       {{9, 250}, {310, 250}, {10, 249}, {10, 350}}},
      {"larger than the view, centred", &large, false, {}, 0, {{0, 0}, {799, 599}}, {}},
      {"a rectangle past the view",
       &small,
       true,
       {700, 550, 300, 200},
       0,
       {{700, 550}, {799, 599}},
       {{699, 550}, {700, 549}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    clear_view();
    const std::uint64_t presents = view_presents;
    ASSERT_EQ(play_avi_in_window(r.file->c_str(), r.with_rect ? &r.rect : nullptr, main_view_window, r.flags), 1);
    EXPECT_NE(movie_slot, 0u);
    EXPECT_GT(view_presents, presents);  // the first frame is shown at once
    const std::uint16_t colour = r.file == &small ? c7 : c8;
    for (const point& p : r.in) EXPECT_TRUE(near_555(view_pixel(p.x, p.y), colour)) << p.x << "," << p.y;
    for (const point& p : r.out) EXPECT_EQ(view_pixel(p.x, p.y), 0) << p.x << "," << p.y;
    close_movies();
    EXPECT_EQ(movie_slot, 0u);
  }
}

// A movie asked for while another holds the slot plays to its end while
// the call waits (handling no message), gives 1, and leaves the first in
// the slot, which plays on.
TEST_F(Placement, ASecondMovieWaitsToItsEndAndTheFirstStays) {
  use_movies({"britend.avi", "camou.avi"}, false);
  ASSERT_EQ(play_avi_in_window(".\\avi\\britend.avi", nullptr, main_view_window, MOVIE_FILL), 1);
  const std::uint32_t first = movie_slot;
  ASSERT_NE(first, 0u);
  run_for(300);
  const std::uint32_t t0 = plat::tick_count();
  const std::uint64_t drawn = movie_frames_drawn;
  ASSERT_EQ(play_avi_in_window(".\\avi\\camou.avi", nullptr, main_view_window, 0), 1);
  EXPECT_GE(plat::tick_count() - t0, 1000u);
  EXPECT_LE(plat::tick_count() - t0, 1200u);
  EXPECT_EQ(movie_frames_drawn - drawn, 10u);
  EXPECT_EQ(movie_slot, first);
  const std::int64_t shown = movie_frame_shown;
  run_for(200);
  EXPECT_NE(movie_frame_shown, shown);  // the first draws on
  EXPECT_TRUE(near_555(view_pixel(10, 300), gen::movie_colour(3)));
  ASSERT_TRUE(run_until([] { return movie_frame_shown == 19; }));
  close_movies();
}

// The fade darkens the view to black in 32 steps, showing it ten times,
// and each open window below its caption; a closed movie leaves the view
// black.
TEST_F(Placement, TheFadeDarkensTheViewAndTheWindowsBelowTheirCaption) {
  ASSERT_EQ(create_floating_window(5, "Test", 40, 40, 200, 100, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, plat::STYLE_BORDER),
            1);
  const floating_window_record& w = floating_windows[5];
  ASSERT_NE(w.front.bits, nullptr);
  const std::size_t pixels = std::size_t(w.surface_width) * std::size_t(w.surface_height);
  std::fill(w.front.bits, w.front.bits + pixels, std::uint16_t(0x7FFF));
  std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x7FFF));
  const std::uint64_t presents = view_presents;
  fade_out_screen();
  EXPECT_EQ(view_presents - presents, 10u);
  EXPECT_TRUE(std::all_of(back_buffer, back_buffer + buffer_pixels, [](std::uint16_t p) { return p == 0; }));
  for (int y = 0; y < w.surface_height; ++y)
    for (int x = 0; x < w.surface_width; x += 7)
      ASSERT_EQ(w.front.bits[std::size_t(y) * std::size_t(w.surface_width) + std::size_t(x)], y < 18 ? 0x7FFF : 0)
          << y;
  close_floating_window(5, 0);

  const std::string file = ".\\avi\\one160.avi";
  gen::movie_recipe s;
  s.frames = 1;
  s.sound = gen::movie_sound::none;
  put("avi/one160.avi", gen::movie_file(s));
  ASSERT_EQ(play_avi_in_window(file.c_str(), nullptr, main_view_window, MOVIE_FILL), 1);
  EXPECT_NE(view_pixel(400, 300), 0);
  close_movies();
  EXPECT_TRUE(std::all_of(back_buffer, back_buffer + buffer_pixels, [](std::uint16_t p) { return p == 0; }));
}

// The CD player finds no device: it never opens, a track "plays" nothing.
TEST_F(Placement, TheCdPlayerHasNoDevice) {
  EXPECT_EQ(open_cd_device(), 0);
  EXPECT_EQ(cd_device, -1);
  EXPECT_EQ(play_cd_track(3), 1);
  open_cd_door();
  close_cd_door();
  stop_cd();
  release_cd_device();
  shutdown_cd_audio();
  EXPECT_EQ(cd_device, -1);
  EXPECT_EQ(open_cd_device(), 0);
}

}  // namespace
