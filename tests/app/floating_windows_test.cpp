// Floating windows: sizes and surfaces, failed creations, the caption with
// its title and buttons, icons, the modal loop and the recorded positions.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/icon_slots.h"
#include "app/interface_images.h"
#include "app/modal_loop.h"
#include "app/window_caption.h"
#include "app/window_context.h"
#include "controls_fixture.h"
#include "gfx/colour_table.h"
#include "gfx/fills.h"
#include "gfx/text.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "net/whole_map_option.h"
#include "platform/faults.h"
#include "resources/string_table.h"
#include "box_recorder.h"
#include "ui/map_panel.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"

namespace controls_test {
namespace {

using Windows = ControlsTest;
using namespace plat;

Rect rect_in_client(Hwnd hwnd) {
  Rect r{};
  get_window_rect(hwnd, &r);
  Point p{r.left, r.top};
  screen_to_client(mdi_client_window, &p);
  return {p.x, p.y, p.x + r.width(), p.y + r.height()};
}

TEST_F(Windows, SizesOfTheWindowAndItsSurfaces) {
  const int base = open_window_count;  // the picture window
  ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1);
  Rect r = rect_in_client(window_handle(3));
  EXPECT_EQ(r.width(), 146);
  EXPECT_EQ(r.height(), 60);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(surface_width(3), 144);
  EXPECT_EQ(surface_height(3), 58);
  EXPECT_EQ(window_width(3), 144);
  EXPECT_EQ(window_height(3), 58);
  EXPECT_EQ(floating_windows[3].x, 40);
  EXPECT_EQ(open_window_count, base + 1);
  // Narrower than the minimum window: created wider, then brought to its size.
  ASSERT_EQ(open_window(4, 300, 50, 100, 40), 1);
  EXPECT_EQ(rect_in_client(window_handle(4)).width(), 98);
  EXPECT_EQ(surface_width(4), 96);
  // A busy id gives 0 and leaves the open window as it was.
  EXPECT_EQ(open_window(3, 500, 500, 300, 300), 0);
  EXPECT_EQ(surface_width(3), 144);
  EXPECT_EQ(rect_in_client(window_handle(3)).left, 40);
  EXPECT_EQ(open_window_count, base + 2);
  // Ids that name no window.
  EXPECT_EQ(open_window(35, 0, 0, 200, 100), 0);
  EXPECT_EQ(open_window(-1, 0, 0, 200, 100), 0);
  EXPECT_EQ(open_window_count, base + 2);
  // Creating windows never moves another window's recorded place.
  EXPECT_EQ(window_positions[0].x, 0);
  EXPECT_EQ(window_positions[0].y, 0);
}

TEST_F(Windows, TheMapPanelsSizesAndCloseButton) {
  struct Case {
    const char* what;
    int map_w, map_h, network, whole_map, tutorial;
    int want_w, want_h, want_close_x;
  } cases[] = {
      {"scrolling map, small map", 30, 30, 0, 0, 0, 144, 162, 128},
      {"scrolling map, large map", 150, 120, 0, 0, 0, 300, 258, 128},
      {"network game with the whole map", 150, 120, 1, 1, 0, 144, 162, 144 - 18},
      {"tutorial", 150, 120, 0, 0, 1, 300, 258, (2 * 47) / 8 * 8 - 14},
  };
  for (const Case& c : cases) {
    map_width = c.map_w;
    map_height = c.map_h;
    network_mode = c.network;
    net_whole_map_option = c.whole_map;
    tutorial_mode = std::uint8_t(c.tutorial);
    tutorial_map_width = 47;
    ASSERT_EQ(open_window(2, 10, 10, 144, 144), 1) << c.what;
    EXPECT_EQ(surface_width(2), c.want_w) << c.what;
    EXPECT_EQ(surface_height(2), c.want_h) << c.what;
    const int close = find_control(2, CLOSE_BUTTON_ID);
    ASSERT_NE(close, 0);
    EXPECT_EQ(control_table[std::size_t(close)].x, c.want_close_x) << c.what;
    remove_floating_windows(2);
  }
  map_width = map_height = 0;
  network_mode = 0;
  net_whole_map_option = 0;
  tutorial_mode = 0;
}

TEST_F(Windows, AFailedSurfaceShowsTheBoxAndLeavesTheIdFree) {
  for (int skip : {0, 1}) {  // the front surface, then the save surface
    BoxRecorder boxes;
    const int count = open_window_count;
    fault_set(Fault::create_dib_section, skip, 1);
    EXPECT_EQ(open_window(3, 40, 50, 150, 40), 0) << skip;
    fault_clear_all();
    ASSERT_EQ(BoxRecorder::shown().size(), 1u);
    EXPECT_EQ(BoxRecorder::shown()[0].text, res::find_string(21900));
    EXPECT_EQ(BoxRecorder::shown()[0].caption, res::find_string(21901));
    EXPECT_FALSE(window_exists(3));
    EXPECT_EQ(open_window_count, count);
    EXPECT_EQ(current_owner_kind, OWNER_MAIN_VIEW);  // new controls go to the screen again
    EXPECT_EQ(create_hot_area(1, 1, 0, 0, 5, 5, 9999, 0), 1);
    install_test_screen();
    ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1) << skip;
    remove_floating_windows(3);
    install_test_screen();
  }
}

