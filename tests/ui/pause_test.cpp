// The player's pause and the greyed view: what refuses a pause or a resume,
// what the other machines are told, the grey of the view and of the open
// windows, what each zoom presents, and the panels drawn afresh after.
#include "commands_fixture.h"
#include "gfx/surfaces.h"
#include "missions/orders_screen.h"
#include "resources/string_table.h"
#include "ui/map_panel.h"
#include "view/view_geometry.h"
#include "world/level_state.h"

namespace {

using Pause = Commands;

constexpr std::uint16_t red = 0x7C00, grey_of_red = (10 << 10) | (10 << 5) | 10;

std::uint16_t grey(std::uint16_t p) {
  const int v = (8 * ((p >> 10) & 31) + 8 * ((p >> 5) & 31) + 8 * (p & 31)) / 3 / 8;
  return std::uint16_t((v << 10) | (v << 5) | v);
}

int messages_of_type(std::uint32_t type) {
  int n = 0;
  for (const kept_message& m : kept_messages()) n += m.type == type ? 1 : 0;
  return n;
}

TEST_F(Pause, RefusedWhileDraggingOverTheAboutTextOrTheOrdersWindow) {
  drag_box_active = 1;
  pause_game(1);
  EXPECT_EQ(game_paused, 0);
  drag_box_active = 0;

  ASSERT_EQ(show_message_box(26), 1);  // the About text
  pause_game(1);
  EXPECT_EQ(game_paused, 0);
  close_floating_window(message_window_id, 0);
  pause_game(1);
  ASSERT_EQ(game_paused, 1);
  ASSERT_EQ(show_message_box(26), 1);
  resume_game(1);
  EXPECT_EQ(game_paused, 1);
  close_floating_window(message_window_id, 0);

  // Window 4 refuses every resume but its own (2); the others are told of
  // the resume all the same.
  network_mode = 2;
  ASSERT_TRUE(test_window(orders_floating_window));
  for (int how : {0, 1}) {
    resume_game(how);
    EXPECT_EQ(game_paused, 1);
  }
  EXPECT_EQ(messages_of_type(140), 1);
  resume_game(2);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(messages_of_type(140), 1);
}

TEST_F(Pause, ThePauseIsSentWithTheSendersSlot) {
  network_mode = 2;
  player_sides[0][0] = 1;  // this machine plays slot 1
  pause_game(1);
  ASSERT_EQ(kept_messages().size(), 1u);
  const kept_message& m = kept_messages()[0];
  EXPECT_EQ(m.type, 141u);
  EXPECT_EQ(m.destination, DEST_OTHERS);
  EXPECT_EQ(m.payload, (std::vector<std::uint8_t>{1, 0}));
  resume_game(0);  // a received resume tells nobody
  pause_game(0);
  EXPECT_EQ(kept_messages().size(), 1u);
  player_sides[0][0] = 0;
}

// Every open window but the kept one greys below its caption; the message
// window keeps its colours when the pause comes from the program losing
// the keyboard.
TEST_F(Pause, OpenWindowsGreyBelowTheirCaptionButTheKeptOne) {
  for (int deactivated : {0, 1}) {
    SCOPED_TRACE(deactivated);
    // (the end of the greying draws the panels afresh: window 1 goes)
    for (int id : {1, 3, 5, 8}) {
      if (!window_exists(id)) {
        ASSERT_TRUE(test_window(id));
      }
    }
    for (int id : {1, 3, 5, 8})
      std::fill(window_bits(id), window_bits(id) + surface_width(id) * surface_height(id), red);
    deactivation_pause = std::uint8_t(deactivated);
    pause_game_view(8);
    deactivation_pause = 0;
    for (int id : {1, 3, 5}) {
      SCOPED_TRACE(id);
      const std::uint16_t* bits = window_bits(id);
      const int w = surface_width(id);
      const bool greyed = !(id == 5 && deactivated);
      EXPECT_EQ(bits[17 * w + 3], red);  // caption rows stay
      EXPECT_EQ(bits[18 * w + 3], greyed ? grey_of_red : red);
      EXPECT_EQ(bits[(surface_height(id) - 1) * w + w - 1], greyed ? grey_of_red : red);
    }
    EXPECT_EQ(window_bits(8)[40 * surface_width(8)], red);  // the kept window
    resume_game_view(8);
  }
}

TEST_F(Pause, TheMapPanelGreysThroughItsScrolledPainterWhenItScrolls) {
  ASSERT_TRUE(test_window(2, 144, 144));
  for (std::uint8_t scrolling : {std::uint8_t(1), std::uint8_t(0)}) {
    calls.clear();
    scrolling_map_option = scrolling;
    grey_panel(2);
    EXPECT_EQ(called("blit_scrolled_minimap"), scrolling);
  }
  scrolling_map_option = 1;
}

TEST_F(Pause, AGreyPanelWithoutAWindowOrRowsDoesNothing) {
  ASSERT_TRUE(test_window(6, 200, 0));  // its caption alone
  const std::vector<std::uint16_t> bits(window_bits(6), window_bits(6) + surface_width(6) * surface_height(6));
  ASSERT_LE(surface_height(6), 18);
  for (int id : {6, 7, 40, -1, 100}) grey_panel(id);
  EXPECT_EQ(std::vector<std::uint16_t>(window_bits(6), window_bits(6) + bits.size()), bits);
}

// At zoom 50 the frame strips are presented as they lie and the view shows
// the top-left quarter of the buffer stretched over it.
TEST_F(Pause, ZoomFiftyPresentsTheStripsAndTheStretchedQuarter) {
  view_zoom = 50;
  for (int y = 0; y < buffer_height; ++y)
    for (int x = 0; x < surface_pitch; ++x)
      back_buffer[y * surface_pitch + x] = std::uint16_t(((x / 7) % 32) << 10 | ((y / 5) % 32) << 5 | 9);
  const std::uint16_t before = back_buffer[50 * surface_pitch + 70];
  pause_game_view(100);
  EXPECT_EQ(back_buffer[50 * surface_pitch + 70], grey(before));
  const plat::Surface* image = plat::headless_window_image(main_view_window);
  ASSERT_NE(image, nullptr);
  auto shown = [&](int x, int y) {
    return *reinterpret_cast<const std::uint16_t*>(image->pixels.data() + std::size_t(y) * std::size_t(image->stride) +
                                                   std::size_t(x) * 2);
  };
  auto buffer = [&](int x, int y) { return back_buffer[std::size_t(y * surface_pitch + x)]; };
  const int w = view_client_width, h = view_client_height;
  for (int y : {30, h / 2, h - 50}) EXPECT_EQ(shown(w - 20, y), buffer(w - 20, y));  // right strip
  for (int x : {5, 300, w - 60}) EXPECT_EQ(shown(x, h - 10), buffer(x, h - 10));     // bottom strip
  // The view: its top-left quarter stretched.
  EXPECT_EQ(shown(140, 100), buffer(70, 50));
  EXPECT_EQ(shown(141, 101), buffer(70, 50));
  EXPECT_EQ(shown(2 * 111 + 1, 2 * 77), buffer(111, 77));
  resume_game_view(100);
  view_zoom = 25;
}

// Outside the player's pause, the end of a greying closes the open panels
// and opens them again; the formation window and the hawk views too, the
// last window only closes, and the message window is drawn again where it
// stands (its closing would run its answer).
TEST_F(Pause, TheEndOfAGreyingDrawsThePanelsAfresh) {
  for (int id : {1, 2, 7, 11, 34}) ASSERT_TRUE(test_window(id));
  ASSERT_EQ(show_message_box(10), 1);
  pause_game_view(3);
  calls.clear();
  resume_game_view(3);
  for (const char* opener : {"open_group_panel", "open_map_panel", "open_hawk_window(0)"}) {
    SCOPED_TRACE(opener);
    EXPECT_EQ(called(opener), 1);
  }
  EXPECT_STREQ(floating_windows[7].title.data(), res::find_string(20182));  // the formation window
  EXPECT_FALSE(window_exists(34));
  EXPECT_TRUE(window_exists(message_window_id));
  EXPECT_TRUE(plat::headless_box_log().empty());  // window 5 was not closed

  // Under the player's pause nothing is reopened.
  for (int id : {1, 2}) ASSERT_TRUE(test_window(id));
  pause_game(1);
  pause_game_view(3);
  calls.clear();
  resume_game_view(3);
  EXPECT_EQ(called("open_group_panel"), 0);
  EXPECT_TRUE(window_exists(1));
  close_floating_window(message_window_id, 1);
}

}  // namespace
