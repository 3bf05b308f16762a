// A movie that cannot get its frame timer cannot play: it is closed as any
// movie is, leaving the view black and the slot free for the next one.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/title_screen.h"
#include "movie_fixture.h"

namespace {

class MovieTimer : public MovieProgram {
 protected:
  void SetUp() override {
    use_movies({"camou.avi"}, false);
    start();
    ASSERT_EQ(screen_mode, TITLE_SCREEN);
  }
  static bool view_black() {
    return std::all_of(back_buffer, back_buffer + buffer_pixels, [](std::uint16_t p) { return p == 0; });
  }
};

TEST_F(MovieTimer, ATimerRefusedClosesTheMovie) {
  std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x7FFF));
  plat::fault_set(plat::Fault::set_timer);
  EXPECT_EQ(play_avi_in_window(".\\avi\\camou.avi", nullptr, main_view_window, MOVIE_FILL), 0);
  EXPECT_EQ(movie_slot, 0u);
  EXPECT_TRUE(view_black());
  plat::fault_clear_all();
  ASSERT_EQ(play_avi_in_window(".\\avi\\camou.avi", nullptr, main_view_window, MOVIE_FILL), 1);
  EXPECT_NE(movie_slot, 0u);
  EXPECT_FALSE(view_black());
  close_movies();
}

}  // namespace