TEST_F(Windows, TheOpenWindowCountFollowsEveryDestruction) {
  const int base = open_window_count;  // the picture window
  ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1);
  ASSERT_EQ(open_window(4, 240, 50, 150, 40), 1);
  ASSERT_EQ(open_window(5, 440, 50, 150, 40), 1);
  EXPECT_EQ(open_window_count, base + 3);
  close_floating_window(3, 0);
  EXPECT_EQ(open_window_count, base + 2);
  remove_floating_windows(4);
  EXPECT_EQ(open_window_count, base + 1);
  remove_all_floating_windows();
  EXPECT_EQ(open_window_count, base);
  EXPECT_TRUE(window_exists(0));  // the picture window stays
  EXPECT_EQ(remove_floating_windows(5), 0);
  EXPECT_EQ(open_window_count, base);
}

TEST_F(Windows, DrawingToNoWindowDoesNothingAndARemovedTargetFallsBack) {
  EXPECT_EQ(window_bits(7), nullptr);
  EXPECT_EQ(window_save_bits(7), nullptr);
  EXPECT_EQ(window_bits(35), nullptr);
  EXPECT_EQ(window_bits(100), back_buffer);
  EXPECT_EQ(window_bits(101), back_buffer);
  EXPECT_EQ(window_bits(103), back_buffer);
  EXPECT_EQ(surface_width(7), 0);
  fill_rows(7, 0, 0, 10, 10, 40);
  draw_string(7, "rien", 0, 0, 0, 1);
  present_rect(7, 0, 0, 10, 10);
  draw_window_caption(7);
  layout_caption_buttons(7);
  EXPECT_EQ(enter_window_context(7), 0);
  EXPECT_EQ(in_window_context, 0);

  ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1);
  ASSERT_EQ(open_window(4, 240, 50, 150, 40), 1);
  // Current target.
  ASSERT_EQ(enter_window_context(3), 1);
  EXPECT_EQ(draw_target, window_bits(3));
  remove_floating_windows(3);
  EXPECT_EQ(draw_target, back_buffer);
  leave_window_context();
  // A target kept by the context switch.
  draw_target = window_bits(4);
  ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1);
  ASSERT_EQ(enter_window_context(3), 1);
  remove_floating_windows(4);
  leave_window_context();
  EXPECT_EQ(draw_target, back_buffer);
}

// The back buffer kept on entering a window is the live one on leaving,
// even when the buffers were made again in between (the old pair is freed)
// and the context left was entered from a window's range, which keeps none.
TEST_F(Windows, LeavingAContextAfterTheBuffersWereMadeAgainDrawsIntoTheNewOnes) {
  ASSERT_EQ(open_window(3, 40, 50, 150, 40), 1);
  ASSERT_TRUE(redraw_floating_window(3, 0));  // the main view's range again
  ASSERT_EQ(enter_window_context(3), 1);
  leave_window_context();
  ASSERT_EQ(draw_target, back_buffer);
  ASSERT_EQ(resize_back_buffers(surface_pitch + 16, buffer_height + 8), 1);
  ASSERT_EQ(open_window(4, 240, 50, 150, 40), 1);  // its range stays current
  ASSERT_EQ(enter_window_context(4), 1);
  leave_window_context();
  EXPECT_EQ(draw_target, back_buffer);
}

TEST_F(Windows, ACaptionShortensALongTitleWithDots) {
  // Transparent strips: the caption band then holds only the text, the
  // buttons and the line under it.
  std::fill(caption_left_strip.begin(), caption_left_strip.end(), std::uint8_t(0));
  std::fill(caption_right_strip.begin(), caption_right_strip.end(), std::uint8_t(0));
  const std::string title(60, 'W');
  ASSERT_EQ(open_window(4, 240, 50, 150, 40, false, ""), 1);
  // The room ends 15 pixels and three dots before the leftmost of the
  // caption's buttons: the close button, and the minimise button beside it
  // when the window has one.
  for (const bool minimise : {false, true}) {
    SCOPED_TRACE(minimise);
    if (window_exists(3)) close_floating_window(3, 1);
    ASSERT_EQ(open_window(3, 40, 50, 150, 40, minimise, title.c_str()), 1);
    EXPECT_EQ(std::strlen(floating_windows[3].title.data()), 49u);  // kept: 49 and the terminator
    // The characters that fit before the room is reached, the last becoming
    // the first of three dots.
    const int leftmost_button = 144 - (minimise ? 36 : 18);
    const int room = leftmost_button - (3 * text_width(".", 0) + 15);
    int counted = 0, sum = 0;
    do {
      sum += glyph_width('W', 0);
      ++counted;
    } while (sum < room);
    const std::string shown = std::string(std::size_t(counted - 1), 'W') + "...";
    std::fill_n(window_bits(4), std::size_t(surface_width(4)) * (caption_height - 1), std::uint16_t(0));
    draw_string(4, shown.c_str(), 5, -17, 0, 0);
    const int text_right = 5 + text_width(shown.c_str(), 0) + 2;

    ASSERT_LT(text_right, leftmost_button);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < text_right; ++x) ASSERT_EQ(window_pixel(3, x, y), window_pixel(4, x, y)) << x << "," << y;
    EXPECT_EQ(window_pixel(3, 10, 17), colour_table[46]);  // the line under the caption
  }
}

// A path in a caption keeps its file's name whole: the folders before it
// give way from the front, "..." in their place, no more than the caption
// needs; a name too wide on its own is all that is kept of the path.
TEST_F(Windows, APathsCaptionKeepsTheFilesName) {
  const std::string deep = "/home/joueur/jeux/kestrane/parties/sauvegardes/fort/base.dat";
  const std::string wide = "/WWWWWWWWWW/WWWWWWWWWW/WWWWWWWWWW/WWWWWWWWWW/base.dat";
  const std::string long_name = std::string(60, 'n') + ".sav";
  const struct {
    std::string path, shown;
  } rows[] = {
      {"/tmp/jeu/base.dat", "/tmp/jeu/base.dat"},
      {deep, ".../kestrane/parties/sauvegardes/fort/base.dat"},  // 49 characters at most
      {wide, ".../WWWWWWWWWW/WWWWWWWWWW/base.dat"},              // the caption's width
      {"/tmp/" + long_name, long_name},
      {"base.dat", "base.dat"},
  };
  for (const auto& r : rows) EXPECT_EQ(caption_for_path(r.path, 400, true), r.shown) << r.path;
  // A window without a minimise button gives the title that button's room
  // too: a path a minimise button would cut is whole there.
  std::string band = "/W";
  while (caption_for_path(band + "/base.dat", 400, true) == band + "/base.dat") band += 'W';
  band += "/base.dat";
  EXPECT_EQ(caption_for_path(band, 400, false), band);

  // Drawn in a window of that width without a minimise button, the path
  // shown shows whole.
  std::fill(caption_left_strip.begin(), caption_left_strip.end(), std::uint8_t(0));
  std::fill(caption_right_strip.begin(), caption_right_strip.end(), std::uint8_t(0));
  for (const std::string& path : {deep, wide, band}) {
    SCOPED_TRACE(path);
    const std::string shown = caption_for_path(path, 400, false);
    ASSERT_EQ(open_window(3, 10, 50, 400, 40, false, shown.c_str()), 1);
    ASSERT_EQ(surface_width(3), 400);
    ASSERT_EQ(open_window(4, 10, 150, 400, 40, false, ""), 1);
    draw_string(4, shown.c_str(), 5, -17, 0, 0);
    const int text_right = 5 + text_width(shown.c_str(), 0) + 2;
    ASSERT_LT(text_right, 400 - 18);  // left of the close button
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < text_right; ++x) ASSERT_EQ(window_pixel(3, x, y), window_pixel(4, x, y)) << x << "," << y;
    close_floating_window(3, 0);
    close_floating_window(4, 0);
  }
}

TEST_F(Windows, CaptionStripsMeetAfterTheTitle) {
  std::fill(caption_left_strip.begin(), caption_left_strip.end(), std::uint8_t(50));
  std::fill(caption_right_strip.begin(), caption_right_strip.end(), std::uint8_t(60));
  ASSERT_EQ(open_window(3, 40, 50, 300, 40, false, "Ab"), 1);
  const int sum = text_width("Ab", 0);
  EXPECT_EQ(window_pixel(3, 0, 0), colour_table[50]);
  EXPECT_EQ(window_pixel(3, sum + 19, 0), colour_table[50]);
  EXPECT_EQ(window_pixel(3, sum + 20, 0), colour_table[60]);
  EXPECT_EQ(window_pixel(3, 250, 16), colour_table[60]);
  EXPECT_EQ(window_pixel(3, 250, 17), colour_table[46]);
  EXPECT_EQ(window_pixel(3, 250, 18), 0);  // the content is left alone
}

// A title wider than the left strip (the load and save menu's in its 280
// pixels, a window with its close button alone): the whole title is
// written, the left strip goes on under it, and the right one takes over
// after it; no pixel of the band is left unpainted.
TEST_F(Windows, ALongTitleLiesOnItsStripWhole) {
  std::fill(caption_left_strip.begin(), caption_left_strip.end(), std::uint8_t(50));
  std::fill(caption_right_strip.begin(), caption_right_strip.end(), std::uint8_t(60));
  const char* title = res::find_string(20323);
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(open_window(3, 40, 50, 280, 40, false, title), 1);
  const int cw = surface_width(3), close_x = cw - 18;
  int left_end = 0;
  while (left_end < cw && window_pixel(3, left_end, 0) == colour_table[50]) ++left_end;
  int text_right = -1;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < close_x; ++x) {
      const std::uint16_t p = window_pixel(3, x, y);
      ASSERT_NE(p, 0) << x << "," << y;
      if (x >= left_end) ASSERT_EQ(p, colour_table[60]) << x << "," << y;
      if (p != colour_table[50] && p != colour_table[60]) text_right = std::max(text_right, x);
    }
  EXPECT_GT(text_right, 184);  // the text goes on past the strip's own width
  EXPECT_LT(text_right, left_end);
  // Letter for letter the title as it stands, drawn on the same strip.
  ASSERT_EQ(open_window(4, 340, 50, 280, 40, false, ""), 1);
  fill_rows(4, 0, 0, cw, caption_height - 1, 50);  // the band's rows, raw
  draw_string(4, title, 5, -17, 0, 0);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < left_end; ++x) ASSERT_EQ(window_pixel(3, x, y), window_pixel(4, x, y)) << x << "," << y;
}

TEST_F(Windows, CaptionButtonsSitAtTheRightEnd) {
  ASSERT_EQ(open_window(3, 40, 50, 200, 40, true), 1);
  const int close = find_control(3, CLOSE_BUTTON_ID), minimise = find_control(3, MINIMISE_BUTTON_ID);
  ASSERT_NE(close, 0);
  ASSERT_NE(minimise, 0);
  EXPECT_EQ(control_table[std::size_t(close)].x, 200 - 18);
  EXPECT_EQ(control_table[std::size_t(close)].y, 2);
  EXPECT_EQ(control_table[std::size_t(minimise)].x, 200 - 36);
  EXPECT_EQ(control_table[std::size_t(minimise)].y, 2);
  EXPECT_EQ(control_table[std::size_t(close)].colour, 4);
  // The style given to the platform never holds the program's own flag.
  EXPECT_EQ(std::uint32_t(get_window_long(window_handle(3), WL_STYLE)) & FLOATING_MINIMISE_FLAG, 0u);
  ASSERT_EQ(open_window(4, 300, 50, 200, 40, false), 1);
  EXPECT_EQ(find_control(4, MINIMISE_BUTTON_ID), 0);
}

TEST_F(Windows, IconSlotsFillRowsFromTheBottom) {
  struct Case {
    int desktop_w, cols, rows;
  } cases[] = {{800, 5, 8}, {1024, 7, 5}};
  for (const Case& c : cases) {
    start(c.desktop_w, 768);
    Rect client{};
    get_client_rect(mdi_client_window, &client);
    ASSERT_EQ(client.width(), c.desktop_w);
    icon_slots[39] = {1, 2, 0, 0};
    layout_icon_slots();
    for (int row = 0; row < c.rows; ++row)
      for (int col = 0; col < c.cols; ++col) {
        const minimised_icon_slot& s = icon_slots[std::size_t(row * c.cols + col)];
        EXPECT_EQ(s.x, col * 144) << c.desktop_w;
        EXPECT_EQ(s.y, client.bottom - 20 * (row + 1)) << c.desktop_w;
      }
    if (c.cols * c.rows < 40) {
      EXPECT_EQ(icon_slots[39].x, 1);  // beyond the rows: kept
    }
  }
  // A client narrower than one icon: one column.
  move_window(mdi_client_window, 0, 0, 100, 700, false);
  layout_icon_slots();
  EXPECT_EQ(icon_slots[39].x, 0);
  EXPECT_EQ(icon_slots[39].y, 700 - 20 * 40);
}

TEST_F(Windows, AMovedIconKeepsItsPlace) {
  ASSERT_EQ(open_window(3, 40, 50, 200, 40, true), 1);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  const Hwnd hwnd = window_handle(3);
  send_message(hwnd, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(window_is_minimised(3), 1);
  EXPECT_EQ(icon_slots[0].in_use, 1);
  Rect r = rect_in_client(hwnd);
  EXPECT_EQ(r.left, icon_slots[0].x);
  EXPECT_EQ(r.top, icon_slots[0].y);
  EXPECT_EQ(r.width(), 144);
  EXPECT_EQ(r.height(), 20);
  EXPECT_EQ(window_positions[3].x, 40);  // the icon's place is not the window's
  EXPECT_EQ(control_table[std::size_t(find_control(3, MINIMISE_BUTTON_ID))].colour, 6);
  EXPECT_EQ(control_table[std::size_t(find_control(3, CLOSE_BUTTON_ID))].x, 142 - 18);

  move_window(hwnd, 300, 200, 144, 20, true);  // dragged away from its slot
  EXPECT_EQ(icon_slots[0].in_use, 0);
  EXPECT_EQ(floating_windows[3].own_icon_place, 1);
  EXPECT_EQ(window_positions[3].x, 40);

  send_message(hwnd, MSG_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(window_is_minimised(3), 0);
  r = rect_in_client(hwnd);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.width(), 202);
  EXPECT_EQ(control_table[std::size_t(find_control(3, MINIMISE_BUTTON_ID))].colour, 0);

  send_message(hwnd, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
  r = rect_in_client(hwnd);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(icon_slots[0].in_use, 0);
  EXPECT_EQ(restore_floating_window(3), 1);
  EXPECT_EQ(restore_floating_window(9), 0);
  // Minimised on a slot that went missing.
  send_message(hwnd, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
  floating_windows[3].own_icon_place = 0;
  EXPECT_EQ(restore_floating_window(3), -1);
}

TEST_F(Windows, RecordedPositionsAndTheirPartOfTheSettingsFile) {
  for (int k = 0; k < WINDOW_OPEN_FLAGS; ++k) window_open_flags[std::size_t(k)] = std::uint8_t(k + 1);
  std::uint8_t before[SETTINGS_WINDOW_PART_BYTES], after[SETTINGS_WINDOW_PART_BYTES];
  ASSERT_EQ(open_window(3, 40, 50, 200, 40), 1);
  ASSERT_EQ(open_window(33, 240, 50, 200, 40), 1);
  encode_window_part(before);
  move_window(window_handle(3), 70, 90, 202, 60, true);
  move_window(window_handle(33), 170, 190, 202, 60, true);
  EXPECT_EQ(window_positions[33].x, 170);  // kept in memory
  encode_window_part(after);
  for (std::size_t i = 0; i < SETTINGS_WINDOW_PART_BYTES; ++i) {
    if (i >= 24 && i < 32) continue;
    EXPECT_EQ(before[i], after[i]) << i;
  }
  EXPECT_EQ(after[24], 70);
  EXPECT_EQ(after[28], 90);
  EXPECT_EQ(after[264 + 5], 6);

  // Frozen positions are not recorded.
  window_positions_frozen = 1;
  move_window(window_handle(3), 10, 10, 202, 60, true);
  window_positions_frozen = 0;
  EXPECT_EQ(window_positions[3].x, 70);

  // Decoding a short part keeps the fields past its end.
  std::uint8_t part[SETTINGS_WINDOW_PART_BYTES] = {};
  part[0] = 0xFE;
  part[1] = 0xFF;
  part[2] = 0xFF;
  part[3] = 0xFF;
  decode_window_part(part, 6);
  EXPECT_EQ(window_positions[0].x, -2);
  EXPECT_EQ(window_positions[3].x, 70);
  EXPECT_EQ(window_open_flags[0], 1);
  decode_window_part(part, SETTINGS_WINDOW_PART_BYTES);
  EXPECT_EQ(window_open_flags[0], 0);
  EXPECT_EQ(window_positions[3].x, 0);
  EXPECT_EQ(window_positions[33].x, 170);
  decode_window_part(nullptr, 298);
}

bool modal_button_pressed = false;
void modal_window_event(int slot, int id, int event) {
  window_event(slot, id, event);
  if (id == 55 && event == 2) {
    modal_button_pressed = true;
    run_modal_loop(5, 0);
  }
}

TEST_F(Windows, WhileAModalLoopRunsOtherWindowsGetNoClicks) {
  ASSERT_EQ(open_window(3, 40, 50, 200, 100), 1);
  const int other = create_text_button(33, 20, 30, 2, "", 255, 0, 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  ASSERT_EQ(create_floating_window(5, "Question", 400, 50, 200, 100, 0, nullptr, modal_window_event, window_input,
                                   nullptr, nullptr, nullptr, STYLE_BORDER),
            1);
  ASSERT_NE(create_text_button(55, 20, 30, 2, "", 255, 0, 0), 0);
  ASSERT_TRUE(redraw_floating_window(5, 0));
  const Point in_other = desktop_point(window_handle(3), 30, 60);
  const Point in_modal = desktop_point(window_handle(5), 30, 60);
  const Point on_view = desktop_point(main_view_window, 600, 500);
  script("click " + std::to_string(in_other.x) + " " + std::to_string(in_other.y));
  script("wait 600");
  script("click " + std::to_string(on_view.x) + " " + std::to_string(on_view.y));
  script("wait 600");
  script("click " + std::to_string(in_modal.x) + " " + std::to_string(in_modal.y));
  modal_button_pressed = false;
  EXPECT_EQ(run_modal_loop(5, 1), 1);
  EXPECT_TRUE(modal_button_pressed);
  EXPECT_FALSE(modal_loop_running());
  for (const Event& e : events()) EXPECT_EQ(e.id, 55) << e;
  EXPECT_TRUE(inputs().empty());
  EXPECT_EQ(control_table[std::size_t(other)].state, STATE_NORMAL);
}

}  // namespace
}  // namespace controls_test
